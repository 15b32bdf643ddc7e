// A dictionary of 80,000 entries shaped like a real one: capital Russian terms in alphabetical
// order whose first letters are spread as in a Russian dictionary, one or two words each.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::bench {

struct DictionaryFiles {
  std::filesystem::path terms;
  std::filesystem::path names;
};

// Writes the term and name files into `folder` (created if needed); the same every time. Every
// term begins with `shared_start` (Windows-1251), so a test can make one query match them all.
DictionaryFiles WriteDictionaryCorpus(const std::filesystem::path& folder,
                                      const std::string& shared_start = "");

}  // namespace velmora::bench
