// CXBootItem: the boot pictures of one boot category (level 5, category
// type 12). One record list "img"; records always stand in ID order (UTF-16
// units). A record names its picture below the global project's "boot"
// media folder and may ask for raw pixels ("rd_flag"). The build turns every
// record into a record .cus file and links them into the item .cus file,
// which the project takes as its boot block.
//
// Sources: xbootitem.cpp (records, media, rename, search), xbootitem_file.cpp
// (reader and writers), xbootitem_cus.cpp (record .cus data),
// xbootitem_build.cpp (build, link, clean), xbootitem_report.cpp (report,
// size report, exports).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/imagekit.h"
#include "model/core/xmediarecords.h"
#include "model/core/xresbase.h"
#include "model/media/media_record_io.h"
#include "model/media/xmediarecorditem.h"

struct XmlNode;

// Raw pixel format codes of a record .cus file.
inline constexpr std::uint16_t VKT_BOOT_RAW_ARGB8888 = 26;
inline constexpr std::uint16_t VKT_BOOT_RAW_ARGB4444 = 27;
inline constexpr std::uint16_t VKT_BOOT_RAW_RGB565_A8 = 28;

class CXBootItem;

// The boot kind of the record-list frame: one list "img" (type 0), records
// in ID order, no record commands.
struct XBootKind {
  using Item = CXBootItem;
  using Record = CXBootRecord;
  using ListType = std::int32_t;
  static constexpr XMediaKindTraits kTraits{L"delta", L"boot", false, true, false, true, true,
      {L"[Error] Load item file %s fail!\r\n%s", L"[Error] Load delta item file %s fail!\r\n%s"}};
};

class CXBootItem : public CXMediaRecordItem<XBootKind> {
 public:

  CXBootItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  // ----- files -----------------------------------------------------------------------------------
  // Loads, then sorts the records by ID.
  VKT_RESULT Load(const std::wstring& file) override;
  // No editor or command changes a boot item, and no save of its category
  // or of the solution reaches it: under a save probe (a look at what the
  // saves would write) it writes nothing, as those saves do not. Asked
  // directly, it writes its file as every item does.
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // Writes the delta file (26 placeholders when the item has no delta data)
  // and reports it; false, nothing reported, when it cannot be written.
  bool CreateEmptyDelta(const std::wstring& file) override;
  // No command of its own: every word answers VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;

  // ----- build (xbootitem_build.cpp) -------------------------------------------------------------
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                    CXCategory* languageCategory) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // Writes nothing.
  VKT_RESULT GenHeader(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList);
  VKT_RESULT Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target);

  // ----- record .cus data (xbootitem_cus.cpp) ------------------------------------------------------
  VKT_RESULT _CreateResCus(const CXBootRecord& record, const std::wstring& outFile);
  VKT_RESULT _CreateResBmpCus(const CXBootRecord& record, const std::wstring& outFile, const std::wstring& format);
  // bmp, png and jpg by the extension only.
  static VKT_RESULT _ImageDecode(VktImage& picture, const std::wstring& file);

  // ----- reports and exports (xbootitem_report.cpp) ------------------------------------------------
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;

  // ----- IXMediaItem -------------------------------------------------------------------------------
  // The category's record-ID command: every active record ID.
  void AddCategoryRecordIDs(IdSet& ids) const override;
  VKT_RESULT GetMediaFolder(Side mode, std::wstring& out) const override;

  // ----- records and media -------------------------------------------------------------------------
  VKT_RESULT GetImageRecordIDList(Side mode, int listType, std::vector<std::wstring>& ids, bool clientModeFilter) const;
  // The picture below the global project's "boot" folder (active: the
  // delta picture when it exists, else the base one).
  VKT_RESULT GetMediaFullFileName(Side mode, const std::wstring& id, std::wstring& out) const;
  static VKT_RESULT GetMediaType(const wchar_t* file, std::uint16_t& kind);
  static bool ReadQubmpFormat(std::wstring& out);

 protected:
  // The CUS alignment M (4 or 8) of the global project, which every record
  // file and the item file follow.
  virtual std::uint32_t _Alignment() const;

 private:
  VKT_RESULT _LoadFile(bool delta, const std::wstring& file) override;
  std::int32_t _GetXMLParentNodeType(XmlNode* recordElement);
  // The file frame up to "<xdata>" (with the empty delta block when asked),
  // the records put in ID order.
  std::string _FrameHead(bool delta);
  std::string _BuildText(bool delta);
  std::string _FileText(bool delta) override { return _BuildText(delta); }
  VKT_RESULT _SaveBaseRecord(std::int32_t listType, std::string& text);
  VKT_RESULT _SaveDeltaRecord(std::int32_t listType, std::string& text);
  void _SortRecords();
  // The global project: looked up in the item's own tree first.
  CXResBase* _GlobalProject() const;
  // The build's record-failure text: build error text and log line.
  VKT_RESULT _FailRecord(const std::wstring& text, bool log = true);
  // The record's ID and active media file for a .cus written to `outFile`:
  // VKT_ERR_UNSUCCESSFUL (after _FailRecord) when the name cannot be used
  // (`invalidName`, the caller's text taking the subject and the ID) or the
  // media file is not found.
  VKT_RESULT _RecordMedia(const CXBootRecord& record, const std::wstring& outFile, const wchar_t* invalidName,
                          std::wstring& id, std::wstring& media);
  // The record takes part in the link: not disabled and its options hold.
  static bool _Linked(const CXBootRecord& record);
  VKT_RESULT _GenResCus(const CXBootRecord& record, const std::wstring& section);
  VKT_RESULT _GetAllResCusSize(const std::wstring& section, std::uint64_t& total, std::uint32_t& count);
  VKT_RESULT _FillResCusData(const std::wstring& section, std::string& data, std::size_t dataAt, std::size_t tableAt,
                             std::uint64_t size);
  std::string _ExportText(bool tw3, const std::wstring& exportRoot) override;

  VktImage m_picture;  // the report's work picture
};
