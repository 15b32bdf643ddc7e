#include "shell/search/markup_stripper.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/cp1251.h"
#include "shell/search/byte_vectors.h"

namespace velmora {
namespace {

using byte_vectors::Bytes16;
using byte_vectors::LaneBits;
using byte_vectors::Load;

std::array<uint8_t, 256> MakeLowerTable() {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = static_cast<uint8_t>(LocaleLower(static_cast<char>(b)));
  }
  return table;
}

const std::array<uint8_t, 256> kLower = MakeLowerTable();

// The rarer pairs between 0x80 and 0xBF (Ё ё, Ў ў, Є є, ...) follow no pattern.
[[gnu::noinline]] Bytes16 FoldByTable(Bytes16 v) {
  for (int i = 0; i < 16; ++i) v[i] = kLower[v[i]];
  return v;
}

template <bool kFold>
[[gnu::always_inline]] inline Bytes16 FoldLanes(Bytes16 v) {
  if constexpr (kFold) {
    // Masks where they do: 0x80-0xBF and 0xC0-0xDF are bit patterns.
    if (LaneBits((Bytes16)((v & 0xC0) == 0x80)) != 0) [[unlikely]] {
      return FoldByTable(v);
    }
    const Bytes16 capitals = (Bytes16)((v - 'A' < 26) | ((v & 0xE0) == 0xC0));
    return v + (capitals & 0x20);
  }
  return v;
}

// Copies text to out up to the first "<", "&" or, when lines are joined, carriage return;
// returns where that character stands, or end. Writes whole blocks of sixteen bytes, past what
// it copies.
template <bool kFold, bool kJoin>
const char* CopyText(const char* p, const char* end, char*& out) {
  for (; end - p >= 16; p += 16, out += 16) {
    const Bytes16 v = Load(p);
    const Bytes16 folded = FoldLanes<kFold>(v);
    std::memcpy(out, &folded, 16);
    Bytes16 special = (Bytes16)((v == '<') | (v == '&'));
    if constexpr (kJoin) special |= (Bytes16)(v == '\r');
    if (const unsigned bits = LaneBits(special)) {
      const int length = std::countr_zero(bits);
      out += length;
      return p + length;
    }
  }
  for (; p < end; ++p) {
    if (*p == '<' || *p == '&' || (kJoin && *p == '\r')) return p;
    *out++ = kFold ? static_cast<char>(kLower[static_cast<uint8_t>(*p)]) : *p;
  }
  return end;
}

// Sixty-four bytes as one bit each, bit i for byte i.
struct Block {
  uint64_t Where(char c) const {
    uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      bits |= static_cast<uint64_t>(LaneBits((Bytes16)(lanes[i] == static_cast<uint8_t>(c))))
              << (16 * i);
    }
    return bits;
  }
  Bytes16 lanes[4];
};

// The bytes from each opener to the closer after it, both included; a run still open at the end
// sets carry, which also opens the next block's first run. Openers inside a run change nothing.
uint64_t Runs(uint64_t openers, uint64_t closers, bool& carry) {
  const uint64_t open = ~closers;
  uint64_t sum;
  const bool over1 = __builtin_add_overflow(open, openers, &sum);
  const bool over2 = __builtin_add_overflow(sum, static_cast<uint64_t>(carry), &sum);
  carry = over1 || over2;
  return ((sum ^ open) | openers);
}

}  // namespace

