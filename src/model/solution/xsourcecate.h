// CXSourceCate: the category of the theme and VDD kinds. Besides its items
// (one XML file each in the item folder beside the category file) it keeps
// the include paths, include files and compiler options that every item
// build uses, and writes them with the item list into the category file, in
// a base and a customize form. The two kinds are twins; a kind says its root
// element, item folder and item class, and the few message texts and rules
// in which they differ are chosen by the kind's type.
//
// An `item_list` text is at once the item's short name, its map key and its
// file stem (a dot in it is kept), so the file written names every item
// exactly as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/solution/xlistcate.h"
#include "model/solution/xrelatedfiles.h"
#include "model/solution/xsourceitem.h"
#include "model/solution/xsourcexml.h"

class CXSourceCate : public CXListCate {
 public:
  CXSourceCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXSourceCate() override;

  // The kind's item object for a node path (not loaded yet).
  virtual CXSourceItem* _CreateItemObject(const std::wstring& fullName) = 0;

  std::vector<std::wstring>& IncludePaths() { return m_incPaths; }
  std::vector<std::wstring>& IncludeFiles() { return m_incFiles; }
  std::vector<std::wstring>& CompilerOptions() { return m_clOptions; }

  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  // The base form of the current state to `file`, written always.
  VKT_RESULT _SaveActive(const std::wstring& file) override;
  // The customize form to `file`, written always.
  VKT_RESULT _SaveTW3Delta(const std::wstring& file) override;
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  VKT_RESULT ExportBase(const std::wstring& folder) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& folder) override;

  // ----- builds: the category prepares, every item builds its records ----------------
  using CXCategory::BuildAll;
  // GenCus between the compile and the free of the #include pattern table;
  // the build-time lines are logged unless the answer is negative.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // The same with GenOneCus: only the record of the context's one-resource ID.
  VKT_RESULT BuildOneVDF(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // Hands the lists to every item and builds it, stopping at the first
  // negative item answer; nothing is built in TW3 mode.
  VKT_RESULT _buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  VKT_RESULT _buildItemOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // Every item's clean (results ignored); nothing in TW3 mode. VKT_SUCCESS.
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // The report of the item whose short name sorts first; VKT_ERR_UNSUCCESSFUL without items.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // Theme: one line for "<folder>/THEME_RES.cus"; VDD: the items' lines.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& folder) override;
  VKT_RESULT _ExecuteExternalProcess(const std::wstring& commandLine, bool errorPrefixCheck);

  // ----- related files of the include files (XRelatedFiles, category form) -------------
  // The theme category resolves "." include paths in "<.cus output folder>/THEME";
  // the VDD category in its project's customize (else base) folder.
  VKT_RESULT _CollectRelativeFileList(_VKT_BUILD_CONTEXT* context, std::vector<std::wstring>& out,
                                      std::wstring* notRead = nullptr);
  VKT_RESULT ParserFile(_VKT_BUILD_CONTEXT* context, const std::wstring& file, XRelatedFileMap& map);
  VKT_RESULT _SearchAndCheckFilePath(_VKT_BUILD_CONTEXT* context, const std::wstring& name, std::wstring& out);
  static VKT_RESULT _extractIncludeFile(const char* line, std::size_t length, std::wstring& name);

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXSourceCate> Commands();

  // The category file's text in the base or customize form.
  std::string BuildFileText(bool delta, const CXResBase* leftOut = nullptr) const;
  std::optional<std::string> _CustomizeFileText(const CXResBase* leftOut) const override {
    return BuildFileText(true, leftOut);
  }

  // ----- command handlers ------------------------------------------------------------
  VKT_RESULT _newItem(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _save(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _renameItem(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

 protected:
  bool IsTheme() const { return GetCateType() == VKT_CATE_THEME; }
  // One of the five writers: status post of `statusFile`, then the text of
  // the form to `target`, only when its bytes change or always.
  VKT_RESULT _WriteForm(bool delta, const std::wstring& statusFile, const std::wstring& target, bool always);
  // Opens the category file, stores its name, reads the three lists (a
  // customize file replaces them) and selects the item entries; false with
  // the error text when the load ends here.
  bool _ReadLists(const std::wstring& file, bool delta, XmlDocHolder& doc, XmlListHolder& items, long& count,
                  std::wstring& pending);
  // Theme: the global RS setting file read before a full build, and the
  // two global lists handed to each item; nothing for the VDD kind.
  virtual void _RefreshGlobalLists() {}
  virtual void _HandGlobalLists(CXSourceItem&) {}
  // Every item's build (GenCus) or its one-record build (GenOneCus, the
  // global lists as they are) with the category's lists; the first failure
  // ends it. Nothing is built in TW3 mode.
  VKT_RESULT _buildItems(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names, bool one);
  XRelatedFiles _RelatedFiles(_VKT_BUILD_CONTEXT* context);
  // BuildAll (GenCus) or BuildOneVDF (GenOneCus) inside the pattern table's life.
  VKT_RESULT _BuildWithPatterns(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names, bool oneRecord);

  std::vector<std::wstring> m_incPaths;
  std::vector<std::wstring> m_incFiles;
  std::vector<std::wstring> m_clOptions;

 private:
  CXResBase* _MakeItem(const std::wstring& fullName, const std::wstring&) override {
    return _CreateItemObject(fullName);
  }
  // Both files' item lines, base then customize.
  VKT_RESULT _LoadForm(bool delta, const std::wstring& file);
};

// The source frame for one item class: the category's items are `Item`
// objects; the constructors are the frame's.
template <class Item>
class CXSourceCateOf : public CXSourceCate {
 public:
  using CXSourceCate::CXSourceCate;

  CXSourceItem* _CreateItemObject(const std::wstring& fullName) override {
    return new Item(fullName.c_str(), GetParentContext());
  }
};
