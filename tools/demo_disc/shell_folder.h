// The shell's side of the disc: the shell folder "Orvanti/" (settings, pictures, pages), the
// disc identifier, and the documents that the pages' link commands open.
#pragma once

#include "tools/demo_disc/disc_tree.h"

namespace velmora::demo {

inline constexpr char kDiscId[] = "CD1";
inline constexpr char kSecondDiscId[] = "CD2";

// Also "Disc2/disk.id", the identifier file of the second disc of the set: copied over "disk.id"
// it stands for that disc being inserted.
void AddShellFiles(DiscTree& disc);

}  // namespace velmora::demo
