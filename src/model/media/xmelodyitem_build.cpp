// The melody item's build: the up-to-date check, the record .cus files, the
// melody .cus file (the link) and the clean.
#include <cstring>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xcontext_folder.h"
#include "model/media/xmelodyitem.h"
#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Builds the item's melody .cus file out of one .cus file per record, and removes them all on a
// clean. GenCus compares the sources' times with the melody file; when a source is newer,
// _MakeResCus prepares the records in memory, _WriteResCus writes them in batches, and Link joins
// the files read back from disk. Outside TW3 mode the header is made before that, even when the
// records are up to date. Link takes two passes, _GetAllResCusSize for the sizes and
// _FillResCusData for the contents, and both ask _TakesPart and then _KeepsEntry, so they must
// count alike.
const wchar_t* const kSubject = L"Melody";


using media_io::CompileOptionsHold;


}  // namespace

std::wstring CXMelodyItem::_SectionFolder(const _VKT_BUILD_CONTEXT& context) {
  return XContextFolder(context.projectCusFolder);
}

// Keeps the text, cut to 1023 units, as the build error and logs it uncut. It always returns
// failure, so a caller can leave with "return _FailRecord(...)". The log line names _CreateResCus
// whichever method called.
VKT_RESULT CXMelodyItem::_FailRecord(const std::wstring& text) {
  SetBuildErrorText(plat::cutUtf16(text, 1023).c_str());
  VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_CreateResCus", L"%s", text);
  return VKT_ERR_UNSUCCESSFUL;
}

// The list type is matched on the Active side whichever side the IDs are asked for; 0 takes
// records of every type. A type outside 0 to 3 is no error: ids stays as it was and the call
// succeeds.
VKT_RESULT CXMelodyItem::GetMelodyRecordIDList(Side mode, int listType, std::vector<std::wstring>& ids,
                                               bool tw3Filter) const {
  if (listType < 0 || listType > 3) return VKT_SUCCESS;
  return _RecordIDs(mode, tw3Filter, ids, [&](const CXMelodyRecord& record) {
    return listType == 0 || record.GetType(Side::Active) == listType;
  });
}

// Appends the IDs that hold a number in one list; GenHeader and Link both use it, so the header
// and the table agree on the counts. With m_nullRes, disabled records and those whose conditions
// fail are listed too, because they keep their place. A record without an ID on the asked side is
// left out.
VKT_RESULT CXMelodyItem::_GetResIDListByCompileOption(Side mode, int listType, std::vector<std::wstring>& ids) const {
  if (listType < 0 || listType > 3) return VKT_SUCCESS;
  for (const CXMelodyRecord* record : m_records) {
    if (m_nullRes) {
      if (record->GetType(Side::Active) != listType) continue;
    } else {
      if (listType != 0 && record->GetType(Side::Active) != listType) continue;
      if (record->IsDisabled() || !CompileOptionsHold(*record)) continue;
    }
    std::wstring id;
    if (!record->GetAttribute(mode, L"id", id)) continue;
    ids.push_back(id);
  }
  return VKT_SUCCESS;
}

