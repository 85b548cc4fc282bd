// CXThemeItem: a theme (RS) item, the level-5 node under a theme category.
// Its records name an RS source and a resource header with compile options
// and are held in theme groups, one per `record_list` of the item file
// (root "xtheme"), in a base and a customize form. The customize form only
// overlays values and options of base records.
//
// Groups are written under their own theme name and build flag, so a
// customize project finds its themes again on the next load; a base file
// naming one theme twice (files of older versions) merges into one group.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/core/xmediarecords.h"
#include "model/solution/xsourceitem.h"

struct XmlNode;

class CXThemeItem : public CXSourceItem {
 public:
  CXThemeItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);
  ~CXThemeItem() override;

  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  // Writes the empty customize file to `file`; the item's names stay.
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  // A theme item has no export writer: VKT_ERR_UNSUCCESSFUL, nothing written.
  VKT_RESULT ExportBase(const std::wstring& folder) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& folder) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT _SaveDeltaEx(const std::wstring& file, int flag);

  // The item file's text: base form, customize form, or the empty customize file.
  enum class Form { kBase, kDelta, kEmptyDelta };
  std::string BuildFileText(Form form) const;

  // The absolute RS source of a record (mode 1 base, 2 customize, 3 active);
  // VKT_SUCCESS when that file exists (the name stays in `out` otherwise).
  VKT_RESULT GetMediaFullFileName(int mode, const std::wstring& id, std::wstring& out) const;
  // The IDs of the groups built ("option" exactly "true"); disabled records only in mode 1.
  VKT_RESULT GetRecordIDList(int mode, std::vector<std::wstring>& list) const;
  // "<folder>/THEME/<base name of the source>.cus".
  static void _GetRecordCusFileName(const std::wstring& folder, const std::wstring& source, std::wstring& out);

  const std::vector<std::wstring>& GetThemeList() const { return m_themeList; }
  CXThemeGroup* GetGroup(const std::wstring& theme);

  // ----- command handlers -----------------------------------------------------------------
  VKT_RESULT _getRecordList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecordCO(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, int mode);
  VKT_RESULT _syncRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getThemeList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

 private:
  // The base or customize load: every record_list and its records.
  VKT_RESULT _ReadFile(const std::wstring& file, bool delta);
  VKT_RESULT _LoadRecord(XmlNode* element, CXThemeGroup& group);
  VKT_RESULT _LoadDeltaRecord(XmlNode* element, CXThemeGroup& group);
  // Posts an error line; false on a cancel answer.
  bool _PostError(const std::wstring& text);
  // The group of a theme, made (and listed) when missing.
  CXThemeGroup& _GroupFor(const std::wstring& theme);
  // The context's base folder (native form).
  std::wstring _BaseFolder() const;
  // "<absolute folder>/<file>" of a side's folder and file values; empty
  // when the folder value is empty.
  std::wstring _AbsoluteName(const std::wstring& folder, const std::wstring& file) const;

  std::vector<std::wstring> m_themeList;
  std::map<std::wstring, std::unique_ptr<CXThemeGroup>, CXUtf16Less> m_themeMap;
};
