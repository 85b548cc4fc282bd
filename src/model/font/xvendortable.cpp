// CXVendorTable: the vendor block of the category file and its two commands.
#include "model/font/xvendortable.h"

#include <cstring>

#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"
#include "model/font/vkt_font_records.h"
#include "platform/text.h"

// Both error paths end in VKT_ERR_UNSUCCESSFUL: a failing element sets the result itself, and a
// walk that reports false overrides it. The caller may pass no reason; otherwise the text counts
// from one, so index 0 is named "Vendor 1".
VKT_RESULT CXVendorTable::Load(XmlDoc* doc, const std::wstring& xpath, std::wstring* reason) {
  VKT_RESULT result = VKT_SUCCESS;
  const bool listed = XmlForEachNode(reinterpret_cast<XmlNode*>(doc), xpath, [&](XmlNode* node, long i) {
    std::wstring id, name, code;
    const bool hasId = node && XmlDom_getText(node, id) && !id.empty();
    const bool hasName = node && XmlDom_getAttribute(node, L"name", name);
    const bool hasCode = node && XmlDom_getAttribute(node, L"code", code);
    if (!hasId || !hasName || !hasCode) {
      if (reason)
        *reason = L"Vendor " + std::to_wstring(i + 1) +
                  (!hasId ? L" has no text." : !hasName ? L" has no name." : L" has no code.");
      result = VKT_ERR_UNSUCCESSFUL;
      return false;
    }
    // The test comes before the three containers are touched, so a repeated ID adds no second
    // entry to the order list and leaves the stored name and code as they are.
    if (m_names.count(id) || m_codes.count(id)) return true;
    m_ids.push_back(id);
    m_names[id] = name;
    m_codes[id] = code;
    return true;
  });
  return listed ? result : VKT_ERR_UNSUCCESSFUL;
}

std::wstring CXVendorTable::CodeOf(const std::wstring& id) const {
  const auto code = m_codes.find(id);
  return code == m_codes.end() ? std::wstring() : code->second;
}

// Follows the order list, not the sorted order of the maps, so vendors keep their sequence across
// a load and a save. On failure the text already holds the opening tag, so check the result before
// using it.
VKT_RESULT CXVendorTable::Append(std::string& text) const {
  text += "\t\t<vendor_list>\r\n";
  for (const std::wstring& id : m_ids) {
    const auto code = m_codes.find(id);
    const auto name = m_names.find(id);
    if (code == m_codes.end() || name == m_names.end()) return VKT_ERR_UNSUCCESSFUL;
    text += "\t\t\t<vendor name=\"" + CXResBase::ToModelAttribute(name->second) + "\" code=\"" +
            CXResBase::ToModelAttribute(code->second) + "\">" + CXResBase::ToModelText(id) + "</vendor>\r\n";
  }
  text += "\t\t</vendor_list>\r\n";
  return VKT_SUCCESS;
}

VKT_RESULT CXVendorTable::GetCMD(void* reply, std::uint32_t replySize) const {
  // The sum is made in 64 bits so that a long list cannot wrap it. An empty table still asks for
  // 40 bytes: a reply of 36 gets 40 as the size needed.
  const std::uint64_t needed = 40 + std::uint64_t{sizeof(_VKT_VENDOR_INFO)} * m_ids.size();
  // Below 32 bytes nothing is written, not even the size needed.
  if (!reply || replySize < 32) return VKT_ERR_BUFFER_TOO_SMALL;
  auto* header = static_cast<_VKT_CMD_REPLY*>(reply);
  if (replySize < needed) {
    header->bytesNeeded = needed;
    return VKT_ERR_BUFFER_TOO_SMALL;
  }
  header->recordCount = m_ids.size();
  std::uint8_t* out = vktReplyRecords(reply);
  for (const std::wstring& id : m_ids) {
    const auto code = m_codes.find(id);
    const auto name = m_names.find(id);
    if (code == m_codes.end() || name == m_names.end()) return VKT_ERR_UNSUCCESSFUL;
    // Zeroed first, so the unused rest of each field goes out as zeros.
    _VKT_VENDOR_INFO record{};
    // A hand-edited file may hold longer texts than the fields: they are clipped.
    plat::copyToField(record.code, 32, code->second);
    plat::copyToField(record.name, 1024, name->second);
    plat::copyToField(record.id, 256, id);
    std::memcpy(out, &record, sizeof record);
    out += sizeof record;
  }
  return VKT_SUCCESS;
}

// The old table is cleared before the request is looked at, so a null record pointer or a zero
// count leaves it empty. The records must lie back to back at the pointer; each is copied out
// first, so they need no alignment.
VKT_RESULT CXVendorTable::SetCMD(const _VKT_CMD_REQUEST* request) {
  m_ids.clear();
  m_names.clear();
  m_codes.clear();
  const auto* records = static_cast<const std::uint8_t*>(vktGetArgPointer(*request));
  const std::uint32_t count = records ? request->argCount : 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    _VKT_VENDOR_INFO record;
    std::memcpy(&record, records + std::size_t{i} * sizeof record, sizeof record);
    const std::wstring id = plat::fromField(record.id, 256);
    m_ids.push_back(id);
    m_names[id] = plat::fromField(record.name, 1024);
    m_codes[id] = plat::fromField(record.code, 32);
  }
  return VKT_SUCCESS;
}
