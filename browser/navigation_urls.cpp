/*
 * Converts between the programs' Windows-style paths in Windows-1251 and the engine's UTF-8 file
 * URIs. RequestUri records the native form of the requested path, so the next report of that same
 * file can be given back as the exact text the program asked for. UrlText consumes that record and
 * FromOwnPages only reads it, so FromOwnPages must be asked first. Other file URIs inside the
 * program folder are turned back into Windows paths. Anything else is reported as the engine gave
 * it, with escaped non-ASCII UTF-8 decoded and the whole converted to Windows-1251.
 */
#include "browser/navigation_urls.h"

#include <glib.h>

#include <algorithm>
#include <optional>

#include "browser/browser.h"
#include "common/cp1251.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of a "%XX" escape at `at` when it lies beyond ASCII.
std::optional<char> EscapedHighByte(std::string_view text, size_t at) {
  // Two characters must follow the '%'.
  if (at + 2 >= text.size() || text[at] != '%') return std::nullopt;
  const int high = HexDigit(text[at + 1]);
  const int low = HexDigit(text[at + 2]);
  // A high digit of 8 or more means a byte of 0x80 or above; for example '%D0' gives 0xD0, while
  // '%41', an ASCII letter, stays escaped.
  if (high < 8 || low < 0) return std::nullopt;
  return static_cast<char>(high * 16 + low);
}

// The engine writes characters beyond ASCII of a link as escaped UTF-8; a link written with
// them must reach the program as written. Escapes of ASCII characters stay, as do runs that do
// not form UTF-8.
std::string DecodeNonAsciiEscapes(std::string_view text) {
  std::string decoded;
  size_t i = 0;
  while (i < text.size()) {
    std::string run;
    size_t end = i;
    // Collects a run of consecutive high escapes, for example '%D0%90' as two bytes, so that a
    // multi-byte character is checked as a whole.
    while (auto byte = EscapedHighByte(text, end)) {
      run += *byte;
      end += 3;
    }
    if (run.empty()) {
      decoded += text[i++];
      continue;
    }
    if (g_utf8_validate(run.data(), static_cast<gssize>(run.size()), nullptr)) {
      decoded += run;
    } else {
      // A run that is not valid UTF-8 is copied back in its escaped form, so stray bytes never
      // enter the decoded text.
      decoded += text.substr(i, end - i);
    }
    i = end;
  }
  return decoded;
}

struct LocalFile {
  fs::path native;
  std::string suffix;  // query and fragment, as in the URI
};

std::optional<LocalFile> ToLocalFile(std::string_view uri) {
  if (uri.size() < 5 || AsciiLower(uri.substr(0, 5)) != "file:") return std::nullopt;
  // When there is no '?' or '#', npos becomes the full length and the suffix is empty.
  const size_t suffix_at = std::min(uri.find_first_of("?#"), uri.size());
  const std::string bare(uri.substr(0, suffix_at));
  gchar* host = nullptr;
  gchar* file = g_filename_from_uri(bare.c_str(), &host, nullptr);
  const bool local = file && (!host || std::string_view(host) == "localhost");
  std::optional<LocalFile> result;
  if (local)
    result = LocalFile{fs::path(file).lexically_normal(), std::string(uri.substr(suffix_at))};
  g_free(file);
  g_free(host);
  return result;
}

}  // namespace

std::string NavigationUrls::RequestUri(const std::string& windows_path) {
  const fs::path native = paths_.ToNative(windows_path);
  // A relative native path gets no URI and so ends in the same BrowserError as a failed
  // conversion.
  gchar* uri = native.is_absolute() ? g_filename_to_uri(native.c_str(), nullptr, nullptr) : nullptr;
  if (!uri) throw BrowserError(Utf8ToCp1251("Невозможно открыть ") + windows_path);
  std::string result(uri);
  g_free(uri);
  // Only the latest request is kept; a new RequestUri replaces an earlier one that has not yet
  // been reported.
  request_ = Request{native.lexically_normal(), windows_path};
  return result;
}

std::string NavigationUrls::UrlText(std::string_view uri) {
  if (const auto file = ToLocalFile(uri)) {
    const std::string suffix = Utf8ToCp1251(DecodeNonAsciiEscapes(file->suffix));
    // The suffix the engine reports is added to the program's own text, and the request is
    // forgotten after this first use.
    if (request_ && request_->native == file->native) {
      std::string text = request_->windows_path + suffix;
      request_.reset();
      return text;
    }
    if (InsideProgramFolder(file->native)) return paths_.ToWindows(file->native) + suffix;
  }
  return Utf8ToCp1251(DecodeNonAsciiEscapes(uri));
}

bool NavigationUrls::FromOwnPages(std::string_view uri, std::string_view shown_uri) const {
  const auto requested = ToLocalFile(uri);
  // The program's own pending request counts as its own whatever page is shown.
  if (requested && request_ && request_->native == requested->native) return true;
  const auto shown = ToLocalFile(shown_uri);
  return shown && InsideProgramFolder(shown->native);
}

bool NavigationUrls::InsideProgramFolder(const fs::path& native) const {
  // The test is a plain string prefix match on the native paths.
  return native.string().starts_with(paths_.ProgramFolderNative().string());
}

}  // namespace velmora
