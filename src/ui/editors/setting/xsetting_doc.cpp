#include "ui/editors/setting/xsetting_doc.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXSettingDoc, CAPDoc);

std::uint32_t CXSettingDoc::GetRoot() { return GetSettingCalls().itemGetRoot(nodePath_); }

bool CXSettingDoc::GetNodeData(std::uint32_t node, _VKT_SETTING_NODEDATA& data) {
  return GetSettingCalls().itemGetNodeData(nodePath_, node, data);
}

bool CXSettingDoc::GetChildren(std::uint32_t node, std::vector<_VKT_SETTING_NODEDATA>& children) {
  return GetSettingCalls().itemGetChildren(nodePath_, node, children);
}

std::wstring CXSettingDoc::GetNodeCode(std::uint32_t node) {
  std::wstring code;
  if (!GetSettingCalls().itemGetNodeCode(nodePath_, node, code)) code.clear();
  return code;
}

bool CXSettingDoc::OnSaveDocument(const wxString&) {
  // A failure is shown by the save that called: one box naming the file and
  // what the model said.
  if (!GetSettingCalls().itemSave(nodePath_)) return false;
  Modify(false);
  return true;
}

}  // namespace vkt::ui
