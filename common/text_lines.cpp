/*
 * Reads a file in 64 KiB blocks and splits it into lines that end at CR. Available refills the
 * buffer only once it is used up. Next scans each block with memchr and keeps appending across
 * blocks until it meets a CR, byte 26 or the end of the file.
 */
#include "common/text_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/regular_file.h"

namespace velmora {
namespace {

constexpr size_t kBufferSize = 1 << 16;
constexpr char kEndOfText = 26;

}  // namespace

TextLineReader::TextLineReader(const std::filesystem::path& file)
    : fd_(OpenRegularFile(file)), buffer_(new char[kBufferSize]) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), file.string());
}

TextLineReader::~TextLineReader() { ::close(fd_); }

bool TextLineReader::Available() {
  if (pos_ < end_) return true;
  if (text_ended_) return false;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.get(), kBufferSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw std::system_error(errno, std::generic_category(), "read");
  pos_ = 0;
  end_ = static_cast<size_t>(n);
  text_ended_ = n == 0;
  return n > 0;
}

bool TextLineReader::Next(std::string& line) {
  line.clear();
  // A LF right after the previous line's CR is dropped here, so it is found even when it starts
  // the next block.
  if (skip_line_feed_) {
    skip_line_feed_ = false;
    if (Available() && buffer_[pos_] == '\n') ++pos_;
  }
  if (!Available()) return false;
  if (buffer_[pos_] == kEndOfText) {
    text_ended_ = true;
    pos_ = end_;
    return false;
  }
  for (;;) {
    const char* start = buffer_.get() + pos_;
    const size_t left = end_ - pos_;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', left));
    const size_t span = cr ? static_cast<size_t>(cr - start) : left;
    // Byte 26 is looked for only before the CR, so a CR earlier in the block ends the line first.
    if (const auto* eot = static_cast<const char*>(std::memchr(start, kEndOfText, span))) {
      line.append(start, eot);
      text_ended_ = true;
      pos_ = end_;
      return true;
    }
    line.append(start, span);
    if (cr) {
      pos_ += span + 1;
      skip_line_feed_ = true;
      return true;
    }
    pos_ = end_;
    if (!Available()) return true;
  }
}

}  // namespace velmora
