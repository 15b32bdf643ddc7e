/*
 * Checks PageNameOf on a table of marker forms and FindTitle on a short list of Cyrillic titles.
 * FindTitle's nodes and queries are converted from UTF-8 to Windows-1251 first, since it works on
 * the stored single-byte form.
 */
#include "viewer/contents_navigation.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"

namespace velmora::viewer {
namespace {

TEST(PageNameOfTest, CutsTheNameOutOfTheMarker) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {
      {"  Page <file=ch1.htm>", "ch1.htm"},
      {"  Page <file = ch1.htm >", "ch1.htm"},
      {"Page <\tfile=\t ch1.htm\x01>", "ch1.htm"},
      {"Page <file=sub\\p.htm>", "sub\\p.htm"},
      {"Page <file=a=b.htm>", "a=b.htm"},  // only the first "=" goes
      {"Page <file=profile.htm>", "profile.htm"},
      {"A file title", ""},            // no marker: nothing
      {"A file title> <x", ""},        // ">" before "<"
      {"file=x.htm> title", "x.htm"},  // no "<": from the start of the line
      {"Page <file=x.htm", ""},        // no ">"
      {"Page <file=x.htm> <y> trailer", "x.htm"},
      {"Page <>", ""},
      {"Page <name.htm>", "name.htm"},  // no "file" or "=" to remove
  };
  // The line is streamed with a failing check, which names the case.
  for (const auto& c : cases) EXPECT_EQ(PageNameOf(c.line), c.name) << c.line;
}

// Each node gets only its text, converted to Windows-1251; its other members keep their defaults.
std::vector<OutlineNode> Nodes(std::initializer_list<const char*> utf8_texts) {
  std::vector<OutlineNode> nodes;
  for (const char* text : utf8_texts) nodes.push_back({Utf8ToCp1251(text)});
  return nodes;
}

TEST(FindTitleTest, SearchesFromAfterTheSelectionToTheEnd) {
  const auto nodes =
      Nodes({"Справочник", "Компьютер", "Устройство КОМПЬЮТЕРА", "Сети", "Компьютерные сети"});
  const std::string query = Utf8ToCp1251("компьютер");
  // The search starts at node 1, which matches at once.
  EXPECT_EQ(FindTitle(nodes, 0, query), 1);
  EXPECT_EQ(FindTitle(nodes, 1, query), 2) << "Cyrillic capitals fold";
  // From node 2 the search passes node 3, which lacks the query, and stops at node 4.
  EXPECT_EQ(FindTitle(nodes, 2, query), 4);
  EXPECT_EQ(FindTitle(nodes, 4, query), std::nullopt) << "no wrap-around";
  EXPECT_EQ(FindTitle(nodes, 0, Utf8ToCp1251("СПРАВ")), std::nullopt) << "node 0 is never found";
  // A selection of -1 is the only way to search node 0.
  EXPECT_EQ(FindTitle(nodes, -1, Utf8ToCp1251("СПРАВ")), 0);
  EXPECT_EQ(FindTitle(nodes, 0, ""), std::nullopt) << "an empty query matches nothing";
  // A query may span a blank inside a title.
  EXPECT_EQ(FindTitle(nodes, 0, Utf8ToCp1251("ые с")), 4);
  EXPECT_EQ(FindTitle({}, -1, query), std::nullopt);
}

}  // namespace
}  // namespace velmora::viewer
