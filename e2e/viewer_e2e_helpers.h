// Looking at the viewer from outside: window sizes, pictures of parts of a window.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "e2e/e2e_session.h"

namespace velmora::e2e {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height of a window, from xdotool.
inline std::pair<int, int> WindowSize(E2eSession& session, const std::string& window) {
  const std::string text = session.Run({"xdotool", "getwindowgeometry", window});
  const size_t at = text.find("Geometry: ");
  if (at == std::string::npos) return {0, 0};
  const std::string size = text.substr(at + 10);
  return {std::stoi(size), std::stoi(size.substr(size.find('x') + 1))};
}

// The darkest grey (0 black to 1 white) in a rectangle of a picture.
inline double Darkest(E2eSession& session, const std::filesystem::path& picture, int x, int y,
                      int width, int height) {
  const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" +
                           std::to_string(x) + "+" + std::to_string(y);
  return std::stod(session.Run({"convert", picture.string(), "-crop", crop, "-colorspace", "Gray",
                                "-format", "%[fx:minima]", "info:"}));
}

// Polls until `done` holds, for up to ten seconds.
inline bool Eventually(const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

// The browser pane of the viewer's window at its designed size.
inline constexpr int kBrowserLeft = 280;

// Polls screenshots of the window until its browser pane shows text.
inline bool PageDrawn(E2eSession& session, const std::string& window, const std::string& name) {
  return Eventually([&] {
    return Darkest(session, session.Screenshot(name, window), kBrowserLeft, 0, 400, 200) < 0.5;
  });
}

}  // namespace velmora::e2e
