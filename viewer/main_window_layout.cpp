// The window's controls, where the design puts them.
#include <utility>

#include "common/cp1251.h"
#include "viewer/main_window.h"

namespace velmora::viewer {
namespace {

// This is the initial left-pane width set on Splitter1. The controls of both tabs are placed to
// fit it, for example Edit3 at 257 pixels wide from x 4.
constexpr int kLeftPaneWidth = 273;
// Splitter2's initial position, which is the height of the term list above the explanation.
constexpr int kTermListHeight = 216;
// Pixel size of the picture buttons' icons; it overrides ICON_SIZE_BUTTON.
constexpr int kPictureSize = 24;

// The design's font, and controls as small as the design draws them. Named widgets keep it to
// this window.
constexpr char kStyle[] = R"(
#Form1 { font-family: "MS Sans Serif", "Liberation Sans", sans-serif; font-size: 13px; }
#Panel5 entry, #Panel6 entry { min-height: 0; padding-top: 0; padding-bottom: 0; }
#Panel6 button { min-height: 0; min-width: 0; padding: 0; }
#ProgressBar1 trough, #ProgressBar1 progress { min-height: 21px; }
#Splitter1 > separator { min-width: 3px; }
#Splitter2 > separator { min-height: 3px; }
)";

// The static's initializer runs once per process, so every TForm1 after the first finds the
// provider already on the default screen instead of adding another copy.
void AddStyleOnce() {
  static const bool added = [] {
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(kStyle);
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return true;
  }();
  (void)added;
}

// A picture of the desktop's icon theme; none when the theme lacks it.
Glib::RefPtr<Gdk::Pixbuf> ThemePicture(const char* name, int size) {
  // load_icon throws Glib::Error for an icon the theme lacks. The empty picture it leaves makes
  // the tree draw nothing for that index.
  try {
    return Gtk::IconTheme::get_default()->load_icon(
        name, size, Gtk::ICON_LOOKUP_FORCE_SIZE | Gtk::ICON_LOOKUP_GENERIC_FALLBACK);
  } catch (const Glib::Error&) {
    return {};
  }
}

void Place(Gtk::Fixed& panel, Gtk::Widget& control, int x, int y, int width, int height) {
  control.set_size_request(width, height);
  panel.put(control, x, y);
}

// A flat button showing its hint as a tooltip; the hint also names it for screen readers.
void MakeFlat(Gtk::Button& button, const char* name, const char* hint_utf8) {
  button.set_name(name);
  button.set_relief(Gtk::RELIEF_NONE);
  // A click leaves the keyboard focus where it was, for example in the tree or the search box.
  button.set_focus_on_click(false);
  button.set_tooltip_text(hint_utf8);
  button.get_accessible()->set_name(hint_utf8);
}

// A picture button: a themed symbolic icon, drawn greyed by the theme while disabled.
void MakePictureButton(Gtk::Button& button, const char* name, const char* hint_utf8,
                       const char* icon) {
  MakeFlat(button, name, hint_utf8);
  auto* picture = Gtk::make_managed<Gtk::Image>();
  picture->set_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
  picture->set_pixel_size(kPictureSize);
  button.set_image(*picture);
  // Shows the image even where the desktop settings hide button images.
  button.set_always_show_image(true);
}

}  // namespace

// The steps run in this order because both Connect methods use columns and models that BuildLayout
// creates, such as ListBoxEndB's first column. FormCreate runs last, on the finished window.
TForm1::TForm1(ViewerServices services)
    : WebBrowser1(services.browser_factory),
      services_(std::move(services)),
      application_title_(Utf8ToCp1251(Glib::get_application_name().raw())) {
  AddStyleOnce();
  set_name("Form1");
  // Until the content package names the book, the caption stays empty; GTK would otherwise
  // show the program's name.
  set_title("");
  set_position(Gtk::WIN_POS_CENTER);
  BuildLayout();
  ConnectContentsHandlers();
  ConnectDictionaryHandlers();
  FormCreate();
}

void TForm1::BuildLayout() {
  Splitter1.set_name("Splitter1");
  Panel2.set_name("Panel2");
  PageControl1.set_name("PageControl1");
  add(Splitter1);
  // The left pane takes no extra width when the window grows, though it may shrink; the browser
  // pane gets the rest.
  Splitter1.pack1(Panel2, false, true);
  Splitter1.set_position(kLeftPaneWidth);
  Panel2.pack_start(PageControl1, true, true);

  BuildContentsTab();
  BuildDictionaryTab();
  // The contents tab becomes page 0 and the dictionary page 1.
  PageControl1.append_page(TabSheet1, "Оглавление");
  PageControl1.append_page(TabSheet3, "Словарь");

  BrowserPane.set_name("BrowserPane");
  WebBrowser1.Widget().set_name("WebBrowser1");
  BrowserPane.pack_start(WebBrowser1.Widget(), true, true);
  Splitter1.pack2(BrowserPane, true, true);
  // Runs after both tabs exist, so every child built above is shown.
  show_all_children();
}

