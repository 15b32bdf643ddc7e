// Removing markup from page text: tags ("<" to ">") and numeric character references ("&#" to
// ";") vanish without leaving a blank; named references stay as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// Strips text that arrives in pieces, so a page never has to be held whole; a tag or reference
// may run over any number of pieces. Options, for the page search:
// - fold_case: folds the copied text to lower case as it goes, which gives the same result as
//   folding first, since folding never touches the markup characters;
// - join_lines: reads the text as lines by the text-line rule (the caller stops at byte 26) and
//   strips what they give when each is preceded by one blank.
class MarkupStripper {
 public:
  struct Options {
    bool fold_case = false;
    bool join_lines = false;
  };

  // Room Feed needs in out beyond the bytes it is given: a blank or an "&" held back from the
  // piece before, and whole blocks of bytes written at once.
  static constexpr size_t kOutSlack = 64;

  explicit MarkupStripper(Options options) : options_(options), line_pending_(options.join_lines) {}

  // Writes what is left of [begin, end) to out, which must have room for end - begin +
  // kOutSlack bytes; returns the new end of out.
  char* Feed(const char* begin, const char* end, char* out);
  // The text has ended: an "&" held back is text after all. An open tag or reference removes
  // the rest of the text, which is already gone.
  char* Finish(char* out);

 private:
  enum class State { kText, kAmpersand, kTag, kReference };

  template <bool kFold, bool kJoin>
  char* FeedAs(const char* begin, const char* end, char* out);
  template <bool kFold>
  const char* FeedBlocks(const char* p, const char* end, char*& out, const char*& no_blocks_before);

  Options options_;
  State state_ = State::kText;
  bool line_pending_;            // a line has begun whose blank is not written yet
  bool skip_line_feed_ = false;  // a line feed right here still belongs to the line end
};

// The whole text without tags and numeric character references, case and line ends unchanged.
std::string StripMarkup(std::string_view text);

}  // namespace velmora