// Returns VKT_SUCCESS_REBUILT when records were built and linked. Otherwise the header's answer is
// the result, or the time check's in TW3 mode. The records and the link are rebuilt together or
// not at all; a single newer source redoes every record that takes part.
VKT_RESULT CXMelodyItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                                CXCategory* languageCategory) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring section = _SectionFolder(*context);
  plat::createDirectories(section);
  const std::wstring itemCus = section + L"/" + plat::fromField(context->melodyCusName, 512);
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, itemCus, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;

  // Everything the melody file depends on: the customize file if there is one, the base file, each
  // record's media file, and the language category's files, since records store numbers looked up
  // from text IDs.
  std::vector<std::wstring> related;
  if (HasDeltaFile()) related.push_back(m_deltaFile);
  related.push_back(m_baseFile);
  std::vector<std::wstring> ids;
  GetMelodyRecordIDList(Side::Active, 0, ids, true);
  for (const std::wstring& id : ids) {
    if (id.empty()) continue;
    std::wstring media;
    GetMediaFullFileName(Side::Active, id, media);
    related.push_back(media);
  }
  if (languageCategory) {
    related.push_back(languageCategory->GetFilePath(Side::Base));
    if (languageCategory->HasDeltaFile()) related.push_back(languageCategory->GetFilePath(Side::Delta));
  }
  bool buildRecords = false;
  bool link = false;
  VKT_RESULT result = _compareRelativeFileMTime(related, itemCus);
  if (result == VKT_SUCCESS_NOT_NEWER) {
    result = VKT_SUCCESS;
  } else if (result == VKT_SUCCESS_NEWER) {
    result = VKT_SUCCESS_REBUILT;
    buildRecords = link = true;
  }

  // GenHeader calls SortRecords when m_sortResource is set, and the record loop and Link then walk
  // m_records in the order it leaves. Moving this call behind Link could give the header and the
  // table different orders.
  if (!IsTW3Mode()) {
    const VKT_RESULT header = GenHeader(context, languages);
    if (header == VKT_ERR_UNSUCCESSFUL || header == VKT_ERR_USER_CANCEL) return header;
    // The header's own answer does not hide that records were rebuilt.
    if (result != VKT_SUCCESS_REBUILT) result = header;
  }
  if (buildRecords) {
    // The record files are made in turn and written a batch at a time, side
    // by side: most of a record's cost is the disk's wait. Each is reported
    // in order once its batch is written, so the messages stay those of one
    // record after another.
    constexpr std::size_t kBatch = 64;
    std::vector<RecordCus> made;
    for (CXMelodyRecord* record : m_records) {
      if (!IsRecordInTW3(Side::Active, *record) || record->IsDisabled() || !CompileOptionsHold(*record)) continue;
      made.emplace_back();
      _MakeResCus(*record, *context, made.back());
      // A record that could not be made closes its batch early: the records before it are still
      // written and reported, then its own error comes out and the build stops. The limit also
      // bounds how many media files are held in memory at once.
      if (made.back().ready != VKT_SUCCESS || made.size() == kBatch) {
        result = _WriteResCus(made);
        if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) return result;
      }
    }
    // Writes what is left of the last batch. When the records filled the batches exactly, made is
    // empty here and the call just gives VKT_SUCCESS.
    result = _WriteResCus(made);
    if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) return result;
  }
  if (link) {
    result = Link(context, itemCus);
    if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) return result;
    if (result == VKT_SUCCESS_REBUILT &&
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": Generate cus file %s.", itemCus) + L"\r\n",
                      true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  return result;
}

VKT_RESULT CXMelodyItem::_GenResCus(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context) {
  std::vector<RecordCus> made(1);
  _MakeResCus(record, context, made.front());
  return _WriteResCus(made);
}

void CXMelodyItem::_MakeResCus(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context, RecordCus& made) {
  record.GetAttribute(Side::Active, L"id", made.id);
  made.path = _SectionFolder(context) + L"/" + made.id + L".cus";
  std::wstring media;
  if (GetMediaFullFileName(Side::Active, made.id, media) != VKT_SUCCESS) {
    made.mediaError = vkt::wformat(L"[%s]: [%s]: Get media file %s fail!", kSubject, made.id, made.path);
    made.ready = VKT_ERR_UNSUCCESSFUL;
    return;
  }
  made.ready = _MakeResCusData(record, context, made.path, made.data);
}

