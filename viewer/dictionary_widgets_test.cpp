// The dictionary tab's widgets on plain GTK windows: the term list's model in a real tree view,
// rich text in a text buffer, and finding and scrolling by display lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/cp1251.h"
#include "platform/window_test_env.h"
#include "viewer/rich_text_buffer.h"
#include "viewer/term_list_model.h"
#include "viewer/text_view_find.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

// Lets `widget` go through a few frames, so that pending layout and scrolling have happened.
void SettleFrames(Gtk::Widget& widget) {
  int frames = 0;
  const guint id = widget.add_tick_callback([&frames](const Glib::RefPtr<Gdk::FrameClock>&) {
    ++frames;
    return true;
  });
  EXPECT_TRUE(RunUntil([&frames] { return frames >= 3; }));
  widget.remove_tick_callback(id);
}

// The widgets of a fixture are made before SetUp runs: the toolkit must be ready earlier.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareWindowTests(); }
};

class TermListModelTest : public WindowTest {
 protected:
  void SetUp() override {
    const fs::path file =
        fs::temp_directory_path() / ("term_list_model." + std::to_string(getpid()));
    std::string bytes;
    for (const char* term : {"КОТ", "КОД", "Кит", "МОСТ", "КОДЕКС ЗАКОНОВ И ПРАВИЛ"}) {
      bytes += Utf8ToCp1251(term) + "\r\n";
    }
    std::ofstream(file, std::ios::binary) << bytes;
    tables_.LoadColumn(DictionaryTables::Column::kTerm, file);
    fs::remove(file);

    view_.set_fixed_height_mode(true);
    auto* column = Gtk::make_managed<Gtk::TreeViewColumn>();
    column->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
    column->pack_start(renderer_);
    column->add_attribute(renderer_, "text", TermListModel::kTermColumn);
    view_.append_column(*column);
    view_.set_model(model_.TreeModel());
    window_.add(view_);
    window_.show_all();
  }

  void Fill(const std::string& utf8_query) {
    view_.unset_model();
    model_.Fill(Utf8ToCp1251(utf8_query));
    view_.set_model(model_.TreeModel());
  }

  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& row : model_.TreeModel()->children()) {
      Glib::ustring text;
      row.get_value(TermListModel::kTermColumn, text);
      rows.push_back(text);
    }
    return rows;
  }

  DictionaryTables tables_;
  TermListModel model_{tables_};
  Gtk::Window window_;
  Gtk::TreeView view_;
  Gtk::CellRendererText renderer_;
};

TEST_F(TermListModelTest, RowsFollowTheLookup) {
  EXPECT_TRUE(Rows().empty());
  Fill("ко");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"КОТ", "КОД", "КОДЕКС ЗАКОНОВ И ПРАВИЛ"}));
  EXPECT_EQ(model_.Items().Entry(1), 1);
  SettleFrames(view_);
  Gtk::TreeModel::Path path;
  Gtk::TreeViewColumn* column;
  int cell_x, cell_y;
  EXPECT_TRUE(view_.get_path_at_pos(5, 5, path, column, cell_x, cell_y));  // the view draws them
  view_.get_selection()->select(Gtk::TreeModel::Path("2"));
  Fill("м");
  EXPECT_EQ(Rows(), std::vector<std::string>{"МОСТ"});
  EXPECT_EQ(view_.get_selection()->count_selected_rows(), 0);  // no selection survives a refill
  Fill("");
  EXPECT_TRUE(Rows().empty());
}

TEST_F(TermListModelTest, WidestTermInTheListsFont) {
  EXPECT_EQ(model_.WidestTerm(view_), 0);
  Fill("ко");
  const auto width_of = [this](const char* text) {
    int width, height;
    view_.create_pango_layout(text)->get_pixel_size(width, height);
    return width;
  };
  const int widest = width_of("КОДЕКС ЗАКОНОВ И ПРАВИЛ");
  EXPECT_GT(widest, width_of("КОТ"));
  EXPECT_EQ(model_.WidestTerm(view_), widest);
  Fill("кот");
  EXPECT_EQ(model_.WidestTerm(view_), width_of("КОТ"));
}

