// CXVDDItem: a view-definition item, the level-5 node under a VDD category.
// Its records name a VDF source below the global project's "vdf" folder and
// the header the build generates, with compile options; they are kept in an
// order list and a map by ID (exact). The item file (root "xvdd") has a base
// and a customize form; customize records add records ("delta" with
// "insert_after"), change values or switch base records off ("disable").
// Every customize file carries 26 placeholder records, which no loader keeps.
// A record that does not load (an ID given twice, a customize record that
// switches off a record the base lacks) is kept as read and written back
// after the record it followed by every save; the item then counts as not
// loaded for a build.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/core/xmediarecords.h"
#include "model/solution/xsourceitem.h"

struct XmlNode;

class CXVDDItem : public CXSourceItem {
 public:
  CXVDDItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  // Loads and then sorts the order list.
  VKT_RESULT Load(const std::wstring& file) override;
  // Saves; media files of records deleted since the last save go only after
  // a successful one.
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;
  // ----- exports and studio solutions (xvdditem_export.cpp) ---------------------------------
  // Writes the customize item file (it becomes the item's customize file),
  // then the studio solution of the customize side in "<customize folder>_Res/vdf".
  bool CreateEmptyDelta(const std::wstring& file) override;
  // "<folder>/project/vdd/<title>.xml" with the active values, the media
  // copies in "<folder>_Res/vdf", and in studio mode the studio solution there.
  VKT_RESULT ExportBase(const std::wstring& folder) override;
  // "<folder>/project/vdd/<title>.xml" in customize form.
  VKT_RESULT ExportTW3Delta(const std::wstring& folder) override;
  // The merged item file to `file`; every enabled record's media file (and a
  // studio project's compile items) copied below "<exportFolder>_Res/vdf".
  // A media file that is missing or not copied is posted and makes the
  // answer VKT_ERR_UNSUCCESSFUL once every record is written.
  virtual VKT_RESULT _SaveActive(const std::wstring& file, const std::wstring& exportFolder);
  // The TW3 customize item file to `file`.
  virtual VKT_RESULT _SaveTW3Delta(const std::wstring& file, const std::wstring& exportFolder);
  // The text of the first "ProjectGuid" below "/Project/PropertyGroup".
  static VKT_RESULT GetPAVOProjGUID(const std::wstring& projectFile, std::wstring& guid);
  // Runs the studio converter on a project; the temporary VDF it writes
  // replaces the studio VDF when their bytes differ.
  VKT_RESULT _DorletToVdf(_VKT_BUILD_CONTEXT* context, const std::wstring& project, const std::wstring& converter,
                          const std::wstring& temporaryVdf, const std::wstring& studioVdf);
  // "<folder>/<name or pavostudio>.pavosln" listing the records of the kind
  // (base data, customize data, or all for the active kind), UTF-8 with a byte-order mark.
  VKT_RESULT _ExportPAVOStduioSln(Side kind, const std::wstring& folder, const std::wstring& name);
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  ChangeSides SidesOfChange(const _VKT_CMD_REQUEST& request) const override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;

  std::string BuildFileText(bool delta);

  // The absolute media file of a record: base, customize, or active
  // (customize when that file exists, else base). VKT_SUCCESS when the file
  // exists; the name formed stays in `out` otherwise.
  VKT_RESULT GetMediaFullFileName(Side kind, const std::wstring& id, std::wstring& out) const override;
  bool _HasDeltaMedia(const CXVDDRecord& record) const;
  // IDs in list order; disabled records only in Base.
  VKT_RESULT GetRecordIDList(Side mode, std::vector<std::wstring>& list) const override;
  // The name after the last "/" or backslash, cut before its last ".".
  static std::wstring _FileTitle(const std::wstring& file);
  // "<folder>/VDF/<title of file>.vdd".
  static void _GetVddFileName(const std::wstring& folder, const std::wstring& file, std::wstring& out);

  const std::deque<std::wstring>& GetOrderList() const { return m_order; }
  CXVDDRecord* GetRecord(const std::wstring& id);
  // A record the customize file changes or switches off.
  bool CustomizesRecord(const std::wstring& /*list*/, const std::wstring& id) const override {
    const auto it = m_records.find(id);
    return it != m_records.end() && (it->second->IsDisabled() || it->second->HasDelta());
  }
  bool CustomizesAnything() const override {
    return HasDeltaFile() &&
           (_KeepsCustomizeRecords() || std::any_of(m_records.begin(), m_records.end(), [](const auto& r) {
              return r.second->IsDisabled() || r.second->HasDelta();
            }));
  }

