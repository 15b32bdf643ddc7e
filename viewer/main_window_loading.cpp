// The window's start: the size for small screens, the content package, the first focus.
#include "common/cp1251.h"
#include "viewer/content_loader.h"
#include "viewer/main_window.h"
#include "viewer/screen_adaptation.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {

void TForm1::FormCreate() {
  const ScreenAdaptation adaptation = AdaptToScreen(services_.screen.PrimaryWidth());
  if (adaptation.advise_resolution) ShowMessage(ResolutionMessageText());
  set_default_size(adaptation.size.width, adaptation.size.height);
  LoadContent();
}

void TForm1::LoadContent() {
  LoadedContent content = LoadContentPackage(services_.paths, dictionary_);
  if (content.caption) {
    set_title(Cp1251ToUtf8(*content.caption));
    application_title_ = *content.caption;
  }
  outline_lines_ = std::move(content.outline_lines);
  nodes_ = std::move(content.nodes);
  // Filled while detached, so the tree is not redrawn node by node.
  TreeView1.unset_model();
  contents_.Fill(nodes_);
  TreeView1.set_model(contents_.store);
  // Queued until the engine is there, once the window shows.
  if (content.complete) WebBrowser1.Navigate(ProgramFolder() + kIntroductionPage);
  if (content.error) ShowError(*content.error);
}

void TForm1::on_show() {
  Gtk::Window::on_show();
  FormShow();
}

// Like the tree control of the design, a tree that gets the focus without a selection selects
// its first node (opening nothing). The window starts on the contents tab; should another be
// showing, focusing the tree would switch tabs behind the user's back.
void TForm1::FormShow() {
  if (PageControl1.get_current_page() != PageControl1.page_num(TabSheet1)) return;
  TreeView1.grab_focus();
  if (!nodes_.empty() && SelectedNode() < 0) TreeView1.set_cursor(Gtk::TreePath("0"));
}

int TForm1::SelectedNode() {
  const Gtk::TreeIter row = TreeView1.get_selection()->get_selected();
  if (!row) return -1;
  return (*row)[contents_.columns.index];
}

void TForm1::ShowError(const std::string& text) {
  services_.boxes.Show(
      {MessageKind::kError, application_title_, WithFullStop(text), MessageButtons::kOk});
}

void TForm1::ShowMessage(const std::string& text) {
  services_.boxes.Show({MessageKind::kPlain, application_title_, text, MessageButtons::kOk});
}

}  // namespace velmora::viewer
