/*
 * Loads the content package in a fixed order: both dictionary columns into the caller's tables,
 * the caption from the configuration, then the outline lines, which become display texts and a
 * node tree before pictures are given. A failing step leaves its message in the result's error and
 * returns at once, so whatever earlier steps filled stays in the result and in the tables. The
 * caption step sets no error. Error texts name the file in its Windows form: the program folder
 * joined with the relative path.
 */
#include "viewer/content_loader.h"

#include <cerrno>
#include <system_error>

#include "common/file_bytes.h"
#include "common/profile.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {
namespace {

using Column = DictionaryTables::Column;

// Input-output errors of the dictionary name the file, as the system's tools do.
std::optional<std::string> LoadColumn(const NativePaths& paths, DictionaryTables& tables,
                                      Column column, const std::string& file) {
  // Only std::system_error is caught. The message is the Windows-form path, a colon and the code's
  // text, for example "<folder>data\cfg\lb.bs: No such file or directory".
  try {
    tables.LoadColumn(column, paths.ToNative(file));
  } catch (const std::system_error& error) {
    return file + ": " + error.code().message();
  }
  return std::nullopt;
}

std::optional<std::string> ReadOutline(const NativePaths& paths, const std::string& file,
                                       std::vector<std::string>& lines) {
  const std::optional<std::string> text = ReadFileBytes(paths.ToNative(file));
  // errno is passed as the reason, so it must still hold the failure of ReadFileBytes; nothing
  // runs between the two.
  if (!text) return CannotOpenFileText(file, errno);
  lines = SplitOutlineLines(*text);
  return std::nullopt;
}

}  // namespace

LoadedContent LoadContentPackage(const NativePaths& paths, DictionaryTables& tables) {
  const std::string& folder = paths.ProgramFolder();
  LoadedContent content;
  content.error = LoadColumn(paths, tables, Column::kTerm, folder + kTermFile);
  if (content.error) return content;
  content.error = LoadColumn(paths, tables, Column::kName, folder + kNameFile);
  if (content.error) return content;

  content.caption = ProfileFile::Load(paths.ToNative(folder + kConfigFile))
                        .ReadString("information", "value", "");

  content.error = ReadOutline(paths, folder + kOutlineFile, content.outline_lines);
  if (content.error) return content;
  std::vector<std::string> display_texts;
  display_texts.reserve(content.outline_lines.size());
  // The tree is built from display texts, while the raw lines, markers included, stay in
  // outline_lines for GivePictures.
  for (const std::string& line : content.outline_lines) display_texts.push_back(DisplayText(line));
  OutlineTree tree = BuildOutlineTree(display_texts);
  content.nodes = std::move(tree.nodes);
  // BuildOutlineTree can return the nodes before an invalid level together with an error. Those
  // nodes are kept, but no pictures are given to them.
  content.error = std::move(tree.error);
  if (content.error) return content;

  GivePictures(content.outline_lines, content.nodes);
  content.complete = true;
  return content;
}

std::string WithFullStop(std::string text) {
  // The last byte is compared as unsigned. A closing quote, a hyphen or the full stop itself gets
  // nothing, while '/' and any byte from 0x80 up, such as a Cyrillic letter, get a full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace velmora::viewer