  // Each record's media file and header, base and customize side as the
  // one-record reply forms them, and the media files of deleted records.
  void ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) override;
  std::vector<std::wstring> _KeptRecordFolders() const override;

  // ----- the item build (xvdditem_build.cpp) -------------------------------------------------
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT GenOneCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT _GenItemVDFCus(_VKT_BUILD_CONTEXT* context, bool oneRecord);
  VKT_RESULT _CleanAllVdfVdd(_VKT_BUILD_CONTEXT* context, bool deleteStudioVdf);

  // ----- header, item data and reports (xvdditem_link.cpp) ---------------------------------
  // "vdf_data.h": regenerated in the output folder when the item files are
  // newer, copied to the data output folder when it differs there. Sorts the order list.
  VKT_RESULT GenHeader(_VKT_BUILD_CONTEXT* context);
  // The item data file: N, N offsets, then the included record data files back to back.
  using CXResBase::Link;
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& file);
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& folder) override;
  // "vdd.html" in the item folder: every enabled record with links to its VDF and header.
  VKT_RESULT GenReport(std::wstring& outFile) override;
  // Whether a record enters the count and the item data: enabled, options holding.
  static bool _IsIncluded(const CXResRecord& record);
  // The "#if" condition of a record's options; empty without options.
  static std::wstring _GuardOf(const std::vector<std::wstring>& options);

  // ----- the record tool chain (xvdditem_build.cpp) --------------------------------------
  // One record's VDF source through the parser, a generated and compiled
  // generator program and the optional zip tool into `<out>/<ID>.cus`.
  VKT_RESULT _GenResCus(CXResRecord& record, _VKT_BUILD_CONTEXT* context);
  VKT_RESULT _quornelOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& cOut);
  // A copy of `source` at `target` whose document type names the program's DTD.
  VKT_RESULT _BuildVDFPreProcess(const std::wstring& id, const std::wstring& source, const std::wstring& target);
  VKT_RESULT _genTempCFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& out);
  VKT_RESULT _genVDDGenOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& out);
  VKT_RESULT _genVDDFileOperation(_VKT_BUILD_CONTEXT* context, CXResRecord& record, std::wstring& out);
  VKT_RESULT _CreateResCus(_VKT_BUILD_CONTEXT* context, const std::wstring& vddFile, const std::wstring& cusFile);
  VKT_RESULT _ExecuteExternalProcess(const std::vector<std::wstring>& argv, bool errorPrefixCheck, bool capture);
  // A program file, or without its ".exe" when only that name is there.
  static std::wstring _RunnableProgram(const std::wstring& path);
  // The kept C data of a record: `<out>/VDF/<title of file>.c`.
  static std::wstring _KeptCDataName(const std::wstring& outFolder, const std::wstring& file);

  // ----- command handlers -----------------------------------------------------------------
  VKT_RESULT _getList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecordCO(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, Side mode);
  VKT_RESULT _syncRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

 private:
  // The base or customize load: the records and the kept ones.
  VKT_RESULT _ReadFile(const std::wstring& file, bool delta) override;
  // A record without an ID (no "id" child, or an empty one) in either
  // form: kept as read after `previous` and posted.
  VKT_RESULT _KeepNameless(bool delta, XmlNode* element, std::wstring& previous);
  // One record; `previous` is the key a kept record after it follows. The
  // kept records of a form stand in the list "base" or "delta".
  VKT_RESULT _LoadRecord(XmlNode* element, std::wstring& previous);
  VKT_RESULT _LoadDeltaRecord(XmlNode* element, std::wstring& previous);
  void _SortOrder();
  // The global project's folder of a side (1 base, else customize), absolute.
  bool _MediaFolder(Side side, std::wstring& out) const;
  // "<global project folder>/vdf/" + [folder + "/"] + file, as the file system finds it.
  std::wstring _MediaFile(Side side, const std::wstring& folder, const std::wstring& file) const;
  std::wstring _ContextFolder(Side side) const;
  // The record's header file of a mode ("hfile" in the "hpath" folder made
  // absolute against the context's base folder); empty without a folder.
  std::wstring _HeaderFile(const CXVDDRecord& record, Side mode) const;
  // The position of the first order-list ID equal to `id` ignoring case, or of the exact one.
  std::deque<std::wstring>::iterator _FindNoCase(const std::wstring& id);
  std::deque<std::wstring>::iterator _FindExact(const std::wstring& id);
  // Copies the record's media file (and a studio project's compile items)
  // below "<exportFolder>_Res/vdf"; false, with an error line, when the media
  // file is missing or a copy fails.
  bool _ExportMedia(const std::wstring& id, const std::wstring& folder, const std::wstring& file,
                    const std::wstring& exportFolder);
  // "<folder>/project/vdd/<title>.xml", its folders made.
  std::wstring _ExportItemFile(const std::wstring& folder) const;
  bool _ApplyChange(std::uint32_t action, const std::wstring& id, const std::wstring& text, std::optional<Side> side);

  std::deque<std::wstring> m_order;
  std::map<std::wstring, std::unique_ptr<CXVDDRecord>, CXUtf16Less> m_records;
  // Media files of deleted records (with their IDs), removed after the next
  // successful save unless something else names them then.
  XPendingFileDeletes m_pendingDeletes;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXVDDItem> Commands();
};
