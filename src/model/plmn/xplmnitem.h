// CXPLMNItem: one network-operator table of a project: an ordered list of
// operator entries (country, MCC, MNC, English long and short names, two
// sets of local-language names in escape text). The item file is the
// "<xplmn>" file in the category's "plmn" folder; the build turns the
// entries into the item's operator table "<item>.cus" (count, 8-byte index
// records, data records) that the PLMN category joins into its data file;
// GenReport writes "plmn.html".
//
// Sources: xplmnitem.cpp (file, commands, search), xplmnitem_cus.cpp (the
// operator table, the size line and the report).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "model/core/vkt_command_words.h"
#include "model/core/vkt_menu_plmn_records.h"
#include "model/solution/xitemlistitem.h"
#include "model/solution/xkeptentries.h"

// The label of the PLMN messages and build error texts.
inline constexpr const wchar_t* VKT_PLMN_LABEL = L"PLMN Table";

class CXPLMNItem : public CXItemListItem {
 public:
  CXPLMNItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  const wchar_t* ItemFolder() const override { return L"plmn"; }

  // ----- file ------------------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring& exportFolder) override;
  std::string BuildFileText() const;
  // An operator row that did not load (a value longer than its field, a
  // missing element, more local names than the format has) is kept as read
  // and written back after the row it followed; the item then counts as not
  // loaded for a build.
  bool HasUnloadedParts() const override { return !m_keptRows.Empty(); }
  void ListUnread(XUnread& into) const override { into.AddRecords(this, Side::Base, m_keptRows); }

  // ----- commands and search ------------------------------------------------------------
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXPLMNItem> Commands();
  VKT_RESULT _getItemAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setItemAll(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;

  // ----- build -------------------------------------------------------------------------------
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                  const std::vector<std::wstring>* nameList) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // The bytes of the data area (count and index excluded); checks that the
  // local names of used sets are escape text.
  VKT_RESULT _getDataSize(std::size_t& size);
  // Writes the data records from `data` and the index records from `index`.
  VKT_RESULT _fillData(std::uint8_t* data, std::uint8_t* index);
  // The table file of the item in the CUS work folder of the context.
  std::wstring TableFile(const _VKT_BUILD_CONTEXT* context) const;
  // Posts a warning naming both rows of every two whose MCC and MNC give one
  // index key (the phone finds only the first); VKT_ERR_USER_CANCEL on a
  // cancel answer, else VKT_SUCCESS.
  VKT_RESULT WarnRowsOfOneOperator();

  const std::deque<_VKT_PLMN_ITEMINFO>& Entries() const { return m_entries; }

 private:
  VKT_RESULT _FailBuild(const std::wstring& text);

  std::deque<_VKT_PLMN_ITEMINFO> m_entries;
  XKeptEntries<std::string> m_keptRows;
};
