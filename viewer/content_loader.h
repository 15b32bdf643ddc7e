// The content package under the program's folder and the loading sequence that fills the main
// window from it at start: dictionary, caption, contents tree with its pictures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/native_paths.h"
#include "viewer/dictionary_tables.h"
#include "viewer/outline.h"

namespace velmora::viewer {

// Relative to the program's folder.
inline constexpr char kTermFile[] = "data\\cfg\\lb.bs";
inline constexpr char kNameFile[] = "data\\cfg\\lb_1.bs";
inline constexpr char kConfigFile[] = "data\\shared\\config.ini";
inline constexpr char kOutlineFile[] = "data\\shared\\index.cfg";
inline constexpr char kIntroductionPage[] = "data\\shared\\intro.html";
inline constexpr char kInformationFolder[] = "data\\information\\";

// What the loading got before it ended.
struct LoadedContent {
  std::optional<std::string> caption;      // the book's title, once the configuration was read
  std::vector<std::string> outline_lines;  // the outline's lines as read, markers included
  std::vector<OutlineNode> nodes;          // the contents tree, in line order
  bool complete = false;                   // every step ran: the introduction page may follow
  std::optional<std::string> error;        // the text of the step that failed
};

// Runs the steps in order and stops at the first that fails. The dictionary goes into `tables`.
LoadedContent LoadContentPackage(const NativePaths& paths, DictionaryTables& tables);

// The error report's form of a text: a full stop is added unless the text ends in one or in a
// character that sorts before it.
std::string WithFullStop(std::string text);

}  // namespace velmora::viewer
