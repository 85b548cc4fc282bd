/*
 * Locates the program's INI file and reads single values from it; each read builds the path afresh
 * and passes the caller's size limit along.
 */
#include "libcommon/vkt_ini.h"

#include "libcommon/comm_ini.h"
#include "platform/fs.h"

namespace vkt {

std::wstring vktIniIn(const std::wstring& folder) { return folder + L"/" + kVktIniName; }

std::wstring vktIniPath() { return vktIniIn(plat::programDir()); }

std::wstring readVktIni(const std::wstring& section, const std::wstring& key, std::uint32_t size) {
  std::wstring value;
  commGetIniStringW(vktIniPath(), section, key, value, &size);
  return value;
}

}  // namespace vkt
