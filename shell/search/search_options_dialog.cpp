/*
 * Builds the modal options dialog from controls put at fixed design coordinates inside a
 * Gtk::Fixed. ShowModal places the dialog, then FormShow loads the check box from the shared flag
 * and resets the version label. It then focuses OK and blocks in run() until any response, and
 * finally records the placement and hides. Only OK's handler writes the check mark back to the
 * flag, and it does so before it ends run(). Cancel and the close box end run() without touching
 * the flag.
 */
#include "shell/search/search_options_dialog.h"

namespace velmora::shell {
namespace {

constexpr int kWidth = 393;
constexpr int kHeight = 120;
// The design counts a group's inside from its outer edge, GTK from below the group's caption.
constexpr int kGroupCaptionHeight = 15;
constexpr int kGroupBorder = 1;

}  // namespace

TForm2::TForm2(Gtk::Window& main_window, bool& find_case_sens)
    : GroupBox1("Поиск"),
      CheckBox1("различать прописные/заглавные"),
      Bevel1(Gtk::ORIENTATION_HORIZONTAL),
      Button1("OK"),
      Button2("Отмена"),
      main_window_(main_window),
      find_case_sens_(find_case_sens) {
  set_title("Параметры");
  set_transient_for(main_window);
  set_modal(true);
  ApplyDialogDesign(*this, kWidth, kHeight);
  // No border, so layout coordinates start at the window's edge as in the design.
  set_border_width(0);

  CheckBox1.set_size_request(201, 17);
  // The design's (8, 24) is measured from the group's outer edge, but GTK measures from below the
  // caption and inside the border: (8 - 1, 24 - 15) = (7, 9).
  group_layout_.put(CheckBox1, 8 - kGroupBorder, 24 - kGroupCaptionHeight);
  GroupBox1.add(group_layout_);
  GroupBox1.set_size_request(377, 57);
  layout_.put(GroupBox1, 8, 8);

  Bevel1.set_size_request(kWidth, -1);
  layout_.put(Bevel1, 0, 76);
  layout_.put(VersionLabel, 8, 92);

  for (Gtk::Button* button : {&Button1, &Button2}) button->set_size_request(75, 25);
  Button1.signal_clicked().connect([this] {
    Button1Click();
    // The flag is copied first, so it is already set when run() returns in ShowModal.
    response(Gtk::RESPONSE_OK);
  });
  Button2.signal_clicked().connect([this] { response(Gtk::RESPONSE_CANCEL); });
  layout_.put(Button1, 224, 88);
  layout_.put(Button2, 312, 88);

  // Tab order: OK, then the group with its check box, then Cancel.
  layout_.set_focus_chain({&Button1, &GroupBox1, &Button2});
  layout_.set_size_request(kWidth, kHeight);
  Gtk::Box& content = *get_content_area();
  content.set_border_width(0);
  content.set_spacing(0);
  content.pack_start(layout_, Gtk::PACK_EXPAND_WIDGET);
  layout_.show_all();
}

// The window would otherwise still point at a focused control as the controls go.
TForm2::~TForm2() { unset_focus(); }

void TForm2::ShowModal() {
  placement_.BeforeShow(*this, main_window_, kWidth, kHeight);
  FormShow();
  // Each show starts with OK focused, whatever had the focus when the dialog was last closed.
  set_focus(Button1);
  run();
  placement_.BeforeHide(*this);
  hide();
}

void TForm2::FormShow() {
  CheckBox1.set_active(find_case_sens_);
  VersionLabel.set_text("Версия 2.01");
}

void TForm2::Button1Click() { find_case_sens_ = CheckBox1.get_active(); }

}  // namespace velmora::shell
