// The dictionary: up to 80,000 entries of term and explanation-file name, read from two line
// files, and the prefix lookup over the terms.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/term_prefix_index.h"

namespace velmora::viewer {

class DictionaryTables {
 public:
  // The design keeps the entries in two grids of 40,000 rows; together they form one table in
  // entry order, so entry k is row k of the first grid, then row k - 40,000 of the second.
  static constexpr int kRowsPerTable = 40000;
  static constexpr int kEntryCount = 2 * kRowsPerTable;

  enum class Column { kTerm, kName };

  // Line k of the file becomes column `column` of entry k; empty lines count, lines from 80,000
  // on are not kept. Throws std::system_error when the file cannot be opened or read; the lines
  // read before stay.
  void LoadColumn(Column column, const std::filesystem::path& file);

  // Empty for entries that no line filled.
  const std::string& Term(int entry) const;
  const std::string& Name(int entry) const;

  // Every entry, in table order, whose term begins with `query` upper-cased by the system's rules;
  // the stored term is compared byte for byte, so empty terms and terms with a lower-case letter
  // in the compared part never match. An empty query matches nothing.
  void Lookup(std::string_view query, std::vector<int>& entries) const;

 private:
  std::vector<std::string>& Cells(Column column);
  static const std::string& Cell(const std::vector<std::string>& cells, int entry);

  std::vector<std::string> terms_;
  std::vector<std::string> names_;
  TermPrefixIndex index_;
};

}  // namespace velmora::viewer
