#include "libcommon/comm_image_group.h"

#include "libcommon/comm_ini.h"
#include "libcommon/comm_text.h"
#include "platform/fs.h"

std::int64_t commImageTypeGroupSize() {
  std::wstring value;
  std::uint32_t size = 260;
  if (!commGetIniStringW(plat::programDir() + L"/VKT.INI", L"IMAGE", L"GROUP", value, &size)) return 100;
  const std::int64_t group = commLeadingDecimalW(value);
  return group > 0 ? group : 100;
}
