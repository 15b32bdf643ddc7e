// A generated shell folder for the page-search benchmark: 2,000 pages of about 50 KB, in
// Windows-1251 with CR LF line ends, titles, tags and numeric references.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::bench {

// Written once into the temporary folder and kept while its page count is right.
const std::filesystem::path& PageSearchCorpus();

// A word that stands in every tenth page (once, deep inside), and one that stands in none; both
// Windows-1251, in small letters.
std::string WordInSomePages();
std::string WordInNoPage();

inline constexpr int kCorpusPages = 2000;

}  // namespace velmora::bench
