/*
 * Tests drive TForm1 through ShellWindowHarness, which provides a disc folder together with a
 * registry, browser, document opener, message boxes and pointer position that the tests can set
 * and read. Each test calls the form's handlers directly and reads those parts afterwards. Most
 * tests only create the form; those that check allocations, screen positions or timers also show
 * it and wait with RunUntil until the main loop has done the work. Tests that loop over cases
 * build a fresh harness per case, so no state passes from one case to the next.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "platform/window_test_env.h"
#include "shell/shell_window_harness.h"

namespace velmora::shell {
namespace {

using Calls = std::vector<BrowserCall>;

// disc_ is a fresh harness for each test, because gtest builds a new fixture for every test.
class ShellWindowTest : public testing::Test {
 protected:
  void SetUp() override { PrepareWindowTests(); }

  // Shows the window and waits until it has its place on the screen.
  void Show(TForm1& form) {
    form.show();
    // Panel8 wider than 1 pixel shows that layout has run, so later allocation checks see the
    // laid-out sizes.
    ASSERT_TRUE(
        RunUntil([&] { return form.get_mapped() && form.Panel8.get_allocated_width() > 1; }));
  }

  ShellWindowHarness disc_;
};

// Builds a zeroed event with only the fields the handlers read; tests turn it into a release by
// setting its type.
GdkEventButton Press(guint button, double x, double y, GdkWindow* window = nullptr) {
  GdkEventButton event{};
  event.type = GDK_BUTTON_PRESS;
  event.window = window;
  event.button = button;
  event.x = x;
  event.y = y;
  return event;
}

// x and y are relative to the event's widget, while x_root and y_root are relative to the screen.
GdkEventMotion Motion(double x, double y, double x_root, double y_root) {
  GdkEventMotion event{};
  event.type = GDK_MOTION_NOTIFY;
  event.x = x;
  event.y = y;
  event.x_root = x_root;
  event.y_root = y_root;
  return event;
}

TEST_F(ShellWindowTest, StartsFromTheSettingsOfTheDisc) {
  // The value is stored as a DWORD before the form exists, so FormCreate reads the case option as
  // true.
  disc_.registry.WriteValue(RegistryRoot::kCurrentUser, "Software\\Velmora", "FindCaseSens",
                            RegistryValue::FromDword(1));
  TForm1& form = disc_.CreateForm();
  const std::string folder = disc_.Folder();
  EXPECT_FALSE(form.StartupFailed());
  EXPECT_EQ(form.ProgramFolder, folder);
  EXPECT_EQ(form.ShellFolder, folder + "Orvanti\\");
  EXPECT_EQ(form.SettingsFile, folder + "Orvanti\\Orvanti.ini");
  EXPECT_EQ(form.DiscIdFile, folder + "disk.id");
  EXPECT_EQ(form.StartPage, folder + "Orvanti\\index.htm");
  EXPECT_EQ(form.HelpPage, folder + "Orvanti\\help.htm");
  EXPECT_EQ(form.CatalogTarget, folder + "Orvanti\\products.htm");
  EXPECT_EQ(form.DiscId, "CD1");
  EXPECT_EQ(form.ExecExtensions, (std::vector<std::string>{".txt", ".htm", ".html", ".rtf"}));
  EXPECT_TRUE(form.FindCaseSens);
  EXPECT_TRUE(form.ShowScreens);
  EXPECT_TRUE(form.ShowHTMLTitles);
  // -100 is the drag field's value when no drag is in progress.
  EXPECT_EQ(form.Drag.DragX, -100);
  EXPECT_EQ(form.HighlightQuery, "");
  for (const auto& bitmap : form.ButtonBitmaps) EXPECT_TRUE(bitmap);

  EXPECT_EQ(form.get_title(), "Velmora");
  // TitleText keeps the literal #13; only the captions carry the carriage return.
  EXPECT_EQ(form.TitleText, Utf8ToCp1251("Велмора#13Мультимедийный диск"));
  EXPECT_EQ(form.TitleLabel.Caption(), Utf8ToCp1251("Велмора\rМультимедийный диск"));
  EXPECT_EQ(form.TitleShadowLabel.Caption(), form.TitleLabel.Caption());
  EXPECT_EQ(form.FindLabel.Caption(), Utf8ToCp1251("ПОИСК"));
  // Caption() holds CP1251 bytes, while the GTK label holds the UTF-8 text.
  EXPECT_EQ(form.HelpLabel.label().get_text(), "ПОМОЩЬ");
  // Each button's starting picture sits at its Tag() slot: 0 for CloseImg and 16 for Image2.
  EXPECT_EQ(form.CloseImg.Picture(), form.ButtonBitmaps[0]);
  EXPECT_EQ(form.Image2.Picture(), form.ButtonBitmaps[16]);
  EXPECT_EQ(form.get_focus(), &form.FindEdit);

  // A start makes exactly one navigation, to the start page, and shows no message.
  EXPECT_EQ(disc_.browser->calls(), (Calls{{BrowserStep::kNavigate, form.StartPage}}));
  EXPECT_TRUE(disc_.message_boxes.requests().empty());
}

// Without the settings file and disc id, the captions fall back to the design and the screens stay
// shown, which hides the HTML title.
TEST_F(ShellWindowTest, WithoutSettingsFileTheWindowKeepsItsDesign) {
  disc_.RemoveFile("Orvanti/Orvanti.ini");
  disc_.RemoveFile("disk.id");
  TForm1& form = disc_.CreateForm();
  EXPECT_EQ(form.TitleLabel.Caption(), "");
  EXPECT_EQ(form.FindLabel.Caption(), "FIND");
  EXPECT_EQ(form.GamesLabel.Caption(), "GAMES");
  EXPECT_EQ(form.CatalogLabel.Caption(), "CATALOG");
  EXPECT_EQ(form.OptionsLabel.Caption(), "OPTIONS");
  EXPECT_EQ(form.HelpLabel.Caption(), "HELP");
  EXPECT_TRUE(form.ExecExtensions.empty());
  EXPECT_EQ(form.DiscId, "");
  EXPECT_TRUE(form.ShowScreens);
  EXPECT_FALSE(form.HTMLTitle.get_visible());

  // The catalog opens outside the shell, in the desktop's program for its type.
  form.CatalogImgClick();
  EXPECT_EQ(disc_.documents.opened(),
            (std::vector<std::string>{form.ShellFolder + "products.htm"}));
  // The catalog adds no navigation: the browser still holds only the start page.
  EXPECT_EQ(disc_.browser->calls().size(), 1u);
}

TEST_F(ShellWindowTest, CatalogHtmlIsRelativeToTheProgramFolder) {
  // A leading backslash still means relative: \Docs\readme.txt becomes the program folder plus
  // Docs\readme.txt.
  disc_.WriteFile("Orvanti/Orvanti.ini", "[Options]\r\nCatalogHTML=\\Docs\\readme.txt\r\n");
  TForm1& form = disc_.CreateForm();
  form.CatalogImgClick();
  EXPECT_EQ(disc_.documents.opened(),
            (std::vector<std::string>{disc_.Folder() + "Docs\\readme.txt"}));
}

TEST_F(ShellWindowTest, AButtonBitmapThatCannotBeReadEndsTheStartUpSilently) {
  const std::string whole = [&] {
    std::ifstream in(disc_.Disc() / "Orvanti/back.bmp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Each case breaks one button bitmap in a fresh disc: the file is removed, cut short by ten
  // bytes, or replaced by text.
  const struct {
    const char* name;
    const char* file;
    int slot;
    std::string bytes;  // empty: removed
  } cases[] = {
      {"missing", "gamesover.bmp", 7, ""},
      {"cut short", "back.bmp", 14, whole.substr(0, whole.size() - 10)},
      {"junk", "close.bmp", 0, "this is no picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellWindowHarness disc;
    // ShowScreens=0 selects the layout whose Panel8 bounds, 40,107,420,353, are checked below.
    disc.WriteFile("Orvanti/Orvanti.ini", "[Options]\r\nShowScreens=0\r\n");
    if (c.bytes.empty()) {
      disc.RemoveFile(std::string("Orvanti/") + c.file);
    } else {
      disc.WriteFile(std::string("Orvanti/") + c.file, c.bytes);
    }
    TForm1& form = disc.CreateForm();
    EXPECT_TRUE(form.StartupFailed());
    for (int slot = 0; slot < kButtonBitmapCount; ++slot) {
      // Because every load is tried, only the broken slot is empty.
      EXPECT_EQ(static_cast<bool>(form.ButtonBitmaps[slot]), slot != c.slot) << slot;
    }
    // The shape and layout are applied; nothing after them.
    EXPECT_EQ(form.Canvas.BoundsOf(form.Panel8), (Bounds{40, 107, 420, 353}));
    // Title and FIND are the design's captions, since ApplyCaptions never ran; the window title
    // was never set.
    EXPECT_EQ(form.TitleLabel.Caption(), "Title");
    EXPECT_EQ(form.FindLabel.Caption(), "FIND");
    EXPECT_NE(form.get_title(), "Velmora");
    EXPECT_EQ(form.DiscId, "");
    // No page opens and no message box appears, so the failure is silent.
    EXPECT_TRUE(disc.browser->calls().empty());
    EXPECT_TRUE(disc.message_boxes.requests().empty());
  }
}

TEST_F(ShellWindowTest, AMissingScreenshotLeavesItsPlaceEmpty) {
  disc_.RemoveFile("Orvanti/screen2.bmp");
  TForm1& form = disc_.CreateForm();
  // A missing screenshot does not fail the start, and the start page still opens.
  EXPECT_FALSE(form.StartupFailed());
  EXPECT_TRUE(form.Screen1Img.HasPicture());
  EXPECT_FALSE(form.Screen2Img.HasPicture());
  EXPECT_EQ(disc_.browser->calls().size(), 1u);
}

TEST_F(ShellWindowTest, BothLayoutsPlaceThePaneItsFrameAndTheHistoryButtons) {
  const struct {
    const char* settings;
    Gdk::Rectangle pane, frame;
    int history_top;
    bool screens, html_title;
  } cases[] = {
      {"ShowScreens=1\r\nShowHTMLTitles=1",
       {156, 85, 306, 382},
       {154, 83, 310, 386},
       447,
       true,
       false},
      {"ShowScreens=0\r\nShowHTMLTitles=1",
       {40, 107, 420, 353},
       {38, 105, 424, 357},
       440,
       false,
       true},
      {"ShowScreens=0\r\nShowHTMLTitles=0",
       {40, 107, 420, 353},
       {38, 105, 424, 357},
       440,
       false,
       false},
  };
  // With the screens shown, the HTML title stays hidden even when ShowHTMLTitles=1. Each frame is
  // its pane grown by 2 pixels on every side, e.g. 156-2=154 and 306+4=310.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    ShellWindowHarness disc;
    disc.WriteFile("Orvanti/Orvanti.ini", std::string("[Options]\r\n") + c.settings + "\r\n");
    TForm1& form = disc.CreateForm();
    Show(form);
    auto bounds = [](Gtk::Widget& widget) {
      const Gtk::Allocation a = widget.get_allocation();
      return std::vector<int>{a.get_x(), a.get_y(), a.get_width(), a.get_height()};
    };
    auto expected = [](const Gdk::Rectangle& r) {
      return std::vector<int>{r.get_x(), r.get_y(), r.get_width(), r.get_height()};
    };
    EXPECT_EQ(bounds(form.Panel8), expected(c.pane));
    EXPECT_EQ(bounds(form.Shape1), expected(c.frame));
    // Only the history buttons' top differs between layouts: 447 with screens and 440 without.
    EXPECT_EQ(bounds(form.Panel9), (std::vector<int>{471, c.history_top, 22, 22}));
    EXPECT_EQ(bounds(form.Panel10), (std::vector<int>{496, c.history_top, 22, 22}));
    EXPECT_EQ(bounds(form.FindEdit), (std::vector<int>{475, 89, 91, 16}));
    EXPECT_EQ(bounds(form.TitleLabel), (std::vector<int>{76, 3, 384, 58}));
    for (Gtk::Widget* screen :
         std::initializer_list<Gtk::Widget*>{&form.Screen1Img, &form.Screen2Img, &form.Screen3Img,
                                             &form.Shape2, &form.Shape3, &form.Shape4}) {
      EXPECT_EQ(screen->get_mapped(), c.screens);
    }
    EXPECT_EQ(form.HTMLTitle.get_mapped(), c.html_title);
    int width = 0, height = 0;
    form.get_size(width, height);
    // The window keeps 583 by 485 in every layout.
    EXPECT_EQ(width, 583);
    EXPECT_EQ(height, 485);
  }
}

TEST_F(ShellWindowTest, OneButtonIsLitAtATimeAndTheTimerPutsItOut) {
  TForm1& form = disc_.CreateForm();
  Show(form);
  // Lighting GamesImg shows its lit bitmap, slot 7, and starts the timer.
  form.ButtonImageMouseMove(form.GamesImg);
  EXPECT_EQ(form.LitButton(), &form.GamesImg);
  EXPECT_EQ(form.GamesImg.Picture(), form.ButtonBitmaps[7]);
  EXPECT_TRUE(form.Timer1.Enabled());

  form.ButtonImageMouseMove(form.CatalogImg);  // straight onto the next button
  EXPECT_EQ(form.LitButton(), &form.CatalogImg);
  // The first button returns to slot 6 as the second lights with slot 9, without waiting for the
  // timer.
  EXPECT_EQ(form.GamesImg.Picture(), form.ButtonBitmaps[6]);
  EXPECT_EQ(form.CatalogImg.Picture(), form.ButtonBitmaps[9]);

  // The catalog button's screen rectangle, from the window's place on the screen.
  int left = 0, top = 0;
  // This is the same rectangle ScreenRectOf computes: the button's window position plus the
  // window's screen origin.
  form.CatalogImg.translate_coordinates(form, 0, 0, left, top);
  int origin_x = 0, origin_y = 0;
  form.get_window()->get_origin(origin_x, origin_y);
  const int right = origin_x + left + form.CatalogImg.get_allocated_width();
  const int bottom = origin_y + top + form.CatalogImg.get_allocated_height();
  disc_.pointer = {right, bottom};  // just past the last pixel: still over it
  form.Timer1Timer();
  EXPECT_EQ(form.LitButton(), &form.CatalogImg);
  // One pixel further, the tick puts the light out, shows slot 8 and stops the timer.
  disc_.pointer = {right + 1, bottom};
  form.Timer1Timer();
  EXPECT_EQ(form.LitButton(), nullptr);
  EXPECT_EQ(form.CatalogImg.Picture(), form.ButtonBitmaps[8]);
  EXPECT_FALSE(form.Timer1.Enabled());

  // The running timer finds the pointer gone.
  form.ButtonImageMouseMove(form.HelpImg);
  // Here the timer runs on its own; RunUntil lets it tick for up to two seconds.
  disc_.pointer = {0, 0};
  EXPECT_TRUE(RunUntil([&] { return form.LitButton() == nullptr; }, std::chrono::seconds(2)));
  EXPECT_EQ(form.HelpImg.Picture(), form.ButtonBitmaps[12]);
}

TEST_F(ShellWindowTest, DraggingTheBackgroundMovesTheWindowWithThePointer) {
  TForm1& form = disc_.CreateForm();
  Show(form);
  // Waits for the window to reach 100,100 so the screen coordinates built by move_to match.
  form.move(100, 100);
  ASSERT_TRUE(RunUntil([&] {
    int x = 0, y = 0;
    form.get_window()->get_origin(x, y);
    return x == 100 && y == 100;
  }));
  auto position = [&] {
    int x = 0, y = 0;
    form.get_position(x, y);
    return std::vector<int>{x, y};
  };
  // BgrImg lies at the window's corner: its points are window points.
  auto move_to = [&](int x, int y) {
    GdkEventMotion motion = Motion(x, y, 100 + x, 100 + y);
    form.FormMouseMove(&motion, form.BgrImg);
  };

  GdkEventButton press = Press(1, 200, 20);
  form.FormMouseDown(&press, form.BgrImg);
  // The press records the pointer's place in the window as the drag anchor.
  EXPECT_EQ(form.Drag.DragX, 200);
  EXPECT_EQ(form.Drag.DragY, 20);
  move_to(230, 5);  // outside nothing matters: the left button captured the mouse
  // The window follows the pointer's offset from the anchor: 230-200=30 and 5-20=-15 move it from
  // 100,100 to 130,85.
  EXPECT_EQ(position(), (std::vector<int>{130, 85}));
  GdkEventButton release = Press(1, 230, 5);
  release.type = GDK_BUTTON_RELEASE;
  form.FormMouseUp(&release, form.BgrImg);
  // The left release ends the drag, so the following move leaves the window where it is.
  EXPECT_EQ(form.Drag.DragX, -100);
  form.move(100, 100);
  move_to(300, 300);
  EXPECT_EQ(position(), (std::vector<int>{100, 100}));

  // The right button captures nothing: over a caption (not a drag control) the moves and the
  // release are lost.
  press = Press(3, 200, 200);
  form.FormMouseDown(&press, form.BgrImg);
  const int over_caption_x = 500, over_caption_y = 160;  // GamesLabel
  move_to(over_caption_x, over_caption_y);
  EXPECT_EQ(position(), (std::vector<int>{100, 100}));
  release = Press(3, over_caption_x, over_caption_y);
  release.type = GDK_BUTTON_RELEASE;
  form.FormMouseUp(&release, form.BgrImg);
  // The release over the caption was dropped as well, so the anchor at 200,200 still stands.
  EXPECT_EQ(form.Drag.DragX, 200);  // still dragging
  move_to(210, 205);
  // A move over the background moves the window again: 210-200 and 205-200 give 110,105.
  EXPECT_EQ(position(), (std::vector<int>{110, 105}));
  release = Press(3, 210, 205);
  release.type = GDK_BUTTON_RELEASE;
  form.FormMouseUp(&release, form.BgrImg);
  EXPECT_EQ(form.Drag.DragX, -100);
}

TEST_F(ShellWindowTest, ARightPressOnTheInactiveWindowIsEaten) {
  TForm1& form = disc_.CreateForm();
  Show(form);
  ASSERT_FALSE(form.is_active());  // no window manager gives it the focus
  GdkEventButton right = Press(3, 10, 10, form.get_window()->gobj());
  GdkEventButton left = Press(1, 10, 10, form.get_window()->gobj());
  // Only the right button is eaten on an inactive window; the left press goes through.
  EXPECT_TRUE(form.EatsPress(right));
  EXPECT_FALSE(form.EatsPress(left));
}

TEST_F(ShellWindowTest, ClosingSavesTheSearchOptionAsANumber) {
  disc_.registry.WriteValue(RegistryRoot::kCurrentUser, "Software\\Velmora", "FindCaseSens",
                            RegistryValue::FromText("1"));
  // The setting is read as false here; closing must still write it back as a DWORD.
  TForm1& form = disc_.CreateForm();
  EXPECT_FALSE(form.FindCaseSens);  // a text is not a number
  Show(form);
  // Lighting a button starts the timer, so the test can check that closing stops it.
  form.ButtonImageMouseMove(form.MinImg);
  form.FindCaseSens = true;
  form.CloseImgClick();  // closes as the system's close command does, from the main loop
  EXPECT_TRUE(RunUntil([&] { return !form.get_visible(); }));
  EXPECT_FALSE(form.Timer1.Enabled());
  // Closing replaced the text value with the DWORD 1.
  EXPECT_EQ(
      disc_.registry.ReadValue(RegistryRoot::kCurrentUser, "Software\\Velmora", "FindCaseSens"),
      RegistryValue::FromDword(1));
  EXPECT_TRUE(RunUntil([&] { return !form.get_visible(); }));
}

TEST_F(ShellWindowTest, PagesOpenOnlyWhenTheirFileExists) {
  TForm1& form = disc_.CreateForm();
  RecordingBrowser& browser = *disc_.browser;
  browser.ClearCalls();
  // An empty path, a folder, a missing file and a folder without its trailing backslash open
  // nothing.
  form.GoPage("");
  form.GoPage(form.ShellFolder);
  form.GoPage(form.ShellFolder + "missing.htm");
  form.GoPage(form.ProgramFolder + "Orvanti");  // a folder without its backslash
  EXPECT_TRUE(browser.calls().empty());

  form.GamesImgClick();
  form.HelpImgClick();
  form.Image1Click();
  form.Image2Click();
  // Games opens the start page and Help the help page, while Image1 and Image2 step back and
  // forward.
  EXPECT_EQ(browser.calls(), (Calls{{BrowserStep::kNavigate, form.StartPage},
                                    {BrowserStep::kNavigate, form.HelpPage},
                                    {BrowserStep::kGoBack, ""},
                                    {BrowserStep::kGoForward, ""}}));

  // Refusals: back and forward quietly, a page with a message.
  browser.Refuse(BrowserStep::kGoBack);
  browser.Refuse(BrowserStep::kGoForward);
  form.Image1Click();
  form.Image2Click();
  EXPECT_TRUE(disc_.message_boxes.requests().empty());
  // A refused navigation shows one error box with OK, and the queued answer closes it.
  browser.Refuse(BrowserStep::kNavigate);
  disc_.message_boxes.QueueAnswer(MessageAnswer::kOk);
  form.GoPage(form.HelpPage);
  ASSERT_EQ(disc_.message_boxes.requests().size(), 1u);
  const MessageRequest& box = disc_.message_boxes.requests()[0];
  EXPECT_EQ(box.kind, MessageKind::kError);
  EXPECT_EQ(ShownTitle(box), "Error");
  EXPECT_EQ(box.text, "Can't open " + form.HelpPage);
  EXPECT_EQ(box.buttons, MessageButtons::kOk);
}

TEST_F(ShellWindowTest, PictureButtonsHaveNamesForScreenReaders) {
  TForm1& form = disc_.CreateForm();
  std::vector<std::string> names;
  for (int id = 0; id < kImageButtonCount; ++id) {
    ImageButton& button = form.ButtonOf(static_cast<ImageButtonId>(id));
    // Every button has tag 2*id, a non-empty name, and takes no keyboard focus; the sorted names
    // must all differ.
    EXPECT_EQ(button.Tag(), 2 * id);
    names.push_back(button.get_accessible()->get_name());
    EXPECT_FALSE(names.back().empty()) << id;
    EXPECT_FALSE(button.get_can_focus());
  }
  EXPECT_EQ(names[static_cast<int>(ImageButtonId::kFind)], "ПОИСК");  // named after its caption
  // The find box shares the find button's name; both come from the Find caption.
  EXPECT_EQ(form.FindEdit.get_accessible()->get_name(), "ПОИСК");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace velmora::shell
