/*
 * AddShellFiles fills the disc tree with everything the shell reads from "Orvanti/": the settings,
 * the stylesheet and the pages as Windows text, button pictures and screenshots as 24-bit BMP, and
 * the background as an 8-bit palette BMP. It also places the two disc identifier files and the
 * readme outside that folder. The pages come from ShellPages and the pictures from the picture
 * builders; this function only names and encodes them.
 */
#include "tools/demo_disc/shell_folder.h"

#include <string>

#include "tools/demo_disc/bmp_writer.h"
#include "tools/demo_disc/button_pictures.h"
#include "tools/demo_disc/scene_pictures.h"
#include "tools/demo_disc/shell_pages.h"

namespace velmora::demo {
namespace {

// "#13" breaks the title; every extension whose documents the pages open is listed.
const char kSettings[] = R"([Shell]
Title=Велмора#13Мультимедийный диск
FontSize=18
FindTxt=ПОИСК
GamesTxt=ИГРЫ
CatalogTxt=КАТАЛОГ
OptionsTxt=ОПЦИИ
HelpTxt=ПОМОЩЬ

[Options]
ShellExecExt=.txt,.htm,.html,.rtf
ShowScreens=1
ShowHTMLTitles=1
)";

// Every page links "shell.css" by that name, so it must match the file written in AddShellFiles.
const char kStyleSheet[] =
    R"(body { font-family: Arial, sans-serif; font-size: 12px; color: #10205a;
       background: #ffffff; margin: 8px; }
h1 { font-size: 16px; color: #0d3896; margin: 0 0 8px 0; }
h2 { font-size: 13px; color: #0d3896; margin: 12px 0 4px 0; }
a { color: #c00000; }
ul { padding-left: 18px; }
table { border-collapse: collapse; }
td, th { border: 1px solid #9fb4dc; padding: 2px 4px; }
.small { font-size: 10px; color: #5a6a90; }
)";

// The readme lists the disc's top-level folders with Windows backslash paths; AddText turns it
// into CR LF and Windows-1251.
const char kReadme[] = R"(Демонстрационный диск «Велмора»

Состав диска:
  orvanti        оболочка диска
  start          справочник терминов
  data\          содержимое справочника
  Orvanti\       страницы и картинки оболочки
  Tools\         демонстрационная программа
  FlashPlugin\   установка Flash-модуля для справочника

Справочник требует Flash-модуль версии 5 или выше. Если модуля нет,
справочник предложит установить его с этого диска.
)";

}  // namespace

void AddShellFiles(DiscTree& disc) {
  // Each path uses "/" as DiscTree expects, with every shell file below this prefix.
  const std::string folder = "Orvanti/";
  disc.AddText(folder + "Orvanti.ini", kSettings);
  disc.AddText(folder + "shell.css", kStyleSheet);
  for (const PageText& page : ShellPages()) disc.AddText(folder + page.file_name, page.utf8);
  for (const NamedPicture& button : ButtonPictures()) {
    disc.AddFile(folder + button.file_name, EncodeBmp24(button.picture));
  }
  // This loop writes screen1.bmp to screen3.bmp, the file names that games.htm shows.
  for (int number = 1; number <= 3; ++number) {
    disc.AddFile(folder + "screen" + std::to_string(number) + ".bmp",
                 EncodeBmp24(ScreenshotPicture(number)));
  }
  disc.AddFile(folder + "background.bmp", EncodeBmp8(BackgroundPicture()));

  // Each identifier file holds the identifier followed by a line end, which AddText turns into CR
  // LF.
  disc.AddText("disk.id", std::string(kDiscId) + "\n");
  disc.AddText("Disc2/disk.id", std::string(kSecondDiscId) + "\n");
  disc.AddText("Docs/readme.txt", kReadme);
}

}  // namespace velmora::demo