// Writes the leading run of ready records in one call, then reports each in order up to the first
// failure or cancel. The batch is emptied in either case, so the caller can go on filling the same
// vector.
VKT_RESULT CXMelodyItem::_WriteResCus(std::vector<RecordCus>& made) {
  std::vector<plat::FileToWrite> files;
  for (std::size_t k = 0; k < made.size(); ++k) {
    if (made[k].ready != VKT_SUCCESS) break;  // nothing after a record that failed is written
    files.push_back({made[k].path, made[k].data});
  }
  const std::vector<VKT_RESULT> written = commWriteCusFiles(files);
  VKT_RESULT result = VKT_SUCCESS;
  for (std::size_t k = 0; k < made.size(); ++k) {
    // The written list covers only the records before the first one that was not ready. Indexing
    // it with k holds because a record that is not ready carries a failure, which ends this loop
    // before a later k is looked up.
    const RecordCus& cus = made[k];
    if (cus.ready != VKT_SUCCESS) {
      result = _EndResCus(cus, cus.ready);
    } else {
      result = _EndResCus(cus, written[k] == VKT_SUCCESS ? VKT_SUCCESS_REBUILT
                                                         : _FailRecord(vkt::wformat(L"[%s]: %s, can't write file %s.",
                                                                                    kSubject, cus.id, cus.path)));
    }
    if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) break;
  }
  made.clear();
  return result;
}

// Does the reporting for one record and returns the result the build goes on with. A user cancel
// from a message replaces the record's own result, a failure included when the media file was
// missing.
VKT_RESULT CXMelodyItem::_EndResCus(const RecordCus& made, VKT_RESULT written) {
  if (!made.mediaError.empty()) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_GenResCus", L"%s", made.mediaError);
    return OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, made.mediaError, true) == VKT_ERR_USER_CANCEL
               ? VKT_ERR_USER_CANCEL
               : VKT_ERR_UNSUCCESSFUL;
  }
  if (written == VKT_ERR_UNSUCCESSFUL || written == VKT_ERR_USER_CANCEL) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_GenResCus", L"[%s]: %s, create cus file %s failed.", kSubject, made.id,
            made.path);
    // Link only checks that a record's file exists, so a file left from an earlier build would
    // pass for a current one.
    plat::removeFile(made.path);
  }
  if (written == VKT_SUCCESS_REBUILT &&
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, vkt::wformat(L": Generate cus file %s\r\n", made.path),
                    true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return written;
}

