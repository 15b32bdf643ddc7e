// Test double: records what it was asked to start and starts nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/process_launcher.h"

namespace velmora {

class RecordingProcessLauncher : public ProcessLauncher {
 public:
  // What StartProcess answers, as if the folder could (true) or could not (false) be entered.
  void SetFolderEnterable(bool enterable) { folder_enterable_ = enterable; }
  // What RunCommandLine answers.
  void SetCommandLinesStart(bool start) { command_lines_start_ = start; }

  bool StartProcess(std::string_view windows_path) override {
    started_processes_.emplace_back(windows_path);
    return folder_enterable_;
  }

  bool RunCommandLine(std::string_view command_line) override {
    command_lines_.emplace_back(command_line);
    return command_lines_start_;
  }

  // Every path given to StartProcess, in order, those of unenterable folders included.
  const std::vector<std::string>& started_processes() const { return started_processes_; }
  const std::vector<std::string>& command_lines() const { return command_lines_; }

 private:
  bool folder_enterable_ = true;
  bool command_lines_start_ = true;
  std::vector<std::string> started_processes_;
  std::vector<std::string> command_lines_;
};

}  // namespace velmora
