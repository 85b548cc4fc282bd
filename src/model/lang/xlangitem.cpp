// CXLangItem: construction, the strings in memory and loading an item file.
#include "model/lang/xlangitem.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "libcommon/client_state.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xml_holders.h"
#include "model/core/xsave_probe.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlabellist.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kLangItemFileNameUnits = 1023;
constexpr std::size_t kLangItemMessageUnits = 16383;

bool readWcCode() {
  std::wstring value;
  LangReadIniValue(L"LANG", L"WCCODE", value);
  return value != L"0";
}

// A customize item file holds an "xdelta" element under its root.
bool isDeltaDocument(XmlDoc* doc) {
  auto* root = reinterpret_cast<XmlNode*>(doc);
  return XmlHasNode(root, L"/xlang/xdelta") || XmlHasNode(root, L"/xlang_nt/xdelta");
}

bool isAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

// UTF-8 into a reused wide buffer; ASCII (nearly every model text) byte by byte.
void assignUtf8(std::wstring& out, std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c >= 0x80) {
      out = plat::fromUtf8(bytes);
      return;
    }
  }
  out.assign(bytes.begin(), bytes.end());
}

}  // namespace

CXLangItem::CXLangItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext, std::int32_t langType,
                       bool native, const wchar_t* langCode)
    : CXResBase(VKT_LEVEL_ITEM, VKT_CATE_LANG, fullName, parentContext, 0),
      m_langType(langType),
      m_native(native) {
  if (langCode) m_langCode = langCode;
  _ReadIniFlags();
}

CXLangItem::~CXLangItem() { ClearStrings(); }

void CXLangItem::_ReadIniFlags() {
  m_wcCode = readWcCode();
  std::wstring value;
  m_nullRes = !(LangReadIniValue(L"BUILD", L"NULL_RES", value) == VKT_SUCCESS &&
                !value.empty() && value[0] == L'0');
  m_sortResource = LangIsSortResource();
}

IXLangCategory* CXLangItem::GetCategory() const {
  if (m_category) return m_category;
  return dynamic_cast<IXLangCategory*>(GetParent());
}

// ----- strings in memory -------------------------------------------------------------

void CXLangItem::InitStrings(Side side, const std::vector<std::wstring>& labelIds) {
  InitStrings(side, CLabelKeys(labelIds));
}

void CXLangItem::InitStrings(Side side, const CLabelKeys& labelKeys) {
  m_records.reserve(m_records.size() + labelKeys.size());
  // A fresh item makes every record of the list: in one block. Later lists
  // (the customize side) mostly find their records held already.
  if (m_records.empty()) m_store.Reserve(labelKeys.size());
  for (std::size_t i = 0; i < labelKeys.size(); ++i) {
    const std::string_view key = labelKeys.key(i);
    const std::size_t hash = labelKeys.hash(i);
    if (CLabelRecord* held = m_store.Find(key, hash)) {
      // Held already: one record per ID, the side starts without a string.
      held->setEmptyText(side);
      continue;
    }
    CLabelRecord* added = m_store.Make();
    added->m_id.assign(key);
    added->setEmptyText(side);
    m_records.push_back(added);
    m_store.Insert(added, hash);
  }
}

VKT_RESULT CXLangItem::ClearStrings() {
  m_records.clear();
  m_store.Clear();
  return VKT_SUCCESS;
}

bool CXLangItem::SetLabelString(Side side, const std::wstring& id, const std::wstring& text) {
  CLabelRecord* record = GetLabelRecord(id);
  if (!record) return false;
  record->SetAttribute(side, L"string", text);
  return true;
}

CLabelRecord* CXLangItem::_FindKey(std::string_view key) const {
  return m_store.Find(key);
}

CLabelRecord* CXLangItem::GetLabelRecord(std::wstring_view id) const {
  thread_local std::string key;
  return _FindKey(CLabelRecord::KeyOf(id, key));
}

