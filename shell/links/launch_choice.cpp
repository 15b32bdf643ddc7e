/*
 * Chooses how a link target opens by matching its lowered extension against the settings' list;
 * any target that does not match is started as a program.
 */
#include "shell/links/launch_choice.h"

#include <algorithm>

#include "common/cp1251.h"

namespace velmora {

std::string TargetExtension(std::string_view target) {
  const size_t last = target.find_last_of(".\\:");
  // When a backslash or colon is found last, the final name has no dot, as in "D:setup".
  if (last == std::string_view::npos || target[last] != '.') return {};
  return AsciiLower(target.substr(last));
}

LaunchKind ChooseLaunch(std::string_view target, const std::vector<std::string>& exec_extensions) {
  const std::string extension = TargetExtension(target);
  const bool listed =
      std::find(exec_extensions.begin(), exec_extensions.end(), extension) != exec_extensions.end();
  return listed ? LaunchKind::kOpenDocument : LaunchKind::kStartProcess;
}

}  // namespace velmora
