// Between the programs' Windows-style paths and the URIs the engine loads and reports.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/native_paths.h"

namespace velmora {

class NavigationUrls {
 public:
  explicit NavigationUrls(NativePaths paths) : paths_(std::move(paths)) {}

  // The file URI (UTF-8) of a Windows-style path. The navigation to it will report the path
  // itself. Throws BrowserError when the path names no absolute native place.
  std::string RequestUri(const std::string& windows_path);

  // The URL text (Windows-1251) of a navigation to uri: the path the program asked for; a file
  // inside the program folder in the program's path form; anything else as the engine reports
  // it, less the percent-escapes the engine put in for characters beyond ASCII.
  std::string UrlText(std::string_view uri);

  // Whether a navigation to uri, asked for while the document at shown_uri is shown, comes from
  // the program: the program's own request, or a link or script of a file inside its folder.
  // Ask before UrlText, which forgets the request.
  bool FromOwnPages(std::string_view uri, std::string_view shown_uri) const;

 private:
  struct Request {
    std::filesystem::path native;
    std::string windows_path;
  };

  bool InsideProgramFolder(const std::filesystem::path& native) const;

  NativePaths paths_;
  std::optional<Request> request_;
};

}  // namespace velmora
