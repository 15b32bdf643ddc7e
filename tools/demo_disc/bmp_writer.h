// Windows BMP files: a file header, a 40-byte info header, for 8 bits a palette of 256 entries,
// then the rows from the bottom up, each padded to a multiple of 4 bytes.
#pragma once

#include <string>

#include "tools/demo_disc/canvas.h"

namespace velmora::demo {

std::string EncodeBmp24(const Picture& picture);

// The palette is padded to 256 entries with black.
std::string EncodeBmp8(const IndexedPicture& picture);

}  // namespace velmora::demo
