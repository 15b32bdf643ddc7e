// The viewer's content package under "data/": configuration, outline, introduction,
// information pages and the dictionary with its explanation files.
#pragma once

#include "tools/demo_disc/disc_tree.h"

namespace velmora::demo {

void AddContentPackage(DiscTree& disc);

}  // namespace velmora::demo
