// The files of a disc, collected in memory and then written into a folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace velmora::demo {

// Text written in UTF-8 with "\n" line ends, as a disc holds it: Windows-1251 with CR LF.
std::string WindowsText(std::string_view utf8);

class DiscTree {
 public:
  // Paths are native, relative to the disc root, with "/" between folders (UTF-8 names).
  void AddFile(const std::string& path, std::string bytes);
  void AddText(const std::string& path, std::string_view utf8) { AddFile(path, WindowsText(utf8)); }
  // A built program copied onto the disc as an executable file. Throws std::runtime_error when
  // the program cannot be read.
  void AddProgram(const std::string& path, const std::filesystem::path& source);

  // Creates the folder when needed. A file that already holds the same bytes and mode is left
  // untouched; others are replaced through a temporary file, so a program of the disc that is
  // running can be replaced too. Files of the folder that the disc does not name stay.
  // Throws std::runtime_error naming the file that could not be written.
  void WriteTo(const std::filesystem::path& folder) const;

 private:
  struct Entry {
    std::string bytes;
    bool program = false;
  };
  std::map<std::string, Entry> files_;
};

}  // namespace velmora::demo
