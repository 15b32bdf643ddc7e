// The demo program of the sample disc. It shows that a link command started it, from which
// working folder and with which arguments: each run appends one record to the marker file
// "demo_program_started.txt" in the folder named by VELMORA_DEMO_MARKER_DIR (else in its working
// folder) and exits. A record is the line "started", then "cwd=<folder>", "argc=<count>" and
// "argv[<i>]=<argument>" lines, then an empty line.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  const char* marker_folder = std::getenv("VELMORA_DEMO_MARKER_DIR");
  const fs::path marker = (marker_folder && *marker_folder ? fs::path(marker_folder) : fs::path()) /
                          "demo_program_started.txt";
  std::error_code error;
  const fs::path cwd = fs::current_path(error);

  std::string record = "started\ncwd=" + (error ? std::string("?") : cwd.string()) + "\n";
  record += "argc=" + std::to_string(argc) + "\n";
  for (int i = 0; i < argc; ++i) record += "argv[" + std::to_string(i) + "]=" + argv[i] + "\n";
  record += "\n";

  // One write of the whole record, so that runs at the same time never interleave.
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const bool written =
      fd >= 0 && ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
  if (fd >= 0) ::close(fd);
  if (!written) {
    std::cerr << "demo program: cannot write " << marker << "\n";
    return 1;
  }
  return 0;
}
