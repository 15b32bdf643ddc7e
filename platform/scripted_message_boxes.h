// Test double: records every message box and answers from a queue the test fills.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "common/cp1251.h"
#include "platform/message_boxes.h"

namespace velmora {

inline void PrintTo(const MessageRequest& request, std::ostream* out) {
  *out << "{kind " << static_cast<int>(request.kind) << ", title \"" << Cp1251ToUtf8(request.title)
       << "\", text \"" << Cp1251ToUtf8(request.text) << "\", buttons "
       << static_cast<int>(request.buttons) << ", default "
       << static_cast<int>(request.default_answer) << "}";
}

class ScriptedMessageBoxes : public MessageBoxes {
 public:
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // Runs as each box comes up, before it is answered: what the user does while it is shown.
  void WhileShown(std::function<void(const MessageRequest&)> action) {
    while_shown_ = std::move(action);
  }

  MessageAnswer Show(const MessageRequest& request) override {
    requests_.push_back(request);
    if (while_shown_) while_shown_(request);
    if (answers_.empty()) {
      ADD_FAILURE() << "message box shown with no answer queued: "
                    << testing::PrintToString(request);
      return DismissedAnswer(request.buttons);
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    EXPECT_TRUE(Offers(request.buttons, answer))
        << "queued answer " << static_cast<int>(answer) << " is not a button of "
        << testing::PrintToString(request);
    return answer;
  }

  const std::vector<MessageRequest>& requests() const { return requests_; }
  size_t unused_answers() const { return answers_.size(); }

 private:
  std::deque<MessageAnswer> answers_;
  std::vector<MessageRequest> requests_;
  std::function<void(const MessageRequest&)> while_shown_;
};

}  // namespace velmora
