/*
 * ShellPages returns the shell's seven pages as UTF-8, which AddShellFiles converts to Windows
 * text. Page wraps a body in an HTML head that declares windows-1251 and links shell.css; Titled
 * adds a lower-case title tag around the title text. The bodies cover distinct cases: link
 * commands, entities, images, a word split by markup, an upper-case title, a missing title and a
 * very long page.
 */
#include "tools/demo_disc/shell_pages.h"

#include <initializer_list>
#include <string>

namespace velmora::demo {
namespace {

// The title line stands alone, so that both title readers of the shell see exactly the title.
std::string Page(const std::string& title_line, const std::string& body) {
  // The title line sits alone between the meta and link lines. An empty title_line leaves an empty
  // line there instead.
  return "<html>\n<head>\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n" +
         title_line + "\n<link rel=\"stylesheet\" href=\"shell.css\">\n</head>\n<body>\n" + body +
         "</body>\n</html>\n";
}

std::string Titled(const std::string& title, const std::string& body) {
  return Page("<title>" + title + "</title>", body);
}

// Link commands: a one-letter scheme, the wanted disc from the fourth character on (a blank
// there means the disc the shell started from), "$$" and the target below the disc root.
const char kIndexBody[] = R"(<h1>Добро пожаловать!</h1>
<p>Это демонстрационный диск <b>Велмора</b>. На нём есть справочник терминов,
небольшая программа и документы, которые открываются прямо из оболочки.</p>
<h2>Разделы диска</h2>
<ul>
<li><a href="products.htm">Каталог продуктов</a></li>
<li><a href="games.htm">Игры и развлечения</a></li>
<li><a href="news.htm">Новости</a></li>
<li><a href="help.htm">Помощь по оболочке</a></li>
<li><a href="license.htm">Лицензионное соглашение</a></li>
</ul>
<h2>Запуск с диска</h2>
<ul>
<li><a href="x:$$\start">Открыть справочник терминов</a></li>
<li><a href="x:$$\Tools\demo program">Запустить демонстрационную программу</a></li>
<li><a href="x:$$\Docs\readme.txt">Прочитать описание диска</a></li>
<li><a href="d: CD2\$$\Tools\demo program">Запустить программу со второго диска</a></li>
<li><a href="e: CD2\$$\Tools\demo program">Запустить программу со второго диска и закрыть оболочку</a></li>
<li><a href="c:$$\start">Открыть справочник и закрыть оболочку</a></li>
</ul>
<p class="small">Copyright &#169; 2003 Велмора. Все права защищены.</p>
)";

// One word here is split inside itself by a <b> tag, so its letters are spread across markup.
const char kHelpBody[] = R"(<h1>Помощь</h1>
<p>Оболочка диска открывается сама, как только диск вставлен в дисковод.
Окно можно перемещать пере<b>таск</b>иванием за фон или за заголовок.</p>
<h2>Кнопки</h2>
<ul>
<li><b>Игры</b> &#8212; возвращает на первую страницу.</li>
<li><b>Каталог</b> &#8212; открывает каталог продуктов в обозревателе.</li>
<li><b>Опции</b> &#8212; настройка поиска: различать ли прописные и строчные буквы.</li>
<li><b>Помощь</b> &#8212; эта страница.</li>
<li>Стрелки внизу &#8212; назад и вперёд по просмотренным страницам.</li>
</ul>
<h2>Поиск</h2>
<p>Введите слово в поле поиска и нажмите Enter. Оболочка найдёт все страницы диска,
в которых встречается это слово, и покажет их список. Выбранная страница откроется,
а найденное слово будет выделено.</p>
<p>Если программа просит вставить второй диск, вставьте диск &#171;CD2&#187; и нажмите ОК.</p>
)";

