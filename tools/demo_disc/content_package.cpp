/*
 * Puts the viewer's text files into a DiscTree under data/: a settings file, the chapter outline,
 * an introduction page and one HTML page per outline marker. It then hands the same tree to
 * AddDictionary for the term list and explanation files. Page gives every HTML page the same
 * frame, with a charset meta for Windows-1251 and the title repeated as the heading. The tests
 * expect these files on the disc with no UTF-8 byte pairs and the outline with CR LF line ends,
 * although the literals here are ordinary source text.
 */
#include "tools/demo_disc/content_package.h"

#include <string>

#include "tools/demo_disc/dictionary.h"

namespace velmora::demo {
namespace {

// The test reads key value of section information from this file and only requires it to be
// non-empty.
const char kConfig[] = R"([information]
value=Велмора: справочник терминов
)";

// One blank or tab per level; markers with and without blanks, and in sub-folders.
const char kOutline[] =
    "Справочник «Велмора»\n"
    " О справочнике\n"
    "  Как пользоваться справочником <file=about.htm>\n"
    "  Словарь терминов <file = dictionary.htm>\n"
    " Компьютер\n"
    "  Устройство компьютера <file=computer\\hardware.htm>\n"
    "  Носители информации\n"
    "   Компакт-диски <file=computer\\cd.htm>\n"
    "   Дискеты <file=computer\\floppy.htm>\n"
    "  Программы <file=computer\\software.htm>\n"
    " Сети\n"
    "\t Локальные сети <file=network\\lan.htm>\n"
    "\t Интернет <file=network\\internet.htm>\n"
    " Приложение\n"
    "  Горячие клавиши <file=keys.htm>\n";

// The title is used twice, in the head's title element and as the visible h1 heading; body is
// inserted as is, so it must already be HTML.
std::string Page(const std::string& title, const std::string& body) {
  return "<html>\n<head>\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
         "<title>" +
         title +
         "</title>\n"
         "<style>body { font-family: Arial, sans-serif; font-size: 13px; margin: 16px; }\n"
         "h1 { font-size: 20px; color: #0d3896; }</style>\n"
         "</head>\n<body>\n<h1>" +
         title + "</h1>\n" + body + "</body>\n</html>\n";
}

// The dash is written as the character reference &#8212;, which HTML resolves independently of the
// page's charset.
const char kIntroBody[] = R"(<p>Справочник «Велмора» объясняет термины компьютерной грамотности
простым языком.</p>
<p>Слева &#8212; оглавление. Щёлкните раздел, чтобы открыть его страницу. Поле поиска под
оглавлением находит разделы по названию.</p>
<p>На вкладке «Словарь» начните вводить термин: список покажет все термины, которые
начинаются с введённых букв. Выберите термин, и справа появится его объяснение.</p>
)";

// Paths here use forward slashes while the outline's markers use backslashes. The outline test
// swaps backslashes for slashes and expects each marker's file under data/information, so every
// marker in kOutline needs a matching path here.
const struct {
  const char* path;
  const char* title;
  const char* body;
} kInformationPages[] = {
    {"about.htm", "Как пользоваться справочником",
     "<p>Оглавление открывает страницы, словарь объясняет отдельные термины. Кнопки под "
     "оглавлением листают просмотренные страницы назад и вперёд.</p>\n"},
    {"dictionary.htm", "Словарь терминов",
     "<p>Словарь содержит более трёх тысяч терминов. Объяснения хранятся в простых текстовых "
     "файлах и в файлах RTF.</p>\n"},
    {"computer/hardware.htm", "Устройство компьютера",
     "<p>Компьютер состоит из системного блока, монитора, клавиатуры и мыши. В системном блоке "
     "находятся процессор, память, жёсткий диск и дисковод компакт-дисков.</p>\n"},
    {"computer/cd.htm", "Компакт-диски",
     "<p>Компакт-диск хранит до 650 мегабайт данных. Данные читает лазерный луч "
     "дисковода.</p>\n"},
    {"computer/floppy.htm", "Дискеты",
     "<p>Дискета вмещает 1,44 мегабайта. Её удобно использовать для небольших файлов.</p>\n"},
    {"computer/software.htm", "Программы",
     "<p>Программы делятся на системные и прикладные. Операционная система управляет "
     "компьютером, прикладные программы решают задачи пользователя.</p>\n"},
    {"network/lan.htm", "Локальные сети",
     "<p>Локальная сеть соединяет компьютеры одного здания. По ней передают файлы и общий "
     "доступ к принтеру.</p>\n"},
    {"network/internet.htm", "Интернет",
     "<p>Интернет &#8212; всемирная сеть сетей. Страницы в Интернете пишут на языке "
     "HTML.</p>\n"},
    {"keys.htm", "Горячие клавиши",
     "<table border=\"1\">\n<tr><td>F1</td><td>помощь</td></tr>\n"
     "<tr><td>Alt+F4</td><td>закрыть окно</td></tr>\n"
     "<tr><td>Ctrl+C</td><td>копировать</td></tr>\n</table>\n"},
};

}  // namespace

void AddContentPackage(DiscTree& disc) {
  disc.AddText("data/shared/config.ini", kConfig);
  disc.AddText("data/shared/index.cfg", kOutline);
  disc.AddText("data/shared/intro.html", Page("Справочник «Велмора»", kIntroBody));
  // Each page keeps its path below the data/information/ prefix, e.g. computer/cd.htm becomes
  // data/information/computer/cd.htm.
  for (const auto& page : kInformationPages) {
    disc.AddText(std::string("data/information/") + page.path, Page(page.title, page.body));
  }
  // Adds the term lists under data/cfg and the explanation files under data/term to the same tree.
  AddDictionary(disc);
}

}  // namespace velmora::demo
