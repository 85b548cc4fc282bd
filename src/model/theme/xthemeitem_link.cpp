// CXThemeItem: linking the record data files into the item data file, and
// the item's line of the .cus size report.
//
// Item data file (little-endian; an offset field holds the distance from
// its own first byte to what it points at):
//   group count N (2), 0 (2);
//   N group-table entries: number from 1 (2), offset of the group block (4);
//   per group block: record count R (2); R record entries: record key (2),
//   offset of its window table (4), or 0xFFFFFFFF for a placeholder; the
//   window tables (count W, then W entries of key (2) and offset (4)); the
//   zero bytes that put the window data on a multiple of 4; the data parts.
// A record data file holds its key (2), 4 bytes the linker fills, W (2),
// W entries of key (2) and size S (4), then each window's S bytes followed
// by S mod 4 padding bytes.
#include <cstring>
#include <optional>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/theme/xthemeitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr int kNoEntry = 0;
constexpr int kFullEntry = 1;
constexpr int kPlaceholder = 2;

std::uint16_t get16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t get32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}


std::wstring recordCusFile(_VKT_BUILD_CONTEXT* context, const std::wstring& id) {
  return plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512)) + L"/THEME/" + id + L".cus";
}

}  // namespace

int CXThemeItem::_LinkEntryKind(_VKT_BUILD_CONTEXT* context, const CXResRecord& record) const {
  if (record.IsDisabled()) return kNoEntry;
  std::vector<std::wstring> options;
  record.GetCompileOptionList(Side::Both, options);
  if (commCheckCompileOptions(options)) return kFullEntry;
  // A customize item keeps the slot of a record left out, so the firmware
  // finds the other records where the base data has them.
  if (HasDeltaFile() && context && context->defaultProjects == 0) return kPlaceholder;
  return kNoEntry;
}

