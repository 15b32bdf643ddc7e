// The viewer's dictionary: "data/cfg/lb.bs" (one term per line, capital letters, in alphabetical
// order), "data/cfg/lb_1.bs" (the explanation file name of the term on the same line) and the
// explanation files "data/term/<name>.txt", some plain text and some RTF.
#pragma once

#include "tools/demo_disc/disc_tree.h"

namespace velmora::demo {

// Several thousand terms: nouns of computing, each also with every adjective of a list. A few
// explanations put the term far down the text; two terms share one explanation file.
void AddDictionary(DiscTree& disc);

}  // namespace velmora::demo
