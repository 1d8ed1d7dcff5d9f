/*
 * Turns a standard exception from ReadInteger into the caller's default; flags take the same path
 * as 1 or 0.
 */
#include "common/settings_file.h"

namespace lx {

int32_t TSettingFile::ReadIntegerDef(const std::u16string& name, int32_t defaultValue) {
  try {
    return ReadInteger(name);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

bool TSettingFile::ReadBoolDef(const std::u16string& name, bool defaultValue) {
  return ReadIntegerDef(name, defaultValue ? 1 : 0) != 0;
}

}  // namespace lx