TEST(RichTextBufferTest, FormattingBecomesTags) {
  PrepareWindowTests();
  const Glib::RefPtr<Gtk::TextBuffer> buffer = Gtk::TextBuffer::create();
  buffer->set_text("old text");
  ShowRichText(buffer, ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;})"
                               R"(\qc{\b\fs40 Big}\par\pard x{\i\cf1 y}})"));
  EXPECT_EQ(buffer->get_text(), "Big\nxy");
  const auto tag_at = [&buffer](int offset) {
    const auto tags = buffer->get_iter_at_offset(offset).get_tags();
    EXPECT_FALSE(tags.empty()) << offset;
    return tags;
  };
  bool bold = false, centred = false;
  for (const auto& tag : tag_at(0)) {
    if (tag->property_weight_set()) bold = tag->property_weight() == Pango::WEIGHT_BOLD;
    if (tag->property_size_set()) {
      EXPECT_DOUBLE_EQ(tag->property_size_points(), 20.0);
    }
    if (tag->property_justification_set()) {
      centred = tag->property_justification() == Gtk::JUSTIFY_CENTER;
    }
  }
  EXPECT_TRUE(bold);
  EXPECT_TRUE(centred);
  bool red_italic = false;
  for (const auto& tag : tag_at(5)) {
    if (tag->property_foreground_set() && tag->property_style() == Pango::STYLE_ITALIC) {
      red_italic = tag->property_foreground_rgba().get_value().get_red_u() == 65535;
    }
  }
  EXPECT_TRUE(red_italic);
  for (const auto& tag : tag_at(4)) EXPECT_FALSE(tag->property_justification_set());

  // The same formatting again reuses its tags.
  const int tags = buffer->get_tag_table()->get_size();
  ShowRichText(buffer, ReadRtf(R"({\rtf1\qc{\b\fs40 Big}})"));
  EXPECT_EQ(buffer->get_tag_table()->get_size(), tags);
}

// A narrow text view in a window, its paragraphs long enough to wrap.
class TextViewFindTest : public WindowTest {
 protected:
  void SetUp() override {
    view_.set_wrap_mode(Gtk::WRAP_WORD);
    view_.set_editable(false);
    scrolled_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scrolled_.add(view_);
    window_.add(scrolled_);
    window_.set_default_size(300, 200);
    window_.show_all();
    SettleFrames(view_);
  }

  // Paragraph i holds "Номер i" and, after it, enough words to wrap once.
  void ShowParagraphs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += '\n';
      const size_t paragraph_start = text.size();
      text += "Номер" + std::to_string(i);
      while (text.size() - paragraph_start < 120) text += " слово";
    }
    view_.get_buffer()->set_text(text);
    SettleFrames(view_);
  }

  Gtk::Window window_;
  Gtk::ScrolledWindow scrolled_;
  Gtk::TextView view_;
};

TEST_F(TextViewFindTest, WrappedLinesCountAndScrollBringsALineToTheTop) {
  ShowParagraphs(40);
  const std::optional<Gtk::TextIter> found = SelectFirstMatch(view_, "номер12");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->get_line(), 12);
  // Every display line has the same height here, so the pixels tell the line too.
  Gdk::Rectangle place;
  view_.get_iter_location(*found, place);
  EXPECT_EQ(DisplayLineOf(view_, *found), place.get_y() / place.get_height());
  EXPECT_GT(DisplayLineOf(view_, *found), 12);  // wrapped lines count
  Gtk::TextIter start, end;
  ASSERT_TRUE(view_.get_buffer()->get_selection_bounds(start, end));
  EXPECT_EQ(view_.get_buffer()->get_text(start, end), "Номер12");

  // The toolkit animates the scroll: wait for its end.
  ScrollToDisplayLine(view_, 20);
  EXPECT_TRUE(
      RunUntil([&] { return view_.get_vadjustment()->get_value() == 20 * place.get_height(); }));
  EXPECT_EQ(TopDisplayLine(view_), 20);

  // A new search starts at the top again.
  ASSERT_TRUE(SelectFirstMatch(view_, "НОМЕР0"));
  EXPECT_TRUE(RunUntil([&] { return view_.get_vadjustment()->get_value() == 0; }));
  EXPECT_EQ(TopDisplayLine(view_), 0);
  EXPECT_FALSE(SelectFirstMatch(view_, "нет такого"));
  ASSERT_TRUE(view_.get_buffer()->get_selection_bounds(start, end) == false);
  EXPECT_EQ(view_.get_buffer()->get_insert()->get_iter().get_offset(), 0);
}

}  // namespace
}  // namespace velmora::viewer