void TForm1::BuildContentsTab() {
  TabSheet1.set_name("TabSheet1");
  TreeScroller.add(TreeView1);
  TreeScroller.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  TabSheet1.pack_start(TreeScroller, true, true);
  TabSheet1.pack_start(Panel6, false, false);

  TreeView1.set_name("TreeView1");
  TreeView1.get_accessible()->set_name("Оглавление");
  TreeView1.set_model(contents_.store);
  TreeView1.set_headers_visible(false);
  TreeView1.set_show_expanders(false);
  TreeView1.set_enable_tree_lines(false);
  TreeView1.set_level_indentation(19);
  TreeView1.get_selection()->set_mode(Gtk::SELECTION_SINGLE);
  // Indexes 0 to 2 of the picture column pick one of these; a theme that lacks an icon leaves an
  // empty entry.
  ImageList1 = {ThemePicture("media-optical", 16), ThemePicture("text-x-generic", 16),
                ThemePicture("x-office-address-book", 16)};
  auto* column = Gtk::make_managed<Gtk::TreeViewColumn>();
  auto* picture = Gtk::make_managed<Gtk::CellRendererPixbuf>();
  column->pack_start(*picture, false);
  column->set_cell_data_func(
      *picture, [this, picture](Gtk::CellRenderer*, const Gtk::TreeIter& row) {
        const int index = (*row)[contents_.columns.picture];
        // An index outside the list, such as -1, draws no picture instead of reading past the
        // vector.
        const bool known = index >= 0 && index < static_cast<int>(ImageList1.size());
        picture->property_pixbuf() = known ? ImageList1[index] : Glib::RefPtr<Gdk::Pixbuf>();
      });
  column->pack_start(contents_.columns.text);
  TreeView1.append_column(*column);

  Panel6.set_name("Panel6");
  // Tall enough for the rows placed below: the edit at y 8, the search button at 40, the picture
  // buttons at 66, and the progress bar at 109, reaching down to 132.
  Panel6.set_size_request(-1, 134);
  Edit3.set_name("Edit3");
  // One character keeps the entry's own minimum width small, so the size request from Place
  // decides its width.
  Edit3.set_width_chars(1);
  Edit3.get_accessible()->set_name("Искать в оглавлении");
  Place(Panel6, Edit3, 4, 8, 257, 24);
  MakeFlat(SpeedButton6, "SpeedButton6", "Искать в оглавлении начиная с выделенного пункта...");
  SpeedButton6.set_label("Искать ...");
  Place(Panel6, SpeedButton6, 4, 40, 257, 22);
  const struct {
    Gtk::Button& button;
    const char* name;
    const char* hint;
    const char* icon;
    int x;
  } pictures[] = {
      {SpeedButton1, "SpeedButton1", "Назад", "go-previous-symbolic", 25},
      {SpeedButton2, "SpeedButton2", "Вперёд", "go-next-symbolic", 66},
      {SpeedButton3, "SpeedButton3", "Обновить", "view-refresh-symbolic", 107},
      {SpeedButton4, "SpeedButton4", "О программе", "go-home-symbolic", 148},
      {SpeedButton5, "SpeedButton5", "Поиск", "system-search-symbolic", 189},
  };
  for (const auto& p : pictures) {
    MakePictureButton(p.button, p.name, p.hint, p.icon);
    // The buttons sit 41 pixels apart in one row, each 40 by 40.
    Place(Panel6, p.button, p.x, 66, 40, 40);
  }
  ProgressBar1.set_name("ProgressBar1");
  ProgressBar1.get_accessible()->set_name("Загрузка страницы");
  Place(Panel6, ProgressBar1, 4, 109, 257, 23);
}

void TForm1::BuildDictionaryTab() {
  TabSheet3.set_name("TabSheet3");
  Panel5.set_name("Panel5");
  Panel5.set_size_request(-1, 41);
  Edit2.set_name("Edit2");
  Edit2.set_width_chars(1);
  Edit2.get_accessible()->set_name("Термин");
  Place(Panel5, Edit2, 8, 9, 249, 24);
  TabSheet3.pack_start(Panel5, false, false);

  Splitter2.set_name("Splitter2");
  ListBoxEndB.set_name("ListBoxEndB");
  ListBoxEndB.get_accessible()->set_name("Термины");
  ListBoxEndB.set_headers_visible(false);
  ListBoxEndB.get_selection()->set_mode(Gtk::SELECTION_SINGLE);
  auto* column = Gtk::make_managed<Gtk::TreeViewColumn>();
  // fixed_height_mode needs every column in fixed sizing, and with 16-pixel cells the view treats
  // all rows as that height. The width comes from AdjustTermListExtent and the text attribute from
  // ConnectDictionaryHandlers.
  column->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
  auto* text = Gtk::make_managed<Gtk::CellRendererText>();
  text->set_fixed_size(-1, 16);
  column->pack_start(*text, true);
  ListBoxEndB.append_column(*column);
  ListBoxEndB.set_fixed_height_mode(true);
  TermListScroller.add(ListBoxEndB);
  TermListScroller.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);

  RichEdit2.set_name("RichEdit2");
  RichEdit2.get_accessible()->set_name("Объяснение");
  RichEdit2.set_editable(false);
  // Word wrap makes the display lines depend on the box width, which is why FindDialog3Find waits
  // for a size before counting them.
  RichEdit2.set_wrap_mode(Gtk::WRAP_WORD);
  RichEditScroller.add(RichEdit2);
  // No horizontal scrolling, so text wraps to the box width.
  RichEditScroller.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_ALWAYS);

  // The term list keeps its height when the tab grows, and the explanation takes the rest.
  Splitter2.pack1(TermListScroller, false, true);
  Splitter2.pack2(RichEditScroller, true, true);
  Splitter2.set_position(kTermListHeight);
  TabSheet3.pack_start(Splitter2, true, true);
}

}  // namespace velmora::viewer
