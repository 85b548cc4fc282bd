/*
 * Gives the top node of a tree its fixed label and empty generated code, and saves it by saving
 * its children.
 */
#include "model/setting/xsettingrootnode.h"

CXSettingRootNode::CXSettingRootNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_ROOT, parent, context) {}

std::wstring CXSettingRootNode::GetDisplayName() const { return L"Settings"; }
std::wstring CXSettingRootNode::GenCode(bool) { return {}; }
bool CXSettingRootNode::Save(std::string& text, int level) { return SaveChildren(text, level); }
