// Opens documents with the desktop's default application for their type, through GIO.
#pragma once

#include <utility>

#include "platform/document_opener.h"
#include "platform/native_paths.h"

namespace velmora {

class GioDocumentOpener : public DocumentOpener {
 public:
  explicit GioDocumentOpener(NativePaths paths) : paths_(std::move(paths)) {}

  // False when the file is missing, has no application for its type, or that cannot start.
  bool Open(std::string_view windows_path) override;

 private:
  NativePaths paths_;
};

}  // namespace velmora
