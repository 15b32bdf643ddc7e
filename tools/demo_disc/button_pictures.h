// The 18 pictures of the shell's nine image buttons: for each button an unlit picture and a lit
// one in other colours, sized for the panel the button sits in.
#pragma once

#include <string>
#include <vector>

#include "tools/demo_disc/canvas.h"

namespace velmora::demo {

struct NamedPicture {
  std::string file_name;  // inside the shell folder
  Picture picture;
};

// In the shell's slot order: close, close lit, min, min lit, ... next, next lit.
std::vector<NamedPicture> ButtonPictures();

}  // namespace velmora::demo
