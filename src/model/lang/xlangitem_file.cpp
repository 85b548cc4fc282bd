// CXLangItem: the item file writers (base, customize, merged and TW3
// customize forms, narrow and UTF-16), the exports and moving the file.
//
// File layout, every line ended by CR LF:
//   <?xml version="1.0" encoding="ascii"?>    (UTF-16 form: encoding="UTF-16")
//   <xlang>                                    (no-translation item: <xlang_nt>)
//   <xheader>
//   </xheader>
//   <xdelta>                                   (customize forms only)
//   </xdelta>
//   <xdata>
//   \t<code_iso639>CODE</code_iso639>
//   \t<label_list>
//   \t\t<label>
//   \t\t\t<id>ID</id>
//   \t\t\t<string>TEXT</string>
//   \t\t</label>                               (one block per label written)
//   \t</label_list>
//   </xdata>
//   </xlang>
// Texts are XML-escaped; the narrow form writes every character above 127
// as a character reference, so it stays true to its "ascii" declaration.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The XML escape of a text (quotes escaped, NUL characters dropped) appended
// in place: the result of LangText_toXmlW without a temporary per label.
template <class Out>
void appendXmlEscaped(Out& out, std::wstring_view text) {
  using Char = typename Out::value_type;
  auto append = [&out](const char* s) {
    for (; *s != 0; ++s) out.push_back(static_cast<Char>(*s));
  };
  for (const wchar_t c : text) {
    switch (c) {
      case 0: break;
      case 9: append("&#9;"); break;
      case 10: append("&#10;"); break;
      case 13: append("&#13;"); break;
      case L'"': append("&quot;"); break;
      case L'&': append("&amp;"); break;
      case L'\'': append("&apos;"); break;
      case L'<': append("&lt;"); break;
      case L'>': append("&gt;"); break;
      default:
        if constexpr (sizeof(Char) == 1) {
          // The narrow form: every character above 127 as a character reference.
          const auto code = static_cast<std::uint32_t>(c);
          if (code < 128) {
            out.push_back(static_cast<char>(code));
          } else {
            out += "&#";
            out += std::to_string(code);
            out += ';';
          }
        } else {
          out.push_back(c);
        }
        break;
    }
  }
}

}  // namespace

std::vector<CXLangItem::LabelOut> CXLangItem::_CollectLabels(Form form) const {
  std::vector<LabelOut> labels;
  if (form == Form::kTW3Delta) return labels;
  // The item's own order unless it sorts.
  std::vector<const CLabelRecord*> records(m_records.begin(), m_records.end());
  if (m_sortResource) {
    std::stable_sort(records.begin(), records.end(), [](const CLabelRecord* a, const CLabelRecord* b) {
      return _IdLess(*a, *b);
    });
  }
  labels.reserve(records.size());
  for (const CLabelRecord* record : records) {
    Side side = Side::Base;
    switch (form) {
      case Form::kBase:
        if (record->HasDelta()) continue;
        break;
      case Form::kDelta:
        if (!record->HasDelta()) continue;
        side = Side::Delta;
        break;
      case Form::kActive:
        if (record->IsDisabled()) continue;
        side = Side::Active;
        break;
      case Form::kTW3Delta:
        break;
    }
    const std::string_view packed = record->packedString(side);
    if (packed.empty() || CLabelRecord::isEmptyText(packed)) continue;
    // An ASCII ID is checked as its key (no wide copy of every ID).
    const std::string_view key = record->Key();
    if (CLabelRecord::isAsciiKey(key) ? key.find("000000DUMMY_ID") != std::string_view::npos
                                      : commIsDummyID(record->GetID()))
      continue;
    labels.push_back({record, packed, nullptr});
  }
  // Strings the file held for labels the category does not list go back
  // where they stood, unless a label of their ID exists again.
  if (form == Form::kBase || form == Form::kDelta) {
    const std::vector<UnplacedString>& unplaced = m_unplaced[form == Form::kBase ? 0 : 1];
    for (const UnplacedString& kept : unplaced) {
      if (GetLabelRecord(kept.id)) continue;
      const std::size_t at = std::min(kept.position, labels.size());
      labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(at), {nullptr, {}, &kept});
    }
  }
  return labels;
}

namespace {

// ASCII bytes that XML content takes as they stand.
constexpr auto kPlainAscii = [] {
  std::array<bool, 128> table{};
  for (std::size_t c = ' '; c < table.size(); ++c) table[c] = c != '"' && c != '&' && c != '\'' && c != '<' && c != '>';
  return table;
}();

// The narrow XML content of ASCII bytes: runs that need no escape go whole.
void appendXmlEscapedAscii(std::string& out, std::string_view bytes) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (kPlainAscii[static_cast<unsigned char>(c) & 0x7F]) continue;
    out.append(bytes.data() + run, i - run);
    run = i + 1;
    const wchar_t one = static_cast<wchar_t>(static_cast<unsigned char>(c));
    appendXmlEscaped(out, std::wstring_view(&one, 1));
  }
  out.append(bytes.data() + run, bytes.size() - run);
}

