// CXSettingRootNode: the root of a setting tree. It writes no element of its
// own (its element is the node list of the owner's file) and holds file
// nodes only.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingRootNode : public CXSettingNode {
 public:
  CXSettingRootNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  // The file nodes at level + 1, "\r\n" between them.
  bool Save(std::string& text, int level) override;
};
