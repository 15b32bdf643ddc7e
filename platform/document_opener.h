// Opening a document with the program the desktop associates with it (the shell's "open").
#pragma once

#include <string_view>

namespace velmora {

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;

  // Hands the file at the Windows path to the desktop's default application for it, without
  // waiting. True when the request was accepted.
  virtual bool Open(std::string_view windows_path) = 0;
};

}  // namespace velmora
