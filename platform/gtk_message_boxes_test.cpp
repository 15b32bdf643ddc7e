/*
 * Drives GtkMessageBoxes through real GTK dialogs on the test display. ShowAndAct connects a 10 ms
 * timer before calling Show, so the timer fires inside the dialog's modal loop. On the first poll
 * that finds a shown dialog, Inspect records its title, text, icon, buttons, default, focus,
 * modality, parent and geometry into seen_. The test's action then answers the dialog, and later
 * polls only check that it went away. Each test compares what was seen and the returned answer
 * with the request's expected look and result.
 */
#include "platform/gtk_message_boxes.h"

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <functional>
#include <optional>
#include <set>

#include "platform/window_test_env.h"

namespace velmora {
namespace {

// What a test sees of the dialog while it is up.
struct SeenDialog {
  std::string title;
  std::string text;         // as the label shows it
  std::set<int> responses;  // of the buttons
  int button_count = 0;
  std::optional<int> default_response;
  std::optional<int> focus_response;
  std::string icon_name;  // empty when there is none
  bool modal = false;
  Gtk::Window* transient_for = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
};

SeenDialog Inspect(Gtk::Dialog& dialog) {
  SeenDialog seen;
  seen.title = dialog.get_title();
  // Text and icon are read only through the MessageDialog interface; for any other dialog both
  // stay empty.
  if (auto message = dynamic_cast<Gtk::MessageDialog*>(&dialog)) {
    // The message area can also hold labels that are not shown, so only the first visible one
    // counts as the text.
    for (Gtk::Widget* child : message->get_message_area()->get_children()) {
      auto label = dynamic_cast<Gtk::Label*>(child);
      if (label && label->get_visible()) {
        seen.text = label->get_text();
        break;
      }
    }
    if (auto image = dynamic_cast<Gtk::Image*>(message->get_image())) {
      seen.icon_name = image->get_icon_name();
    }
  }
  // Only the four responses the boxes use are probed; button_count, read from the action area,
  // then catches any extra button these probes would miss.
  for (int response :
       {Gtk::RESPONSE_OK, Gtk::RESPONSE_CANCEL, Gtk::RESPONSE_YES, Gtk::RESPONSE_NO}) {
    if (dialog.get_widget_for_response(response)) seen.responses.insert(response);
  }
  seen.button_count = static_cast<int>(dialog.get_action_area()->get_children().size());
  // The optional tells a dialog with no default widget apart from one whose default has any
  // response value.
  if (const Gtk::Widget* widget = dialog.get_default_widget()) {
    seen.default_response = dialog.get_response_for_widget(*widget);
  }
  // Focus is checked apart from the default because Enter activates the focused button, so both
  // must be the default answer.
  if (const Gtk::Widget* widget = dialog.get_focus()) {
    seen.focus_response = dialog.get_response_for_widget(*widget);
  }
  seen.modal = dialog.get_modal();
  seen.transient_for = dialog.get_transient_for();
  dialog.get_position(seen.x, seen.y);
  dialog.get_size(seen.width, seen.height);
  return seen;
}

// Presses Escape in the dialog the way the keyboard does, through GTK's event dispatch.
void PressEscape(Gtk::Dialog& dialog) {
  GdkDisplay* display = gdk_display_get_default();
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  // gdk_event_free releases the event's window, so the event takes its own reference here.
  event->key.window = GDK_WINDOW(g_object_ref(dialog.get_window()->gobj()));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = GDK_KEY_Escape;
  GdkKeymapKey* keys = nullptr;
  gint key_count = 0;
  // The hardware keycode and group come from the display's keymap, so bindings that look at the
  // physical key see a real Escape; when the keymap has no entry, only keyval is set and nothing
  // needs freeing.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), GDK_KEY_Escape, &keys,
                                        &key_count)) {
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    event->key.group = static_cast<guint8>(keys[0].group);
    g_free(keys);
  }
  // The seat's keyboard is set as the event's device, as it would be for an event from a real
  // keyboard.
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  // The event goes through GTK's own dispatch instead of a response call, so the dialog's own
  // Escape handling decides the answer.
  gtk_main_do_event(event);
  gdk_event_free(event);
}

class GtkMessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { PrepareWindowTests(); }

  // Shows the box; once it is up, records what it looks like and lets `act` answer it. A box
  // that `act` failed to close is closed after a while, so that a fault fails the test instead
  // of hanging it.
  MessageAnswer ShowAndAct(GtkMessageBoxes& boxes, const MessageRequest& request,
                           std::function<void(Gtk::Dialog&)> act) {
    // seen_ is cleared so that, after Show returns, the test can tell whether this call's dialog
    // was ever found.
    seen_.reset();
    int polls_since_act = 0;
    // The timer must be connected before Show, which blocks in dialog.run(); it fires from inside
    // that modal loop, and returning true keeps it running until the disconnect.
    auto poll = Glib::signal_timeout().connect(
        [this, act, &polls_since_act] {
          Gtk::Dialog* dialog = FindShownDialog();
          if (!dialog) return true;
          // act runs once, on the first poll that finds the dialog; after that, polls_since_act
          // counts the 10 ms ticks the dialog stays up.
          if (!seen_) {
            seen_ = Inspect(*dialog);
            act(*dialog);
          } else if (++polls_since_act == 300) {
            ADD_FAILURE() << "the dialog stayed up after it was answered";
            dialog->response(Gtk::RESPONSE_NONE);
          }
          return true;
        },
        10);
    const MessageAnswer answer = boxes.Show(request);
    // The lambda holds a reference to polls_since_act, a local of this call, so the timer is
    // disconnected before returning.
    poll.disconnect();
    return answer;
  }

  std::optional<SeenDialog> seen_;
};

TEST_F(GtkMessageBoxesTest, ShowsKindTitleTextButtonsAndDefault) {
  // Each case gives the request, what the dialog must show, the button the test clicks and the
  // answer Show must return; Windows-1251 texts must come out as UTF-8 with carriage returns
  // turned into line breaks, and the markup case must show "<" and "&" as written.
  const struct {
    const char* label;
    MessageRequest request;
    std::string title, text, icon_name;
    std::set<int> responses;
    int default_response;
    Gtk::ResponseType click;
    MessageAnswer answer;
  } cases[] = {
      {"disc prompt",
       {MessageKind::kInformation, "", "\xC2\xF1\xF2\xE0\xE2\xFC\xF2\xE5 \"CD2\"\r(E:)",
        MessageButtons::kOkCancel, MessageAnswer::kOk},
       "Information",
       "Вставьте \"CD2\"\n(E:)",
       "dialog-information",
       {Gtk::RESPONSE_OK, Gtk::RESPONSE_CANCEL},
       Gtk::RESPONSE_OK,
       Gtk::RESPONSE_OK,
       MessageAnswer::kOk},
      {"offer declined",
       {MessageKind::kWarning, "", "line 1\r\nline 2", MessageButtons::kYesNo, MessageAnswer::kYes},
       "Warning",
       "line 1\nline 2",
       "dialog-warning",
       {Gtk::RESPONSE_YES, Gtk::RESPONSE_NO},
       Gtk::RESPONSE_YES,
       Gtk::RESPONSE_NO,
       MessageAnswer::kNo},
      {"yes alone",
       {MessageKind::kWarning, "", "old", MessageButtons::kYes, MessageAnswer::kYes},
       "Warning",
       "old",
       "dialog-warning",
       {Gtk::RESPONSE_YES},
       Gtk::RESPONSE_YES,
       Gtk::RESPONSE_YES,
       MessageAnswer::kYes},
      {"error, markup shown as written",
       {MessageKind::kError, "", "Can't open <b>a&b</b>", MessageButtons::kOk, MessageAnswer::kOk},
       "Error",
       "Can't open <b>a&b</b>",
       "dialog-error",
       {Gtk::RESPONSE_OK},
       Gtk::RESPONSE_OK,
       Gtk::RESPONSE_OK,
       MessageAnswer::kOk},
      {"plain with the application title",
       {MessageKind::kPlain, "\xD1\xEF\xF0\xE0\xE2\xEA\xE0", "  done  ", MessageButtons::kOk,
        MessageAnswer::kOk},
       "Справка",
       "  done  ",
       "",
       {Gtk::RESPONSE_OK},
       Gtk::RESPONSE_OK,
       Gtk::RESPONSE_OK,
       MessageAnswer::kOk},
      {"error titled by the caller",
       {MessageKind::kError, "App", "x", MessageButtons::kOk, MessageAnswer::kOk},
       "App",
       "x",
       "dialog-error",
       {Gtk::RESPONSE_OK},
       Gtk::RESPONSE_OK,
       Gtk::RESPONSE_OK,
       MessageAnswer::kOk},
      {"default on the negative button",
       {MessageKind::kInformation, "", "x", MessageButtons::kOkCancel, MessageAnswer::kCancel},
       "Information",
       "x",
       "dialog-information",
       {Gtk::RESPONSE_OK, Gtk::RESPONSE_CANCEL},
       Gtk::RESPONSE_CANCEL,
       Gtk::RESPONSE_CANCEL,
       MessageAnswer::kCancel},
  };
  GtkMessageBoxes boxes;
  // One boxes object serves every case, so nothing from one box may leak into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The click is copied out of the case so that the lambda captures a plain value.
    const Gtk::ResponseType click = c.click;
    EXPECT_EQ(ShowAndAct(boxes, c.request, [click](Gtk::Dialog& d) { d.response(click); }),
              c.answer);
    // ASSERT stops the test before seen_ is dereferenced when no dialog was ever found.
    ASSERT_TRUE(seen_.has_value()) << "no dialog was shown";
    EXPECT_EQ(seen_->title, c.title);
    EXPECT_EQ(seen_->text, c.text);
    EXPECT_EQ(seen_->icon_name, c.icon_name);
    EXPECT_EQ(seen_->responses, c.responses);
    EXPECT_EQ(seen_->button_count, static_cast<int>(c.responses.size()));
    EXPECT_EQ(seen_->default_response, c.default_response);
    EXPECT_EQ(seen_->focus_response, c.default_response);
    EXPECT_TRUE(seen_->modal);
  }
}

