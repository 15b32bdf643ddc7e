/*
 * Tests DriveOf on drive-letter, network, rooted and relative paths, the exact bytes and buttons
 * of InsertDiscRequest, and PromptForDisc's loop against a scripted drive and scripted message-box
 * answers.
 */
#include "shell/links/disc_prompt.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/scripted_message_boxes.h"

namespace velmora {
namespace {

TEST(DiscPromptTest, DriveOfAPath) {
  const struct {
    std::string path, drive;
  } cases[] = {
      {"D:\\disk.id", "D:"},
      {"d:disk.id", "d:"},
      {"\\\\server\\share\\disc\\disk.id", "\\\\server\\share"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"\\\\server", "\\\\server"},
      // Paths from the root of the file system: the folder that holds the file, natively written.
      {"\\media\\cdrom\\disk.id", "/media/cdrom"},
      {"\\run\\media\\\xC8\xE2\xE0\xED\\CD1\\disk.id", "/run/media/\xC8\xE2\xE0\xED/CD1"},
      {"\\disk.id", "/"},
      {"disk.id", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DriveOf(c.path), c.drive) << c.path;
}

TEST(DiscPromptTest, ThePromptTextByteForByte) {
  const MessageRequest request =
      InsertDiscRequest("CD 2 \xC4\xE8\xF1\xEA", "\\media\\cdrom\\disk.id");
  // "Вставьте диск "CD 2 Диск"", CR, "в CD-ROM (/media/cdrom) и нажмите ОК" with Cyrillic О and К.
  EXPECT_EQ(request.text,
            "\xC2\xF1\xF2\xE0\xE2\xFC\xF2\xE5 \xE4\xE8\xF1\xEA \"CD 2 \xC4\xE8\xF1\xEA\"\r"
            "\xE2 CD-ROM (/media/cdrom) \xE8 \xED\xE0\xE6\xEC\xE8\xF2\xE5 \xCE\xCA");
  EXPECT_EQ(request.kind, MessageKind::kInformation);
  EXPECT_EQ(ShownTitle(request), "Information");
  EXPECT_EQ(request.buttons, MessageButtons::kOkCancel);
  EXPECT_EQ(request.default_answer, MessageAnswer::kOk);

  // An empty identifier still shows its pair of quotation marks, and a drive-letter path is named
  // only by "E:".
  EXPECT_EQ(InsertDiscRequest("", "E:\\disk.id").text,
            "\xC2\xF1\xF2\xE0\xE2\xFC\xF2\xE5 \xE4\xE8\xF1\xEA \"\"\r"
            "\xE2 CD-ROM (E:) \xE8 \xED\xE0\xE6\xEC\xE8\xF2\xE5 \xCE\xCA");
}

// The discs that come into the drive, one per look at it.
class DiscDrive {
 public:
  explicit DiscDrive(std::deque<std::string> discs) : discs_(std::move(discs)) {}
  std::string operator()() {
    ++looks_;
    std::string disc = discs_.front();
    // The last disc stays in the drive, so it can be read any number of times after the list runs
    // out; the deque must start with at least one disc.
    if (discs_.size() > 1) discs_.pop_front();
    return disc;
  }
  int looks() const { return looks_; }

 private:
  std::deque<std::string> discs_;
  int looks_ = 0;
};

TEST(DiscPromptTest, TheRightDiscNeedsNoPrompt) {
  ScriptedMessageBoxes boxes;
  DiscDrive drive({"CD2"});
  // std::ref wraps the drive itself rather than a copy in the std::function, so looks() counts the
  // reads the prompt made.
  EXPECT_TRUE(PromptForDisc("CD2", "\\disc\\disk.id", std::ref(drive), boxes));
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(drive.looks(), 1);
}

TEST(DiscPromptTest, AsksUntilTheDiscMatchesByteForByte) {
  ScriptedMessageBoxes boxes;
  boxes.QueueAnswer(MessageAnswer::kOk);
  boxes.QueueAnswer(MessageAnswer::kOk);
  boxes.QueueAnswer(MessageAnswer::kOk);
  // Trailing blanks and letter case count; the file is read again after every OK.
  DiscDrive drive({"CD1", "CD2 ", "cd2", "CD2"});
  EXPECT_TRUE(PromptForDisc("CD2", "\\disc\\disk.id", std::ref(drive), boxes));
  EXPECT_EQ(boxes.requests().size(), 3u);
  // Four reads and three prompts: each OK is followed by another read, and the fourth read finds
  // "CD2".
  EXPECT_EQ(drive.looks(), 4);
  EXPECT_EQ(boxes.requests()[0], InsertDiscRequest("CD2", "\\disc\\disk.id"));
}

TEST(DiscPromptTest, CancelGivesUp) {
  ScriptedMessageBoxes boxes;
  boxes.QueueAnswer(MessageAnswer::kOk);
  boxes.QueueAnswer(MessageAnswer::kCancel);
  DiscDrive drive({"CD1"});
  EXPECT_FALSE(PromptForDisc("CD2", "\\disc\\disk.id", std::ref(drive), boxes));
  // The first OK leads to a second read of "CD1" and a second prompt, and its Cancel ends the loop
  // with false.
  EXPECT_EQ(boxes.requests().size(), 2u);
}

TEST(DiscPromptTest, AnEmptyIdentifierIsMetByAMissingOrEmptyIdentifierFile) {
  ScriptedMessageBoxes boxes;
  DiscDrive drive({""});
  EXPECT_TRUE(PromptForDisc("", "\\disc\\disk.id", std::ref(drive), boxes));
  // The wanted empty identifier equals the empty string that ReadDiscId returns for a missing or
  // empty file, so no prompt appears.
  EXPECT_TRUE(boxes.requests().empty());
}

}  // namespace
}  // namespace velmora
