// CXVendorTable: the engine vendors an IME or handwriting category knows,
// each with a code (how items name it), a name and an ID (the key). Kept in
// the category file as the "<vendor_list>" block, read and replaced by the
// user interface through two commands; the IME build lists its IDs in the
// vendor header.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"

struct XmlDoc;

class CXVendorTable {
 public:
  // Adds the vendors of the elements at `xpath` (ID text, "name" and "code"
  // attributes); the first element of an ID wins. A vendor element without
  // text or attribute fails; what was added before stays.
  // A vendor without its text, name or code fails the load; `reason` then
  // says which.
  VKT_RESULT Load(XmlDoc* doc, const std::wstring& xpath, std::wstring* reason = nullptr);
  // Appends "\t\t<vendor_list>" ... "\t\t</vendor_list>" with CRLFs.
  VKT_RESULT Append(std::string& text) const;
  // The records back to back at reply +32, count at +24; too small: the bytes
  // needed at +16.
  VKT_RESULT GetCMD(void* reply, std::uint32_t replySize) const;
  // Replaces the table by the request's records (count at +524, address at +544).
  VKT_RESULT SetCMD(const _VKT_CMD_REQUEST* request);

  const std::vector<std::wstring>& Ids() const { return m_ids; }
  // The code text of a vendor; empty for an unknown ID.
  std::wstring CodeOf(const std::wstring& id) const;
  std::size_t Size() const { return m_ids.size(); }

 private:
  std::vector<std::wstring> m_ids;
  std::map<std::wstring, std::wstring> m_names;
  std::map<std::wstring, std::wstring> m_codes;
};
