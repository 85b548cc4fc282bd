// CXMenuCate: the menu category of a project (category type 6). Its file
// and items are the item-list frame's (flat file without the first line,
// items in the "menu" folder); it adds the soft-key function table (names in
// order, each with a value) kept in the "<skfun_list>" block of its file, the
// label header "zel_menulabel.h" that numbers every menu node of every item
// for the firmware, and the next-phase files. It builds no .cus data.
//
// Sources: xmenucate.cpp (table, commands, file), xmenucate_build.cpp
// (header, clean, next phase).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/core/vkt_menu_plmn_records.h"
#include "model/menu/xmenuitem.h"
#include "model/solution/xitemlistcate.h"

// The generated header and its template.
inline constexpr const wchar_t* VKT_MENU_HEADER = L"zel_menulabel.h";
inline constexpr const wchar_t* VKT_MENU_HEADER_TEMPLATE = L"zel_menulabel_H.tmp";

class CXMenuCate : public CXItemListCateOf<CXMenuItem> {
 public:
  CXMenuCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  Layout FileLayout() const override { return Layout::kFlat; }
  bool QuietItemListFailure() const override { return true; }
  // The soft-key block: a missing "<skfun_list>" fails the load, an empty
  // one is an empty table.
  VKT_RESULT _LoadExtra(XmlDoc* doc, std::wstring& reason) override;
  VKT_RESULT _AppendExtra(std::string& text) override;

  // ----- soft-key functions -----------------------------------------------------------------
  // Reads the "skfun" children of the list; the first of a name loads, a
  // second one (or one without name or value) is kept as read and written
  // back in its place.
  VKT_RESULT _LoadSKFunList(XmlNode* list);
  // The items that did not load, and the soft-key table while an entry of
  // it is kept.
  std::vector<std::wstring> GetUnloadedItems() const override;
  // The item files that did not load, and the soft-key entries kept as read.
  void ListUnread(XUnread& into) const override {
    CXItemListCate::ListUnread(into);
    into.AddRecords(this, Side::Base, m_keptSoftKeys);
  }
  // The value cut to capacity - 1 characters; VKT_ERR_UNSUCCESSFUL (out
  // untouched) for a name not in the table.
  VKT_RESULT GetSKFunValue(const std::wstring& name, std::wstring& out, std::size_t capacity) const;
  // Appends the names in order.
  VKT_RESULT GetSKFunList(std::vector<std::wstring>& list) const;

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXMenuCate> Commands();

  // ----- build (xmenucate_build.cpp) -----------------------------------------------------------
  using CXItemListCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // Every item's node records in child order (each item depth first).
  VKT_RESULT _CollectData(std::deque<_VKT_MENU_NODEDATA>& list) const;
  // Makes the header text on every build, writes the work copy in the CUS
  // work folder (and posts the target) only when its bytes change and copies
  // it to the source output folder when the copy there is missing or
  // differs. Fails with a build error text for a missing template or a
  // label ID given twice (nothing written then).
  VKT_RESULT GenHeader(_VKT_BUILD_CONTEXT* context, const std::deque<_VKT_MENU_NODEDATA>& list);
  // The header text for the records; false (with the label ID) for a label
  // ID given twice.
  static bool MakeHeaderText(const std::string& templateText, const std::deque<_VKT_MENU_NODEDATA>& list,
                             std::string& text, std::wstring& duplicate);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                  const std::vector<std::wstring>* names) override;
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  VKT_RESULT ExportDelta(const std::wstring& target) override;

  // ----- next phase (xmenucate_build.cpp) ----------------------------------------------------------
  // An empty argument writes the category file + ".phase6".
  VKT_RESULT ConvertToNextPhase(const std::wstring& argument) override;
  VKT_RESULT ConvertToNextPhaseSave(const std::wstring& file);
  // The ".phase6" text for the AP list.
  std::string NextPhaseText(const std::vector<std::wstring>& aps) const;

 private:
  VKT_RESULT _GetSKFunNameListCMD(void* reply, std::uint32_t replySize);
  VKT_RESULT _GetSKFunListCMD(void* reply, std::uint32_t replySize);
  VKT_RESULT _SetSKFunListCMD(_VKT_CMD_REQUEST* request);
  VKT_RESULT _FailBuild(const std::wstring& text);
  CXMenuItem* _FirstItem() const;

  std::vector<std::wstring> m_skNames;
  std::map<std::wstring, std::wstring> m_skValues;
  XKeptEntries<std::string> m_keptSoftKeys;
};
