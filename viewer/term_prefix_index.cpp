#include "viewer/term_prefix_index.h"

#include <algorithm>
#include <bit>

namespace velmora::viewer {
namespace {

constexpr size_t kHeadBytes = 4;

uint32_t Head(std::string_view text) {
  uint32_t head = 0;
  for (size_t i = 0; i < kHeadBytes; ++i) {
    head = (head << 8) | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  return head;
}

// Below this many matches sorting them is cheaper than a pass over a bitmap of all entries.
constexpr size_t kSortLimit = 64;

}  // namespace

void TermPrefixIndex::Build(const std::vector<std::string>& terms) {
  sorted_.clear();
  for (uint32_t entry = 0; entry < terms.size(); ++entry) {
    if (!terms[entry].empty()) sorted_.push_back(entry);
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [&terms](uint32_t a, uint32_t b) { return terms[a] < terms[b]; });
  heads_.resize(sorted_.size());
  std::transform(sorted_.begin(), sorted_.end(), heads_.begin(),
                 [&terms](uint32_t entry) { return Head(terms[entry]); });
  sorted_.shrink_to_fit();
  heads_.shrink_to_fit();
}

TermPrefixIndex::Range TermPrefixIndex::PrefixRange(const std::vector<std::string>& terms,
                                                    std::string_view prefix) const {
  // Zero-padded heads keep the order of the terms, and the masked heads of the terms that share
  // the prefix's first bytes form one run.
  const size_t head_bytes = std::min(prefix.size(), kHeadBytes);
  const uint32_t mask = ~uint32_t{0} << (8 * (kHeadBytes - head_bytes));
  const uint32_t wanted = Head(prefix) & mask;
  Range range{static_cast<size_t>(std::lower_bound(heads_.begin(), heads_.end(), wanted,
                                                   [mask](uint32_t head, uint32_t value) {
                                                     return (head & mask) < value;
                                                   }) -
                                  heads_.begin()),
              static_cast<size_t>(std::upper_bound(heads_.begin(), heads_.end(), wanted,
                                                   [mask](uint32_t value, uint32_t head) {
                                                     return value < (head & mask);
                                                   }) -
                                  heads_.begin())};

  // A head is exact unless the prefix is longer than a head or holds a zero byte, which the
  // padding of a shorter term would also show.
  if (prefix.size() <= kHeadBytes && prefix.find('\0') == std::string_view::npos) return range;
  const auto first = sorted_.begin() + range.begin;
  const auto last = sorted_.begin() + range.end;
  auto below = [&terms, prefix](uint32_t entry) {
    return std::string_view(terms[entry]).substr(0, prefix.size()) < prefix;
  };
  auto not_above = [&terms, prefix](uint32_t entry) {
    return std::string_view(terms[entry]).substr(0, prefix.size()) <= prefix;
  };
  return {static_cast<size_t>(std::partition_point(first, last, below) - sorted_.begin()),
          static_cast<size_t>(std::partition_point(first, last, not_above) - sorted_.begin())};
}

void TermPrefixIndex::EmitInTableOrder(Range range, size_t entry_count,
                                       std::vector<int>& entries) const {
  const auto first = sorted_.begin() + range.begin;
  const auto last = sorted_.begin() + range.end;
  if (range.end - range.begin <= kSortLimit) {
    entries.assign(first, last);
    std::sort(entries.begin(), entries.end());
    return;
  }
  // A counting sort over a bitmap of all entries: linear in the matches plus one word per 64
  // entries.
  std::vector<uint64_t> marks((entry_count + 63) / 64);
  for (auto it = first; it != last; ++it) marks[*it / 64] |= uint64_t{1} << (*it % 64);
  entries.resize(range.end - range.begin);
  size_t out = 0;
  for (size_t word = 0; word < marks.size(); ++word) {
    for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
      entries[out++] = static_cast<int>(word * 64 + std::countr_zero(bits));
    }
  }
}

void TermPrefixIndex::FindPrefix(const std::vector<std::string>& terms, std::string_view prefix,
                                 std::vector<int>& entries) const {
  entries.clear();
  if (prefix.empty()) return;
  EmitInTableOrder(PrefixRange(terms, prefix), terms.size(), entries);
}

}  // namespace velmora::viewer
