// The build context a test sends with a build, link or clean command: the
// two leading integers 1, the node path and the String Table's name as the
// shipped VKT.INI gives it; output folders empty, so the model derives them.
#pragma once

#include <cstring>
#include <string>

#include "model/core/vkt_records.h"
#include "platform/text.h"

namespace vkt_test {

inline _VKT_BUILD_CONTEXT buildContext(const std::wstring& nodePath) {
  _VKT_BUILD_CONTEXT context;
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
  plat::copyToField(context.nodePath, 260, nodePath);
  plat::copyToField(context.languageCusName, 512, L"LANGUAGE.CUS");
  return context;
}

}  // namespace vkt_test
