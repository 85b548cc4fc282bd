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

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/solution/xcategory.h"
#include "model/solution/xsourceitem.h"
#include "model/solution/xsourcexml.h"

class CXSourceCate : public CXCategory {
 public:
  CXSourceCate(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXSourceCate() override;

  virtual const wchar_t* RootElement() const = 0;  // "xtheme_cate"
  virtual const wchar_t* ItemFolder() const = 0;   // "theme"
  // The kind's item object for a node path (not loaded yet).
  virtual CXSourceItem* _CreateItemObject(const std::wstring& fullName) = 0;

  std::vector<std::wstring>& IncludePaths() { return m_incPaths; }
  std::vector<std::wstring>& IncludeFiles() { return m_incFiles; }
  std::vector<std::wstring>& CompilerOptions() { return m_clOptions; }

  // The data of these kinds is not linked before their builds exist.
  bool HasLinkBlock() const override { return false; }

  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  // The base form of the current state to `file`, written always.
  virtual VKT_RESULT _SaveActive(const std::wstring& file);
  // The customize form to `file`, written always.
  virtual VKT_RESULT _SaveTW3Delta(const std::wstring& file);
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  VKT_RESULT ExportBase(const std::wstring& folder) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& folder) override;

  // Builds of these kinds are not there yet: nothing is built and the pane says so.
  using CXCategory::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT BuildOneVDF(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT Import(const std::wstring& file) override;
  VKT_RESULT _ImportBase(const std::wstring& file) override;
  VKT_RESULT _ImportDelta(const std::wstring& file) override;

  // The map key of a child (its item_list text); empty when it is none of ours.
  std::wstring ChildKey(const CXResBase* child) const;
  // The category file's text in the base or customize form.
  std::string BuildFileText(bool delta) const;

  // ----- command handlers ------------------------------------------------------------
  VKT_RESULT _newItem(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _save(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _renameItem(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

 protected:
  bool IsTheme() const { return GetCateType() == VKT_CATE_THEME; }
  // Posts a load error (channel 0, severity 3); false on a cancel answer.
  bool _PostLoadError(const std::wstring& text);
  // One of the five writers: status post of `statusFile`, then the text of
  // the form to `target`, only when its bytes change or always.
  VKT_RESULT _WriteForm(bool delta, const std::wstring& statusFile, const std::wstring& target, bool always);
  // ExportBase and ExportTW3Delta: the category file into "<folder>/project",
  // then every item's export.
  VKT_RESULT _Export(const std::wstring& folder, bool tw3);
  // Opens the category file, stores its name, reads the three lists (a
  // customize file replaces them) and selects the item entries; false with
  // the error text when the load ends here.
  bool _ReadLists(const std::wstring& file, bool delta, XSourceDoc& doc, XSourceList& items, long& count,
                  std::wstring& pending);
  // True when an entry of that text did not load and is kept.
  bool _IsKept(const std::wstring& text) const;
  // The pane line of a build that is not there yet.
  VKT_RESULT _NotBuilt();

  std::vector<std::wstring> m_incPaths;
  std::vector<std::wstring> m_incFiles;
  std::vector<std::wstring> m_clOptions;
  // Item entries that did not load: (key of the item before it, or empty; text).
  std::vector<std::pair<std::wstring, std::wstring>> m_keptItems;
};
