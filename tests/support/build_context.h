// The build context a test sends with a build, link or clean command: the
// two leading integers 1, the node path and the category .cus names as the
// shipped VKT.INI gives them; output folders empty, so the model derives them.
#pragma once

#include <cstring>
#include <string>

#include "model/core/vkt_records.h"
#include "model/solution/xcategory_factory.h"
#include "platform/text.h"

namespace vkt_test {

inline _VKT_BUILD_CONTEXT buildContext(const std::wstring& nodePath) {
  _VKT_BUILD_CONTEXT context;
  std::memset(&context, 0, sizeof context);
  context.buildFlag = 1;
  context.link = 1;
  plat::copyToField(context.nodePath, 260, nodePath);
  // The shipped VKT.INI names each kind's file after its key (IMAGE_NAME=IMAGE.CUS).
  for (const XCateKind& kind : XCateKinds()) {
    if (kind.cus.field == nullptr) continue;
    std::wstring name = kind.cus.iniKey;
    name.replace(name.rfind(L"_NAME"), std::wstring::npos, L".CUS");
    plat::copyToField(context.*kind.cus.field, 512, name);
  }
  return context;
}

}  // namespace vkt_test