// "\xHH" of every byte, as the four characters lie in memory.
constexpr auto kEscapeGroups = [] {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::array<std::array<char, 4>, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
  return table;
}();

// The text of a packed value as XML content, in either form of file.
template <class Out>
void appendPackedXml(Out& out, std::string_view packed, std::wstring& scratch) {
  using Char = typename Out::value_type;
  switch (CLabelRecord::formOf(packed)) {
    case CLabelRecord::Packed::kEscape: {
      // "\x90" and "\xHH" groups hold nothing that XML escapes.
      const std::string_view bytes = CLabelRecord::payloadOf(packed);
      std::size_t at = out.size();
      out.resize(at + 4 + 4 * bytes.size());
      Char* p = out.data() + at;
      if constexpr (sizeof(Char) == 1) {
        // A whole group a store.
        std::memcpy(p, "\\x90", 4);
        p += 4;
        for (char c : bytes) {
          std::memcpy(p, &kEscapeGroups[static_cast<unsigned char>(c)], 4);
          p += 4;
        }
      } else {
        const char* group = "\\x90";
        for (std::size_t i = 0; i <= bytes.size(); ++i) {
          if (i > 0) group = reinterpret_cast<const char*>(&kEscapeGroups[static_cast<unsigned char>(bytes[i - 1])]);
          for (int k = 0; k < 4; ++k) *p++ = static_cast<Char>(group[k]);
        }
      }
      return;
    }
    case CLabelRecord::Packed::kAscii:
      if constexpr (sizeof(Char) == 1) {
        appendXmlEscapedAscii(out, CLabelRecord::payloadOf(packed));
        return;
      }
      break;
    case CLabelRecord::Packed::kWide:
      break;
  }
  CLabelRecord::unpack(packed, scratch);
  appendXmlEscaped(out, scratch);
}

// One label block of an item file; the ID as text (`id`), or in the narrow
// form as its ASCII bytes (`asciiId`).
template <class Out>
void appendLabelXml(Out& out, std::string_view asciiId, const std::wstring* id, std::string_view packed,
                    const std::wstring* text, std::wstring& scratch) {
  using Char = typename Out::value_type;
  auto literal = [&out](std::string_view s) {
    if constexpr (sizeof(Char) == 1)
      out.append(s);
    else
      for (const char c : s) out.push_back(static_cast<Char>(c));
  };
  literal("\t\t<label>\r\n\t\t\t<id>");
  if constexpr (sizeof(Char) == 1) {
    if (!id) appendXmlEscapedAscii(out, asciiId);
  }
  if (id) appendXmlEscaped(out, *id);
  literal("</id>\r\n\t\t\t<string>");
  if (text)
    appendXmlEscaped(out, *text);
  else
    appendPackedXml(out, packed, scratch);
  literal("</string>\r\n\t\t</label>\r\n");
}

}  // namespace

template <class Out>
void CXLangItem::_AppendLabels(Out& out, Form form) const {
  const std::vector<LabelOut> labels = _CollectLabels(form);
  std::size_t size = out.size() + 64;
  for (const LabelOut& label : labels) size += label.packed.size() * 4 + 96;
  out.reserve(size);
  std::wstring id, scratch;
  for (const LabelOut& label : labels) {
    if (label.kept) {
      appendLabelXml(out, {}, &label.kept->id, {}, &label.kept->text, scratch);
    } else if (sizeof(typename Out::value_type) == 1 && CLabelRecord::isAsciiKey(label.record->Key())) {
      // An ASCII ID is its own key.
      appendLabelXml(out, label.record->Key(), nullptr, label.packed, nullptr, scratch);
    } else {
      id = label.record->GetID();
      appendLabelXml(out, {}, &id, label.packed, nullptr, scratch);
    }
  }
}

std::string CXLangItem::_BuildTextA(Form form) const {
  const bool nt = m_langType != VKT_LANG_TYPE_COMMON;
  const char* root = nt ? "xlang_nt" : "xlang";
  std::string text;
  _AppendDataHead(text, root, form == Form::kDelta || form == Form::kTW3Delta);
  text += "\t<code_iso639>" + LangText_toXmlA(m_langCode) + "</code_iso639>\r\n";
  text += "\t<label_list>\r\n";
  _AppendLabels(text, form);
  text += "\t</label_list>\r\n";
  text += "</xdata>\r\n";
  text += std::string("</") + root + ">\r\n";
  return text;
}

