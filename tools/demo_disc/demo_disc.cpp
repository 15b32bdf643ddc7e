/*
 * Collects every disc file in one DiscTree first and writes the tree only at the end, which the
 * tests rely on: a missing program throws before the disc folder exists.
 */
#include "tools/demo_disc/demo_disc.h"

#include "tools/demo_disc/content_package.h"
#include "tools/demo_disc/disc_tree.h"
#include "tools/demo_disc/shell_folder.h"

namespace velmora::demo {

void GenerateDemoDisc(const std::filesystem::path& disc_folder,
                      const std::filesystem::path& programs_folder) {
  DiscTree disc;
  for (const auto& program : kDiscPrograms) {
    disc.AddProgram(program.on_disc, programs_folder / program.built);
  }
  AddShellFiles(disc);
  AddContentPackage(disc);
  disc.WriteTo(disc_folder);
}

}  // namespace velmora::demo
