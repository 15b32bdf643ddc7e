/*
 * Generates the dictionary's term list and explanation files. Each noun yields an entry of its own
 * plus one entry per adjective agreed with its gender, and a few hand-written entries are added,
 * two of which share one explanation. The entries are stably sorted by a Russian collation key and
 * written as two parallel CR LF lists, terms to data/cfg/lb.bs and explanation names to
 * data/cfg/lb_1.bs, so line i of one belongs to line i of the other. Every explanation becomes
 * data/term/<name>.txt, either CR LF plain text or an RTF document, with all text in Windows-1251.
 */
#include "tools/demo_disc/dictionary.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/cp1251.h"
#include "tools/demo_disc/rtf_writer.h"

namespace velmora::demo {
namespace {

// Decides which feminine or neuter ending Agreed gives an adjective.
enum class Gender { kMasculine, kFeminine, kNeuter };

struct Noun {
  const char* word;
  Gender gender;
  const char* meaning;
};

struct Adjective {
  const char* masculine;
  const char* meaning;
};

constexpr Gender kM = Gender::kMasculine;
constexpr Gender kF = Gender::kFeminine;
constexpr Gender kN = Gender::kNeuter;

// 60 nouns; with the 60 adjectives they yield 3,600 combined terms, the bulk of the several
// thousand the tests require.
const Noun kNouns[] = {
    {"ДИСК", kM, "носитель информации в форме плоского круга"},
    {"ФАЙЛ", kM, "именованная область данных на носителе"},
    {"КАТАЛОГ", kM, "список файлов, собранных в одном месте"},
    {"ПРОЦЕССОР", kM, "устройство, выполняющее команды программ"},
    {"МОНИТОР", kM, "устройство вывода изображения"},
    {"ПРИНТЕР", kM, "устройство печати на бумаге"},
    {"СКАНЕР", kM, "устройство ввода изображений с бумаги"},
    {"МОДЕМ", kM, "устройство связи компьютеров по телефонной линии"},
    {"ДРАЙВЕР", kM, "программа, управляющая устройством"},
    {"РЕДАКТОР", kM, "программа для изменения текстов или изображений"},
    {"ШРИФТ", kM, "набор начертаний букв и знаков"},
    {"СИМВОЛ", kM, "знак текста: буква, цифра или знак препинания"},
    {"БАЙТ", kM, "единица информации из восьми битов"},
    {"БИТ", kM, "наименьшая единица информации"},
    {"АДРЕС", kM, "номер ячейки памяти или место ресурса в сети"},
    {"ПОРТ", kM, "точка подключения устройства к компьютеру"},
    {"СЕРВЕР", kM, "компьютер, предоставляющий услуги другим компьютерам"},
    {"КЛИЕНТ", kM, "программа, обращающаяся к серверу"},
    {"ПРОТОКОЛ", kM, "набор правил обмена данными"},
    {"КОД", kM, "запись информации условными знаками"},
    {"АЛГОРИТМ", kM, "точное описание порядка действий"},
    {"ИНТЕРФЕЙС", kM, "способ взаимодействия человека и программы"},
    {"ЗАПРОС", kM, "обращение к программе за данными"},
    {"СИГНАЛ", kM, "физический носитель сообщения"},
    {"ФОРМАТ", kM, "способ записи данных в файле"},
    {"ЖУРНАЛ", kM, "запись событий работы программы"},
    {"ТАЙМЕР", kM, "устройство отсчёта времени"},
    {"КУРСОР", kM, "знак, отмечающий место ввода на экране"},
    {"ПАМЯТЬ", kF, "устройство хранения данных"},
    {"ПРОГРАММА", kF, "последовательность команд для компьютера"},
    {"КЛАВИАТУРА", kF, "устройство ввода текста и команд"},
    {"МЫШЬ", kF, "манипулятор для управления указателем"},
    {"СЕТЬ", kF, "компьютеры, соединённые линиями связи"},
    {"ТАБЛИЦА", kF, "данные, расположенные по строкам и столбцам"},
    {"СТРАНИЦА", kF, "часть документа, видимая целиком"},
    {"ПАПКА", kF, "место для хранения группы файлов"},
    {"КОМАНДА", kF, "указание компьютеру выполнить действие"},
    {"ОШИБКА", kF, "неверный результат или сбой в работе"},
    {"КНОПКА", kF, "элемент окна, на который нажимают мышью"},
    {"ПАНЕЛЬ", kF, "часть окна с группой элементов управления"},
    {"ССЫЛКА", kF, "указание на другой документ или его часть"},
    {"ДОРОЖКА", kF, "кольцевая область записи на диске"},
    {"ЗАПИСЬ", kF, "сохранение данных на носителе"},
    {"ПЛАТА", kF, "пластина с электронными деталями"},
    {"СИСТЕМА", kF, "совокупность частей, работающих вместе"},
    {"ГРАФИКА", kF, "изображения, созданные компьютером"},
    {"АНИМАЦИЯ", kF, "движущееся изображение из отдельных кадров"},
    {"ЗАСТАВКА", kF, "изображение, которое показывается при простое"},
    {"УСТРОЙСТВО", kN, "часть компьютера, выполняющая определённую задачу"},
    {"ОКНО", kN, "прямоугольная область экрана с программой или документом"},
    {"МЕНЮ", kN, "список команд, из которых выбирают нужную"},
    {"ПРИЛОЖЕНИЕ", kN, "программа для решения задач пользователя"},
    {"СООБЩЕНИЕ", kN, "текст, который программа показывает пользователю"},
    {"ИЗОБРАЖЕНИЕ", kN, "картинка на экране или в файле"},
    {"РАСШИРЕНИЕ", kN, "часть имени файла после точки"},
    {"ПОЛЕ", kN, "место в окне для ввода текста"},
    {"ЗНАЧЕНИЕ", kN, "данные, хранящиеся в переменной или параметре"},
    {"СОЕДИНЕНИЕ", kN, "связь между двумя компьютерами"},
    {"СЛОВО", kN, "группа байтов, которую процессор обрабатывает целиком"},
    {"ВИДЕО", kN, "запись движущегося изображения"},
};

// Agreed treats the last two letters of each masculine form as its ending, which here is always
// ЫЙ, ИЙ or ОЙ.
const Adjective kAdjectives[] = {
    {"ЦИФРОВОЙ", "данные представлены числами"},
    {"ЭЛЕКТРОННЫЙ", "работает на электронных схемах"},
    {"ОПТИЧЕСКИЙ", "использует свет или лазер"},
    {"МАГНИТНЫЙ", "хранит данные в намагниченном слое"},
    {"ВНЕШНИЙ", "подключается к компьютеру снаружи"},
    {"ВНУТРЕННИЙ", "находится внутри корпуса"},
    {"ОСНОВНОЙ", "используется в первую очередь"},
    {"РЕЗЕРВНЫЙ", "хранится на случай сбоя"},
    {"ВРЕМЕННЫЙ", "существует только во время работы"},
    {"ПОСТОЯННЫЙ", "сохраняется после выключения"},
    {"ЛОКАЛЬНЫЙ", "относится к одному компьютеру"},
    {"СЕТЕВОЙ", "работает через сеть"},
    {"СИСТЕМНЫЙ", "принадлежит операционной системе"},
    {"ПОЛЬЗОВАТЕЛЬСКИЙ", "создан или настроен пользователем"},
    {"ГРАФИЧЕСКИЙ", "работает с изображениями"},
    {"ТЕКСТОВЫЙ", "работает с текстом"},
    {"ЗВУКОВОЙ", "работает со звуком"},
    {"ЛОГИЧЕСКИЙ", "существует как понятие, а не как деталь"},
    {"ФИЗИЧЕСКИЙ", "существует как настоящая деталь"},
    {"ВИРТУАЛЬНЫЙ", "имитируется программой"},
    {"СКРЫТЫЙ", "не показывается в обычном списке"},
    {"ОТКРЫТЫЙ", "доступен для чтения и изменения"},
    {"ЗАКРЫТЫЙ", "недоступен без особого разрешения"},
    {"ОБЩИЙ", "доступен нескольким пользователям"},
    {"ЛИЧНЫЙ", "принадлежит одному пользователю"},
    {"ГЛАВНЫЙ", "стоит во главе других"},
    {"ДОПОЛНИТЕЛЬНЫЙ", "добавлен к основному"},
    {"СТАНДАРТНЫЙ", "соответствует общепринятому образцу"},
    {"УНИВЕРСАЛЬНЫЙ", "подходит для многих задач"},
    {"БЫСТРЫЙ", "работает с высокой скоростью"},
    {"МЕДЛЕННЫЙ", "работает с низкой скоростью"},
    {"НОВЫЙ", "создан недавно"},
    {"СТАРЫЙ", "создан давно"},
    {"ПУСТОЙ", "не содержит данных"},
    {"ПОЛНЫЙ", "содержит все данные"},
    {"СЖАТЫЙ", "уменьшен в размере особым кодированием"},
    {"ЗАЩИЩЁННЫЙ", "охраняется от посторонних"},
    {"ЦВЕТНОЙ", "передаёт цвета"},
    {"ЧЁРНО-БЕЛЫЙ", "передаёт только оттенки серого"},
    {"ПЕРЕНОСНОЙ", "легко переносится с места на место"},
    {"НАСТОЛЬНЫЙ", "стоит на столе"},
    {"ДОМАШНИЙ", "предназначен для дома"},
    {"СЛУЖЕБНЫЙ", "нужен для работы других частей"},
    {"УЧЕБНЫЙ", "предназначен для обучения"},
    {"ИГРОВОЙ", "предназначен для игр"},
    {"ТЕСТОВЫЙ", "используется для проверки"},
    {"РАБОЧИЙ", "используется в работе"},
    {"ЛИШНИЙ", "больше не нужен"},
    {"ГИБКИЙ", "легко изгибается или меняется"},
    {"ЖЁСТКИЙ", "неизменный, твёрдый"},
    {"ШИРОКИЙ", "имеет большую ширину"},
    {"КОРОТКИЙ", "имеет малую длину"},
    {"ДЛИННЫЙ", "имеет большую длину"},
    {"СЛОЖНЫЙ", "состоит из многих частей"},
    {"ПРОСТОЙ", "состоит из немногих частей"},
    {"ТОЧНЫЙ", "не допускает отклонений"},
    {"ЧИСЛОВОЙ", "содержит числа"},
    {"ВЕРХНИЙ", "расположен сверху"},
    {"НИЖНИЙ", "расположен снизу"},
    {"СРЕДНИЙ", "расположен посередине"},
};

// One line pair of the term lists; several entries may name the same explanation.
struct Entry {
  std::string term;  // Windows-1251, capitals
  std::string name;  // explanation file name without ".txt"
};

// rtf selects RtfDocument over CR LF plain text when the file is written.
struct Explanation {
  std::string name;
  std::vector<std::string> paragraphs;  // Windows-1251; the first is the heading
  bool rtf = false;
};

// All output text is Windows-1251 while the literals in this file are UTF-8, so each one passes
// through W.
std::string W(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// The adjective in the noun's gender, from its masculine ending (Windows-1251 bytes).
std::string Agreed(const Adjective& adjective, Gender gender) {
  const std::string masculine = W(adjective.masculine);
  if (gender == Gender::kMasculine) return masculine;
  // Windows-1251 uses one byte per letter, so the last two bytes are the two-letter ending.
  const std::string stem = masculine.substr(0, masculine.size() - 2);
  const std::string ending = masculine.substr(masculine.size() - 2);
  const std::string stem_end = stem.substr(stem.size() - 1);
  // ИЙ after a stem not ending in К, Г, Х or a hushing letter is soft: ВНЕШНИЙ gives ВНЕШНЯЯ and
  // ВНЕШНЕЕ.
  const bool soft = ending == W("ИЙ") && W("КГХЖШЧЩ").find(stem_end) == std::string::npos;
  // ИЙ after Ж, Ш, Ч or Щ takes ЕЕ in the neuter but АЯ in the feminine: ОБЩИЙ gives ОБЩАЯ and
  // ОБЩЕЕ. ОПТИЧЕСКИЙ gives ОПТИЧЕСКАЯ and ОПТИЧЕСКОЕ, as do ЫЙ and ОЙ: НОВЫЙ gives НОВАЯ and
  // НОВОЕ.
  const bool hushing = ending == W("ИЙ") && W("ЖШЧЩ").find(stem_end) != std::string::npos;
  if (gender == Gender::kFeminine) return stem + (soft ? W("ЯЯ") : W("АЯ"));
  return stem + (soft || hushing ? W("ЕЕ") : W("ОЕ"));
}

// "ЖЁСТКИЙ ДИСК" -> "Жёсткий диск".
std::string SentenceCase(const std::string& capitals) {
  // Upper-casing the first byte alone works because each Windows-1251 letter is one byte.
  std::string text = LocaleLower(capitals);
  if (!text.empty()) text[0] = LocaleUpper(text[0]);
  return text;
}

// Numbered('a', 7) gives a07; the numbers used here stay at 60 or below.
std::string Numbered(char letter, int number) {
  char name[8];
  std::snprintf(name, sizeof name, "%c%02d", letter, number);
  return name;
}

// Lines before the term in the long explanations: more than the text box shows at once.
constexpr int kPreambleLines = 32;

// Names the file by both indexes, e.g. adjective 7 with noun 12 gives a07n12. The 1,200
// combinations where a + n is divisible by 3 are RTF. The ten where a == n and a is 1, 7, ..., 55
// get a heading, kPreambleLines numbered lines and a blank before the term, putting the term 34
// paragraphs down, which the tests require of at least three explanations.
Explanation CombinationExplanation(const Noun& noun, const Adjective& adjective,
                                   const std::string& term, int a, int n) {
  const std::string noun_lower = LocaleLower(W(noun.word));
  Explanation explanation;
  explanation.name = Numbered('a', a) + Numbered('n', n);
  explanation.rtf = (a + n) % 3 == 0;
  const bool long_text = a == n && a % 6 == 1;
  if (long_text) {
    explanation.paragraphs.push_back(W("Общие сведения о понятии «") + noun_lower + W("»"));
    for (int line = 1; line <= kPreambleLines; ++line) {
      explanation.paragraphs.push_back(W("Пункт ") + std::to_string(line) + W(". Понятие «") +
                                       noun_lower +
                                       W("» встречается в разных разделах справочника."));
    }
    explanation.paragraphs.push_back("");
  }
  // The term itself, in capitals, is what the dictionary test searches for.
  explanation.paragraphs.push_back(term);
  explanation.paragraphs.push_back("");
  explanation.paragraphs.push_back(SentenceCase(term) + W(" — вид понятия «") + noun_lower +
                                   W("»: ") + W(noun.meaning) + ".");
  explanation.paragraphs.push_back(W("Признак «") + LocaleLower(W(adjective.masculine)) + W("»: ") +
                                   W(adjective.meaning) + ".");
  explanation.paragraphs.push_back("");
  // Refers back to the plain noun, which has its own entry.
  explanation.paragraphs.push_back(W("См. также: ") + W(noun.word) + ".");
  return explanation;
}

// The noun's own file, n01 to n60, is RTF for even n; its last line shows the noun with the first
// two adjectives agreed, e.g. ЦИФРОВАЯ ПАМЯТЬ.
Explanation NounExplanation(const Noun& noun, int n) {
  const std::string word = W(noun.word);
  return {Numbered('n', n),
          {word, "", SentenceCase(word) + W(" — ") + W(noun.meaning) + ".", "",
           W("Сочетания: ") + Agreed(kAdjectives[0], noun.gender) + " " + word + ", " +
               Agreed(kAdjectives[1], noun.gender) + " " + word + "."},
          n % 2 == 0};
}

// Written by hand: Latin terms, a term with Ё, and two terms that share one explanation.
std::vector<std::pair<std::vector<std::string>, Explanation>> HandWritten() {
  // Each item pairs the terms that point at one explanation with that explanation. КОМПАКТ-ДИСК
  // and CD-ROM share компакт-диск, giving the test its name used by exactly two terms. Lower-case
  // and Latin names keep these files apart from the numbered ones.
  return {
      {{W("КОМПАКТ-ДИСК"), "CD-ROM"},
       {W("компакт-диск"),
        {W("КОМПАКТ-ДИСК (CD-ROM)"), "",
         W("Компакт-диск — оптический диск диаметром 12 сантиметров, с которого данные "
           "читает лазерный луч."),
         W("Английское название CD-ROM означает «компакт-диск, память только для чтения»."),
         W("Один диск вмещает до 650 мегабайт данных.")},
        false}},
      {{"HTML"},
       {"html",
        {"HTML", "", W("HTML — язык разметки, на котором пишут страницы Интернета."),
         W("Разметка состоит из тегов в угловых скобках, например <b> и </b>.")},
        false}},
      {{"RTF"},
       {"rtf",
        {"RTF", "",
         W("RTF — формат текстовых документов с оформлением: шрифтами, цветом, отступами."),
         W("Управляющие слова формата начинаются с обратной косой черты \\ и группируются "
           "фигурными скобками { }.")},
        true}},
      {{"BIOS"},
       {"bios",
        {"BIOS", "",
         W("BIOS — программа в постоянной памяти, которая запускает компьютер "
           "и проверяет его устройства.")},
        true}},
      {{W("ЁМКОСТЬ")},
       {W("ёмкость"),
        {W("ЁМКОСТЬ"), "", W("Ёмкость — наибольший объём данных, который вмещает носитель.")},
        false}},
  };
}

// Russian alphabetical order: Latin and digits first, Ё right after Е.
std::vector<int> CollationKey(const std::string& term) {
  // Cyrillic bytes from 0xC0 get even keys from 0x100 up, twice their alphabet position, so Ё can
  // take 0x10B between Е (0x10A) and Ж (0x10C). Other bytes keep their value below 0x100, so Latin
  // letters, digits, blanks and hyphens sort before any Cyrillic letter. Keys compare
  // lexicographically, so a term sorts before any longer term it begins.
  std::vector<int> key;
  for (char c : term) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xA8) {
      key.push_back(0x100 + 2 * 5 + 1);  // Ё after Е
    } else if (byte >= 0xC0) {
      key.push_back(0x100 + 2 * (byte - 0xC0));
    } else {
      key.push_back(byte);
    }
  }
  return key;
}

// Plain text ends every paragraph, the last one included, with CR LF; empty paragraphs become
// blank lines.
std::string ExplanationFile(const Explanation& explanation) {
  if (explanation.rtf) return RtfDocument(explanation.paragraphs);
  std::string text;
  for (const std::string& paragraph : explanation.paragraphs) text += paragraph + "\r\n";
  return text;
}

}  // namespace