TEST_F(GtkMessageBoxesTest, EscapeAndTheCloseBoxGiveCancelElseTheNegativeAnswer) {
  const struct {
    MessageButtons buttons;
    bool escape;  // else the close box
    MessageAnswer answer;
  } cases[] = {
      {MessageButtons::kOkCancel, true, MessageAnswer::kCancel},
      {MessageButtons::kOkCancel, false, MessageAnswer::kCancel},
      {MessageButtons::kYesNo, true, MessageAnswer::kNo},
      {MessageButtons::kYesNo, false, MessageAnswer::kNo},
      {MessageButtons::kOk, true, MessageAnswer::kOk},
      {MessageButtons::kYes, false, MessageAnswer::kYes},
  };
  GtkMessageBoxes boxes;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "buttons " << static_cast<int>(c.buttons)
                                    << (c.escape ? " escape" : " close box"));
    // The default is an answer the set offers, Yes for Yes/No and OK otherwise; for OK/Cancel and
    // Yes/No the expected dismissed answer differs from it, so a box that simply returned its
    // default would fail.
    MessageRequest request{
        MessageKind::kInformation, "", "x", c.buttons,
        c.buttons == MessageButtons::kYesNo ? MessageAnswer::kYes : MessageAnswer::kOk};
    const bool escape = c.escape;
    EXPECT_EQ(ShowAndAct(boxes, request,
                         [escape](Gtk::Dialog& d) {
                           if (escape) {
                             PressEscape(d);
                           } else {
                             // close() acts like the close box: run() then returns a delete-event
                             // response that matches no button.
                             d.close();
                           }
                         }),
              c.answer);
    EXPECT_TRUE(seen_.has_value());
  }
}

TEST_F(GtkMessageBoxesTest, CentredOnTheScreenOrOverTheParent) {
  const MessageRequest request{MessageKind::kInformation, "", "centred", MessageButtons::kOk,
                               MessageAnswer::kOk};
  const auto respond = [](Gtk::Dialog& d) { d.response(Gtk::RESPONSE_OK); };
  Gdk::Rectangle screen;
  // The first monitor's geometry gives the centre the box must have when it has no parent.
  Gdk::Display::get_default()->get_monitor(0)->get_geometry(screen);

  GtkMessageBoxes boxes;
  ShowAndAct(boxes, request, respond);
  ASSERT_TRUE(seen_.has_value());
  EXPECT_EQ(seen_->transient_for, nullptr);
  // Centres are compared to within 2 pixels, which allows for rounding when halving odd sizes.
  EXPECT_NEAR(seen_->x + seen_->width / 2, screen.get_width() / 2, 2);
  EXPECT_NEAR(seen_->y + seen_->height / 2, screen.get_height() / 2, 2);

  Gtk::Window parent;
  parent.set_default_size(300, 200);
  // A 300 x 200 parent at (50, 60) has its centre at (200, 160), the point the second pair of
  // expectations checks.
  parent.move(50, 60);
  parent.show();
  // The same boxes object gets a parent, so the second box must change its placement and its
  // transient parent.
  boxes.SetParent(&parent);
  ShowAndAct(boxes, request, respond);
  ASSERT_TRUE(seen_.has_value());
  EXPECT_EQ(seen_->transient_for, &parent);
  EXPECT_NEAR(seen_->x + seen_->width / 2, 50 + 300 / 2, 2);
  EXPECT_NEAR(seen_->y + seen_->height / 2, 60 + 200 / 2, 2);
}

// The harness that later window tests use to answer a real box put up by the code under test.
TEST_F(GtkMessageBoxesTest, AnswerNextDialogAnswersTheBoxFromInsideItsModalLoop) {
  GtkMessageBoxes boxes;
  std::string title;
  // It is armed before Show because Show does not return until the box is answered; the callback
  // records the title so the test can tell that the answered box is the one Show put up.
  AnswerNextDialog(Gtk::RESPONSE_NO, [&](Gtk::Dialog& dialog) { title = dialog.get_title(); });
  EXPECT_EQ(
      boxes.Show({MessageKind::kWarning, "", "?", MessageButtons::kYesNo, MessageAnswer::kYes}),
      MessageAnswer::kNo);
  EXPECT_EQ(title, "Warning");
}

}  // namespace
}  // namespace velmora