const CLabelRecord* CXLangItem::FindInOrder(const CLabelKeys& keys, std::size_t i, std::size_t& next) const {
  const std::string_view key = keys.key(i);
  // A record the list does not hold there is stepped over: one extra record
  // does not put every later key to the table.
  for (std::size_t k = next; k < m_records.size() && k <= next + 1; ++k) {
    if (m_records[k]->Key() == key) {
      next = k + 1;
      return m_records[k];
    }
  }
  return m_store.Find(key, keys.hash(i));
}

std::vector<std::wstring> CXLangItem::GetIdList() const {
  std::vector<std::wstring> ids;
  ids.reserve(m_records.size());
  for (const CLabelRecord* record : m_records) ids.push_back(record->GetID());
  return ids;
}

bool CXLangItem::GetLabelAttribute(Side side, const std::wstring& id, const std::wstring& name,
                                   std::wstring& out) const {
  const CLabelRecord* record = GetLabelRecord(id);
  if (!record) return false;
  record->GetAttribute(side, name, out, true);
  return true;
}

std::ptrdiff_t CXLangItem::_IndexOf(const std::wstring& id) const {
  const CLabelRecord* record = GetLabelRecord(id);
  if (!record) return -1;
  for (std::size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i] == record) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

CLabelRecord* CXLangItem::_AddRecord(std::wstring_view id, std::optional<Side> side, std::size_t position) {
  CLabelRecord* added = m_store.Make();
  added->SetAttribute(Side::Base, L"id", id);
  if (side) added->setEmptyText(*side);
  position = std::min(position, m_records.size());
  m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(position), added);
  m_store.Insert(added);
  return added;
}

void CXLangItem::_RemoveRecord(std::size_t position) {
  m_store.Drop(m_records[position]);
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(position));
}

void CXLangItem::_RenameRecord(std::size_t position, std::wstring_view id) {
  CLabelRecord* record = m_records[position];
  m_store.Unlink(record);
  record->SetAttribute(Side::Base, L"id", id);
  m_store.Insert(record);
}

bool CXLangItem::_IdLess(const CLabelRecord& a, const CLabelRecord& b) {
  const std::string_view x = a.Key(), y = b.Key();
  // An ASCII key orders as its UTF-16 text does.
  if (CLabelRecord::isAsciiKey(x) && CLabelRecord::isAsciiKey(y)) return x < y;
  return XUtf16Less(a.GetID(), b.GetID());
}

VKT_RESULT CXLangItem::Create(Side side, const std::wstring& file, const std::wstring& langCode,
                              const std::vector<std::wstring>* labelIds) {
  m_langCode = langCode;
  if (labelIds) InitStrings(side, *labelIds);
  if (side == Side::Base) {
    const VKT_RESULT result = _SaveBase(file);
    SetDeltaFile(L"");
    return result;
  }
  const VKT_RESULT result = _SaveDelta(file);
  SetBaseFile(L"");
  return result;
}

// ----- loading --------------------------------------------------------------------------

