// What the dictionary tab lists after a lookup: item i of the term list and item i of the page
// list come from the same entry, so the two lists always have the same length and order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/dictionary_tables.h"

namespace velmora::viewer {

class TermList {
 public:
  explicit TermList(const DictionaryTables& tables) : tables_(&tables) {}

  // Replaces the items with every entry whose term begins with `query` (Windows-1251), in table
  // order; an empty query leaves the list empty.
  void Fill(std::string_view query) { tables_->Lookup(query, entries_); }

  int Count() const { return static_cast<int>(entries_.size()); }
  int Entry(int item) const { return entries_[item]; }
  const std::string& Term(int item) const { return tables_->Term(entries_[item]); }
  const std::string& Page(int item) const { return tables_->Name(entries_[item]); }

 private:
  const DictionaryTables* tables_;
  std::vector<int> entries_;
};

// The term list's horizontal extent: the widest listed term plus a margin, so that the list
// scrolls sideways only when a term is wider than the list.
inline int TermListExtent(int widest_term_pixels) { return widest_term_pixels + 50; }

// The page list: the explanation-file names of the listed terms. Never shown.
class PageList {
 public:
  explicit PageList(const TermList& terms) : terms_(&terms) {}
  int Count() const { return terms_->Count(); }
  const std::string& Item(int item) const { return terms_->Page(item); }

 private:
  const TermList* terms_;
};

}  // namespace velmora::viewer
