/*
 * Tests the version reading and the start decision against an in-memory registry, scripted boxes
 * that hand out queued answers in order and record each request, and a launcher that records the
 * command lines it is given. Every case that expects a box queues its answer first. Cases inside
 * loops build their own fakes, so no value, answer or recorded request carries over from one case
 * to the next.
 */
#include "viewer/prerequisites.h"

#include <gtest/gtest.h>

#include "platform/memory_registry_store.h"
#include "platform/recording_process_launcher.h"
#include "platform/scripted_message_boxes.h"
#include "viewer/viewer_texts.h"

namespace velmora::viewer {
namespace {

// A dot is no separator for a comma reading: "5.0,1" cuts to "5.0", and the unread ".0" makes the
// end check fail.
TEST(ReadVersionNumberTest, CutsAtTheSeparatorAndReadsADecimalNumber) {
  const struct {
    const char* text;
    char separator;
    std::optional<std::int32_t> number;
  } cases[] = {
      {"5,0,30,0", ',', 5},
      {"10,0,45,2", ',', 10},
      {"6", ',', 6},
      {"4.72.3110.8", '.', 4},
      {"5.50.4807.2300", '.', 5},
      {"  7,1", ',', 7},
      {"+8,0", ',', 8},
      {"-3,0", ',', -3},
      {"5.0,1", ',', std::nullopt},  // the full stop is no separator of Flash
      {"", ',', std::nullopt},
      {",5", ',', std::nullopt},
      {"5 ,0", ',', std::nullopt},
      {"+-5", ',', std::nullopt},
      {"+ 5", ',', std::nullopt},
      {"0x10", ',', std::nullopt},
      {"99999999999,0", ',', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadVersionNumber(RegistryValue::FromText(c.text), c.separator), c.number) << c.text;
  }
}

TEST(ReadVersionNumberTest, OnlyTextValuesCount) {
  // REG_EXPAND_SZ counts as text, while a DWORD and a binary value holding the same bytes give
  // nothing.
  EXPECT_EQ(ReadVersionNumber(RegistryValue::FromText("6,0", kRegExpandSz), ','), 6);
  EXPECT_EQ(ReadVersionNumber(RegistryValue::FromDword(6), ','), std::nullopt);
  EXPECT_EQ(ReadVersionNumber(RegistryValue{kRegBinary, "6,0"}, ','), std::nullopt);
  EXPECT_EQ(ReadVersionNumber(std::nullopt, ','), std::nullopt);
}

class CheckPrerequisitesTest : public testing::Test {
 protected:
  // Every value goes under HKEY_LOCAL_MACHINE.
  void SetVersion(const char* key, const char* name, const char* text) {
    registry_.WriteValue(RegistryRoot::kLocalMachine, key, name, RegistryValue::FromText(text));
  }
  StartDecision Check() { return CheckPrerequisites(registry_, boxes_, launcher_); }

  // Built field for field as CheckPrerequisites builds its request, so equality also checks the
  // empty title, the buttons and the default answer.
  static MessageRequest FlashOffer() {
    return {MessageKind::kWarning, "", FlashOfferText(), MessageButtons::kYesNo,
            MessageAnswer::kYes};
  }
  static MessageRequest BrowserWarning() {
    return {MessageKind::kWarning, "", InternetExplorerWarningText(), MessageButtons::kYes,
            MessageAnswer::kYes};
  }

  MemoryRegistryStore registry_;
  ScriptedMessageBoxes boxes_;
  RecordingProcessLauncher launcher_;
};

TEST_F(CheckPrerequisitesTest, BothPresentOpensTheWindowSilently) {
  SetVersion(kFlashKey, "Version", "10,0,45,2");  // names match ignoring case
  SetVersion(kInternetExplorerKey, "version", "5.50.4807.2300");
  EXPECT_EQ(Check(), StartDecision::kOpenWindow);
  EXPECT_TRUE(boxes_.requests().empty());
}

TEST_F(CheckPrerequisitesTest, MissingOrOldFlashOffersTheInstallerAndEnds) {
  // An old version with either answer, an empty value and a key with no value all end the run
  // after one offer.
  const struct {
    const char* version;  // nullptr: the key without a version value
    MessageAnswer answer;
  } cases[] = {
      {"4,0,12,0", MessageAnswer::kYes},
      {"4,0,12,0", MessageAnswer::kNo},
      {"", MessageAnswer::kNo},
      {nullptr, MessageAnswer::kYes},
  };
  for (const auto& c : cases) {
    MemoryRegistryStore registry;
    ScriptedMessageBoxes boxes;
    RecordingProcessLauncher launcher;
    // The key exists in every case, so the failure comes from the value, not from a missing key.
    registry.AddKey(RegistryRoot::kLocalMachine, kFlashKey);
    if (c.version) {
      registry.WriteValue(RegistryRoot::kLocalMachine, kFlashKey, "version",
                          RegistryValue::FromText(c.version));
    }
    boxes.QueueAnswer(c.answer);
    EXPECT_EQ(CheckPrerequisites(registry, boxes, launcher), StartDecision::kEnd);
    EXPECT_EQ(boxes.requests(), std::vector{FlashOffer()});
    // The installer's command line is recorded only for a Yes answer.
    const std::vector<std::string> started =
        c.answer == MessageAnswer::kYes
            ? std::vector<std::string>{"FlashPlugin\\InstallAXFlash.exe"}
            : std::vector<std::string>{};
    EXPECT_EQ(launcher.command_lines(), started);
  }
}

// An empty registry fails the Flash check, and the early return means no browser warning follows.
TEST_F(CheckPrerequisitesTest, WithoutFlashTheBrowserIsNotChecked) {
  boxes_.QueueAnswer(MessageAnswer::kNo);
  EXPECT_EQ(Check(), StartDecision::kEnd);
  EXPECT_EQ(boxes_.requests(), std::vector{FlashOffer()});
}

TEST_F(CheckPrerequisitesTest, AnInstallerThatCannotStartStillEndsTheRun) {
  // The launcher reports a failure, yet the command was given once and the run still ends.
  launcher_.SetCommandLinesStart(false);
  boxes_.QueueAnswer(MessageAnswer::kYes);
  EXPECT_EQ(Check(), StartDecision::kEnd);
  EXPECT_EQ(launcher_.command_lines().size(), 1u);
}

TEST_F(CheckPrerequisitesTest, OldOrMissingBrowserWarnsOnceAndOpensTheWindow) {
  // An old version, an empty value, a text with no number and a missing key each give the same
  // single warning.
  for (const char* version : std::vector<const char*>{"4.72.3110.8", "", "x", nullptr}) {
    MemoryRegistryStore registry;
    ScriptedMessageBoxes boxes;
    RecordingProcessLauncher launcher;
    // "6" has no separator, so the whole text reads as 6 and the Flash check passes.
    registry.WriteValue(RegistryRoot::kLocalMachine, kFlashKey, "version",
                        RegistryValue::FromText("6"));
    if (version) {
      registry.WriteValue(RegistryRoot::kLocalMachine, kInternetExplorerKey, "version",
                          RegistryValue::FromText(version));
    }
    boxes.QueueAnswer(MessageAnswer::kYes);
    EXPECT_EQ(CheckPrerequisites(registry, boxes, launcher), StartDecision::kOpenWindow);
    EXPECT_EQ(boxes.requests(), std::vector{BrowserWarning()}) << (version ? version : "no key");
    // The browser warning starts nothing.
    EXPECT_TRUE(launcher.command_lines().empty());
  }
}

}  // namespace
}  // namespace velmora::viewer