VKT_RESULT CXLangItem::Load(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXLangItem::_LoadBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXLangItem::_LoadDelta(const std::wstring& file) {
  SetDeltaFile(file);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXLangItem::Load(const std::wstring& file, const std::vector<std::wstring>* labelIds) {
  if (!labelIds) return LoadWithKeys(file, nullptr);
  const CLabelKeys keys(*labelIds);
  return LoadWithKeys(file, &keys);
}

VKT_RESULT CXLangItem::LoadWithKeys(const std::wstring& file, const CLabelKeys* labelKeys) {
  if (!readWcCode()) m_wcCode = false;
  const std::time_t start = std::time(nullptr);
  // A plain item file (nearly every one) is read flat, without a tree: what
  // the load reads of it, in one buffer. Anything else takes the document,
  // which also says why a file does not load.
  const std::string root = m_langType == VKT_LANG_TYPE_NT ? "xlang_nt" : "xlang";
  // The buffers of the last file serve the next one: fresh room for every
  // file of a large table costs a page fault per page. (A load that runs
  // while another is under way takes buffers of its own.)
  thread_local std::unique_ptr<XmlDom_FlatFile> spare;
  std::unique_ptr<XmlDom_FlatFile> held = spare ? std::move(spare) : std::make_unique<XmlDom_FlatFile>();
  struct GiveBack {
    std::unique_ptr<XmlDom_FlatFile>& held;
    ~GiveBack() {
      constexpr std::size_t kKeptBytes = std::size_t{16} << 20;
      if (held->bytes.capacity() <= kKeptBytes) spare = std::move(held);
    }
  } giveBack{held};
  XmlDom_FlatFile& flat = *held;
  flat.present = {"/" + root + "/xdelta", "/" + root + "/xdata/label_list"};
  flat.texts = {"/" + root + "/xdata/code_iso639"};
  flat.records = "/" + root + "/xdata/label_list/label";
  // What the writer writes: the rest of a file is named at load.
  const std::vector<std::string> known = {"/" + root + "/xheader", "/" + root + "/xdelta",
                                          "/" + root + "/xdata/code_iso639", "/" + root + "/xdata/label_list/label/id",
                                          "/" + root + "/xdata/label_list/label/string"};
  // The elements whose text the reader reads: text anywhere else is named.
  const std::vector<std::string> values = {"/" + root + "/xdata/code_iso639", "/" + root + "/xdata/label_list/label/id",
                                           "/" + root + "/xdata/label_list/label/string"};
  flat.known = known;
  flat.values = values;
  std::vector<std::string> unknown;
  VKT_RESULT result;
  if (XScanModelFile(file, flat, ReadTexts()) && flat.root == root) {
    if (!_CheckFileForm(file, flat.isPresent[0])) return VKT_ERR_UNSUCCESSFUL;
    m_preloadedFlat = &flat;
    result = flat.isPresent[0] ? _LoadDelta(file, labelKeys) : _LoadBase(file, labelKeys);
    m_preloadedFlat = nullptr;
    unknown = flat.unknown;
  } else {
    // One parse serves both the file-type probe and the load.
    XmlDocHolder xml;
    std::wstring reason;
    xml.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
    if (!xml.doc) {
      OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                    plat::cutUtf16(vkt::wformat(L"Load item file %s fail!\r\n%s", file, reason), kLangItemMessageUnits),
                    false);
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (!_CheckRootElement(xml.doc, file, plat::fromUtf8(root))) return VKT_ERR_UNSUCCESSFUL;
    const bool delta = isDeltaDocument(xml.doc);
    // The parsed document is handed to the _LoadFile that runs next, so the
    // file is parsed once; it stays owned here.
    m_preloadedDoc = xml.doc;
    result = delta ? _LoadDelta(file, labelKeys) : _LoadBase(file, labelKeys);
    m_preloadedDoc = nullptr;
    unknown = XmlDom_unknownMarkupPaths(xml.doc, known, values);
  }
  if (result == VKT_SUCCESS && !unknown.empty()) XPostMarkupNotKept(*this, file, unknown);
  if (result == VKT_SUCCESS) _LogLoadTime(L"CXLangItem::Load", start);
  return result;
}

VKT_RESULT CXLangItem::_CheckFileType(const std::wstring& file) {
  std::wstring reason;
  XmlDoc* doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!doc) {
    OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                  plat::cutUtf16(vkt::wformat(L"Load item file %s fail!\r\n%s", file, reason), kLangItemMessageUnits),
                  false);
    return VKT_ERR_LOAD_FILE;
  }
  const bool delta = isDeltaDocument(doc);
  XmlDom_releaseDoc(&doc);
  return delta ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
}

VKT_RESULT CXLangItem::_LoadBase(const std::wstring& file, const CLabelKeys* labelKeys) {
  return _LoadFile(Side::Base, file, labelKeys);
}

