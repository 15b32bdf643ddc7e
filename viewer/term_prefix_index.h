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
  // Indexes `terms`; their positions are the entries that FindPrefix reports.
  void Build(const std::vector<std::string>& terms);

  // Every position of `terms` (the ones given to Build) whose term begins byte for byte with
  // `prefix`, in ascending order, into `entries` (replacing what it held). An empty prefix
  // matches nothing.
  void FindPrefix(const std::vector<std::string>& terms, std::string_view prefix,
                  std::vector<int>& entries) const;

 private:
  struct Range {
    size_t begin;
    size_t end;
  };
  Range PrefixRange(const std::vector<std::string>& terms, std::string_view prefix) const;
  void EmitInTableOrder(Range range, size_t entry_count, std::vector<int>& entries) const;

  // Positions of the non-empty terms, sorted by term.
  std::vector<uint32_t> sorted_;
  // The first four bytes of each sorted term, big-endian and zero-padded, so most of the binary
  // search compares integers instead of following pointers into the strings.
  std::vector<uint32_t> heads_;
};

}  // namespace velmora::viewer
