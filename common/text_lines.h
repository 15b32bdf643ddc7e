// Reads 8-bit text files line by line, as the programs have always read their text files:
// a line ends at a carriage return, a line feed right after it belongs to that line end, a line
// feed on its own is an ordinary character, byte 26 ends the text, the last line needs no line
// end, and lines have no length limit.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace velmora {

class TextLineReader {
 public:
  // Throws std::system_error when the file cannot be opened or is not a regular file.
  explicit TextLineReader(const std::filesystem::path& file);
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // Puts the next line, without its line end, into `line`; false once the text has ended.
  // Throws std::system_error on a read error.
  bool Next(std::string& line);

 private:
  bool Available();

  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool text_ended_ = false;
  bool skip_line_feed_ = false;
};

}  // namespace velmora
