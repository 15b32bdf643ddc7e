/*
 * Checks the scripted message-box double: queued answers come back first in, first out, and every
 * shown box is recorded. A missing or unfitting answer becomes a nonfatal failure, which the test
 * catches, and the test goes on.
 */
#include "platform/scripted_message_boxes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// The prompt offers OK and Cancel only, so the second test can queue Yes as an answer no button
// gives.
const MessageRequest kPrompt{MessageKind::kInformation, "", "Insert disc",
                             MessageButtons::kOkCancel, MessageAnswer::kOk};

TEST(ScriptedMessageBoxesTest, AnswersInOrderAndRecordsEveryRequest) {
  ScriptedMessageBoxes boxes;
  boxes.QueueAnswer(MessageAnswer::kOk);
  boxes.QueueAnswer(MessageAnswer::kCancel);
  EXPECT_EQ(boxes.Show(kPrompt), MessageAnswer::kOk);
  EXPECT_EQ(boxes.Show(kPrompt), MessageAnswer::kCancel);
  EXPECT_EQ(boxes.requests(), std::vector<MessageRequest>(2, kPrompt));
  EXPECT_EQ(boxes.unused_answers(), 0u);
}

TEST(ScriptedMessageBoxesTest, FailsTheTestWithoutAQueuedOrOnAnImpossibleAnswer) {
  ScriptedMessageBoxes boxes;
  EXPECT_NONFATAL_FAILURE(boxes.Show(kPrompt), "no answer queued");
  boxes.QueueAnswer(MessageAnswer::kYes);
  EXPECT_NONFATAL_FAILURE(boxes.Show(kPrompt), "is not a button");
  // Both failing calls still count, since Show records the request before it checks anything.
  EXPECT_EQ(boxes.requests().size(), 2u);
}

}  // namespace
}  // namespace velmora
