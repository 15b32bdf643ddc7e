// Stands in for the Flash installer of the disc: registers the Flash component's version in the
// registry store, as the real installer would, so that the viewer's check passes afterwards.
#include <iostream>

#include "platform/file_registry_store.h"

namespace {

constexpr char kFlashKey[] =
    "SOFTWARE\\Microsoft\\Active Setup\\Installed Components\\"
    "{D27CDB6E-AE6D-11cf-96B8-444553540000}";
constexpr char kVersion[] = "10,0,45,2";

}  // namespace

int main() {
  velmora::FileRegistryStore store = velmora::FileRegistryStore::FromEnvironment();
  const bool written = store.WriteValue(velmora::RegistryRoot::kLocalMachine, kFlashKey, "version",
                                        velmora::RegistryValue::FromText(kVersion));
  if (!written) {
    std::cerr << "Flash installer: cannot write HKEY_LOCAL_MACHINE\\" << kFlashKey
              << " to the registry store (velmora/system.reg in the first folder of "
                 "XDG_CONFIG_DIRS)\n";
    return 1;
  }
  std::cout << "Flash installer: set HKEY_LOCAL_MACHINE\\" << kFlashKey << " \"version\" = \""
            << kVersion << "\"\n";
  return 0;
}
