// Modal message boxes: a kind with its icon, a title, a text and one of the usual button sets.
#pragma once

#include <string>

namespace velmora {

enum class MessageKind { kPlain, kInformation, kWarning, kError };
enum class MessageButtons { kOk, kOkCancel, kYesNo, kYes };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };

struct MessageRequest {
  MessageKind kind = MessageKind::kPlain;
  // Windows-1251. When empty, a box of the information, warning or error kind takes the kind's
  // caption; a plain box shows the title as given (callers pass the application title).
  std::string title;
  // Windows-1251; a carriage return starts a new line.
  std::string text;
  MessageButtons buttons = MessageButtons::kOk;
  MessageAnswer default_answer = MessageAnswer::kOk;

  friend bool operator==(const MessageRequest&, const MessageRequest&) = default;
};

// The title the box shows.
inline std::string ShownTitle(const MessageRequest& request) {
  if (!request.title.empty()) return request.title;
  switch (request.kind) {
    case MessageKind::kInformation:
      return "Information";
    case MessageKind::kWarning:
      return "Warning";
    case MessageKind::kError:
      return "Error";
    case MessageKind::kPlain:
      break;
  }
  return {};
}

// Whether the button set offers the answer.
inline bool Offers(MessageButtons buttons, MessageAnswer answer) {
  switch (buttons) {
    case MessageButtons::kOk:
      return answer == MessageAnswer::kOk;
    case MessageButtons::kOkCancel:
      return answer == MessageAnswer::kOk || answer == MessageAnswer::kCancel;
    case MessageButtons::kYesNo:
      return answer == MessageAnswer::kYes || answer == MessageAnswer::kNo;
    case MessageButtons::kYes:
      return answer == MessageAnswer::kYes;
  }
  return false;
}

// The answer of a box closed without a button (Escape, the close box): Cancel where there is a
// Cancel button, else the set's negative answer, which for a single button is that button.
inline MessageAnswer DismissedAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return MessageAnswer::kOk;
    case MessageButtons::kOkCancel:
      return MessageAnswer::kCancel;
    case MessageButtons::kYesNo:
      return MessageAnswer::kNo;
    case MessageButtons::kYes:
      return MessageAnswer::kYes;
  }
  return MessageAnswer::kCancel;
}

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and waits for the answer.
  virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

}  // namespace velmora
