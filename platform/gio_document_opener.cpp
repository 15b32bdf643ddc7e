#include "platform/gio_document_opener.h"

#include <gio/gio.h>

#include <memory>

namespace velmora {

bool GioDocumentOpener::Open(std::string_view windows_path) {
  // A file URI carries any name (blanks, quotes, shell characters) percent-encoded, exactly.
  const std::unique_ptr<GFile, decltype(&g_object_unref)> file(
      g_file_new_for_path(paths_.ToNative(windows_path).c_str()), g_object_unref);
  const std::unique_ptr<char, decltype(&g_free)> uri(g_file_get_uri(file.get()), g_free);
  GError* error = nullptr;
  const bool accepted = g_app_info_launch_default_for_uri(uri.get(), nullptr, &error);
  if (error != nullptr) g_error_free(error);
  return accepted;
}

}  // namespace velmora
