// CXEngineCate: what the IME and handwriting categories share on the
// item-list frame: the vendor table in the category file, the command
// dispatcher, the vendor grouping and the data files of a build, the clean
// and the size-report line. CXIMECate and CXHandwritingCate add their builds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/font/xengineitem.h"
#include "model/font/xvendortable.h"
#include "model/solution/xitemlistcate.h"

// A vendor code text read as hexadecimal: an optional "0x", digits up to the
// first other character; no digit gives 0.
std::uint32_t XReadHexCode(std::wstring_view text);

// What tells the engine categories apart: the names of their data file.
struct XEngineCateKind {
  const wchar_t* label;         // "IME", "Handwriting"
  const wchar_t* cusNameKey;    // VKT.INI "IME_NAME", "HW_NAME"
  const wchar_t* fixedCusName;  // "IME.cus", "HANDWRITING.cus"
  WCHAR (_VKT_BUILD_CONTEXT::*contextCusName)[512];  // the build context's own name of the file
};

class CXEngineCate : public CXItemListCate {
 public:
  CXEngineCate(std::uint32_t cateType, const XListKind& kind, const XEngineCateKind& engine, const wchar_t* fullName,
               _VKT_FILE_CONTEXT* ownerContext);

  Layout FileLayout() const override { return Layout::kIndented; }
  // The handwriting record travels in an area of the IME record's size.
  std::size_t NewItemRecordSize() const override { return sizeof(_VKT_IME_ITEMDATA); }
  bool IsDataKind() const override { return true; }
  VKT_RESULT _LoadExtra(XmlDoc* doc, std::wstring& reason) override;
  VKT_RESULT _AppendExtra(std::string& text) override;

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXEngineCate> Commands();
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;

  CXVendorTable& VendorTable() { return m_vendors; }
  // The category data file of the build context (its IME or HW name, else the
  // VKT.INI one); empty without a name.
  std::wstring DataFile(const _VKT_BUILD_CONTEXT* context) const;

  // ----- what a kind says (its row) -----------------------------------------------------------
  const wchar_t* KindLabel() const { return m_engine.label; }
  const wchar_t* CusNameKey() const { return m_engine.cusNameKey; }
  const wchar_t* FixedCusName() const { return m_engine.fixedCusName; }
  std::wstring ContextCusName(const _VKT_BUILD_CONTEXT* context) const;

 protected:
  // The list entry's item name (IME entries end in ":<flag>").
  virtual std::wstring EntryName(const std::wstring& entry) const { return entry; }
  // Vendor code -> names of the listed items of that vendor, in list order;
  // entries without an item or with an empty vendor are left out.
  std::map<std::wstring, std::vector<std::wstring>> _GroupByVendor(const std::vector<std::wstring>& list) const;
  CXEngineItem* _Item(const std::wstring& name) const;
  // The item a build-list entry names; null, with the build error naming the
  // entry and the category, when the category holds none (a language pack
  // listing an engine the category lacks).
  CXEngineItem* _ListedItem(const std::wstring& entry);
  // Writes the data in one piece; on failure no CUS file stays.
  VKT_RESULT _WriteCusFile(const _VKT_BUILD_CONTEXT* context, const std::string& data);
  VKT_RESULT _FailBuild(const std::wstring& text);
  VKT_RESULT _StatusLine(const _VKT_BUILD_CONTEXT* context);
  // Appends the low byte of `v` (the one-byte fields of the data file tables).
  static void _PutByte(std::string& out, std::uint32_t v) { out.push_back(static_cast<char>(v & 0xFF)); }

  CXVendorTable m_vendors;

 private:
  XEngineCateKind m_engine;
};
