#include "platform/gtk_message_boxes.h"

#include <glib.h>
#include <gtkmm.h>

#include <vector>

#include "common/cp1251.h"
#include "common/shown_text.h"

namespace velmora {
namespace {

// The boxes are GTK's own kind of dialog, so they take GTK's own, translated, button captions.
constexpr char kGtkDomain[] = "gtk30";

struct Button {
  const char* caption;
  Gtk::ResponseType response;
  MessageAnswer answer;
};

constexpr Button kOk = {"_OK", Gtk::RESPONSE_OK, MessageAnswer::kOk};
constexpr Button kCancel = {"_Cancel", Gtk::RESPONSE_CANCEL, MessageAnswer::kCancel};
constexpr Button kYes = {"_Yes", Gtk::RESPONSE_YES, MessageAnswer::kYes};
constexpr Button kNo = {"_No", Gtk::RESPONSE_NO, MessageAnswer::kNo};

// In the order GTK lays out its own message dialogs: the negative button first.
std::vector<Button> ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return {kOk};
    case MessageButtons::kOkCancel:
      return {kCancel, kOk};
    case MessageButtons::kYesNo:
      return {kNo, kYes};
    case MessageButtons::kYes:
      return {kYes};
  }
  return {kOk};
}

Gtk::MessageType MessageTypeOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kInformation:
      return Gtk::MESSAGE_INFO;
    case MessageKind::kWarning:
      return Gtk::MESSAGE_WARNING;
    case MessageKind::kError:
      return Gtk::MESSAGE_ERROR;
    case MessageKind::kPlain:
      break;
  }
  return Gtk::MESSAGE_OTHER;
}

// GTK 3 message dialogs show no icon of their own any more; the kind's icon is set explicitly.
const char* IconNameOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kInformation:
      return "dialog-information";
    case MessageKind::kWarning:
      return "dialog-warning";
    case MessageKind::kError:
      return "dialog-error";
    case MessageKind::kPlain:
      break;
  }
  return nullptr;
}

// A carriage return breaks the line, alone or followed by a line feed.
std::string DialogText(const std::string& cp1251) {
  const std::string shown = CutLongLines(cp1251);
  std::string text;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\r') {
      text += shown[i];
      continue;
    }
    text += '\n';
    if (i + 1 < shown.size() && shown[i + 1] == '\n') ++i;
  }
  return Cp1251ToUtf8(text);
}

}  // namespace

MessageAnswer GtkMessageBoxes::Show(const MessageRequest& request) {
  // Markup stays off: the texts come from the disc and may hold any "<" or "&".
  Gtk::MessageDialog dialog(DialogText(request.text), false, MessageTypeOf(request.kind),
                            Gtk::BUTTONS_NONE, true);
  if (parent_) dialog.set_transient_for(*parent_);
  dialog.set_position(parent_ ? Gtk::WIN_POS_CENTER_ON_PARENT : Gtk::WIN_POS_CENTER);
  dialog.set_title(Cp1251ToUtf8(ShownTitle(request)));

  if (const char* icon_name = IconNameOf(request.kind)) {
    auto icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name(icon_name, Gtk::ICON_SIZE_DIALOG);
    icon->show();
    dialog.set_image(*icon);
  }

  const std::vector<Button> buttons = ButtonsOf(request.buttons);
  for (const Button& button : buttons) {
    dialog.add_button(g_dgettext(kGtkDomain, button.caption), button.response);
  }
  // The dialog gives the default button the focus when it maps, so Enter answers it.
  for (const Button& button : buttons) {
    if (button.answer == request.default_answer) dialog.set_default_response(button.response);
  }

  const int response = dialog.run();
  for (const Button& button : buttons) {
    if (response == button.response) return button.answer;
  }
  // Escape, the close box, or the dialog destroyed from outside.
  return DismissedAnswer(request.buttons);
}

}  // namespace velmora