// The one-record way without the build messages: makes the data and writes it at once to the given
// path. Success is VKT_SUCCESS_REBUILT, not VKT_SUCCESS.
VKT_RESULT CXMelodyItem::_CreateResCus(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context,
                                       const std::wstring& cusPath) {
  std::string data;
  const VKT_RESULT made = _MakeResCusData(record, context, cusPath, data);
  if (made != VKT_SUCCESS) return made;
  std::wstring id;
  record.GetAttribute(Side::Active, L"id", id);
  if (commWriteCusToFile(cusPath, data.data(), data.size()) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: %s, can't write file %s.", kSubject, id, cusPath));
  return VKT_SUCCESS_REBUILT;
}

// Lays out a record's file in memory: media size in bytes 0 to 3, text number in 4 and 5, media
// kind in 6 and 7, the media itself from byte 8, then zeros. Each failure leaves through
// _FailRecord, so the result is either VKT_SUCCESS or VKT_ERR_UNSUCCESSFUL, and data is filled
// only on success.
VKT_RESULT CXMelodyItem::_MakeResCusData(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context,
                                         const std::wstring& cusPath, std::string& data) {
  std::wstring id;
  record.GetAttribute(Side::Active, L"id", id);
  // Record IDs become file names: one that cannot be, or whose file would be
  // the melody .cus file itself, fails its record.
  if (cusPath.empty() || !XIsValidNodeName(id) ||
      plat::equalsNoCase(id + L".cus", plat::fromField(context.melodyCusName, 512)))
    return _FailRecord(vkt::wformat(L"[%s]: %s, invalid file name for linking record.", kSubject, id));
  // Stands for "no text ID". Only the low 16 bits go into the file, so such a record stores
  // 0xFFFF.
  std::uint32_t textValue = 0xFFFFFFFFu;
  std::wstring textId;
  record.GetAttribute(Side::Active, L"text_id", textId);
  if (!textId.empty()) {
    // If the project is not found, or is not a CXProject, the number stays -1 and the record fails
    // just as it does for an unknown text ID.
    const auto* project = dynamic_cast<const CXProject*>(_FindProject());
    const std::int32_t number = project ? project->GetTextID(textId) : -1;
    if (number == -1)
      return _FailRecord(vkt::wformat(L"[%s]: [%s]: Can not find text ID: %s.\r\n", GetName(), id, textId));
    // Text number 5 becomes 0x4005 and is stored below as the bytes 05 40.
    textValue = static_cast<std::uint32_t>(number) + 0x4000u;
  }
  std::wstring media;
  if (GetMediaFullFileName(Side::Active, id, media) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Get media file fail.\r\n", kSubject, id));
  std::uint16_t kind = 0;
  if (GetMediaType(media, kind) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Invalid media file.\r\n", kSubject, id));
  const auto size = plat::fileSize(media);
  if (!size) return _FailRecord(vkt::wformat(L"[%s]: %s, file %s not exist.", kSubject, id, media));
  std::string bytes;
  // Comparing with the size asked for beforehand catches a short read, or a file that changed
  // between the two calls.
  if (!plat::readFile(media, bytes) || bytes.size() != *size)
    return _FailRecord(vkt::wformat(L"[%s]: %s, can't read file %s", kSubject, id, media));
  // Eight bytes of header, the media, two zero bytes, and one to four more. Media of 5 bytes gives
  // 5 + 10 + 3 = 18; media of 8 bytes gives 8 + 10 + 4 = 22, as a size that divides by four still
  // gets four.
  const std::size_t total = bytes.size() + 10 + (4 - bytes.size() % 4);
  data.assign(total, '\0');
  commPutLe32(data, 0, static_cast<std::uint32_t>(bytes.size()));
  data[4] = static_cast<char>(textValue & 0xFF);
  data[5] = static_cast<char>((textValue >> 8) & 0xFF);
  data[6] = static_cast<char>(kind & 0xFF);
  data[7] = static_cast<char>(kind >> 8);
  std::memcpy(data.data() + 8, bytes.data(), bytes.size());
  return VKT_SUCCESS;
}

// Chooses the side whose ID decides whether a record is linked. With defaultProjects set it is the
// Active side; otherwise the customize side if the item has such a file, and else the base.
Side CXMelodyItem::_LinkMode(const _VKT_BUILD_CONTEXT& context) const {
  if (context.defaultProjects != 0) return Side::Active;
  return HasDeltaFile() ? Side::Delta : Side::Base;
}

// Tells whether a record's data goes into the melody file, and hands back its ID. After a false
// answer id may still be filled, so callers must go by the result. A false answer does not settle
// the numbering: _KeepsEntry decides whether an empty entry remains.
bool CXMelodyItem::_TakesPart(const CXMelodyRecord& record, const _VKT_BUILD_CONTEXT& context, std::wstring& id) const {
  id.clear();
  if (record.IsDisabled() || !CompileOptionsHold(record)) return false;
  if (!record.GetAttribute(_LinkMode(context), L"id", id) || id.empty()) return false;
  if (IsCustomizeGroup() && context.defaultProjects == 0 && !IsDeltaRecord(record)) {
    // A customer group's base-only record, with NULL_RES off, still keeps
    // its numbered entry (no data): the header and the device paths count
    // every record, so the table must too.
    return false;
  }
  return true;
}

// Adds up the sizes of the record files and counts the table entries they need, without entry 0.
// It adds to total and count, so the caller has to start both at zero. One missing file fails the
// whole link.
VKT_RESULT CXMelodyItem::_GetAllResCusSize(const _VKT_BUILD_CONTEXT& context, std::uint64_t& total,
                                           std::uint32_t& count) {
  const std::wstring section = _SectionFolder(context);
  for (const CXMelodyRecord* record : m_records) {
    std::wstring id;
    if (_TakesPart(*record, context, id)) {
      const std::wstring path = section + L"/" + id + L".cus";
      const auto size = plat::fileSize(path);
      if (!size) {
        const std::wstring text = vkt::wformat(L"[%s]:%s, %s cus file not exist.", kSubject, id, path);
        VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_GetAllResCusSize", L"%s", text);
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
        return VKT_ERR_UNSUCCESSFUL;
      }
      total += *size;
      ++count;
    } else if (_KeepsEntry(*record)) {
      ++count;
    }
  }
  return VKT_SUCCESS;
}

// Ask this only after _TakesPart has said no; a record that takes part can answer true here too
// and would be counted twice.
bool CXMelodyItem::_KeepsEntry(const CXMelodyRecord& record) const {
  // With NULL_RES every record keeps a numbered place; a customer group's
  // base-only record keeps it too (see _TakesPart).
  if (m_nullRes) return true;
  return !record.IsDisabled() && CompileOptionsHold(record) && IsCustomizeGroup();
}

// Second pass of the link: copies the record files into data and notes each offset, counted from
// dataAt, in the table. The buffer must already have the size that Link works out from the first
// pass.
VKT_RESULT CXMelodyItem::_FillResCusData(const _VKT_BUILD_CONTEXT& context, std::string& data, std::size_t dataAt,
                                         std::size_t tableAt, std::uint64_t size) {
  const std::wstring section = _SectionFolder(context);
  // Entry 0 is a built-in empty record of eight bytes, a zero size and 0xFFFFFFFF. Real records
  // therefore start at entry 1 and offset 8.
  commPutLe32(data, dataAt, 0);
  commPutLe32(data, dataAt + 4, 0xFFFFFFFFu);
  commPutLe32(data, tableAt, 0);
  std::size_t entry = 1;
  std::size_t offset = 8;
  std::uint64_t sum = 0;
  // Going type by type puts the common entries first, then install, then theme. The section starts
  // that Link writes at the head of the file rely on this order, whatever the order in m_records.
  for (std::int32_t type : {XMELODY_TYPE_COMMON, XMELODY_TYPE_INSTALL, XMELODY_TYPE_THEME}) {
    for (const CXMelodyRecord* record : m_records) {
      if (record->GetType(Side::Active) != type) continue;
      std::wstring id;
      if (_TakesPart(*record, context, id)) {
        std::string bytes;
        if (!_ReadRecordCus(section + L"/" + id + L".cus", kSubject, L"CXMelodyItem::_FillResCusData", bytes))
          return VKT_ERR_UNSUCCESSFUL;
        sum += bytes.size();
        // Tested before the copy: a record file that grew after the first pass would otherwise be
        // written past the end of the buffer, and an extra entry would run into the data area.
        if (sum > size || (tableAt + entry * 4 + 4) > dataAt) return VKT_ERR_LENGTH_MISMATCH;
        std::memcpy(data.data() + dataAt + offset, bytes.data(), bytes.size());
        // With record files of 18 and 22 bytes the offsets are 8 and 26, and the data area ends at
        // 48.
        commPutLe32(data, tableAt + entry * 4, static_cast<std::uint32_t>(offset));
        ++entry;
        offset += bytes.size();
      } else if (_KeepsEntry(*record)) {
        if ((tableAt + entry * 4 + 4) > dataAt) return VKT_ERR_LENGTH_MISMATCH;
        // 0xFFFFFFFF marks an entry without data, so the records behind it keep their numbers.
        commPutLe32(data, tableAt + entry * 4, 0xFFFFFFFFu);
        ++entry;
      }
    }
  }
  return VKT_SUCCESS;
}

// Joins the record files already on disk into target; they must have been written before. Nothing
// is written to target until the whole content has been put together in memory, so a failure up to
// there leaves an existing file as it was.
VKT_RESULT CXMelodyItem::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target) {
  if (!context || target.empty()) {
    return _BuildError(L"CXMelodyItem::Link", vkt::wformat(L"[%s]: [%s] Null file name for link.", kSubject, GetName()));
  }
  std::uint64_t total = 0;
  std::uint32_t n = 0;
  if (_GetAllResCusSize(*context, total, n) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  const std::uint64_t entries = static_cast<std::uint64_t>(n) + 1;
  const std::wstring mismatch =
      vkt::wformat(L"[%s]: [%s] cus data length miss match.", kSubject, GetName()) + L"\r\n";
  std::vector<std::wstring> lists[3];
  for (int t = 0; t < 3; ++t) _GetResIDListByCompileOption(Side::Active, t + 1, lists[t]);
  const std::uint64_t c = lists[0].size(), i = lists[1].size(), t = lists[2].size();
  // The first pass counts by _TakesPart and _KeepsEntry, the lists by type and compile options. If
  // they differ, the section counts would not fit the table, so the link stops; the 1 is entry 0.
  if ((c + 1) + i + t != entries) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, mismatch, true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  const std::size_t tableAt = 24;
  const std::size_t dataAt = 24 + 4 * entries;
  std::string data(dataAt + 8 + total, '\0');
  // Six 32-bit words come before the table at byte 24. With 2 common, 3 install and 1 theme
  // records they are 3, 3, 3, 6, 1, 7: install begins at entry 3, theme at entry 6, and there are
  // 7 entries. The table takes 28 bytes, so the data starts at 52.
  commPutLe32(data, 0, static_cast<std::uint32_t>(c + 1));
  commPutLe32(data, 4, static_cast<std::uint32_t>(c + 1));
  commPutLe32(data, 8, static_cast<std::uint32_t>(i));
  commPutLe32(data, 12, static_cast<std::uint32_t>(c + i + 1));
  commPutLe32(data, 16, static_cast<std::uint32_t>(t));
  commPutLe32(data, 20, static_cast<std::uint32_t>(entries));
  const VKT_RESULT filled = _FillResCusData(*context, data, dataAt, tableAt, total);
  if (filled == VKT_ERR_LENGTH_MISMATCH) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, mismatch, true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (filled != VKT_SUCCESS) {
    const std::wstring text = vkt::wformat(L"[%s]: [%s] Fill cus data failed.", kSubject, GetName());
    VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::Link", L"%s", text);
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (commWriteCusToFile(target, data.data(), data.size()) != VKT_SUCCESS) {
    const std::wstring text =
        vkt::wformat(L"[%s]: [%s] Write category cus file %s failed.", kSubject, GetName(), target);
    VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::Link", L"%s", text);
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS_REBUILT;
}

std::wstring CXMelodyItem::_HeaderName() const {
  const std::wstring title = m_parentContext ? plat::fromField(m_parentContext->baseTitle, 260) : std::wstring();
  return title + L"_melody_data.h";
}

// Collects the paths first and removes them in one call; a null context means there is nothing to
// clean. Compile options are not asked, so the file of a record whose condition no longer holds
// goes as well.
VKT_RESULT CXMelodyItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  const std::wstring section = _SectionFolder(*context);
  std::vector<std::wstring> files;
  for (const CXMelodyRecord* record : m_records) {
    if (record->IsDisabled() || !IsRecordInTW3(Side::Active, *record)) continue;
    std::wstring id;
    record->GetAttribute(Side::Active, L"id", id);
    // The same name test that _MakeResCusData makes before a file can be written; it keeps an ID
    // that is no file name out of the paths to remove.
    if (XIsValidNodeName(id)) files.push_back(section + L"/" + id + L".cus");
  }
  if (!IsTW3Mode()) {
    files.push_back(XContextFolder(context->dataFolder) + L"/" + _HeaderName());
    files.push_back(section + L"/" + _HeaderName());
  }
  const std::wstring cusName = plat::fromField(context->melodyCusName, 512);
  // Without a name the path would be the section folder itself.
  if (!cusName.empty()) files.push_back(section + L"/" + cusName);
  plat::removeFiles(files);
  return VKT_SUCCESS;
}