// Quotes, numero sign and non-breaking spaces are written as numeric entities rather than raw
// letters.
const char kProductsBody[] = R"(<h1>Каталог продуктов</h1>
<p>Все диски серии &#171;Велмора&#187; работают в Windows 95, 98, ME, 2000 и XP.</p>
<table>
<tr><th>&#8470;</th><th>Название</th><th>Цена</th></tr>
<tr><td>1</td><td>Справочник терминов &#171;Велмора&#187;</td><td>250&#160;руб.</td></tr>
<tr><td>2</td><td>Энциклопедия компьютера</td><td>320&#160;руб.</td></tr>
<tr><td>3</td><td>Сборник игр &#171;Лабиринт&#187;</td><td>180&#160;руб.</td></tr>
<tr><td>4</td><td>Учебник по работе в сети</td><td>290&#160;руб.</td></tr>
</table>
<p>Заказать диски можно по почте или в магазинах нашего города.</p>
)";

// The images name the three screenshot files that AddShellFiles writes into the same folder.
const char kGamesBody[] = R"(<h1>Игры и развлечения</h1>
<p><img src="screen1.bmp" alt="Пейзаж" align="right">
<b>Пейзаж</b> &#8212; спокойная игра-головоломка: соберите картину из кусочков.</p>
<p><img src="screen2.bmp" alt="Звёздное небо" align="right">
<b>Звёздное небо</b> &#8212; путешествие среди планет и созвездий.</p>
<p><img src="screen3.bmp" alt="Плитки" align="right">
<b>Плитки</b> &#8212; уберите с доски все плитки одного цвета.</p>
<p>Игры запускаются прямо с диска, установка не нужна.</p>
)";

// One word carries a soft hyphen (&#173;) in its middle, and "&amp;" stands for a plain ampersand.
const char kNewsBody[] = R"(<h1>Новости</h1>
<p><b>Апрель.</b> Вышел второй диск серии. Справочник пополнился тремя тысячами
терминов, а дис&#173;ковод теперь не нужен для чтения описаний.</p>
<p><b>Март.</b> Оболочка научилась искать по всем страницам диска &amp; выделять
найденное слово.</p>
)";

// The shortest body; in ShellPages it is the page given no title line.
const char kLicenseBody[] = R"(<h1>Лицензионное соглашение</h1>
<p>Содержимое диска предназначено для личного использования.
Копирование диска целиком или по частям без разрешения владельца запрещено.</p>
)";

// A long page: the search's highlight must scroll to a word far below its start.
std::string HistoryBody() {
  // Each heading gets four copies of the same paragraph, giving long stretches of repeated filler
  // text.
  const auto years = [](std::initializer_list<const char*> years) {
    std::string text;
    for (const char* year : years) {
      text += std::string("<h2>") + year + "</h2>\n";
      for (int i = 0; i < 4; ++i) {
        text +=
            "<p>В этом году серия дисков пополнилась новыми справочниками, программами и\n"
            "документами. Оболочка диска осталась прежней: она открывается сама и показывает\n"
            "страницы диска, а поиск находит нужное слово на любой из них.</p>\n";
      }
    }
    return text;
  };
  // The word in bold comes after six headings of filler (24 paragraphs) and is followed by two
  // more; the same word also appears on the products page.
  return "<h1>История серии</h1>\n" + years({"1998", "1999", "2000", "2001", "2002", "2003"}) +
         "<p>Последним вышел сборник игр, и самой любимой стала игра <b>Лабиринт</b>, в которую\n"
         "играют всей семьёй.</p>\n" +
         years({"2004", "2005"});
}

}  // namespace

// news.htm uses an upper-case TITLE tag and license.htm passes an empty title line; all other
// pages go through Titled.
std::vector<PageText> ShellPages() {
  return {
      {"index.htm", Titled("Велмора: главная страница", kIndexBody)},
      {"help.htm", Titled("Помощь", kHelpBody)},
      {"products.htm", Titled("Каталог продуктов", kProductsBody)},
      {"games.htm", Titled("Игры и развлечения", kGamesBody)},
      {"news.htm", Page("<TITLE>Новости</TITLE>", kNewsBody)},
      {"license.htm", Page("", kLicenseBody)},  // a page without a title
      {"history.htm", Titled("История серии", HistoryBody())},
  };
}

}  // namespace velmora::demo
