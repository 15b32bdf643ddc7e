// The one preference the shell keeps: whether the page search tells capital from small letters,
// under HKEY_CURRENT_USER "\Software\Velmora", value "FindCaseSens" (REG_DWORD).
#pragma once

#include "platform/registry_store.h"

namespace velmora::shell {

// False when the key or the value is missing, or the value is not a 32-bit number.
bool LoadFindCaseSens(RegistryStore& registry);

// Writes 1 or 0, creating the key when needed; failures are ignored.
void SaveFindCaseSens(RegistryStore& registry, bool find_case_sens);

}  // namespace velmora::shell
