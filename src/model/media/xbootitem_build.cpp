// The boot item's build: the rebuild decision, the record .cus files, the
// item .cus file (the link) and the clean.
#include <cstring>
#include <limits>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xcontext_folder.h"
#include "model/media/xbootitem.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

const wchar_t* const kBootSubject = L"Boot";

using media_io::CompileOptionsHold;


}  // namespace

// The record build, the size count and the table fill all ask this one question, so they agree on
// which records are disabled or have options that do not hold. The client mode filter is not part
// of it.
bool CXBootItem::_Linked(const CXBootRecord& record) { return !record.IsDisabled() && CompileOptionsHold(record); }

VKT_RESULT CXBootItem::GenHeader(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_SUCCESS; }

VKT_RESULT CXBootItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                              CXCategory*) {
  return GenCus(context, languages);
}

// Decides whether to rebuild, writes one .cus file for each record taking part, then lets Link
// read those files back into the item file. The records must come first, because Link takes its
// sizes and bytes from disk. VKT_SUCCESS means nothing had to be built, VKT_SUCCESS_REBUILT that
// the item file was written.
VKT_RESULT CXBootItem::GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  // All boot items of a category would write the one item .cus file, the
  // last silently replacing the others: only the first may build.
  if (CXResBase* parent = GetParent()) {
    // Children are walked in order and only boot items count. Reaching this item first ends the
    // search; meeting another boot item first refuses the build.
    for (CXResBase* child : parent->GetChildren()) {
      if (!dynamic_cast<CXBootItem*>(child)) continue;
      if (child == this) break;
      SetBuildErrorText(
          vkt::wformat(L"[%s]: [%s] Only one boot item of a category can be built.\r\n", kBootSubject, GetName()).c_str());
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  const std::wstring section = XContextFolder(context->projectCusFolder);
  plat::createDirectories(section);
  const std::wstring itemCus = section + L"/" + plat::fromField(context->bootCusName, 512);
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, itemCus, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;

  // Rebuild when the item files changed, and also when a picture of a
  // record taking part or VKT.INI (its raw-data settings) is newer than the
  // item .cus file: a changed picture must not ship stale.
  const auto built = plat::modificationTime(itemCus);
  bool rebuild = IsModifiedSince(built ? *built : std::numeric_limits<std::int64_t>::max(), context);
  // The pictures are looked up only when the item files alone do not ask for a rebuild. A record
  // whose picture cannot be resolved is left out of the comparison here; the record build reports
  // it if a rebuild follows.
  if (!rebuild) {
    std::vector<std::wstring> related{vkt::vktIniPath()};
    for (const CXBootRecord* record : m_records) {
      std::wstring media;
      if (_Linked(*record) && IsClientModeRecord(Side::Active, *record) &&
          GetMediaFullFileName(Side::Active, record->GetID(), media) == VKT_SUCCESS)
        related.push_back(media);
    }
    rebuild = _compareRelativeFileMTime(related, itemCus) == VKT_SUCCESS_NEWER;
  }
  if (!CXSolution::IsTW3Mode()) GenHeader(context, nameList);
  if (!rebuild) return VKT_SUCCESS;

  for (const CXBootRecord* record : m_records) {
    if (!_Linked(*record) || !IsClientModeRecord(Side::Active, *record)) continue;
    const VKT_RESULT result = _GenResCus(*record, section);
    // Only these two codes stop the build. _CreateResCus answers VKT_SUCCESS_REBUILT for a good
    // record, so a test against VKT_SUCCESS would stop at the first one.
    if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) return result;
  }
  const VKT_RESULT linked = Link(context, itemCus);
  if (linked == VKT_ERR_UNSUCCESSFUL || linked == VKT_ERR_USER_CANCEL) return linked;
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": Generate cus file %s.", itemCus) + L"\r\n",
                    true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return VKT_SUCCESS_REBUILT;
}

