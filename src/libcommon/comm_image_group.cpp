/*
 * Turns the INI text into a number and lets empty, zero and negative values become 100.
 */
#include "libcommon/comm_image_group.h"

#include "libcommon/comm_text.h"
#include "libcommon/vkt_ini.h"

std::int64_t commImageTypeGroupSize() {
  const std::wstring value = vkt::readVktIni(L"IMAGE", L"GROUP", 260);
  if (value.empty()) return 100;
  const std::int64_t group = commLeadingDecimalW(value);
  return group > 0 ? group : 100;
}
