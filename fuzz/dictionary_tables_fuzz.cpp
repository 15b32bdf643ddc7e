// The dictionary: both line files, then a lookup compared with a plain scan of the terms.
#include <algorithm>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "fuzz/fuzz_input.h"
#include "viewer/dictionary_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::viewer::DictionaryTables;
  velmora::fuzz::FuzzInput input(data, size);
  const std::string_view query = input.Field();
  const velmora::fuzz::MemoryFile names(input.Field());
  const velmora::fuzz::MemoryFile terms(input.Rest());

  DictionaryTables tables;
  tables.LoadColumn(DictionaryTables::Column::kName, names.path());
  tables.LoadColumn(DictionaryTables::Column::kTerm, terms.path());
  std::vector<int> found;
  tables.Lookup(query, found);

  std::vector<int> expected;
  const std::string prefix = velmora::LocaleUpper(query);
  // Terms come from lines: there are no more of them than bytes, plus one.
  const int scanned =
      static_cast<int>(std::min<std::size_t>(size + 1, DictionaryTables::kEntryCount));
  for (int entry = 0; entry < scanned && !prefix.empty(); ++entry) {
    if (tables.Term(entry).starts_with(prefix)) expected.push_back(entry);
  }
  FUZZ_CHECK(found == expected);
  for (int entry : found) tables.Name(entry);
  return 0;
}