// Resolves the ID and the picture, picks one of the two record writers and reports the file
// written. The ID becomes the file name: "logo" gives "logo.cus" in the section folder, the same
// path that Link and CleanCus form later.
VKT_RESULT CXBootItem::_GenResCus(const CXBootRecord& record, const std::wstring& section) {
  std::wstring id;
  record.GetAttribute(Side::Active, L"id", id);
  // The ID names the record file: one that cannot be a file name would
  // write outside the folder.
  if (!XIsValidNodeName(id))
    return _FailRecord(vkt::wformat(L"[%s]: [%s] Invalid file name for linking record.\r\n", kBootSubject, id));
  const std::wstring cusPath = section + L"/" + id + L".cus";
  std::wstring media;
  if (GetMediaFullFileName(Side::Active, id, media) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Get media file fail.\r\n", kBootSubject, id));
  std::uint16_t kind = 0;
  if (GetMediaType(media.c_str(), kind) != VKT_SUCCESS)
    return _FailRecord(vkt::wformat(L"[%s]: [%s]: Invalid media file.\r\n", kBootSubject, id));
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::wstring format;
  // The 16-bit picture block needs both media kind 1 and a non-empty QUBMP_FORMAT. Every other
  // case, a kind 1 picture without the setting included, goes through _CreateResCus, which looks
  // at the record's "rd_flag".
  if (kind == 1 && ReadQubmpFormat(format) && !format.empty()) {
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L"[%s]: : Utilize QUBMP format %s\r\n", id, format),
                      true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    result = _CreateResBmpCus(record, cusPath, format);
  } else {
    result = _CreateResCus(record, cusPath);
  }
  if (result == VKT_ERR_UNSUCCESSFUL || result == VKT_ERR_USER_CANCEL) {
    // A failed or cancelled writer must not leave a partial or older record file that a later link
    // could take for a good one. The returns further up leave an existing file alone.
    plat::removeFile(cusPath);
    return result;
  }
  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, cusPath + L"\r\n", true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return result;
}

