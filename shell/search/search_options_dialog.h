// The options dialog of the page search (Form2): whether the search tells capital from small
// letters. Modal; created hidden, lives as long as the main window.
#pragma once

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/dialog.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

#include "shell/search/dialog_design.h"

namespace velmora::shell {

class TForm2 : public Gtk::Dialog {
  // Declared before the controls that they hold, so that they go last.
  Gtk::Fixed layout_;
  Gtk::Fixed group_layout_;

 public:
  // find_case_sens: the main window's FindCaseSens, which "OK" sets; it must outlive the dialog.
  TForm2(Gtk::Window& main_window, bool& find_case_sens);
  ~TForm2() override;

  // Shows the dialog and returns once it is closed; what it was closed with is not asked for.
  void ShowModal();

  void FormShow();
  void Button1Click();

  Gtk::Frame GroupBox1;
  Gtk::CheckButton CheckBox1;
  Gtk::Separator Bevel1;
  Gtk::Label VersionLabel;
  Gtk::Button Button1;
  Gtk::Button Button2;

 private:
  Gtk::Window& main_window_;
  bool& find_case_sens_;
  DialogPlacement placement_;
};

}  // namespace velmora::shell
