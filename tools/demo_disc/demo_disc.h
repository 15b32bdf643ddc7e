// A complete sample disc: both programs, the shell folder, the viewer's content package, a demo
// program and a stand-in Flash installer. The same inputs always give the same bytes.
#pragma once

#include <filesystem>

namespace velmora::demo {

// A built program of `programs_folder` and where the disc keeps it.
struct DiscProgram {
  const char* built;
  const char* on_disc;
};

inline constexpr DiscProgram kDiscPrograms[] = {
    {"orvanti", "orvanti"},
    {"start", "start"},
    {"demo_program", "Tools/demo program"},
    {"flash_installer_standin", "FlashPlugin/InstallAXFlash.exe"},
};

// Writes the disc into `disc_folder` (created when missing). Throws std::runtime_error (or
// std::filesystem::filesystem_error) when a program is missing or a file cannot be written.
void GenerateDemoDisc(const std::filesystem::path& disc_folder,
                      const std::filesystem::path& programs_folder);

}  // namespace velmora::demo