// Whole blocks of joined lines at once: tags, references and line ends found as bit masks, the
// kept bytes copied run by run. Stops where a tag and a reference overlap (their order then
// decides, which the byte-wise path follows) and where fewer than 66 bytes are left, so that a
// line end always has the next line's first byte behind it.
template <bool kFold>
const char* MarkupStripper::FeedBlocks(const char* p, const char* end, char*& out,
                                       const char*& no_blocks_before) {
  constexpr int kSize = 64;
  bool in_tag = state_ == State::kTag;
  bool in_reference = state_ == State::kReference;
  bool line_feed_skipped = false;  // the block before ended in a line end of the text
  for (; end - p >= kSize + 2; p += kSize) {
    Block block;
    for (int i = 0; i < 4; ++i) block.lanes[i] = Load(p + 16 * i);
    const uint64_t line_ends = block.Where('\r');
    const uint64_t references =
        block.Where('&') & ((block.Where('#') >> 1) | (uint64_t{p[kSize] == '#'} << 63));
    bool tag_carry = in_tag, reference_carry = in_reference;
    const uint64_t tags = Runs(block.Where('<'), block.Where('>'), tag_carry);
    const uint64_t refs = Runs(references, block.Where(';'), reference_carry);
    if (tags & refs) {
      no_blocks_before = p + kSize;
      break;
    }
    const uint64_t markup = tags | refs;
    const uint64_t text_line_ends = line_ends & ~markup;
    const uint64_t line_feeds = block.Where('\n') & ((text_line_ends << 1) | line_feed_skipped);
    uint64_t keep = ~(markup | line_feeds);

    alignas(16) char text[2 * kSize];
    for (int i = 0; i < 4; ++i) {
      Bytes16 v = FoldLanes<kFold>(block.lanes[i]);
      v = (Bytes16)((v == '\r') & ' ') | (Bytes16)((v != '\r') & v);
      std::memcpy(text + 16 * i, &v, 16);
    }
    while (keep != 0) {
      const int start = std::countr_zero(keep);
      const uint64_t rest = ~(keep >> start);
      const int length = rest == 0 ? kSize - start : std::countr_zero(rest);
      std::memcpy(out, text + start, kSize);
      out += length;
      keep = start + length >= kSize ? 0 : keep & (~uint64_t{0} << (start + length));
    }
    in_tag = tag_carry;
    in_reference = reference_carry;
    line_feed_skipped = (text_line_ends >> 63) != 0;
  }
  if (line_feed_skipped && *p == '\n') ++p;
  state_ = in_tag ? State::kTag : in_reference ? State::kReference : State::kText;
  return p;
}

template <bool kFold, bool kJoin>
char* MarkupStripper::FeedAs(const char* p, const char* end, char* out) {
  const char* no_blocks_before = p;  // a block FeedBlocks left to the byte-wise path
  while (p < end) {
    if (kJoin && !line_pending_ && state_ != State::kAmpersand && p >= no_blocks_before &&
        end - p >= 66) {
      p = FeedBlocks<kFold>(p, end, out, no_blocks_before);
      if (p == end) break;
    }
    switch (state_) {
      case State::kText:
        if (kJoin && line_pending_) {
          if (skip_line_feed_) {
            skip_line_feed_ = false;
            if (*p == '\n') {
              ++p;
              break;
            }
          }
          line_pending_ = false;
          *out++ = ' ';
        }
        p = CopyText<kFold, kJoin>(p, end, out);
        if (p == end) break;
        switch (*p++) {
          case '<':
            // Most tags end within the piece: skip them here, without a turn of the loop.
            p = byte_vectors::FindByte(p, end, '>');
            if (p < end) {
              ++p;
            } else {
              state_ = State::kTag;
            }
            break;
          case '&':
            state_ = State::kAmpersand;
            break;
          default:  // a carriage return: the line has ended
            // The next line's blank is written once a byte of that line is seen.
            if (p == end) {
              line_pending_ = skip_line_feed_ = true;
            } else if (*p == '\n' && ++p == end) {
              line_pending_ = true;
            } else {
              *out++ = ' ';
            }
        }
        break;
      case State::kAmpersand:
        if (*p == '#') {
          state_ = State::kReference;
          ++p;
        } else {
          *out++ = '&';
          state_ = State::kText;
        }
        break;
      case State::kTag:
      case State::kReference:
        // Line ends inside markup vanish with it.
        p = byte_vectors::FindByte(p, end, state_ == State::kTag ? '>' : ';');
        if (p < end) {
          ++p;
          state_ = State::kText;
        }
        break;
    }
  }
  return out;
}

char* MarkupStripper::Feed(const char* begin, const char* end, char* out) {
  if (options_.fold_case) {
    return options_.join_lines ? FeedAs<true, true>(begin, end, out)
                               : FeedAs<true, false>(begin, end, out);
  }
  return options_.join_lines ? FeedAs<false, true>(begin, end, out)
                             : FeedAs<false, false>(begin, end, out);
}

char* MarkupStripper::Finish(char* out) {
  if (state_ == State::kAmpersand) *out++ = '&';
  state_ = State::kText;
  line_pending_ = options_.join_lines;
  skip_line_feed_ = false;
  return out;
}

std::string StripMarkup(std::string_view text) {
  std::string out(text.size() + MarkupStripper::kOutSlack, '\0');
  MarkupStripper stripper({});
  char* end = stripper.Feed(text.data(), text.data() + text.size(), out.data());
  end = stripper.Finish(end);
  out.resize(end - out.data());
  return out;
}

}  // namespace velmora