std::wstring CXLangItem::_BuildTextW(Form form) const {
  const bool nt = m_langType != VKT_LANG_TYPE_COMMON;
  const std::wstring root = nt ? L"xlang_nt" : L"xlang";
  std::wstring text;
  _AppendThe1stLineW(text);
  _AppendCommentW(text);
  text += L"<" + root + L">\r\n";
  text += L"<xheader>\r\n";
  _AppendHeader_StandardContentW(text);
  text += L"</xheader>\r\n";
  if (form == Form::kDelta || form == Form::kTW3Delta) text += L"<xdelta>\r\n</xdelta>\r\n";
  text += L"<xdata>\r\n";
  text += L"\t<code_iso639>" + LangText_toXmlW(m_langCode) + L"</code_iso639>\r\n";
  text += L"\t<label_list>\r\n";
  _AppendLabels(text, form);
  text += L"\t</label_list>\r\n";
  text += L"</xdata>\r\n";
  text += L"</" + root + L">\r\n";
  return text;
}

// An item with the wide-code flag set is written as narrow text, the others
// as UTF-16 files.
std::string CXLangItem::_FileBytes(Form form) const {
  if (m_wcCode) return _BuildTextA(form);
  std::string bytes("\xFF\xFE", 2);
  plat::appendUtf16LEBytes(_BuildTextW(form), bytes);
  return bytes;
}

void CXLangItem::PrepareSave() {
  m_prepared.reset();
  try {
    // What Save with no name writes: the customize file when there is one.
    const Form form = HasDeltaFile() ? Form::kDelta : Form::kBase;
    const std::wstring& file = GetFilePath(form == Form::kDelta ? Side::Delta : Side::Base);
    if (file.empty()) return;
    std::string bytes = _FileBytes(form);
    const XFileFingerprint print = XFileFingerprint::of(bytes);
    m_prepared = PreparedSave{file, form, std::move(bytes), print};
  } catch (const std::exception&) {
    // Out of memory: the save makes its text itself and meets it there.
    m_prepared.reset();
  }
}

VKT_RESULT CXLangItem::_WriteForm(const std::wstring& file, Form form) {
  if (file.empty()) return VKT_ERR_UNSUCCESSFUL;
  std::string bytes;
  std::optional<XFileFingerprint> print;
  if (m_prepared && m_prepared->form == form && m_prepared->file == file) {
    bytes = std::move(m_prepared->bytes);
    print = m_prepared->print;
  } else {
    bytes = _FileBytes(form);
  }
  m_prepared.reset();
  if (!_WriteFile(file, bytes, true, print ? &*print : nullptr)) {
    VKT_LOG(VKT_LOG_DEBUG, L"CXLangItem::_WriteForm", L"Write file %ws fail!", file);
    return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangItem::_SaveBase(const std::wstring& file) {
  if (!file.empty()) SetBaseFile(file);
  return _WriteForm(GetFilePath(Side::Base), Form::kBase);
}

VKT_RESULT CXLangItem::_SaveDelta(const std::wstring& file) {
  if (!file.empty()) SetDeltaFile(file);
  return _WriteForm(GetFilePath(Side::Delta), Form::kDelta);
}

VKT_RESULT CXLangItem::ExportDelta(const std::wstring& file) { return _WriteForm(file, Form::kDelta); }

VKT_RESULT CXLangItem::_SaveActive(const std::wstring& file, const std::wstring&) {
  return _WriteForm(file, Form::kActive);
}

VKT_RESULT CXLangItem::_SaveTW3Delta(const std::wstring& file, const std::wstring&) {
  return _WriteForm(file, Form::kTW3Delta);
}

VKT_RESULT CXLangItem::ExportBase(const std::wstring& targetFolder) {
  std::wstring title;
  GetFileTitle(title);
  std::wstring folder = plat::toNativeSeparators(targetFolder);
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  const std::wstring path = folder + L"/project/lang/" + title + L".xml";
  commCreateDirectoryW(path);
  return _SaveActive(path, targetFolder);
}

bool CXLangItem::CreateEmptyDelta(const std::wstring& file) {
  if (ExportDelta(file) != VKT_SUCCESS) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L": Create customize item " + file + L" file.\r\n", false);
  return true;
}

bool CXLangItem::CustomizesAnything() const { return HasDeltaFile() && !_CollectLabels(Form::kDelta).empty(); }

bool CXLangItem::CreateEmptyTW3Delta(const std::wstring& file) {
  _SaveTW3Delta(file);
  return true;
}

VKT_RESULT CXLangItem::ExportTW3Delta(const std::wstring&) { return VKT_SUCCESS; }
