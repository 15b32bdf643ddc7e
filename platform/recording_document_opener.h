// Test double: records the documents it was asked to open and opens nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/document_opener.h"

namespace velmora {

class RecordingDocumentOpener : public DocumentOpener {
 public:
  // What Open answers.
  void SetAccepts(bool accepts) { accepts_ = accepts; }

  bool Open(std::string_view windows_path) override {
    opened_.emplace_back(windows_path);
    return accepts_;
  }

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool accepts_ = true;
  std::vector<std::string> opened_;
};

}  // namespace velmora
