// CXVDDCate: the view-definition (VDF) category of a project. Its file,
// items and commands are those of CXSourceCate; it adds the empty customize
// files of a new customize project.
#pragma once

#include <string>

#include "model/solution/xsourcecate.h"
#include "model/vdd/xvdditem.h"

class CXVDDCate : public CXSourceCateOf<CXVDDItem> {
 public:
  CXVDDCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  bool CreateEmptyDelta(const std::wstring& file) override;
};