void AddDictionary(DiscTree& disc) {
  std::vector<Entry> entries;
  std::vector<Explanation> explanations;
  // n and a start at 1 and count in table order, so every run gives the same names.
  int n = 0;
  for (const Noun& noun : kNouns) {
    ++n;
    explanations.push_back(NounExplanation(noun, n));
    // The name is read from the explanation just pushed, so the entry and the file name agree.
    entries.push_back({W(noun.word), explanations.back().name});
    int a = 0;
    for (const Adjective& adjective : kAdjectives) {
      ++a;
      const std::string term = Agreed(adjective, noun.gender) + " " + W(noun.word);
      explanations.push_back(CombinationExplanation(noun, adjective, term, a, n));
      entries.push_back({term, explanations.back().name});
    }
  }
  // The vector returned by HandWritten lives until the loop ends; each explanation's name is used
  // for its terms before the explanation is moved out.
  for (auto& [terms, explanation] : HandWritten()) {
    for (const std::string& term : terms) entries.push_back({term, explanation.name});
    explanations.push_back(std::move(explanation));
  }

  // Stable, so entries with equal keys keep their generation order and the output stays the same
  // from run to run.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return CollationKey(x.term) < CollationKey(y.term);
  });
  std::string term_file;
  std::string name_file;
  for (const Entry& entry : entries) {
    term_file += entry.term + "\r\n";
    name_file += entry.name + "\r\n";
  }
  // Both lists are written in the one sorted order, which keeps line i of each paired.
  disc.AddFile("data/cfg/lb.bs", term_file);
  disc.AddFile("data/cfg/lb_1.bs", name_file);
  for (const Explanation& explanation : explanations) {
    // Names hold Windows-1251 text such as компакт-диск, so they are converted to UTF-8 for the
    // path, as the test does when it opens them.
    disc.AddFile("data/term/" + Cp1251ToUtf8(explanation.name) + ".txt",
                 ExplanationFile(explanation));
  }
}

}  // namespace velmora::demo
