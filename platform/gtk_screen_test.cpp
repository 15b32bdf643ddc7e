#include "platform/gtk_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window_test_env.h"

namespace velmora {
namespace {

// tools/test starts Xvfb with a 1280 x 1024 screen.
TEST(GtkScreenTest, ReportsTheWidthOfTheXServerScreen) {
  PrepareWindowTests();
  const char* expected = std::getenv("VELMORA_TEST_SCREEN_WIDTH");
  ASSERT_NE(expected, nullptr) << "run under tools/test, which sets the screen size";
  EXPECT_EQ(GtkScreen().PrimaryWidth(), std::atoi(expected));
}

}  // namespace
}  // namespace velmora
