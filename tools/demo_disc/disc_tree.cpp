/*
 * DiscTree keeps the disc's files in a map keyed by relative path, so adding a path again replaces
 * the earlier bytes. WriteTo walks the map in path order and hands each entry to WriteIfChanged,
 * which skips a file whose bytes and mode already match and otherwise writes a ".writing" sibling
 * and renames it over the target. WindowsText turns UTF-8 text with LF line ends into CR LF and
 * then Windows-1251.
 */
#include "tools/demo_disc/disc_tree.h"

#include <fstream>
#include <stdexcept>

#include "common/cp1251.h"
#include "common/file_bytes.h"

namespace velmora::demo {
namespace {

namespace fs = std::filesystem;

// 0644 for data files; programs add execute bits for everyone, giving 0755.
constexpr fs::perms kFileMode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kProgramMode =
    kFileMode | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

void WriteIfChanged(const fs::path& file, const std::string& bytes, fs::perms mode) {
  std::error_code error;
  // The error_code overload does not throw for a missing file. Its unknown permissions masked by
  // perms::all give 0777, which matches neither mode, so the file gets written.
  const fs::perms present = fs::status(file, error).permissions() & fs::perms::all;
  if (present == mode && ReadFileBytes(file) == bytes) return;
  fs::create_directories(file.parent_path());
  fs::path temporary = file;
  temporary += ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is checked after close so that a failure while flushing buffered bytes is also
    // caught.
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // The mode is set before the rename, so the final name never shows the wrong mode. A rename over
  // a running program leaves the old copy with the process.
  fs::permissions(temporary, mode);
  fs::rename(temporary, file);
}

}  // namespace

std::string WindowsText(std::string_view utf8) {
  std::string with_cr_lf;
  with_cr_lf.reserve(utf8.size() + utf8.size() / 16);
  for (char c : utf8) {
    // CR is added before every LF. Text that already holds "\r\n" would therefore become "\r\r\n".
    if (c == '\n') with_cr_lf += '\r';
    with_cr_lf += c;
  }
  return Utf8ToCp1251(with_cr_lf);
}

void DiscTree::AddFile(const std::string& path, std::string bytes) {
  files_[path] = {std::move(bytes), false};
}

void DiscTree::AddProgram(const std::string& path, const std::filesystem::path& source) {
  std::optional<std::string> bytes = ReadFileBytes(source);
  if (!bytes) throw std::runtime_error("cannot read the program " + source.string());
  files_[path] = {std::move(*bytes), true};
}

void DiscTree::WriteTo(const std::filesystem::path& folder) const {
  fs::create_directories(folder);
  for (const auto& [path, entry] : files_) {
    WriteIfChanged(folder / path, entry.bytes, entry.program ? kProgramMode : kFileMode);
  }
}

}  // namespace velmora::demo
