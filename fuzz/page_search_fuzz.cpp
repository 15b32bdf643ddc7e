// The page search: StripMarkup on any text, and FindTextInFile on any page compared with the rule
// it follows: the page's lines, each after one blank, without markup, folded unless the search
// tells the cases apart, hold the query.
#include <string>

#include "common/cp1251.h"
#include "common/text_lines.h"
#include "fuzz/fuzz_input.h"
#include "shell/search/markup_stripper.h"
#include "shell/search/page_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const bool case_sensitive = input.Byte() & 1;
  const std::string_view query = input.Field();
  const std::string_view page = input.Rest();

  const std::string stripped = velmora::StripMarkup(page);
  FUZZ_CHECK(stripped.size() <= page.size());
  FUZZ_CHECK(stripped.find('<') == stripped.npos);

  const velmora::fuzz::MemoryFile file(page);
  std::string title;
  const bool found = velmora::FindTextInFile(query, file.path(), case_sensitive, title);

  std::string joined;
  velmora::TextLineReader reader(file.path());
  for (std::string line; reader.Next(line);) joined += " " + line;
  std::string text = velmora::StripMarkup(joined);
  std::string wanted(query);
  if (!case_sensitive) {
    text = velmora::LocaleLower(text);
    wanted = velmora::LocaleLower(wanted);
  }
  FUZZ_CHECK(found == (!wanted.empty() && text.find(wanted) != text.npos));
  return 0;
}
