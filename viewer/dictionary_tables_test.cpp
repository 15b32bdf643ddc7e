/*
 * Tests DictionaryTables by writing column files into a temporary folder, loading them with
 * LoadColumn, and reading them back through Term, Name and Lookup. A file is split into entries at
 * CR and at CR LF, and at most kEntryCount entries are kept. Queries are Windows-1251 bytes:
 * Lookup upper-cases them and returns, in table order, the entries that start with them. SetUp
 * must create the folder before any Write, and TearDown deletes it along with every file written.
 */
#include "viewer/dictionary_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "common/cp1251.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;
using Column = DictionaryTables::Column;

class DictionaryTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id gives each run its own folder, so two runs at once never share or delete each
    // other's files.
    dir_ = fs::temp_directory_path() / ("dictionary_tables_test." + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_ / name;
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before LoadColumn reads it.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // Terms given in UTF-8, one per line.
  void LoadTerms(const std::vector<std::string>& terms) {
    std::string bytes;
    // Each term is converted to Windows-1251 and ended with CR LF, as in the column files.
    for (const std::string& term : terms) bytes += Utf8ToCp1251(term) + "\r\n";
    tables_.LoadColumn(Column::kTerm, Write("lb.bs", bytes));
  }

  std::vector<int> Lookup(const std::string& utf8_query) {
    std::vector<int> entries{-1};  // whatever it held is replaced
    tables_.Lookup(Utf8ToCp1251(utf8_query), entries);
    return entries;
  }

  fs::path dir_;
  DictionaryTables tables_;
};

TEST_F(DictionaryTablesTest, LinesBecomeEntriesOfBothColumns) {
  tables_.LoadColumn(Column::kTerm, Write("lb.bs", "A\r\n\r\nC\r\nD"));
  tables_.LoadColumn(Column::kName, Write("lb_1.bs", "a\r\nb\r\n"));
  EXPECT_EQ(tables_.Term(0), "A");
  EXPECT_EQ(tables_.Term(1), "");  // an empty line keeps the pairing of the lines after it
  EXPECT_EQ(tables_.Term(2), "C");
  EXPECT_EQ(tables_.Name(1), "b");
  EXPECT_EQ(tables_.Term(3), "D");
  EXPECT_EQ(tables_.Name(3), "");  // the name file was shorter
  EXPECT_EQ(tables_.Term(4), "");
  // Every entry after the file's last line reads as empty, up to the last index, kEntryCount - 1.
  EXPECT_EQ(tables_.Term(DictionaryTables::kEntryCount - 1), "");
}

TEST_F(DictionaryTablesTest, KeepsTheFirst80000LinesOnly) {
  std::string bytes;
  // A lone CR also ends a line, and kEntryCount + 5 lines put five past the limit.
  for (int k = 0; k < DictionaryTables::kEntryCount + 5; ++k) bytes += std::to_string(k) + "\r";
  tables_.LoadColumn(Column::kTerm, Write("lb.bs", bytes));
  EXPECT_EQ(tables_.Term(DictionaryTables::kRowsPerTable), "40000");
  EXPECT_EQ(tables_.Term(DictionaryTables::kEntryCount - 1), "79999");
  EXPECT_EQ(tables_.Term(DictionaryTables::kEntryCount), "");
  std::vector<int> entries;
  // The query 8000 is a prefix of 8000 and of 80000 to 80004, so any kept extra line would show up
  // here.
  tables_.Lookup("8000", entries);
  EXPECT_EQ(entries, std::vector<int>{8000});  // 80000 and later were never kept
}

TEST_F(DictionaryTablesTest, LineFeedsAloneDoNotEndLines) {
  tables_.LoadColumn(Column::kTerm, Write("lb.bs", "A\nB\nC"));
  // Each LF stays inside the one entry.
  EXPECT_EQ(tables_.Term(0), "A\nB\nC");
  EXPECT_EQ(tables_.Term(1), "");
}

TEST_F(DictionaryTablesTest, MissingFileThrowsAndEmptiesTheColumn) {
  // A term is loaded first so the test can show that a failed load empties the column it had
  // filled.
  LoadTerms({"АБ"});
  try {
    tables_.LoadColumn(Column::kTerm, dir_ / "missing.bs");
    FAIL() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
  }
  EXPECT_EQ(tables_.Term(0), "");
  EXPECT_TRUE(Lookup("а").empty());
}

TEST_F(DictionaryTablesTest, FolderInsteadOfFileThrows) {
  EXPECT_THROW(tables_.LoadColumn(Column::kName, dir_), std::system_error);
}

