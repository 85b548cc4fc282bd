// CXThirdItem: one third party item of a project (category type 13). It names
// binary files that an outside supplier delivers and that the user keeps in
// the global project's "3rd" folder; each file is a source with its own
// compile-option conditions. The build joins the selected sources, byte for
// byte in list order, into "<item>.3rd" in the CUS work folder, padded with
// 0xFF to the global project's CUS alignment; the third party category
// (CXThirdCate) joins the items' files into its data file and lists them in
// 3rd_data.h.
//
// The item file is the "<x3rd>" file in the category's "3rd" folder; the id
// is the display name, each source a CXResRecord with the base attribute
// "file" (relative to the third party folder, stored with "\") and its base
// compile-option set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/core/vkt_command_words.h"
#include "model/core/xresrecord.h"
#include "model/font/vkt_font_records.h"
#include "model/solution/xitemlistitem.h"

// The stored form of a source file given as a path: the part after the last
// "\3rd\" or "/3rd/", with "\" separators; empty when neither occurs past the
// first character.
std::wstring XThirdFileOf(std::wstring_view path);

class CXThirdItem : public CXItemListItem {
 public:
  CXThirdItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  const wchar_t* ItemFolder() const override { return L"3rd"; }
  // Each source, in the base third party folder and in the one the build reads.
  void ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) override;
  bool IsDataKind() const override { return true; }

  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // `record` is a _VKT_THIRD_ITEMDATA; the new item has one source, without
  // conditions.
  VKT_RESULT Create(const std::wstring& file, const void* record) override;
  // The whole item file text.
  std::string BuildFileText() const;

  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  // Makes the .3rd bytes and writes them to `output` when they differ from
  // the file there.
  VKT_RESULT _WriteCus(_VKT_BUILD_CONTEXT* context, const std::wstring& output);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // Third party data has no base export: VKT_ERR_UNSUCCESSFUL, nothing written.
  VKT_RESULT ExportBase(const std::wstring& exportFolder) override;
  VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring& exportFolder) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXThirdItem> Commands();

  // The compile options of every source, base and customize sets, in source
  // order (duplicates kept); flag 0 only, any other gives none.
  std::size_t GetCompileOptionList(int flag, std::vector<std::wstring>& list) const;
  // A source is selected when it has no condition or one of them holds.
  static bool IsSourceSelected(const CXResRecord& source);
  // The item takes part in the category's data file and header when one of
  // its sources is selected, or when it has none (its empty .3rd).
  bool IsIncluded() const;
  // The item's .3rd file in the CUS work folder of the build context.
  std::wstring CusFile(const _VKT_BUILD_CONTEXT* context) const;

  const std::wstring& GetDescription() const { return m_description; }
  std::size_t SourceCount() const { return m_sources.size(); }
  const CXResRecord& Source(std::size_t i) const { return *m_sources[i]; }

  // The third party folder: the global project's base folder + "\3rd"
  // (base) or its customize folder when it has one (active, the folder the
  // build reads), absolute against the project folder; false when unknown.
  bool ThirdFolder(Side kind, std::wstring& folder) const;

 private:
  VKT_RESULT _getDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _setDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _FailBuild(const std::wstring& text);

  std::wstring m_description;
  std::vector<std::unique_ptr<CXResRecord>> m_sources;
};
