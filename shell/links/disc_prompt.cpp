/*
 * Builds the Windows-1251 prompt that asks for a disc by its identifier and names the drive taken
 * from the identifier file's path, then repeats that prompt until the current identifier matches
 * or the user declines.
 */
#include "shell/links/disc_prompt.h"

#include <algorithm>

#include "common/cp1251.h"

namespace velmora {

std::string DriveOf(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  if (path.starts_with("\\\\")) {
    // Up to the backslash after the share name: the server and the share.
    const size_t server_end = path.find('\\', 2);
    if (server_end == std::string_view::npos) return std::string(path);
    // For "\\server\share\disc\disk.id" this cuts at the backslash after "share"; when there is
    // none, find gives npos and substr keeps the rest of the path.
    return std::string(path.substr(0, path.find('\\', server_end + 1)));
  }
  if (path.starts_with('\\')) {
    // For "\disk.id" the last backslash is at index 0, so the folder is empty and "/" is returned.
    std::string folder(path.substr(0, path.find_last_of('\\')));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder.empty() ? "/" : folder;
  }
  return {};
}

MessageRequest InsertDiscRequest(std::string_view id, std::string_view disc_id_file) {
  // Static locals convert the fixed text only once, on first use.
  static const std::string kInsert = Utf8ToCp1251("Вставьте диск ");
  static const std::string kIntoDrive = Utf8ToCp1251("в CD-ROM (");
  static const std::string kPressOk = Utf8ToCp1251(") и нажмите ОК");
  MessageRequest request;
  request.kind = MessageKind::kInformation;
  request.text =
      kInsert + '"' + std::string(id) + '"' + '\r' + kIntoDrive + DriveOf(disc_id_file) + kPressOk;
  request.buttons = MessageButtons::kOkCancel;
  request.default_answer = MessageAnswer::kOk;
  return request;
}

bool PromptForDisc(std::string_view id, std::string_view disc_id_file,
                   const std::function<std::string()>& current_disc, MessageBoxes& boxes) {
  while (current_disc() != id) {
    if (boxes.Show(InsertDiscRequest(id, disc_id_file)) != MessageAnswer::kOk) return false;
  }
  return true;
}

}  // namespace velmora
