/*
 * Generates a fixed dictionary corpus. TermMaker draws each term from a seeded Mersenne Twister
 * with weighted letters and random lengths, and WriteDictionaryCorpus prefixes, sorts and writes
 * 80,000 of them, paired line by line with generated names.
 */
#include "bench/dictionary_corpus.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/cp1251.h"

namespace velmora::bench {
namespace {

constexpr int kEntries = 80000;

// Share, in tenths of a percent, of the terms that begin with each letter of А..Я.
constexpr int kFirstLetterWeights[32] = {45, 40, 55, 30, 45,  10, 8,  35, 40, 2,  75,
                                         30, 45, 60, 65, 120, 55, 90, 45, 25, 25, 12,
                                         8,  12, 10, 3,  0,   0,  0,  20, 3,  8};

// The letters inside words, roughly as often as in Russian text.
constexpr int kInnerLetterWeights[32] = {80, 16, 45, 17,  30, 85, 9,  16, 74, 12, 35,
                                         44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                         5,  15, 7,  4,   1,  19, 17, 3,  6,  20};

class TermMaker {
 public:
  std::string Next() {
    std::string term = Word();
    // shape_ yields 0 to 9, so the values 0, 1 and 2 give about 3 terms in 10 a second word.
    if (shape_(random_) < 3) term += ' ' + Word();
    return term;
  }

 private:
  // Index 0 to 31 follows the order of the weight tables and maps onto the consecutive bytes from
  // 0xC0.
  static char Letter(int index) { return static_cast<char>(0xC0 + index); }

  std::string Word() {
    std::string word(1, Letter(first_(random_)));
    // The first letter counts toward the length, so a word has exactly 4 to 13 bytes; a length of
    // 4 adds three inner letters.
    const int length = length_(random_);
    while (static_cast<int>(word.size()) < length) word += Letter(inner_(random_));
    return word;
  }

  // A fixed seed, so every call writes the same terms.
  std::mt19937 random_{1251};
  std::discrete_distribution<int> first_{std::begin(kFirstLetterWeights),
                                         std::end(kFirstLetterWeights)};
  std::discrete_distribution<int> inner_{std::begin(kInnerLetterWeights),
                                         std::end(kInnerLetterWeights)};
  std::uniform_int_distribution<int> length_{4, 13};
  std::uniform_int_distribution<int> shape_{0, 9};
};

}  // namespace

DictionaryFiles WriteDictionaryCorpus(const std::filesystem::path& folder,
                                      const std::string& shared_start) {
  std::filesystem::create_directories(folder);
  TermMaker maker;
  std::vector<std::string> terms(kEntries);
  // The prefix is added before sorting, so the file stays in order with it; duplicate terms are
  // kept.
  for (std::string& term : terms) term = shared_start + maker.Next();
  std::sort(terms.begin(), terms.end());

  const DictionaryFiles files{folder / "lb.bs", folder / "lb_1.bs"};
  std::ofstream term_file(files.terms, std::ios::binary);
  std::ofstream name_file(files.names, std::ios::binary);
  // Line k of the name file (t00000 to t79999) belongs to line k of the term file, and both end
  // lines with CR LF.
  for (int k = 0; k < kEntries; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "t%05d", k);
    term_file << terms[k] << "\r\n";
    name_file << name << "\r\n";
  }
  return files;
}

}  // namespace velmora::bench
