// Page search: the find box and button, the options button, and the highlight of the query in
// the next page that completes loading.
#include <gdk/gdk.h>

#include "common/cp1251.h"
#include "common/path_text.h"
#include "shell/main_window.h"
#include "shell/search/page_search.h"
#include "shell/search/search_options_dialog.h"
#include "shell/search/search_results_dialog.h"

namespace velmora::shell {

void TForm1::AttachDialogs(TForm2& form2, TForm3& form3) {
  Form2 = &form2;
  Form3 = &form3;
}

void TForm1::ConnectSearchEvents() {
  // Before the entry's own handler; the key goes on to it.
  FindEdit.signal_key_press_event().connect(
      [this](GdkEventKey* event) {
        FindEditKeyPress(gdk_keyval_to_unicode(event->keyval));
        return false;
      },
      false);
  FindImg.signal_clicked().connect([this] { FindImgClick(); });
  OptionsImg.signal_clicked().connect([this] { OptionsImgClick(); });
  Browser->OnDocumentComplete([this] { BrowserDocumentComplete(); });
}

void TForm1::FindEditKeyPress(char32_t key) {
  if (key == U'\r') FindText(Utf8ToCp1251(FindEdit.get_text().raw()));
}

void TForm1::FindImgClick() { FindText(Utf8ToCp1251(FindEdit.get_text().raw())); }

bool TForm1::FindText(const std::string& query) {
  if (query.empty()) return false;
  Form3->SetQuery(query);
  HighlightQuery = query;
  const std::string folder =
      EnsureTrailingBackslash(StartPage.substr(0, StartPage.rfind('\\') + 1));
  const std::vector<FoundPage> pages =
      SearchPages(services_.folders, services_.paths, folder, query, FindCaseSens);
  Form3->SetResults(pages);
  if (!pages.empty()) {
    Form3->ShowResults();
    return true;
  }
  services_.message_boxes.Show({MessageKind::kInformation, "",
                                Utf8ToCp1251("Строка \"") + query + Utf8ToCp1251("\" не найдена"),
                                MessageButtons::kOk, MessageAnswer::kOk});
  return false;
}

void TForm1::BrowserDocumentComplete() {
  if (!HighlightQuery.empty()) {
    try {
      // Whatever the page makes of it, found or failed, is not reported.
      Browser->Highlight(HighlightQuery, [](const HighlightOutcome&) {});
    } catch (const BrowserError&) {
    }
  }
  HighlightQuery.clear();
}

void TForm1::OptionsImgClick() { Form2->ShowModal(); }

}  // namespace velmora::shell