VKT_RESULT CXThemeItem::_getAllResCusSize(_VKT_BUILD_CONTEXT* context, std::uint32_t& total,
                                          std::uint32_t& records, std::vector<std::uint32_t>& groupCounts) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  total = 4;
  records = 0;
  groupCounts.clear();
  for (const auto& [name, group] : m_themeMap) {
    std::uint32_t count = 0;
    for (const std::wstring& id : group->GetRecordIDList()) {
      const CXThemeRecord* record = group->GetRecord(id);
      if (!record) continue;
      const int kind = _LinkEntryKind(context, *record);
      if (kind == kFullEntry) {
        const std::wstring file = recordCusFile(context, id);
        const auto existing = plat::findExisting(file);
        const auto size = existing ? plat::fileSize(*existing) : std::nullopt;
        if (!size) {
          const std::wstring text = vkt::wformat(L"[%s]: File %s not exist.", id, file);
          VKT_LOG(VKT_LOG_DEBUG, L"CXThemeItem::_getAllResCusSize()", L"%s", text);
          _PostBuild(VKT_SEVERITY_ERROR, text + L"\r\n");
          return VKT_ERR_UNSUCCESSFUL;
        }
        total += static_cast<std::uint32_t>(*size);
        ++count;
      } else if (kind == kPlaceholder) {
        total += 6;
        ++count;
      }
    }
    total += 8;
    records += count;
    groupCounts.push_back(count);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::_FillResCusData(_VKT_BUILD_CONTEXT* context, std::string& out, std::uint32_t& length,
                                        const std::vector<std::uint32_t>& groupCounts) {
  if (!context || groupCounts.size() != m_themeMap.size()) return VKT_ERR_UNSUCCESSFUL;
  const std::uint64_t limit = length;
  std::uint64_t bytesRead = 0;
  std::uint64_t zeroBytes = 0;
  out.assign(4 + 6 * groupCounts.size(), '\0');
  commPutLe16(out, 0, static_cast<std::uint32_t>(groupCounts.size()));

  std::size_t groupIndex = 0;
  for (const auto& [name, group] : m_themeMap) {
    const std::size_t entryField = 4 + 6 * groupIndex;
    commPutLe16(out, entryField, static_cast<std::uint32_t>(groupIndex + 1));
    commPutLe32(out, entryField + 2, static_cast<std::uint32_t>(out.size() - (entryField + 2)));
    const std::uint32_t count = groupCounts[groupIndex++];
    out.append(2, '\0');
    commPutLe16(out, out.size() - 2, count);
    const std::size_t recordTable = out.size();
    out.append(6 * static_cast<std::size_t>(count), '\0');

    // Per window: its offset field and the bytes it takes in the data.
    std::vector<std::pair<std::size_t, std::uint32_t>> windows;
    std::string data;
    std::uint32_t entry = 0;
    for (const std::wstring& id : group->GetRecordIDList()) {
      const CXThemeRecord* record = group->GetRecord(id);
      std::wstring recordId;
      if (!record || !record->GetAttribute(Side::Active, L"id", recordId) || recordId != id)
        return VKT_ERR_UNSUCCESSFUL;
      if (record->IsDisabled()) continue;
      const int kind = _LinkEntryKind(context, *record);
      if (kind == kNoEntry) continue;
      if (entry >= count) return VKT_ERR_LENGTH_MISMATCH;
      const std::wstring file = recordCusFile(context, id);
      const auto existing = plat::findExisting(file);
      if (!existing) {
        const std::wstring text = vkt::wformat(L"[%s]: [%s]: Open file %s failed.", L"RS", id, file);
        SetBuildErrorText(text.c_str());
        VKT_LOG(VKT_LOG_DEBUG, L"CXThemeItem::_FillResCusData()", L"%s", text);
        return VKT_ERR_UNSUCCESSFUL;
      }
      std::string bytes;
      if (!plat::readFile(*existing, bytes)) {
        const std::wstring text = vkt::wformat(L"[%s]: [%s]: Read file %s failed.", L"RS", id, file);
        SetBuildErrorText(text.c_str());
        VKT_LOG(VKT_LOG_DEBUG, L"CXThemeItem::_FillResCusData()", L"%s", text);
        return VKT_ERR_UNSUCCESSFUL;
      }
      if (bytes.size() < 6) return VKT_ERR_UNSUCCESSFUL;
      const std::size_t entryAt = recordTable + 6 * static_cast<std::size_t>(entry++);
      std::memcpy(&out[entryAt], bytes.data(), 6);
      if (kind == kPlaceholder) {
        commPutLe32(out, entryAt + 2, 0xFFFFFFFFu);
        continue;
      }
      bytesRead += bytes.size();
      if (bytesRead > limit) return VKT_ERR_LENGTH_MISMATCH;
      if (bytes.size() < 8) return VKT_ERR_UNSUCCESSFUL;
      const std::uint32_t windowCount = get16(bytes, 6);
      const std::size_t tableEnd = 8 + 6 * static_cast<std::size_t>(windowCount);
      if (bytes.size() < tableEnd) return VKT_ERR_UNSUCCESSFUL;
      commPutLe32(out, entryAt + 2, static_cast<std::uint32_t>(out.size() - (entryAt + 2)));
      const std::size_t tableAt = out.size();
      out.append(bytes, 6, tableEnd - 6);
      std::uint64_t needed = 0;
      for (std::uint32_t i = 0; i < windowCount; ++i) {
        const std::uint32_t size = get32(bytes, 10 + 6 * static_cast<std::size_t>(i));
        // Each window keeps its S mod 4 padding bytes byte for byte: the
        // firmware finds the windows at the offsets written from these sizes.
        const std::uint64_t span = static_cast<std::uint64_t>(size) + size % 4;
        needed += span;
        windows.emplace_back(tableAt + 2 + 6 * static_cast<std::size_t>(i) + 2, static_cast<std::uint32_t>(span));
      }
      if (bytes.size() - tableEnd < needed) return VKT_ERR_UNSUCCESSFUL;
      data.append(bytes, tableEnd, std::string::npos);
    }
    if (!data.empty()) {
      // As many zero bytes as the offset of this point modulo 4: with even
      // window sizes the data then starts on a multiple of 4. The firmware
      // reads the offsets this rule gives, so it stays as it is.
      const std::size_t zeros = out.size() % 4;
      out.append(zeros, '\0');
      zeroBytes += zeros;
      std::uint64_t at = out.size();
      out += data;
      for (const auto& [field, span] : windows) {
        commPutLe32(out, field, static_cast<std::uint32_t>(at - field));
        at += span;
      }
    }
  }
  if (out.size() > limit + zeroBytes) return VKT_ERR_LENGTH_MISMATCH;
  length = static_cast<std::uint32_t>(out.size());
  return VKT_SUCCESS;
}

VKT_RESULT CXThemeItem::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& file) {
  static const wchar_t* const kFunction = L"CXThemeItem::Link()";
  std::wstring title;
  GetFileTitle(title);
  if (file.empty()) {
    const std::wstring text = vkt::wformat(L"[%s]: [%s]: Null file name for link.", L"RS", title);
    SetBuildErrorText(text.c_str());
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", text);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::uint32_t total = 0;
  std::uint32_t records = 0;
  std::vector<std::uint32_t> counts;
  const VKT_RESULT sized = _getAllResCusSize(context, total, records, counts);
  if (VKT_FAILED(sized)) return sized;
  std::string bytes;
  bytes.reserve(total + 4 * counts.size());
  std::uint32_t length = total;
  const VKT_RESULT filled = _FillResCusData(context, bytes, length, counts);
  if (filled == VKT_ERR_LENGTH_MISMATCH) {
    _PostBuild(VKT_SEVERITY_ERROR,
               vkt::wformat(L"[%s]:%s, cus data length miss match while linkiing.", L"RS", title) + L"\r\n");
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (VKT_FAILED(filled)) {
    const std::wstring text = vkt::wformat(L"[%s]:%s, fill cus data fail while linking.", L"RS", title);
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", text);
    _PostBuild(VKT_SEVERITY_ERROR, text + L"\r\n");
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (commWriteCusToFile(file, bytes.data(), length) != VKT_SUCCESS) {
    const std::wstring text = vkt::wformat(L"[%s]:%s, write category cus file %s failed.", L"RS", title, file);
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"%s", text);
    _PostBuild(VKT_SEVERITY_ERROR, text + L"\r\n");
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS_REBUILT;
}

VKT_RESULT CXThemeItem::GenReportCusSize(std::ostream& stream, const std::wstring& folder) {
  std::wstring first;
  if (!m_themeMap.empty()) {
    const auto& ids = m_themeMap.begin()->second->GetRecordIDList();
    if (!ids.empty()) first = ids.front();
  }
  // The item's size is that of its first record's data file.
  std::uint64_t size = 0;
  if (const auto found = plat::findExisting(plat::toNativeSeparators(folder) + L"/THEME/" + first + L".cus"))
    if (plat::isRegularFile(*found))
      if (const auto bytes = plat::fileSize(*found)) size = *bytes;
  stream << WStringToString(GetPathPart(m_fullName, 1)) << "," << WStringToString(GetPathPart(m_fullName, 2))
         << ",rs," << WStringToString(GetName()) << "," << size << "\n";
  _AddCusSize(static_cast<std::int64_t>(size));
  return VKT_SUCCESS;
}
