/*
 * Gives the shell's dialogs one look and one placement. The first ApplyDialogDesign adds a CSS
 * provider for the whole default screen, and each dialog it is applied to takes the name that
 * provider's rules match, so the rules reach those dialogs and their children. DialogPlacement
 * keeps one remembered position per instance, filled by BeforeHide and used by the next
 * BeforeShow.
 */
#include "shell/search/dialog_design.h"

#include <gtkmm.h>

#include <algorithm>

namespace velmora::shell {
namespace {

constexpr char kName[] = "velmora-dialog";

// The design's buttons are 25 pixels high: the theme's padding would make them taller.
constexpr char kCss[] = R"css(
#velmora-dialog, #velmora-dialog * { font-family: "MS Sans Serif", "Liberation Sans", sans-serif; font-size: 8pt; }
#velmora-dialog button { padding: 0 4px; min-height: 0; }
#velmora-dialog check { min-width: 13px; min-height: 13px; }
#velmora-dialog checkbutton { padding: 0; }
)css";

void InstallCss() {
  // The static flag keeps a second dialog from adding the same provider again.
  static bool installed = false;
  if (installed) return;
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(kCss);
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  installed = true;
}

}  // namespace

void ApplyDialogDesign(Gtk::Window& dialog, int width, int height) {
  InstallCss();
  dialog.set_name(kName);
  dialog.set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  dialog.set_resizable(false);
  dialog.set_size_request(width, height);
}

void DialogPlacement::BeforeShow(Gtk::Window& dialog, Gtk::Window& owner, int width, int height) {
  // Centring example: an owner at 100,100 sized 583 by 485 and a 300 by 200 dialog give
  // 100+283/2=241 and 100+285/2=242.
  if (!last_) {
    int x, y, owner_width, owner_height;
    owner.get_position(x, y);
    owner.get_size(owner_width, owner_height);
    last_.emplace(std::max(0, x + (owner_width - width) / 2),
                  std::max(0, y + (owner_height - height) / 2));
  }
  dialog.move(last_->first, last_->second);
}

void DialogPlacement::BeforeHide(Gtk::Window& dialog) {
  int x, y;
  dialog.get_position(x, y);
  last_.emplace(x, y);
}

}  // namespace velmora::shell
