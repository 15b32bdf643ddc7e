// The shell's main window `Form1`: a borderless skinned window with image buttons that light
// under the pointer, captions from the settings file, three screenshots, a find box and the
// browser pane. Its handlers keep the names of the window design; the logic lives in the
// velmora_shell library.
#pragma once

#include <gtkmm.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "platform/document_opener.h"
#include "platform/folder_listing.h"
#include "platform/message_boxes.h"
#include "platform/native_paths.h"
#include "platform/process_launcher.h"
#include "platform/registry_store.h"
#include "platform/screen.h"
#include "shell/design_controls.h"
#include "shell/hover_lights.h"
#include "shell/shell_settings.h"
#include "shell/window_drag.h"

namespace velmora::shell {

class TForm2;
class TForm3;

// What the window takes from the system; tests pass doubles. Every service outlives the window.
struct ShellServices {
  RegistryStore& registry;  // HKEY_CURRENT_USER
  MessageBoxes& message_boxes;
  ProcessLauncher& launcher;
  DocumentOpener& documents;
  FolderListing& folders;
  Screen& screen;
  BrowserFactory browser_factory;
  NativePaths paths;  // its program folder gives ProgramFolder
  // The pointer in screen coordinates, as the hover timer reads it; empty: the real pointer.
  std::function<ScreenPoint()> pointer_position;
};

class TForm1 : public Gtk::Window {
 public:
  // Builds the controls and runs FormCreate.
  explicit TForm1(ShellServices services);
  ~TForm1() override;  // FormDestroy

  // True when a button bitmap could not be loaded: the start-up stopped after the layout, and the
  // application is to end without showing the window.
  bool StartupFailed() const { return startup_failed_; }

  // Start-up, close and destroy.
  void FormCreate();
  void FormClose();
  void FormDestroy();
  // The first line of "disk.id", read afresh; empty when it cannot be read.
  void GetCDID(std::string& identifier) const;

  // Layout and skin.
  void SetSSVisibility(bool show_screens);
  void SetFormRgn(std::span<const std::uint8_t> block);
  void SetLightOn(ImageButton& button);
  void SetLightOff();
  ImageButton* LitButton();

  // Page navigation: shows the local file at a Windows path when it exists.
  void GoPage(const std::string& path);

  // Link commands: every navigation of the browser passes here first.
  void BrowserBeforeNavigate2(const std::string& url, bool& cancel);
  // True once the disc whose identifier is id is in the drive; false when the user gives up.
  bool CheckCDID(const std::string& id);
  // Opens a listed kind of document with its application, starts anything else; never fails.
  void LaunchTarget(const std::string& target);

  // Skin events; control: the one of the seven drag controls that received the event.
  void ButtonImageMouseMove(ImageButton& button);
  void Timer1Timer();
  bool FormMouseDown(GdkEventButton* event, Gtk::Widget& control);
  bool FormMouseMove(GdkEventMotion* event, Gtk::Widget& control);
  bool FormMouseUp(GdkEventButton* event, Gtk::Widget& control);

  // Page search: the find box, the find and options buttons, and the highlight of the query in
  // the next page that completes loading.
  bool FindText(const std::string& query);
  void FindEditKeyPress(char32_t key);
  void FindImgClick();
  void OptionsImgClick();
  void BrowserDocumentComplete();
  // The two dialogs, created right after this window, join it here.
  void AttachDialogs(TForm2& form2, TForm3& form3);

  // Image button clicks.
  void CloseImgClick();
  void MinImgClick();
  void GamesImgClick();
  void CatalogImgClick();
  void HelpImgClick();
  void Image1Click();
  void Image2Click();

  ImageButton& ButtonOf(ImageButtonId id);

  // WMMouseActivate: whether a press is to be eaten before any control sees it.
  bool EatsPress(const GdkEventButton& press);

  // Main window state.
  std::string ProgramFolder;
  std::string ShellFolder;
  std::string SettingsFile;
  std::string DiscIdFile;
  std::string TitleText;
  std::string StartPage;
  std::string HelpPage;
  std::string CatalogTarget;
  std::string HighlightQuery;
  std::string DiscId;
  std::vector<std::string> ExecExtensions;
  bool FindCaseSens = false;
  std::array<Glib::RefPtr<Gdk::Pixbuf>, kButtonBitmapCount> ButtonBitmaps;
  bool ShowScreens = false;
  bool ShowHTMLTitles = false;
  WindowDrag Drag;  // DragX, DragY

  // Controls, in creation order.
  DesignCanvas Canvas;
  PictureControl BgrImg;
  ShapeControl Shape2;
  LabelControl TitleShadowLabel;
  PictureControl Screen1Img;
  LabelControl TitleLabel;
  LabelControl FindLabel;
  LabelControl GamesLabel;
  LabelControl CatalogLabel;
  LabelControl OptionsLabel;
  LabelControl HelpLabel;
  ShapeControl Shape1;
  ShapeControl Shape3;
  PictureControl Screen2Img;
  ShapeControl Shape4;
  PictureControl Screen3Img;
  LabelControl HTMLTitle;
  Gtk::Entry FindEdit;
  PanelControl Panel1;
  PanelControl Panel2;
  PanelControl Panel3;
  PanelControl Panel4;
  PanelControl Panel5;
  PanelControl Panel6;
  PanelControl Panel7;
  PanelControl Panel8;
  PanelControl Panel9;
  PanelControl Panel10;
  DesignTimer Timer1;
  ImageButton MinImg;
  ImageButton CloseImg;
  ImageButton FindImg;
  ImageButton GamesImg;
  ImageButton CatalogImg;
  ImageButton OptionsImg;
  ImageButton HelpImg;
  ImageButton Image1;
  ImageButton Image2;
  std::unique_ptr<velmora::Browser> Browser;
  TForm2* Form2 = nullptr;  // the options dialog, once attached
  TForm3* Form3 = nullptr;  // the results dialog, once attached

 protected:
  bool on_delete_event(GdkEventAny* event) override;

 private:
  void CreateControls();
  static std::string FindEditCss(Colour text);
  void ConnectSkinEvents();
  void ConnectPageEvents();
  void ConnectSearchEvents();
  void ApplyCaptions(const ShellSettings& settings);
  // Loads a picture of the shell folder; empty when the file is not a whole readable bitmap.
  Glib::RefPtr<Gdk::Pixbuf> LoadPicture(const std::string& file_name) const;

  // The control a mouse event reaches, with the point relative to it and to the window.
  struct MousePoint {
    Gtk::Widget* control;  // none: no drag control is under the pointer
    int x, y;
    int window_x, window_y;
  };
  // The seven controls whose presses start a drag: the window itself first.
  std::array<Gtk::Widget*, 7> DragControls();
  void ConnectDragEvents();
  void DisconnectDragEvents();
  bool OwnEvent(GdkWindow* event_window, Gtk::Widget& control);
  Gtk::Widget* DragControlAt(int x, int y);
  MousePoint Recipient(Gtk::Widget& control, double x, double y);
  ScreenRect ScreenRectOf(Gtk::Widget& control);
  ScreenPoint PointerPosition();

  ShellServices services_;
  OwnStyle find_edit_style_;
  HoverLights hover_;
  std::optional<MouseButton> drag_button_;  // the button that started the drag
  std::span<const std::uint8_t> region_;    // the outline in use
  bool startup_failed_ = false;
};

}  // namespace velmora::shell
