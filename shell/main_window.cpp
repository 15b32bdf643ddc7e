/*
 * Builds the main window: the constructor sets up each design control with its colour, alignment,
 * interval or button id and ties the hover lights to the button pictures and to Timer1. It then
 * creates and places the controls, connects the skin, page, navigation and search handlers, and
 * runs FormCreate last. CreateControls fixes the window to a borderless, unresizable client size,
 * creates the browser from the factory, and puts each image button and the browser into its panel.
 * Every control is placed on the canvas at its design bounds. Close requests from the system end
 * in FormClose.
 */
#include "shell/main_window.h"

#include <utility>

namespace velmora::shell {

using Align = LabelControl::Align;

TForm1::TForm1(ShellServices services)
    : Shape2(kRed, 0),
      TitleShadowLabel(Align::kCentre, true),
      TitleLabel(Align::kCentre, true),
      FindLabel(Align::kLeft, false),
      GamesLabel(Align::kLeft, false),
      CatalogLabel(Align::kLeft, false),
      OptionsLabel(Align::kLeft, false),
      HelpLabel(Align::kLeft, false),
      Shape1(kRed, 4),
      Shape3(kRed, 0),
      Shape4(kRed, 0),
      HTMLTitle(Align::kLeft, true),
      Panel1(kRed),
      Panel2(kRed),
      Panel3(kPanelBlue),
      Panel4(kPanelBlue),
      Panel5(kPanelBlue),
      Panel6(kPanelBlue),
      Panel7(kPanelBlue),
      Panel8(kPanelBlue),
      Panel9(kPanelBlue),
      Panel10(kPanelBlue),
      Timer1(kTimer1IntervalMs),
      MinImg(ImageButtonId::kMin),
      CloseImg(ImageButtonId::kClose),
      FindImg(ImageButtonId::kFind),
      GamesImg(ImageButtonId::kGames),
      CatalogImg(ImageButtonId::kCatalog),
      OptionsImg(ImageButtonId::kOptions),
      HelpImg(ImageButtonId::kHelp),
      Image1(ImageButtonId::kBack),
      Image2(ImageButtonId::kNext),
      services_(std::move(services)),
      hover_({[this](ImageButtonId id, bool lit) {
                // When the hover lights switch a button, its picture becomes the lit or unlit
                // bitmap for its id in ButtonBitmaps; the second callback starts or stops Timer1
                // as the lights ask.
                ButtonOf(id).SetPicture(ButtonBitmaps[lit ? LitSlot(id) : UnlitSlot(id)]);
              },
              [this](bool running) { running ? Timer1.Start() : Timer1.Stop(); }}) {
  // CreateControls must come first: it creates Browser, which the page, navigation and search
  // handlers below use.
  CreateControls();
  ConnectSkinEvents();
  ConnectPageEvents();
  // The handlers of link commands and of the search connect here, before the start-up sequence
  // asks for the first page.
  Browser->OnBeforeNavigate(
      [this](const std::string& url, bool& cancel) { BrowserBeforeNavigate2(url, cancel); });
  ConnectSearchEvents();
  // FormCreate runs only after every handler is connected, so its first page already passes
  // through BrowserBeforeNavigate2.
  FormCreate();
}

TForm1::~TForm1() {
  // Restores the plain GDK event handler first, so the global press filter no longer calls into
  // this window while it is torn down.
  DisconnectDragEvents();
  FormDestroy();
}

void TForm1::CreateControls() {
  set_decorated(false);
  set_resizable(false);
  set_position(Gtk::WIN_POS_CENTER);
  set_default_size(kClientWidth, kClientHeight);
  // The size request equals the default size, so GTK cannot shrink the window below the design's
  // client area.
  set_size_request(kClientWidth, kClientHeight);

  Browser = services_.browser_factory();

  for (LabelControl* title : {&TitleShadowLabel, &TitleLabel}) title->SetCaption("Title");
  TitleShadowLabel.SetFont(kRed, kDesignTitleSize, true);
  TitleLabel.SetFont(kWhite, kDesignTitleSize, true);
  const Captions design;
  const std::pair<LabelControl*, const std::string*> captions[] = {
      {&FindLabel, &design.Find},       {&GamesLabel, &design.Games},
      {&CatalogLabel, &design.Catalog}, {&OptionsLabel, &design.Options},
      {&HelpLabel, &design.Help},
  };
  for (const auto& [label, caption] : captions) {
    label->SetCaption(*caption);
    label->SetFont(kWhite, 9, false);  // a character height of 12 pixels
  }
  HTMLTitle.SetFont(kWhite, 12, false);  // 16 pixels

  FindEdit.set_has_frame(false);
  // A width of one character keeps the entry's own width request small, so its design bounds
  // decide its width.
  FindEdit.set_width_chars(1);
  // The find box starts with black text, rgb(0,0,0).
  find_edit_style_.Apply(FindEdit, FindEditCss({0, 0, 0}));

  Panel1.Hold(MinImg, false);
  Panel2.Hold(CloseImg, false);
  Panel3.Hold(FindImg, false);
  Panel4.Hold(GamesImg, false);
  Panel5.Hold(CatalogImg, false);
  Panel6.Hold(OptionsImg, false);
  Panel7.Hold(HelpImg, false);
  Panel8.Hold(Browser->Widget(), true);
  Panel9.Hold(Image1, false);
  Panel10.Hold(Image2, false);
  MinImg.SetAccessibleName("Свернуть");
  CloseImg.SetAccessibleName("Закрыть");
  Image1.SetAccessibleName("Назад");
  Image2.SetAccessibleName("Вперёд");

  const std::pair<Gtk::Widget*, Bounds> controls[] = {
      {&BgrImg, design::BgrImg},
      {&Shape2, design::Shape2},
      {&TitleShadowLabel, design::TitleShadowLabel},
      {&Screen1Img, design::Screen1Img},
      {&TitleLabel, design::TitleLabel},
      {&FindLabel, design::FindLabel},
      {&GamesLabel, design::GamesLabel},
      {&CatalogLabel, design::CatalogLabel},
      {&OptionsLabel, design::OptionsLabel},
      {&HelpLabel, design::HelpLabel},
      {&Shape1, design::Shape1},
      {&Shape3, design::Shape3},
      {&Screen2Img, design::Screen2Img},
      {&Shape4, design::Shape4},
      {&Screen3Img, design::Screen3Img},
      {&HTMLTitle, design::HTMLTitle},
      {&FindEdit, design::FindEdit},
      {&Panel1, design::Panel1},
      {&Panel2, design::Panel2},
      {&Panel3, design::Panel3},
      {&Panel4, design::Panel4},
      {&Panel5, design::Panel5},
      {&Panel6, design::Panel6},
      {&Panel7, design::Panel7},
      {&Panel8, design::Panel8},
      {&Panel9, design::Panel9},
      {&Panel10, design::Panel10},
  };
  // Each control goes onto the canvas at its design bounds, in the order the header declares them.
  for (const auto& [control, bounds] : controls) Canvas.Place(*control, bounds);
  add(Canvas);
  Canvas.show_all();
  // The hide must follow show_all, which would otherwise show the page-title line again.
  HTMLTitle.hide();
  FindEdit.grab_focus();  // first in the keyboard order
}

// With min-height 0, no border and one-pixel side padding, the entry can be as short as its design
// bounds. Colour {0,0,0} yields "color: rgb(0,0,0);".
std::string TForm1::FindEditCss(Colour text) {
  return "entry { font-family: \"MS Sans Serif\"; font-size: 8pt; min-height: 0; padding: 0 1px; "
         "border: none; border-radius: 0; box-shadow: none; background: white; color: rgb(" +
         std::to_string(text.r) + "," + std::to_string(text.g) + "," + std::to_string(text.b) +
         "); }";
}

ImageButton& TForm1::ButtonOf(ImageButtonId id) {
  ImageButton* const buttons[] = {&CloseImg,   &MinImg,  &FindImg, &GamesImg, &CatalogImg,
                                  &OptionsImg, &HelpImg, &Image1,  &Image2};
  // The table is indexed by the id's integer value, so its order must match the order of
  // ImageButtonId's values, and ids must lie between 0 and 8.
  return *buttons[static_cast<int>(id)];
}

ImageButton* TForm1::LitButton() {
  const auto lit = hover_.LitButton();
  // Null when the hover lights report no lit button.
  return lit ? &ButtonOf(*lit) : nullptr;
}

// The system's close command and the close button both come here.
bool TForm1::on_delete_event(GdkEventAny*) {
  FormClose();
  // Returning false lets GTK go on with its default close of the window after FormClose.
  return false;
}

}  // namespace velmora::shell
