// A viewer window on a small content package in a temporary folder, with scripted message
// boxes, a fixed screen and a recording browser.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/recording_browser.h"
#include "common/cp1251.h"
#include "platform/fixed_screen.h"
#include "platform/scripted_message_boxes.h"
#include "platform/window_test_env.h"
#include "viewer/main_window.h"

namespace velmora::viewer {

namespace fs = std::filesystem;

// Outline of the tests: a book, two chapters, pages with and without blanks in their markers.
inline constexpr char kOutline[] =
    "Справочник\r\n"
    " Компьютер\r\n"
    "  Устройство <file=hw.htm>\r\n"
    "  Носители\r\n"
    "   Компакт-диски <file = sub\\cd.htm>\r\n"
    " Сети\r\n"
    "  Локальные СЕТИ <file=lan.htm>\r\n";

class MainWindowTest : public testing::Test {
 public:
  MainWindowTest() : folder_(fs::temp_directory_path() / ("viewer-window-" + Unique())) {
    PrepareWindowTests();
    WritePackage();
  }
  ~MainWindowTest() override {
    form_.reset();
    fs::remove_all(folder_);
  }

  static std::string Unique() {
    static int count = 0;
    return std::to_string(getpid()) + "-" + std::to_string(++count);
  }

  void WritePackage() {
    Write("data/cfg/lb.bs", "DISK\r\nFILE\r\n");
    Write("data/cfg/lb_1.bs", "disk\r\nfile\r\n");
    Write("data/shared/config.ini", "[information]\r\nvalue=Книга\r\n");
    Write("data/shared/index.cfg", kOutline);
  }

  void Write(const std::string& path, const std::string& utf8) {
    const fs::path file = folder_ / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << Utf8ToCp1251(utf8);
  }

  TForm1& Open(int screen_width = 1280) {
    screen_ = std::make_unique<FixedScreen>(screen_width);
    browser_ = nullptr;
    form_ = std::make_unique<TForm1>(ViewerServices{paths_, boxes_, *screen_, [this] {
                                                      auto browser =
                                                          std::make_unique<RecordingBrowser>();
                                                      if (refuse_navigation_) {
                                                        browser->Refuse(BrowserStep::kNavigate);
                                                      }
                                                      browser_ = browser.get();
                                                      return browser;
                                                    }});
    return *form_;
  }

  // Opens the window and shows it; the browser follows once it is on screen.
  TForm1& OpenShown(int screen_width = 1280) {
    Open(screen_width);
    Show();
    EXPECT_TRUE(RunUntil([this] { return browser_ != nullptr; }));
    return *form_;
  }

  // Shows the window and lets it lay itself out.
  void Show() {
    form_->show();
    ASSERT_TRUE(RunUntil([this] { return form_->get_mapped(); }));
    RunUntil([] { return false; }, std::chrono::milliseconds(100));
  }

  std::string Windows(const std::string& relative) { return paths_.ProgramFolder() + relative; }
  BrowserCall NavigateTo(const std::string& relative) {
    return {BrowserStep::kNavigate, Windows(relative)};
  }

  int NodeCount() {
    int count = 0;
    form_->ContentsModel()->foreach_iter([&count](const Gtk::TreeIter&) {
      ++count;
      return false;
    });
    return count;
  }
  std::vector<int> Pictures() {
    std::vector<int> pictures;
    form_->ContentsModel()->foreach_iter([&](const Gtk::TreeIter& row) {
      pictures.push_back((*row)[form_->ContentsColumnsOf().picture]);
      return false;
    });
    return pictures;
  }
  std::string Title() { return form_->get_title(); }

  // Moves the tree's selection to the node with this absolute index, as the keyboard does.
  void Select(int index) {
    int at = 0;
    form_->ContentsModel()->foreach_path([&](const Gtk::TreePath& path) {
      if (at++ != index) return false;
      form_->TreeView1.expand_to_path(path);
      form_->TreeView1.set_cursor(path);
      return true;
    });
  }

  fs::path folder_;
  NativePaths paths_{folder_};
  ScriptedMessageBoxes boxes_;
  std::unique_ptr<FixedScreen> screen_;
  RecordingBrowser* browser_ = nullptr;
  bool refuse_navigation_ = false;  // the browser, once made, refuses every navigation
  std::unique_ptr<TForm1> form_;
};

}  // namespace velmora::viewer
