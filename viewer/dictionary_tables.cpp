#include "viewer/dictionary_tables.h"

#include <algorithm>
#include <system_error>

#include "common/cp1251.h"
#include "common/text_lines.h"

namespace velmora::viewer {

std::vector<std::string>& DictionaryTables::Cells(Column column) {
  return column == Column::kTerm ? terms_ : names_;
}

void DictionaryTables::LoadColumn(Column column, const std::filesystem::path& file) {
  std::vector<std::string>& cells = Cells(column);
  cells.clear();
  // Whatever was read stays, also when the file fails halfway; the index always follows it.
  struct Reindex {
    DictionaryTables& tables;
    Column column;
    ~Reindex() {
      if (column == Column::kTerm) tables.index_.Build(tables.terms_);
    }
  } reindex{*this, column};

  TextLineReader reader(file);
  // Room for every entry at once: a growing table would copy itself and touch fresh memory at each
  // step. A file has at most one line more than it has bytes, so a small one takes little room.
  std::error_code unknown_size;
  const std::uintmax_t bytes = std::filesystem::file_size(file, unknown_size);
  cells.reserve(unknown_size ? kEntryCount : std::min<std::uintmax_t>(kEntryCount, bytes + 1));
  std::string line;
  // Nothing past the last entry is kept, so the rest of an oversized file is never read. Each cell
  // is a copy, as long as its line, while `line` keeps its room for the next one.
  while (cells.size() < kEntryCount && reader.Next(line)) cells.push_back(line);
  cells.shrink_to_fit();
}

const std::string& DictionaryTables::Cell(const std::vector<std::string>& cells, int entry) {
  static const std::string kEmpty;
  if (entry < 0 || static_cast<size_t>(entry) >= cells.size()) return kEmpty;
  return cells[entry];
}

const std::string& DictionaryTables::Term(int entry) const { return Cell(terms_, entry); }
const std::string& DictionaryTables::Name(int entry) const { return Cell(names_, entry); }

void DictionaryTables::Lookup(std::string_view query, std::vector<int>& entries) const {
  index_.FindPrefix(terms_, LocaleUpper(query), entries);
}

}  // namespace velmora::viewer
