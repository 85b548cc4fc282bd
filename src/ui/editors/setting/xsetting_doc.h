// The document of the setting item editor: one setting item of the model,
// named by its node path. The editor keeps no copy of the tree; every change
// reaches the model when its dialog closes (EditModel) and marks the
// document modified, and a save writes the item (SettingItem_save). Changes
// declined at the close are taken back out of the item, keeping what
// reached it by another road.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/logic/setting_calls.h"
#include "ui/shell/ap_doc.h"

namespace vkt::ui {

class CXSettingDoc : public CAPDoc {
 public:
  CXSettingDoc() = default;

  std::uint32_t GetRoot();
  bool GetNodeData(std::uint32_t node, _VKT_SETTING_NODEDATA& data);
  bool GetChildren(std::uint32_t node, std::vector<_VKT_SETTING_NODEDATA>& children);
  std::wstring GetNodeCode(std::uint32_t node);

  bool OnLoadDocument(const std::wstring&, const std::wstring&) override { return true; }
  // Writes the item; false when the model refuses (the caller says so).
  bool OnSaveDocument(const wxString& path) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXSettingDoc);
};

}  // namespace vkt::ui
