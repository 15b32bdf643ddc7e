// Page navigation: the pages of the shell folder in the browser pane, the catalog outside it.
#include <filesystem>
#include <system_error>

#include "shell/main_window.h"

namespace velmora::shell {

void TForm1::ConnectPageEvents() {
  GamesImg.signal_clicked().connect([this] { GamesImgClick(); });
  CatalogImg.signal_clicked().connect([this] { CatalogImgClick(); });
  HelpImg.signal_clicked().connect([this] { HelpImgClick(); });
  Image1.signal_clicked().connect([this] { Image1Click(); });
  Image2.signal_clicked().connect([this] { Image2Click(); });
}

void TForm1::GoPage(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(services_.paths.ToNative(path), error)) {
    return;
  }
  try {
    Browser->Navigate(path);
  } catch (const BrowserError&) {
    MessageRequest request;
    request.kind = MessageKind::kError;
    request.text = "Can't open " + path;
    services_.message_boxes.Show(request);
  }
}

void TForm1::GamesImgClick() { GoPage(StartPage); }

void TForm1::HelpImgClick() { GoPage(HelpPage); }

// The desktop's own program for the target's type opens it, outside the shell.
void TForm1::CatalogImgClick() { services_.documents.Open(CatalogTarget); }

void TForm1::Image1Click() {
  try {
    Browser->GoBack();
  } catch (const BrowserError&) {
    // Nothing to go back to.
  }
}

void TForm1::Image2Click() {
  try {
    Browser->GoForward();
  } catch (const BrowserError&) {
    // Nothing to go forward to.
  }
}

}  // namespace velmora::shell
