#include "shell/search/page_matcher.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/cp1251.h"
#include "common/regular_file.h"
#include "shell/search/markup_stripper.h"
#include "shell/search/title_lines.h"

namespace velmora {
namespace {

constexpr size_t kChunk = 1 << 16;
// Bytes kept back at the end of a chunk so that a title tag is always seen whole.
constexpr size_t kPeek = 8;
constexpr char kEndOfText = 26;

}  // namespace

// One pass over one page: its text stripped, folded and joined into the output buffer, which
// keeps the last query length - 1 bytes between chunks so that a hit may span them.
class PageMatcher::Scan {
 public:
  Scan(PageMatcher& matcher, int fd)
      : m_(matcher),
        fd_(fd),
        stripper_({.fold_case = !matcher.case_sensitive_, .join_lines = true}),
        out_(m_.output_.get()) {}

  // False on a read error.
  bool Run() {
    char* const input = m_.input_.get();
    size_t carried = 0;
    for (bool ended = false; !ended;) {
      ssize_t n;
      do {
        n = ::read(fd_, input + carried, kChunk);
      } while (n < 0 && errno == EINTR);
      if (n < 0) return false;
      size_t filled = carried + static_cast<size_t>(n);
      ended = n == 0;
      if (const auto* eot = static_cast<const char*>(std::memchr(input + carried, kEndOfText, n))) {
        filled = eot - input;
        ended = true;
      }
      const size_t limit = ended ? filled : filled - std::min(filled, kPeek);
      titles_.Feed(input, input + limit, input + filled);
      if (!found_) {
        out_ = stripper_.Feed(input, input + limit, out_);
        if (ended) out_ = stripper_.Finish(out_);
        Search();
      }
      carried = filled - limit;
      std::memmove(input, input + limit, carried);
    }
    return true;
  }

  bool found() const { return found_; }
  std::string Title() { return titles_.Take(); }

 private:
  void Search() {
    char* const output = m_.output_.get();
    if (m_.finder_->In(output, out_)) {
      found_ = true;
      return;
    }
    const size_t keep = std::min<size_t>(m_.query_.size() - 1, out_ - output);
    std::memmove(output, out_ - keep, keep);
    out_ = output + keep;
  }

  PageMatcher& m_;
  int fd_;
  MarkupStripper stripper_;
  TitleLines titles_;
  char* out_;
  bool found_ = false;
};

PageMatcher::PageMatcher(std::string_view query, bool case_sensitive)
    : query_(case_sensitive ? std::string(query) : LocaleLower(query)),
      case_sensitive_(case_sensitive),
      input_(new char[kChunk + kPeek]),
      // The kept tail, a chunk, and the stripper's slack.
      output_(new char[query_.size() + kChunk + kPeek + MarkupStripper::kOutSlack]) {
  if (!query_.empty()) finder_.emplace(query_);
}

PageMatcher::~PageMatcher() = default;

bool PageMatcher::Matches(const std::filesystem::path& page, std::string& title) {
  title.clear();
  if (!finder_) return false;
  const int fd = OpenRegularFile(page);
  if (fd < 0) return false;
  Scan scan(*this, fd);
  const bool read = scan.Run();
  ::close(fd);
  if (!read) return false;
  title = scan.Title();
  return scan.found();
}

bool FindTextInFile(std::string_view query, const std::filesystem::path& page, bool case_sensitive,
                    std::string& title) {
  return PageMatcher(query, case_sensitive).Matches(page, title);
}

}  // namespace velmora
