#include "shell/search/title_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

#include "shell/search/byte_vectors.h"

namespace velmora {
namespace {

constexpr std::string_view kOpen = "<title>";
constexpr std::string_view kClose = "</title>";

// Whether the tag stands at p, its letters in any case; the tag is "<" letters ">".
bool TagAt(const char* p, const char* peek_end, std::string_view tag) {
  if (peek_end - p < static_cast<std::ptrdiff_t>(tag.size())) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    const char c = tag[i];
    const bool letter = c >= 'a' && c <= 'z';
    if ((letter ? (p[i] | 0x20) : p[i]) != c) return false;
  }
  return true;
}

// The first "<" that may begin either tag (a ">" follows 6 or 7 bytes later) or, when they
// count, the first line end, in [p, end); end when none. Pages are full of other tags, passed
// over sixteen bytes at a time.
const char* NextTagOrLineEnd(const char* p, const char* end, const char* peek_end, bool line_ends) {
  using byte_vectors::Bytes16;
  using byte_vectors::Load;
  Bytes16 line_end_lanes{};  // all set when line ends count
  if (line_ends) line_end_lanes = (Bytes16)(line_end_lanes == 0);
  for (; end - p >= 16 && peek_end - p >= 16 + 7; p += 16) {
    const Bytes16 v = Load(p);
    const Bytes16 events = (Bytes16)(((v == '\r') & line_end_lanes) |
                                     ((v == '<') & ((Load(p + 6) == '>') | (Load(p + 7) == '>'))));
    if (const unsigned bits = byte_vectors::LaneBits(events)) {
      return p + std::countr_zero(bits);
    }
  }
  return line_ends ? byte_vectors::FindEither(p, end, '\r', '<')
                   : byte_vectors::FindByte(p, end, '<');
}

}  // namespace

void TitleLines::Feed(const char* p, const char* end, const char* peek_end) {
  const size_t skipped = std::min<size_t>(skip_, end - p);
  p += skipped;
  skip_ -= skipped;
  while (p < end) {
    // While seeking, a line end matters only after a "</title>".
    const char* at = state_ == State::kSeeking ? NextTagOrLineEnd(p, end, peek_end, closed_before_)
                     : state_ == State::kInTitle ? byte_vectors::FindEither(p, end, '\r', '<')
                                                 : byte_vectors::FindByte(p, end, '\r');
    if (state_ == State::kInTitle) title_.append(p, at);
    if (at == end) return;
    p = at + 1;
    if (*at == '\r') {
      EndLine();
    } else if (state_ == State::kInTitle) {
      if (TagAt(at, peek_end, kClose)) {
        state_ = State::kDone;
      } else {
        title_ += '<';
      }
    } else if (TagAt(at, peek_end, kOpen)) {
      title_.clear();
      state_ = closed_before_ ? State::kDone : State::kInTitle;
      p = at + kOpen.size();
    } else if (TagAt(at, peek_end, kClose)) {
      closed_before_ = true;
    }
  }
  skip_ = p - end;
}

void TitleLines::EndLine() {
  state_ = State::kSeeking;
  closed_before_ = false;
}

std::string TitleLines::Take() {
  EndLine();
  skip_ = 0;
  return std::exchange(title_, {});
}

}  // namespace velmora