VKT_RESULT CXLangItem::_LoadDelta(const std::wstring& file, const CLabelKeys* labelKeys) {
  return _LoadFile(Side::Delta, file, labelKeys);
}

VKT_RESULT CXLangItem::_PostWarning(const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, kLangItemMessageUnits), false);
}

VKT_RESULT CXLangItem::_LoadFile(Side side, const std::wstring& file, const CLabelKeys* labelKeys) {
  const wchar_t* function = side == Side::Base ? L"CXLangItem::_LoadBase" : L"CXLangItem::_LoadDelta";
  // Taken before anything can call out (the progress message reaches the UI).
  XmlDoc* doc = m_preloadedDoc;
  const XmlDom_FlatFile* flat = m_preloadedFlat;
  m_preloadedDoc = nullptr;
  m_preloadedFlat = nullptr;
  VKT_LOG(VKT_LOG_DEBUG, function, L"Load %ws", file);
  if (OutputMessage(VKT_MSG_LOAD, 0, file, false) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;

  XmlDocHolder xml;
  std::wstring reason;
  if (!doc && !flat) doc = xml.doc = XLoadModelFile(file, 1, &reason, ReadTexts());
  if (!doc && !flat) {
    const VKT_RESULT posted =
        OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
                      plat::cutUtf16(vkt::wformat(L"[Error] Load item file %s fail!\r\n%s", file, reason),
                                     kLangItemMessageUnits),
                      false);
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }

  std::vector<UnplacedString>& unplaced = m_unplaced[side == Side::Base ? 0 : 1];
  unplaced.clear();
  if (side == Side::Base) {
    if (labelKeys) InitStrings(Side::Base, *labelKeys);
    SetBaseFile(plat::cutUtf16(file, kLangItemFileNameUnits));
  } else {
    if (labelKeys) InitStrings(Side::Delta, *labelKeys);
    SetDeltaFile(plat::cutUtf16(file, kLangItemFileNameUnits));
  }

  auto* root = reinterpret_cast<XmlNode*>(doc);
  const char* labelPath = nullptr;
  if (m_langType == VKT_LANG_TYPE_COMMON) {
    std::wstring code;
    if (flat) {
      if (!flat->text[0]) return VKT_ERR_UNSUCCESSFUL;
      assignUtf8(code, *flat->text[0]);
    } else if (!XmlDom_getNodeText(root, L"/xlang/xdata/code_iso639", code)) {
      return VKT_ERR_UNSUCCESSFUL;
    }
    commTrimW(code);
    if (code.empty()) return VKT_ERR_UNSUCCESSFUL;
    m_langCode = code;
    labelPath = "/xlang/xdata/label_list";
  } else if (m_langType == VKT_LANG_TYPE_NT) {
    m_langCode = L"0x0000";
    labelPath = "/xlang_nt/xdata/label_list";
  } else {
    return VKT_ERR_UNSUCCESSFUL;
  }
  bool hasLabelList = flat && flat->isPresent[1];
  if (!flat) XmlDom_visitElementsAt(root, labelPath, [&](XmlNode*) { return !(hasLabelList = true); });
  if (!hasLabelList) return VKT_ERR_UNSUCCESSFUL;

  const std::wstring name = GetName();
  // Buffers reused by every label; the first "id" and "string" child count.
  std::wstring id, text;
  std::string textUtf8, idUtf8;
  bool hasId = false, hasText = false, markup = false;
  const XmlDom_ChildVisitor readLabel = [&](std::string_view child, std::string_view value, bool elements) {
    if (!hasId && child == "id") {
      idUtf8.assign(value);
      assignUtf8(id, value);
      hasId = true;
      markup = markup || elements;
    } else if (!hasText && child == "string") {
      textUtf8.assign(value);
      hasText = true;
      markup = markup || elements;
    }
    return true;
  };
  // The record of the ID just read: ASCII IDs (nearly all) are found by
  // their bytes in the file.
  std::string key;
  auto findRecord = [&]() -> CLabelRecord* {
    return _FindKey(isAscii(idUtf8) ? std::string_view(idUtf8) : CLabelRecord::KeyOf(id, key));
  };
  // One label after its children were read: nothing, or the load's answer
  // when it ends here.
  auto readLabelEnd = [&](long i) -> std::optional<VKT_RESULT> {
    std::wstring warning;
    if (!hasId) {
      warning = vkt::wformat(L"[Warning][%s]: : Invalid label ID! Index: %d\r\n", name, i);
    } else {
      if (!hasText) {
        warning = vkt::wformat(L"[Warning][%s]: [%s]: : Read label string fail.\r\n", name, id);
        textUtf8.clear();
      } else if (markup) {
        // An element where text belongs: its text is read, and the file is
        // named so the markup can be repaired before a save writes the text.
        warning = vkt::wformat(L"[Warning][%s]: [%s]: The label holds markup where text belongs; only its text is read. Item file %s\r\n",
                               name, id, file);
      }
      if (id.empty() || id == L"TXT_NULL_ID") return std::nullopt;  // placeholders, skipped silently
      if (m_wcCode && !markup && textUtf8.starts_with("\\x90")) {
        // Escape text (nearly every string of a large table): kept as it
        // stands, straight from the file's bytes.
        if (CLabelRecord* record = findRecord()) {
          record->SetStringUtf8(side, textUtf8);
          return std::nullopt;
        }
      }
      assignUtf8(text, textUtf8);
      if (!LangText_isEscaped(text) && plat::utf16Length(text) > kLangMaxUnits) {
        // The escape form and the item data count a string's units in 16
        // bits: a longer text cannot be held whole, and a cut would be saved.
        const std::wstring refusal = vkt::wformat(
            L"[Error][%s]: [%s]: The string has %d characters; a string holds at most 65535. Load item file %s fail!\r\n",
            name, id, static_cast<long long>(plat::utf16Length(text)), file);
        return _PostWarning(refusal) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
      }
      if (m_wcCode) {
        if (!LangText_isEscaped(text)) text = LangText_encode(text);
      } else if (text.empty()) {
        text = kLangEmptyText;
      } else if (LangText_isEscaped(text) && text != kLangEmptyText) {
        text = LangText_decode(text);
      }
      CLabelRecord* record = findRecord();
      if (record) record->SetAttribute(side, L"string", text);
      if (!record) {
        UnplacedString kept;
        kept.position = static_cast<std::size_t>(i);
        kept.id = id;
        assignUtf8(kept.text, textUtf8);
        unplaced.push_back(std::move(kept));
        // The "string" warning of this label, if any, goes first.
        if (!warning.empty()) {
          if (Client_isStopOnError()) {
            _PostWarning(warning);
            return VKT_ERR_UNSUCCESSFUL;
          }
          if (_PostWarning(warning) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
        }
        warning = vkt::wformat(L"[%s]:  Can not find label ID %s.\r\n", name, id);
      }
    }
    if (warning.empty()) return std::nullopt;
    if (Client_isStopOnError()) {
      return _PostWarning(warning) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    }
    if (_PostWarning(warning) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    return std::nullopt;
  };
  if (flat) {
    // The labels of the flat reading: their children other than text and
    // comments, as the document walk below meets them. An escape text whose
    // label is found by its ASCII ID (nearly every string of a large table)
    // is packed straight from the file's bytes into one block of the store,
    // sized for the file's texts; every other label takes the general way.
    if (m_wcCode) {
      std::size_t room = 0;
      for (const XmlDom_FlatFile::Child& child : flat->children) room += CLabelRecord::escapeTextRoom(flat->textOf(child));
      m_store.ReserveText(room);
    }
    for (std::size_t r = 0; r + 1 < flat->recordStart.size(); ++r) {
      const std::size_t first = flat->recordStart[r], end = flat->recordStart[r + 1];
      const XmlDom_FlatFile::Child* idChild = nullptr;
      const XmlDom_FlatFile::Child* textChild = nullptr;
      for (std::size_t c = first; c < end && !(idChild && textChild); ++c) {
        const XmlDom_FlatFile::Child& child = flat->children[c];
        const std::string_view name = flat->nameOf(child);
        if (!idChild && name == "id")
          idChild = &child;
        else if (!textChild && name == "string")
          textChild = &child;
      }
      if (m_wcCode && idChild && textChild && !idChild->markup && !textChild->markup) {
        const std::string_view idBytes = flat->textOf(*idChild), textBytes = flat->textOf(*textChild);
        if (!idBytes.empty() && idBytes != "TXT_NULL_ID" && textBytes.starts_with("\\x90") && isAscii(idBytes)) {
          if (CLabelRecord* record = _FindKey(idBytes)) {
            if (!record->SetEscapeText(side, textBytes, m_store)) record->SetStringUtf8(side, textBytes);
            continue;
          }
        }
      }
      hasId = hasText = markup = false;
      for (std::size_t c = first; c < end; ++c) {
        const XmlDom_FlatFile::Child& child = flat->children[c];
        readLabel(flat->nameOf(child), flat->textOf(child), child.markup);
      }
      if (const std::optional<VKT_RESULT> stop = readLabelEnd(static_cast<long>(r))) return *stop;
    }
  } else {
    // The labels in file order, walked in place (a selection would list
    // them and a handle per label first).
    long index = -1;
    std::optional<VKT_RESULT> stop;
    const bool walked = XmlDom_visitElementsAt(root, std::string(labelPath) + "/label", [&](XmlNode* node) {
      ++index;
      hasId = hasText = markup = false;
      if (!XmlDom_visitChildren(node, readLabel)) {
        stop = VKT_ERR_UNSUCCESSFUL;
      } else {
        stop = readLabelEnd(index);
      }
      return !stop;
    });
    if (!walked) return VKT_ERR_UNSUCCESSFUL;
    if (stop) return *stop;
  }

  if (m_sortResource) std::stable_sort(m_records.begin(), m_records.end(), _IdLessHeld);
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::IsNTFile(const std::wstring& file) {
  XmlDoc* doc = XLoadModelFile(file, 1, nullptr, nullptr);
  if (!doc) return VKT_ERR_LOAD_FILE;
  const bool nt = XmlHasNode(reinterpret_cast<XmlNode*>(doc), L"/xlang_nt");
  XmlDom_releaseDoc(&doc);
  return nt ? VKT_SUCCESS_YES : VKT_SUCCESS_NO;
}

VKT_RESULT CXLangItem::ReadFileLangCode(const std::wstring& file, std::wstring& code) {
  XmlDoc* doc = XLoadModelFile(file, 1, nullptr, nullptr);
  if (!doc) return VKT_ERR_LOAD_FILE;
  code.clear();
  XmlDom_getNodeText(reinterpret_cast<XmlNode*>(doc), L"/xlang/xdata/code_iso639", code);
  XmlDom_releaseDoc(&doc);
  return code.empty() ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
}

// ----- import ---------------------------------------------------------------------------

VKT_RESULT CXLangItem::Import(const std::wstring& file) {
  const VKT_RESULT result = HasDeltaFile() ? _ImportDelta(file) : _ImportBase(file);
  CheckRefID();
  if (result != VKT_SUCCESS) return result;
  // A save that fails is the answer: the strings are in memory only.
  return Save(nullptr);
}

// The item-file import reads the other file's strings (xlangitem_import.cpp).
VKT_RESULT CXLangItem::_ImportBase(const std::wstring& file) { return _ImportItemFile(file, false); }
VKT_RESULT CXLangItem::_ImportDelta(const std::wstring& file) { return _ImportItemFile(file, true); }
// CheckRefID: xlangitem_report.cpp; GenCus and CleanCus: xlangitem_cus.cpp.
