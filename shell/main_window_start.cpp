// Start-up, close and destroy of the main window.
#include <algorithm>
#include <filesystem>

#include "common/cp1251.h"
#include "common/file_bytes.h"
#include "common/profile.h"
#include "shell/bitmap_file.h"
#include "shell/case_option.h"
#include "shell/disc_id.h"
#include "shell/main_window.h"
#include "shell/shell_paths.h"
#include "shell/startup_text.h"

namespace velmora::shell {
namespace {

// Point sizes past this take the font engine minutes to lay out; no title needs them.
constexpr int kLargestTitleSize = 400;

}  // namespace

// The order matters. The paths come first because LoadPicture and the settings read ShellFolder
// and SettingsFile. The layout is applied before the failure check, so even a failed start has its
// shape, while its title, captions, disc id and first page stay unset.
void TForm1::FormCreate() {
  const ShellPaths paths = ShellPathsFor(services_.paths.ProgramFolder());
  ProgramFolder = paths.ProgramFolder;
  ShellFolder = paths.ShellFolder;
  SettingsFile = paths.SettingsFile;
  DiscIdFile = paths.DiscIdFile;
  StartPage = paths.StartPage;
  HelpPage = paths.HelpPage;
  CatalogTarget = paths.CatalogTarget;

  // Every load is tried before the failure counts.
  bool failed = false;
  for (int slot = 0; slot < kButtonBitmapCount; ++slot) {
    ButtonBitmaps[slot] = LoadPicture(kButtonBitmapFiles[slot]);
    if (!ButtonBitmaps[slot]) failed = true;
  }
  // A missing screenshot leaves its place empty: the shell is still of use without it.
  Screen1Img.SetPicture(LoadPicture("screen1.bmp"));
  Screen2Img.SetPicture(LoadPicture("screen2.bmp"));
  Screen3Img.SetPicture(LoadPicture("screen3.bmp"));
  BgrImg.SetPicture(LoadPicture("background.bmp"));
  for (int id = 0; id < kImageButtonCount; ++id) {
    ImageButton& button = ButtonOf(static_cast<ImageButtonId>(id));
    // Tag() picks each button's starting bitmap; the tests check tags of 2*id, so a button with
    // tag 6 shows slot 7 when lit.
    button.SetPicture(ButtonBitmaps[button.Tag()]);
  }

  const ShellSettings settings =
      ReadShellSettings(ProfileFile::Load(services_.paths.ToNative(SettingsFile)));
  TitleText = settings.TitleText;
  ExecExtensions = settings.ExecExtensions;
  // Without a CatalogHTML entry, the default from ShellPathsFor stays.
  if (settings.CatalogHTML) CatalogTarget = CatalogTargetFor(ProgramFolder, *settings.CatalogHTML);
  ShowScreens = settings.ShowScreens;
  ShowHTMLTitles = settings.ShowHTMLTitles;

  FindCaseSens = LoadFindCaseSens(services_.registry);
  SetSSVisibility(ShowScreens);
  if (failed) {
    startup_failed_ = true;
    return;
  }

  Glib::set_application_name("Velmora");
  set_title("Velmora");
  ApplyCaptions(settings);
  find_edit_style_.Apply(FindEdit, FindEditCss(kPanelBlue));
  // kNoDrag marks that no drag is in progress; the tests see it as -100.
  Drag.DragX = kNoDrag;
  HighlightQuery.clear();
  GetCDID(DiscId);
  // Opens the start page in the browser; the tests see this as the single navigation of a normal
  // start.
  GoPage(StartPage);
}

void TForm1::ApplyCaptions(const ShellSettings& settings) {
  // A #13 in the title text becomes a carriage return, so the title can span two lines.
  TitleLabel.SetCaption(ReplaceAll(TitleText, "#13", "\r"));
  TitleShadowLabel.SetCaption(TitleLabel.Caption());
  // Sizes are clamped to 1..400: a size of 0 becomes 1 and 1000 becomes 400.
  const int size = std::clamp(settings.TitleSize, 1, kLargestTitleSize);
  TitleShadowLabel.SetFont(kRed, size, true);
  TitleLabel.SetFont(kWhite, size, true);

  const std::pair<LabelControl*, const std::string*> captions[] = {
      {&FindLabel, &settings.Labels.Find},       {&GamesLabel, &settings.Labels.Games},
      {&CatalogLabel, &settings.Labels.Catalog}, {&OptionsLabel, &settings.Labels.Options},
      {&HelpLabel, &settings.Labels.Help},
  };
  for (const auto& [label, caption] : captions) label->SetCaption(*caption);
  // The five buttons beside captions, and the find box, are named after them.
  FindEdit.get_accessible()->set_name(Cp1251ToUtf8(settings.Labels.Find));
  FindImg.SetAccessibleName(Cp1251ToUtf8(settings.Labels.Find));
  GamesImg.SetAccessibleName(Cp1251ToUtf8(settings.Labels.Games));
  CatalogImg.SetAccessibleName(Cp1251ToUtf8(settings.Labels.Catalog));
  OptionsImg.SetAccessibleName(Cp1251ToUtf8(settings.Labels.Options));
  HelpImg.SetAccessibleName(Cp1251ToUtf8(settings.Labels.Help));
}

// Returns an empty pointer when the file is missing, fails IsCompleteBitmap or is rejected by the
// BMP decoder, so callers only test for null.
Glib::RefPtr<Gdk::Pixbuf> TForm1::LoadPicture(const std::string& file_name) const {
  const auto bytes = ReadFileBytes(services_.paths.ToNative(ShellFolder + file_name));
  if (!bytes || !IsCompleteBitmap(*bytes)) return {};
  try {
    auto loader = Gdk::PixbufLoader::create("bmp");
    loader->write(reinterpret_cast<const guint8*>(bytes->data()), bytes->size());
    // close() completes decoding and throws Glib::Error on data the decoder cannot finish; the
    // pixbuf is taken only after it.
    loader->close();
    return loader->get_pixbuf();
  } catch (const Glib::Error&) {
    return {};
  }
}

void TForm1::GetCDID(std::string& identifier) const {
  identifier = ReadDiscId(services_.paths.ToNative(DiscIdFile));
}

void TForm1::FormClose() {
  // Stopping the timer first means no hover tick runs while the window closes.
  Timer1.Stop();
  SaveFindCaseSens(services_.registry, FindCaseSens);
}

void TForm1::FormDestroy() {
  for (auto& bitmap : ButtonBitmaps) bitmap.reset();
  ExecExtensions.clear();
}

}  // namespace velmora::shell