// First pass of the link. `total` and `count` are added to, so the caller starts them at zero. The
// count takes in records that are not linked, because they still get a table entry, while only
// linked ones add bytes. The first linked record without a usable file ends the pass with an
// error.
VKT_RESULT CXBootItem::_GetAllResCusSize(const std::wstring& section, std::uint64_t& total, std::uint32_t& count) {
  for (const CXBootRecord* record : m_records) {
    ++count;
    if (!_Linked(*record)) continue;
    const std::wstring path = section + L"/" + record->GetID() + L".cus";
    const auto size = XIsValidNodeName(record->GetID()) ? plat::fileSize(path) : std::nullopt;
    if (!size) {
      const std::wstring text = vkt::wformat(L"[%s]: [%s] %s cus file not exist.", kBootSubject, record->GetID(), path);
      VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_GetAllResCusSize", L"%s", text);
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    total += *size;
  }
  return VKT_SUCCESS;
}

// Second pass of the link. `data` must already have its full size, since nothing grows here;
// `size` is the total of the first pass. Table entries hold offsets relative to `dataAt`, not to
// the start of the file.
VKT_RESULT CXBootItem::_FillResCusData(const std::wstring& section, std::string& data, std::size_t dataAt,
                                       std::size_t tableAt, std::uint64_t size) {
  // The data block opens with an 8-byte placeholder, and table entry 0 points at it with offset 0.
  // Real records therefore start at entry 1 and offset 8. With record files of 40 and 24 bytes the
  // table reads 0, 8, 48.
  commPutLe32(data, dataAt, 0xFFFFFFFFu);
  commPutLe32(data, dataAt + 4, 0);
  commPutLe32(data, tableAt, 0);
  std::size_t entry = 1;
  std::uint64_t offset = 8;
  std::uint64_t used = 0;
  for (const CXBootRecord* record : m_records) {
    if (record->GetListType() != 0) continue;
    if (!_Linked(*record)) {
      // A record that is not linked keeps its place with 0xFFFFFFFF, so the entries of the records
      // after it do not shift.
      commPutLe32(data, tableAt + 4 * entry++, 0xFFFFFFFFu);
      continue;
    }
    std::string bytes;
    if (!_ReadRecordCus(section + L"/" + record->GetID() + L".cus", kBootSubject, L"CXBootItem::_FillResCusData", bytes))
      return VKT_ERR_UNSUCCESSFUL;
    used += bytes.size();
    // The files are read again after they were measured. One that has grown since would run past
    // the buffer, so the sum is checked before the copy.
    if (used > size) return VKT_ERR_LENGTH_MISMATCH;
    std::memcpy(data.data() + dataAt + offset, bytes.data(), bytes.size());
    commPutLe32(data, tableAt + 4 * entry++, std::uint32_t(offset));
    offset += bytes.size();
  }
  return VKT_SUCCESS;
}

// Measures the record files, lays out the whole item file in memory and writes it in one call.
// Every failure ends before or at that write and answers VKT_ERR_UNSUCCESSFUL.
VKT_RESULT CXBootItem::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target) {
  auto fail = [&](const std::wstring& text) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::Link", L"%s", text);
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, text + L"\r\n", true);
    return VKT_ERR_UNSUCCESSFUL;
  };
  if (!context || target.empty()) {
    return _BuildError(L"CXBootItem::Link", vkt::wformat(L"[%s]: [%s] Null file name for link.", kBootSubject, GetName()));
  }
  const std::wstring section = XContextFolder(context->projectCusFolder);
  const std::uint64_t m = _Alignment();
  std::uint64_t total = 0;
  std::uint32_t n = 0;
  if (_GetAllResCusSize(section, total, n) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  const std::uint64_t entries = std::uint64_t(n) + 1;
  // The head is 12 bytes, one 4-byte table entry for each record plus the placeholder's, and one
  // byte for the padding length. Three records with an alignment of 4 give 12 + 16 + 1 = 29, so 3
  // bytes of padding follow and the data block starts at 32.
  const std::uint64_t head = 12 + 4 * entries + 1;
  const std::uint64_t align = (m - head % m) % m;
  const std::uint64_t dataAt = head + align;
  // Zero filled, so the words at 0 and 8 and all padding need no writes of their own. The record
  // bytes are padded up to the alignment: a total of 42 with alignment 4 gets 2 more bytes.
  std::string data(dataAt + 8 + total + (m - total % m) % m, '\0');
  // The last byte of the head tells how many padding bytes follow it, 3 in the example above.
  data[head - 1] = char(align);
  std::vector<std::wstring> ids;
  for (const CXBootRecord* record : m_records)
    if (record->GetListType() == 0) ids.push_back(record->GetID());
  commPutLe32(data, 4, std::uint32_t(ids.size() + 1));
  // The first pass counted every record, but `ids` and the table fill take only those of list type
  // 0. Any other type would leave the table size and the entries apart, so the link stops before
  // the fill.
  if (ids.size() + 1 != entries) return fail(vkt::wformat(L"[%s]: [%s] Resource count miss match.", kBootSubject, GetName()));
  const VKT_RESULT filled = _FillResCusData(section, data, dataAt, 12, total);
  if (filled == VKT_ERR_LENGTH_MISMATCH)
    return fail(vkt::wformat(L"[%s]: [%s] cus data length miss match.", kBootSubject, GetName()));
  if (filled != VKT_SUCCESS) return fail(vkt::wformat(L"[%s]: [%s] Fill cus data failed.", kBootSubject, GetName()));
  if (commWriteCusToFile(target, data.data(), data.size()) != VKT_SUCCESS)
    return fail(vkt::wformat(L"[%s]: [%s] Write category cus file %s failed.", kBootSubject, GetName(), target));
  return VKT_SUCCESS_REBUILT;
}

// Compile options are not asked here, so the file of a record whose options no longer hold is
// removed too. A null context leaves nothing to clean and is a success.
VKT_RESULT CXBootItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  const std::wstring section = XContextFolder(context->projectCusFolder);
  for (const CXBootRecord* record : m_records) {
    if (record->IsDisabled() || !IsClientModeRecord(Side::Active, *record)) continue;
    if (XIsValidNodeName(record->GetID())) plat::removeFile(section + L"/" + record->GetID() + L".cus");
  }
  const std::wstring cusName = plat::fromField(context->bootCusName, 512);
  // With an empty name the path would be the section folder itself.
  if (!cusName.empty()) plat::removeFile(section + L"/" + cusName);
  return VKT_SUCCESS;
}
