// demo_disc_generator <output folder> <folder of built programs>
#include <exception>
#include <iostream>

#include "tools/demo_disc/demo_disc.h"

// Exit code 2 means a wrong argument count and 1 means GenerateDemoDisc threw; argv[1] is the
// output folder and argv[2] the programs folder.
int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: demo_disc_generator <output folder> <folder of built programs>\n";
    return 2;
  }
  try {
    velmora::demo::GenerateDemoDisc(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "demo_disc_generator: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
