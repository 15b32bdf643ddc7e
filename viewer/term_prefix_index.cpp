#include "viewer/term_prefix_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <span>

namespace velmora::viewer {
namespace {

constexpr size_t kHeadBytes = 4;

uint32_t Head(std::string_view text) {
  uint32_t head = 0;
  for (size_t i = 0; i < kHeadBytes; ++i) {
    head = (head << 8) | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  return head;
}

// A key: the head of a term's text from some offset on, the length of that text up to one byte
// more than a head, and the term's position. Texts with one head and at most four bytes are equal
// when their lengths are (a zero byte and the padding look alike), and a shorter one is a prefix of
// a longer one: keys order them all, only longer texts sharing a head need their next bytes.
constexpr int kEntryBits = 29;
constexpr uint64_t kEntryMask = (uint64_t{1} << kEntryBits) - 1;

uint64_t Key(std::string_view text, uint32_t entry) {
  const uint64_t length = std::min(text.size(), kHeadBytes + 1);
  return uint64_t{Head(text)} << 32 | length << kEntryBits | entry;
}

uint32_t KeyHead(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t KeyEntry(uint64_t key) { return static_cast<uint32_t>(key & kEntryMask); }
bool NeedsNextBytes(uint64_t key) { return (key >> kEntryBits & 7) > kHeadBytes; }

// Keys made in entry order, sorted stably by the bits above the entry: the order of the whole
// keys, in three counting passes where a comparison sort would take seventeen rounds.
void SortKeys(std::vector<uint64_t>& keys) {
  constexpr int kDigitBits = 12;
  constexpr uint64_t kDigitMask = (uint64_t{1} << kDigitBits) - 1;
  std::vector<uint64_t> sorted(keys.size());
  for (int shift = kEntryBits; shift < 64; shift += kDigitBits) {
    std::array<size_t, kDigitMask + 2> starts{};
    for (uint64_t key : keys) ++starts[(key >> shift & kDigitMask) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (uint64_t key : keys) sorted[starts[key >> shift & kDigitMask]++] = key;
    keys.swap(sorted);
  }
}

// Up to here terms are compared four bytes at a time as keys, from here on as strings.
constexpr size_t kKeyedBytes = 12;

void SortFrom(const std::vector<std::string>& terms, std::span<uint64_t> keys, size_t offset);

// `keys`, sorted and made from the terms' text from `offset` on, get the order of the whole terms.
// They keep their values.
void OrderRuns(const std::vector<std::string>& terms, std::span<uint64_t> keys, size_t offset) {
  for (auto run = keys.begin(); run != keys.end();) {
    const uint64_t group = *run & ~kEntryMask;
    const auto end = std::find_if(run, keys.end(),
                                  [group](uint64_t key) { return (key & ~kEntryMask) != group; });
    if (NeedsNextBytes(group) && end - run > 1) {
      if (offset + kHeadBytes < kKeyedBytes) {
        SortFrom(terms, {run, end}, offset + kHeadBytes);
      } else {
        std::sort(run, end, [&terms](uint64_t a, uint64_t b) {
          return terms[KeyEntry(a)] < terms[KeyEntry(b)];
        });
      }
      for (auto key = run; key != end; ++key) *key = group | KeyEntry(*key);
    }
    run = end;
  }
}

// Sorts keys of terms that agree on their first `offset` bytes and are longer, by the whole terms;
// they become keys of the text from `offset` on.
void SortFrom(const std::vector<std::string>& terms, std::span<uint64_t> keys, size_t offset) {
  for (uint64_t& key : keys) {
    const uint32_t entry = KeyEntry(key);
    key = Key(std::string_view(terms[entry]).substr(offset), entry);
  }
  std::sort(keys.begin(), keys.end());
  OrderRuns(terms, keys, offset);
}

// Below this many matches sorting them is cheaper than a pass over a bitmap of all entries.
constexpr size_t kSortLimit = 64;

}  // namespace

void TermPrefixIndex::Build(const std::vector<std::string>& terms) {
  keys_.clear();
  keys_.reserve(terms.size() -
                std::ranges::count_if(terms, [](const std::string& term) { return term.empty(); }));
  for (uint32_t entry = 0; entry < terms.size(); ++entry) {
    if (!terms[entry].empty()) keys_.push_back(Key(terms[entry], entry));
  }
  SortKeys(keys_);
  OrderRuns(terms, keys_, 0);
}

TermPrefixIndex::Range TermPrefixIndex::PrefixRange(const std::vector<std::string>& terms,
                                                    std::string_view prefix) const {
  // Zero-padded heads keep the order of the terms, and the masked heads of the terms that share
  // the prefix's first bytes form one run.
  const size_t head_bytes = std::min(prefix.size(), kHeadBytes);
  const uint32_t mask = ~uint32_t{0} << (8 * (kHeadBytes - head_bytes));
  const uint32_t wanted = Head(prefix) & mask;
  auto first = std::partition_point(keys_.begin(), keys_.end(), [mask, wanted](uint64_t key) {
    return (KeyHead(key) & mask) < wanted;
  });
  auto last = std::partition_point(
      first, keys_.end(), [mask, wanted](uint64_t key) { return (KeyHead(key) & mask) <= wanted; });

  // A head is exact unless the prefix is longer than a head or holds a zero byte, which the
  // padding of a shorter term would also show.
  if (prefix.size() > kHeadBytes || prefix.find('\0') != std::string_view::npos) {
    auto opening = [&terms, prefix](uint64_t key) {
      return std::string_view(terms[KeyEntry(key)]).substr(0, prefix.size());
    };
    first = std::partition_point(first, last, [&](uint64_t key) { return opening(key) < prefix; });
    last = std::partition_point(first, last, [&](uint64_t key) { return opening(key) <= prefix; });
  }
  return {first, last};
}

void TermPrefixIndex::EmitInTableOrder(Range range, size_t entry_count,
                                       std::vector<int>& entries) const {
  const size_t count = static_cast<size_t>(range.end - range.begin);
  if (count <= kSortLimit) {
    entries.resize(count);
    std::transform(range.begin, range.end, entries.begin(), KeyEntry);
    std::sort(entries.begin(), entries.end());
    return;
  }
  // A counting sort over a bitmap of all entries: linear in the matches plus one word per 64
  // entries.
  std::vector<uint64_t> marks((entry_count + 63) / 64);
  for (auto it = range.begin; it != range.end; ++it) {
    const uint32_t entry = KeyEntry(*it);
    marks[entry / 64] |= uint64_t{1} << (entry % 64);
  }
  entries.resize(count);
  size_t out = 0;
  for (size_t word = 0; word < marks.size(); ++word) {
    for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
      entries[out++] = static_cast<int>(word * 64 + std::countr_zero(bits));
    }
  }
}

void TermPrefixIndex::FindPrefix(const std::vector<std::string>& terms, std::string_view prefix,
                                 std::vector<int>& entries) const {
  entries.clear();
  if (prefix.empty()) return;
  EmitInTableOrder(PrefixRange(terms, prefix), terms.size(), entries);
}

}  // namespace velmora::viewer
