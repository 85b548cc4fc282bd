#include "model/setting/isettinglookup.h"

#include "model/solution/xsolution.h"

namespace {
ISettingLookup* g_installed = nullptr;
}

ISettingLookup* XSettingLookup() {
  if (g_installed) return g_installed;
  return dynamic_cast<ISettingLookup*>(CXSolution::GetSettingCate());
}

void XSettingSetLookup(ISettingLookup* lookup) { g_installed = lookup; }
