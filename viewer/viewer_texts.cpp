/*
 * Returns the viewer's fixed messages as Windows-1251 strings. Each is converted from its UTF-8
 * literal by Utf8ToCp1251 once, at the first call, into a function-local static that later calls
 * return by reference.
 */
#include "viewer/viewer_texts.h"

#include <cstring>

#include "common/cp1251.h"

namespace velmora::viewer {

// Written here in UTF-8, converted once on first use.

const std::string& FlashOfferText() {
  static const std::string text = Utf8ToCp1251(
      "Для работы программы необходим Plug-In для Macromedia Flash 5 или выше.\r"
      "Установить Plug-In для Macromedia Flash 5?");
  return text;
}

const std::string& InternetExplorerWarningText() {
  static const std::string text =
      Utf8ToCp1251("Для нормальной работы программы необходим Internet Explorer 5 или выше.");
  return text;
}

const std::string& ResolutionMessageText() {
  static const std::string text =
      Utf8ToCp1251("Оптимальное разрешение для данного приложения - 1024x768...");
  return text;
}

const std::string& SearchFinishedText() {
  static const std::string text = Utf8ToCp1251("     Поиск завершён...     ");
  return text;
}

// Built anew on each call and not converted: the path and the C library's strerror text go in
// unchanged.
std::string CannotOpenFileText(const std::string& path, int error_number) {
  return "Cannot open file \"" + path + "\". " + std::strerror(error_number);
}

}  // namespace velmora::viewer