TEST_F(DictionaryTablesTest, PrefixRule) {
  // Entries 0, 2, 5 and 7 start with АБ, and entry 1 starts with А only. Entry 3 is empty, and
  // entry 9 is lower-case Latin.
  LoadTerms({"АБВ", "Абв", "АБ", "", "БА", "АБВГ", "A B", "АБВ", "ЁЖ", "ab"});
  const struct {
    std::string query;
    std::vector<int> entries;
  } cases[] = {
      {"", {}},
      {"а", {0, 1, 2, 5, 7}},  // lower-case input is upper-cased; table order, duplicates too
      {"А", {0, 1, 2, 5, 7}},
      {"аб", {0, 2, 5, 7}},  // a stored lower-case letter does not match
      {"абв", {0, 5, 7}},    // a query equal to a whole term matches it
      {"абвгд", {}},         // a query longer than every term
      {"ё", {8}},            // Ё folds like the other Cyrillic letters
      {"a ", {6}},           // blanks count, nothing is trimmed
      {" ", {}},
      {"ab", {}},  // the stored term is never folded
      {"я", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.query), c.entries) << c.query;
}

TEST_F(DictionaryTablesTest, SecondTableFollowsTheFirst) {
  // Every slot is filled, so both tables are full and a match can sit at the last row of the first
  // table.
  std::vector<std::string> terms(DictionaryTables::kEntryCount, "Я");
  terms[5] = "КОТ";
  terms[DictionaryTables::kRowsPerTable + 2] = "КОТ";
  terms[DictionaryTables::kRowsPerTable - 1] = "КОД";
  LoadTerms(terms);
  const int second = DictionaryTables::kRowsPerTable;
  EXPECT_EQ(Lookup("ко"), (std::vector<int>{5, second - 1, second + 2}));
  // Only entries 5, kRowsPerTable - 1 and kRowsPerTable + 2 are not Я.
  EXPECT_EQ(Lookup("я").size(), static_cast<size_t>(DictionaryTables::kEntryCount - 3));
}

TEST_F(DictionaryTablesTest, ZeroBytesAndLongQueries) {
  // The length 25 keeps the embedded zero bytes, which would otherwise end the literal at the
  // first one.
  tables_.LoadColumn(Column::kTerm,
                     Write("lb.bs", std::string("A\0B\r\nA\r\nA\0\r\nAAAAAB\r\nAAAAAA", 25)));
  const struct {
    std::string query;
    std::vector<int> entries;
  } cases[] = {
      {std::string("A\0", 2), {0, 2}},
      {std::string("A\0B", 3), {0}},
      {std::string("A\0\0", 3), {}},  // padding of the shorter term is no zero byte
      {"AAAAA", {3, 4}},
      {"AAAAAB", {3}},
      {"AAAAABC", {}},
  };
  // The query's size is printed on failure, since a query holding zero bytes prints poorly.
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.query), c.entries) << c.query.size();
}

// Terms tied on their first four, eight or more bytes, in no order in the table.
TEST_F(DictionaryTablesTest, TiedStartsStillOrderByTheWholeTerm) {
  // The terms share long starts, so matching must compare past their first bytes. The expected
  // results stay in table order whatever the terms sort to.
  const std::string terms[] = {
      "ABCDEFGHIJKLMNOQ",
      "ABCDEFGHIJKLMNOP",
      "ABCDEFGHIJKL",
      "ABCDEFGH",
      "ABCDEFGHIJKLMNOP",
      "ABCDX",
      "ABCD",
      "ABCDEFGHIJKLMNOPQ",
      std::string("ABCDEFGH\0", 9),
      "ABCDEFGHIJKLMNOA",
      "ABCDEFGHIJKLMNOPA",
  };
  std::string bytes;
  for (const std::string& term : terms) bytes += term + "\r\n";
  tables_.LoadColumn(Column::kTerm, Write("lb.bs", bytes));
  const struct {
    std::string query;
    std::vector<int> entries;
  } cases[] = {
      {"ABCD", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"ABCDE", {0, 1, 2, 3, 4, 7, 8, 9, 10}},
      {"ABCDX", {5}},
      {"ABCDEFGH", {0, 1, 2, 3, 4, 7, 8, 9, 10}},
      {std::string("ABCDEFGH\0", 9), {8}},
      {"ABCDEFGHIJKL", {0, 1, 2, 4, 7, 9, 10}},
      {"ABCDEFGHIJKLMNO", {0, 1, 4, 7, 9, 10}},
      {"ABCDEFGHIJKLMNOP", {1, 4, 7, 10}},
      {"ABCDEFGHIJKLMNOPQ", {7}},
      {"ABCDEFGHIJKLMNOQ", {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.query), c.entries) << c.query;
}

}  // namespace
}  // namespace velmora::viewer
