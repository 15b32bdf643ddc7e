/*
 * Keeps the modeless results window. SetQuery and SetResults fill a label and a two-column list
 * store: a shown UTF-8 title and a hidden Windows-1251 path. ShowResults places the window only
 * when it is hidden and then presents it. Button1 and a left double-click both lead to
 * Button1Click. It takes the only row or the selected row, warns through MessageBoxes when there
 * is neither, and otherwise passes the path to go_page and hides. Cancel, the close box and a
 * successful choice all go through Close, which only hides, so the rows stay for the next show.
 */
#include "shell/search/search_results_dialog.h"

#include "common/cp1251.h"
#include "common/shown_text.h"
#include "platform/message_boxes.h"

namespace velmora::shell {
namespace {

constexpr int kWidth = 373;
constexpr int kHeight = 183;

}  // namespace

TForm3::TForm3(Gtk::Window& main_window, MessageBoxes& message_boxes,
               std::function<void(const std::string& path)> go_page)
    : Label1("Строку"),
      Label3("\"\""),
      Label2("найдено в следующих разделах:"),
      Button1("Показать"),
      Button2("Отмена"),
      main_window_(main_window),
      message_boxes_(message_boxes),
      go_page_(std::move(go_page)),
      items_(Gtk::ListStore::create(columns_)) {
  set_title("Результат поиска");
  set_transient_for(main_window);
  ApplyDialogDesign(*this, kWidth, kHeight);

  for (Gtk::Label* label : {&Label1, &Label3, &Label2}) label->set_xalign(0);
  Label1.set_size_request(35, 13);
  Label2.set_size_request(164, 13);
  layout_.put(Label1, 8, 8);
  layout_.put(Label3, 48, 8);
  layout_.put(Label2, 8, 24);

  ListBox1.set_model(items_);
  ListBox1.append_column("", columns_.title);
  ListBox1.set_headers_visible(false);
  ListBox1.set_enable_search(false);
  ListBox1.get_selection()->set_mode(Gtk::SELECTION_SINGLE);
  ListBox1.signal_button_press_event().connect(
      [this](GdkEventButton* event) {
        // Connected before the default handler and returning false, so the tree view still handles
        // the press and its selection as usual.
        if (event->type == GDK_2BUTTON_PRESS && event->button == 1) ListBox1DblClick();
        return false;
      },
      false);
  list_frame_.set_shadow_type(Gtk::SHADOW_IN);
  list_frame_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  list_frame_.set_size_request(353, 97);
  list_frame_.add(ListBox1);
  layout_.put(list_frame_, 8, 48);

  for (Gtk::Button* button : {&Button1, &Button2}) button->set_size_request(75, 25);
  Button1.signal_clicked().connect([this] { Button1Click(); });
  Button2.signal_clicked().connect([this] { Button2Click(); });
  layout_.put(Button1, 208, 153);
  layout_.put(Button2, 288, 153);

  layout_.set_focus_chain({&Button1, &Button2, &list_frame_});
  layout_.set_size_request(kWidth, kHeight);
  add(layout_);
  layout_.show_all();
}

// The window would otherwise still point at a focused control as the controls go.
TForm3::~TForm3() { unset_focus(); }

void TForm3::SetQuery(const std::string& query) {
  // The query is cut first and quoted after; the whole text is then converted from Windows-1251 to
  // the UTF-8 that GTK shows.
  Label3.set_text(Cp1251ToUtf8("\"" + CutLongLines(query) + "\""));
}

void TForm3::SetResults(const std::vector<FoundPage>& pages) {
  items_->clear();
  for (const FoundPage& page : pages) {
    const Gtk::TreeRow row = *items_->append();
    // Only the title is cut and converted. The path stays in Windows-1251, since it goes back to
    // go_page unchanged.
    row[columns_.title] = Cp1251ToUtf8(CutLongLines(page.title));
    row[columns_.path] = page.path;
  }
  // A tree view without a cursor selects its first row when it takes the focus, which would
  // look like a choice. A cursor of our own, unselected, keeps the list without one.
  if (!pages.empty()) {
    ListBox1.set_cursor(Gtk::TreePath("0"));
    ListBox1.get_selection()->unselect_all();
  }
}

void TForm3::ShowResults() {
  // Placement and focus are reset only when the window is hidden. Presenting it while it is
  // already shown keeps it where the user left it.
  if (!get_visible()) {
    placement_.BeforeShow(*this, main_window_, kWidth, kHeight);
    set_focus(Button1);
  }
  present();
}

int TForm3::ItemCount() const { return static_cast<int>(items_->children().size()); }

std::string TForm3::ListBox2Item(int index) const {
  // index must be within 0 to ItemCount() - 1; it is not checked here.
  return items_->children()[index]->get_value(columns_.path);
}

void TForm3::Button1Click() {
  int chosen = -1;
  // A single result is opened even when it is not selected.
  if (ItemCount() == 1) {
    chosen = 0;
  } else if (const auto selected = ListBox1.get_selection()->get_selected()) {
    // In a flat list, the first index of the row's path is its row number.
    chosen = items_->get_path(selected)[0];
  }
  // chosen stays -1 when the list is empty, or when it has several rows and none is selected.
  if (chosen < 0) {
    message_boxes_.Show({MessageKind::kWarning, "", Utf8ToCp1251("Сначала нужно выбрать раздел"),
                         MessageButtons::kOk, MessageAnswer::kOk});
    return;
  }
  go_page_(ListBox2Item(chosen));
  Close();
}

void TForm3::Button2Click() { Close(); }

void TForm3::ListBox1DblClick() { Button1.clicked(); }

bool TForm3::on_delete_event(GdkEventAny*) {
  Close();
  // Returning true stops the default handling, so the window is hidden and not destroyed.
  return true;
}

void TForm3::Close() {
  // Already hidden: BeforeHide is not run a second time, so only a shown window's placement is
  // recorded.
  if (!get_visible()) return;
  placement_.BeforeHide(*this);
  hide();
}

}  // namespace velmora::shell
