// Finds the terms that begin with a given byte string without scanning every term: the terms are
// kept sorted, a prefix is one contiguous range of them, and only that range is put back into
// table order. A lookup costs a binary search plus the number of matches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::viewer {

class TermPrefixIndex {
 public:
  // Indexes `terms` (fewer than 2^29); their positions are the entries that FindPrefix reports.
  void Build(const std::vector<std::string>& terms);

  // Every position of `terms` (the ones given to Build) whose term begins byte for byte with
  // `prefix`, in ascending order, into `entries` (replacing what it held). An empty prefix
  // matches nothing.
  void FindPrefix(const std::vector<std::string>& terms, std::string_view prefix,
                  std::vector<int>& entries) const;

 private:
  struct Range {
    std::vector<uint64_t>::const_iterator begin;
    std::vector<uint64_t>::const_iterator end;
  };
  Range PrefixRange(const std::vector<std::string>& terms, std::string_view prefix) const;
  void EmitInTableOrder(Range range, size_t entry_count, std::vector<int>& entries) const;

  // One key per non-empty term, sorted by term: the first four bytes of the term, big-endian and
  // zero-padded, then its length up to five, then its position. Most of the sorting and of the
  // binary search compares these integers instead of following pointers into the strings.
  std::vector<uint64_t> keys_;
};

}  // namespace velmora::viewer
