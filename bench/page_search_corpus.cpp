/*
 * Generates the page-search corpus once per process. Page builds each file from a heading and
 * Paragraph output, all drawn from one seeded Random in page order, and converts each piece to
 * Windows-1251 with CR LF. PageSearchCorpus writes the 2,000 files, or reuses them when the last
 * one exists.
 */
#include "bench/page_search_corpus.h"

#include <fstream>
#include <vector>

#include "common/cp1251.h"

namespace velmora::bench {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPageBytes = 50 * 1024;

const char* const kWords[] = {
    "диск",    "программа", "справочник",   "Оболочка",  "страница", "окно",     "поиск",
    "кнопка",  "термин",    "Каталог",      "игра",      "новости",  "помощь",   "слово",
    "ДАННЫЕ",  "файл",      "папка",        "система",   "запуск",   "описание", "документ",
    "Windows", "version",   "установка",    "картинка",  "звук",     "ссылка",   "раздел",
    "выбор",   "ёлка",      "пользователь", "компьютер", "сеть",     "текст",    "заголовок"};

class Random {
 public:
  // A linear congruential step. The bits from 16 up, taken modulo bound, give 0 to bound-1, so
  // bound must be positive.
  unsigned Next(unsigned bound) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % bound;
  }

 private:
  unsigned state_ = 20031;
};

std::string Paragraph(Random& random) {
  std::string text = "<p>";
  size_t line_start = 0;
  // Each paragraph has 40 to 99 words, and values 0 to 3 of Next(12) wrap about a third of them in
  // markup.
  for (int i = 0, n = 40 + static_cast<int>(random.Next(60)); i < n; ++i) {
    const std::string word = kWords[random.Next(std::size(kWords))];
    switch (random.Next(12)) {
      case 0:
        text += "<b>" + word + "</b>";
        break;
      case 1:
        text += "<a href=\"page" + std::to_string(random.Next(kCorpusPages)) + ".htm\">" + word +
                "</a>";
        break;
      case 2:
        text += word + " &#8212;";
        break;
      case 3:
        text += "&#171;" + word + "&#187;";
        break;
      default:
        text += word;
    }
    text += (i + 1 < n) ? " " : ".</p>";
    if (text.size() - line_start > 72) {
      text += "\n";
      line_start = text.size();
    }
  }
  return text + "\n";
}

std::string WindowsText(const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return Utf8ToCp1251(crlf);
}

std::string Page(int number, Random& random) {
  std::string page =
      WindowsText("<html>\n<head>\n<title>Страница " + std::to_string(number) +
                  "</title>\n</head>\n<body>\n<h1>Раздел " + std::to_string(number) + "</h1>\n");
  // Pages 7, 17, and so on up to 1997 get the word: 200 of the 2,000.
  const bool with_word = number % 10 == 7;
  bool word_placed = false;
  // The loop stops after the paragraph that passes kPageBytes, so a page runs a little over 50
  // KiB.
  while (page.size() < kPageBytes) {
    page += WindowsText(Paragraph(random));
    // The word is placed once, after the paragraph that takes the page past 38,400 bytes.
    if (with_word && !word_placed && page.size() > kPageBytes * 3 / 4) {
      page += WindowsText("<p>Здесь стоит слово велмора.</p>\n");
      word_placed = true;
    }
  }
  return page + WindowsText("</body>\n</html>\n");
}

}  // namespace

const fs::path& PageSearchCorpus() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / "velmora_bench_pages_50k";
    std::error_code error;
    // Only the last page is checked. On an error, fs::exists reports false and the folder is
    // written again.
    if (fs::exists(path / ("page" + std::to_string(kCorpusPages - 1) + ".htm"), error)) {
      return path;
    }
    fs::create_directories(path);
    Random random;
    for (int i = 0; i < kCorpusPages; ++i) {
      std::ofstream(path / ("page" + std::to_string(i) + ".htm"), std::ios::binary)
          << Page(i, random);
    }
    return path;
  }();
  return folder;
}

std::string WordInSomePages() { return Utf8ToCp1251("велмора"); }
std::string WordInNoPage() { return Utf8ToCp1251("зюзюка"); }

}  // namespace velmora::bench
