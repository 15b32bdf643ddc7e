/*
 * Reads and writes the case-sensitivity flag through RegistryStore under the current user's key,
 * treating any missing or non-numeric value as false.
 */
#include "shell/case_option.h"

namespace velmora::shell {
namespace {

constexpr char kKey[] = "\\Software\\Velmora";
constexpr char kValue[] = "FindCaseSens";

}  // namespace

bool LoadFindCaseSens(RegistryStore& registry) {
  const auto key = registry.OpenKey(RegistryRoot::kCurrentUser, kKey);
  if (!key) return false;
  const auto value = key->Read(kValue);
  if (!value) return false;
  // Any non-zero number counts as true, so 7 reads the same as 1.
  const auto number = value->AsDword();
  return number && *number != 0;
}

void SaveFindCaseSens(RegistryStore& registry, bool find_case_sens) {
  auto key = registry.CreateKey(RegistryRoot::kCurrentUser, kKey);
  if (key) key->Write(kValue, RegistryValue::FromDword(find_case_sens ? 1 : 0));
}

}  // namespace velmora::shell
