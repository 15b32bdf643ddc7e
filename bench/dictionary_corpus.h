// A dictionary of 80,000 entries shaped like a real one: capital Russian terms in alphabetical
// order whose first letters are spread as in a Russian dictionary, one or two words each.
#pragma once

#include <filesystem>

namespace velmora::bench {

struct DictionaryFiles {
  std::filesystem::path terms;
  std::filesystem::path names;
};

// Writes the term and name files into `folder` (created if needed); the same every time.
DictionaryFiles WriteDictionaryCorpus(const std::filesystem::path& folder);

}  // namespace velmora::bench
