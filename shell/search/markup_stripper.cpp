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

}  // namespace

template <bool kFold, bool kJoin>
char* MarkupStripper::FeedAs(const char* p, const char* end, char* out) {
  while (p < end) {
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
