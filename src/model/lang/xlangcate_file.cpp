// CXLangCate: the category file in its six forms, saving and the exports.
//
// File layout (CR LF line ends, except the lines marked LF, which the
// system has always ended with a lone line feed):
//   <?xml version="1.0" encoding="ascii"?>
//   <xlang_cate>
//   <xheader>
//   </xheader>
//   <xdelta>                                         (customize forms only)
//   </xdelta>
//   <xdata>
//   \t<item_list>
//   \t\t<item type="common" native="false">NAME</item>          LF
//   \t</item_list>
//   \t<layout_list>
//   \t\t<layout> <name/> <font/> <row_list> <row/>... </layout>
//   \t</layout_list>
//   \t<id_lists>
//   \t\t<id_list type="nt" start="0">                           LF
//   \t\t\t<id_item [flag="disable"]> <id/> <description/> [<refid/>]
//   \t\t\t\t[<stringparam_list/>] [<compile_option/>] </id_item>
//   \t\t</id_list>
//   \t\t<id_list type="common" start="256">                     LF
//   \t\t</id_list>
//   \t</id_lists>
//   </xdata>
//   </xlang_cate>
// The file keeps its "ascii" declaration: every text is XML-escaped and
// every character above 127 written as a character reference.
#include <algorithm>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xsave_probe.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate.h"

#include <functional>
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/workers.h"

namespace {

using Mode = CXLangCate::FileMode;

// The threads an open's dry save of a table's items takes at most, as its load.
constexpr unsigned kMostSaveThreads = 4;

// The result decides three things in the writers: whether disabled labels are flagged, whether a
// layout needs customize data to be listed, and what _AppendDataHead is told.
bool isDeltaForm(Mode mode) { return mode == Mode::kDelta || mode == Mode::kDeltaExport || mode == Mode::kTW3Delta; }

// The two customize exports read the same side as the customize file itself, so they differ from
// it in what is listed, not in where values come from. A form without a case here is read as
// Active.
Side sideOf(Mode mode) {
  switch (mode) {
    case Mode::kBase:
      return Side::Base;
    case Mode::kDelta:
    case Mode::kDeltaExport:
    case Mode::kTW3Delta:
      return Side::Delta;
    case Mode::kActive:
    case Mode::kTranslation:
      break;
  }
  return Side::Active;
}

// Values the system writes as they stand (IDs, names, fonts, rows,
// parameters): markup characters escaped so they cannot break the file.
std::string plain(std::wstring_view text) { return CXResBase::ToModelText(text); }
// Descriptions and compile options: every XML special character escaped.
std::string escaped(std::wstring_view text) { return LangText_toXmlA(text); }

// The item line's text: the current file name without its last four
// characters (the ".xml").
std::wstring itemText(const CXResBase& item) {
  // "english.xml" gives "english". The cut goes by length, not by extension, and a name of four
  // characters or fewer stays whole.
  std::wstring name = item.GetFileName();
  if (name.size() > 4) name.resize(name.size() - 4);
  return name;
}

}  // namespace

// ----- the text --------------------------------------------------------------------------------------

std::string CXLangCate::_ItemLine(const CXLangItem& item) {
  // Any type other than common is written as "nt". The line ends with a lone line feed, unlike its
  // neighbours.
  std::string line = "\t\t<item type=\"";
  line += item.GetLangType() == VKT_LANG_TYPE_COMMON ? "common" : "nt";
  line += "\" native=\"";
  line += item.IsNative() ? "true" : "false";
  return line + "\">" + plain(itemText(item)) + "</item>\n";
}

// Collects the IDs for the form, orders them, then writes one id_item for each. The text is
// appended to what BuildFileText has gathered so far.
void CXLangCate::_AppendLabelList(FileMode mode, bool nt, std::string& text) {
  CLabelList& list = nt ? m_ntLabels : m_commonLabels;
  const Side side = sideOf(mode);
  const bool delta = isDeltaForm(mode);
  text += "\t\t<id_list type=\"";
  text += nt ? "nt" : "common";
  text += "\" start=\"" + plain(list.GetStart()) + "\">\n";

  // This sorts the member list itself, not a copy, so building a text can change the label order
  // the category holds.
  if (m_sortEnabled) list.Sort();
  std::vector<std::wstring> ids;
  list.GetIdList(side, ids);
  // Customize forms also need the labels that are switched off. They have no customize text of
  // their own to write, just the flag that writeEntry adds.
  if (delta) list.GetDisabledIdList(ids);
  // Placeholder IDs go into the customize file and its export, but not into the TW3 form. The
  // loader skips them again through commIsDummyID.
  if (mode == Mode::kDelta || mode == Mode::kDeltaExport) commGetDummyIDList(L"TXT_", 1, ids);
  // The sort has to follow the two calls above so that disabled and placeholder IDs take their
  // place among the others. The base form keeps the order GetIdList gave.
  if (mode != Mode::kBase && m_sortEnabled) std::stable_sort(ids.begin(), ids.end(), CXUtf16Less());

  // An entry takes one of three shapes: a placeholder has just its ID, a disabled label has the
  // flag and its ID, and the rest carry their full data. The loader relies on this, as it fails on
  // an entry that is neither placeholder nor disabled and has no description element.
  auto writeEntry = [&](const std::wstring& id) {
    const bool dummy = commIsDummyID(id);
    const bool disabled = delta && !dummy && list.IsLabelDisabled(id);
    text += disabled ? "\t\t\t<id_item flag=\"disable\">\r\n" : "\t\t\t<id_item>\r\n";
    text += "\t\t\t\t<id>" + plain(id) + "</id>\r\n";
    if (!dummy && !disabled) {
      std::wstring description, refId;
      list.GetDescription(side, id, description);
      // The element is written even when the description is empty. On the next load an empty one
      // becomes "No description."
      text += "\t\t\t\t<description>" + escaped(description) + "</description>\r\n";
      list.GetRefId(id, refId);
      // An empty reference is left out. In customize forms an NT label needs a base definition as
      // well before its reference is written, while a common label does not.
      if (!refId.empty() && (!delta || !nt || list.LabelHasBase(id)))
        text += "\t\t\t\t<refid>" + plain(refId) + "</refid>\r\n";
      std::vector<std::wstring> params;
      // Parameters are asked for without a side, unlike descriptions and options, so each form
      // writes the same list for a label.
      list.GetStringParams(id, params);
      if (!params.empty()) {
        text += "\t\t\t\t<stringparam_list>\r\n";
        for (const std::wstring& param : params) text += "\t\t\t\t\t<stringparam>" + plain(param) + "</stringparam>\r\n";
        text += "\t\t\t\t</stringparam_list>\r\n";
      }
      std::vector<std::wstring> options;
      // The TW3 form carries no compile options. In the other forms the element appears just when
      // there is at least one, so an empty list leaves no trace.
      if (mode != Mode::kTW3Delta && list.GetCompileOptionList(side, id, options) > 0) {
        text += "\t\t\t\t<compile_option>\r\n";
        for (const std::wstring& option : options) text += "\t\t\t\t\t<option>" + escaped(option) + "</option>\r\n";
        text += "\t\t\t\t</compile_option>\r\n";
      }
    }
    text += "\t\t\t</id_item>\r\n";
  };
  // The first index is 0 for base and 1 for customize, the second 0 for common and 1 for NT, as
  // _LoadLabelEntries fills them. The other forms leave kept entries out.
  if (mode == Mode::kBase || mode == Mode::kDelta) {
    // Entries the load could not take go back into the file they came
    // from, each after the entry it followed.
    m_keptLabels[mode == Mode::kDelta ? 1 : 0][nt ? 1 : 0].Merge(
        {}, ids.size(), [&](std::size_t i) { return ids[i]; }, [&](std::size_t i) { writeEntry(ids[i]); },
        [&](const std::string& markup) { text += "\t\t\t" + markup + "\r\n"; });
  } else {
    for (const std::wstring& id : ids) writeEntry(id);
  }
  text += "\t\t</id_list>\r\n";
}

// The text is gathered in a local string and handed over at the end, so the caller's string is
// untouched when a layout row cannot be read and the answer is false.
bool CXLangCate::BuildFileText(FileMode mode, std::string& text, const std::wstring& language) {
  const Side side = sideOf(mode);
  const bool delta = isDeltaForm(mode);
  std::string out;
  // The head has to leave the root and xdata elements open, because this method writes just their
  // closing tags.
  _AppendDataHead(out, "xlang_cate", delta);

  out += "\t<item_list>\r\n";
  // The lines of items that did not load go back where they stood.
  std::vector<KeptItemLine> kept;
  if (mode == Mode::kBase || mode == Mode::kDelta) kept = m_keptItems[mode == Mode::kDelta ? 1 : 0];
  // Sorting is needed because _DropItemKeepingLines appends the line of a dropped item at the end,
  // whatever its position was. The list is a copy, so the member keeps its order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const KeptItemLine& a, const KeptItemLine& b) { return a.position < b.position; });
  // Counts the lines written so far, kept ones included, so it can be compared with a position in
  // the file. With A and B loaded and X kept at position 1: before A, 1 <= 0 fails and A is
  // written; before B, 1 <= 1 holds, so X goes between them.
  std::size_t written = 0;
  auto nextKept = kept.begin();
  auto flushKept = [&](bool all) {
    for (; nextKept != kept.end() && (all || nextKept->position <= written); ++nextKept, ++written) {
      out += "\t\t<item";
      // An attribute the line did not have stays absent, so a kept line is not given a type or
      // native value it lacked.
      if (nextKept->type) out += " type=\"" + CXResBase::ToModelAttribute(*nextKept->type) + "\"";
      if (nextKept->native) out += " native=\"" + CXResBase::ToModelAttribute(*nextKept->native) + "\"";
      out += ">" + plain(nextKept->text) + "</item>\n";
    }
  };
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!item) continue;
    // The TW3 form is not filtered here and lists items without a customize file too.
    if ((mode == Mode::kDelta || mode == Mode::kDeltaExport) && !item->HasDeltaFile()) continue;
    if (mode == Mode::kTranslation && !_InTranslationVersion(*item, language)) continue;
    flushKept(false);
    ++written;
    out += _ItemLine(*item);
  }
  // Writes the kept lines that no later item has brought out, such as those that stood after the
  // last loaded item.
  flushKept(true);
  out += "\t</item_list>\r\n";

  out += "\t<layout_list>\r\n";
  for (const CLangLayout& layout : m_layouts) {
    if (delta && !layout.HasDelta()) continue;
    std::wstring name, font;
    layout.GetAttribute(side, L"id", name, true);
    layout.GetAttribute(side, L"font", font, true);
    out += "\t\t<layout>\r\n";
    out += "\t\t\t<name>" + plain(name) + "</name>\r\n";
    // A layout without a font gets an empty element rather than none, since _LoadLayoutItem fails
    // when the element is missing.
    out += "\t\t\t<font>" + plain(font) + "</font>\r\n";
    out += "\t\t\t<row_list>\r\n";
    const std::size_t rows = layout.GetRowCount(side);
    for (std::size_t r = 0; r < rows; ++r) {
      std::wstring row;
      // One unreadable row gives up the whole text, so no file is written with a shortened layout.
      if (!layout.GetRow(side, r, row)) return false;
      out += "\t\t\t\t<row>" + plain(row) + "</row>\r\n";
    }
    out += "\t\t\t</row_list>\r\n";
    out += "\t\t</layout>\r\n";
  }
  out += "\t</layout_list>\r\n";

  out += "\t<id_lists>\r\n";
  _AppendLabelList(mode, true, out);
  _AppendLabelList(mode, false, out);
  out += "\t</id_lists>\r\n";
  out += "</xdata>\r\n";
  out += "</xlang_cate>\r\n";
  text = std::move(out);
  return true;
}

// ----- writers ----------------------------------------------------------------------------------------

VKT_RESULT CXLangCate::_WriteMode(FileMode mode, const std::wstring& target, const std::wstring& language) {
  std::string text;
  if (!BuildFileText(mode, text, language)) return VKT_ERR_UNSUCCESSFUL;
  if (mode == FileMode::kBase || mode == FileMode::kDelta)
    return _SaveFileText(mode == FileMode::kDelta, target, text);
  // The export forms have no file of their own to fall back on, so they need a target.
  if (target.empty()) return VKT_ERR_UNSUCCESSFUL;
  return _WriteFile(target, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXLangCate::_SaveBase(const std::wstring& file) { return _WriteMode(FileMode::kBase, file); }
VKT_RESULT CXLangCate::_SaveDelta(const std::wstring& file) { return _WriteMode(FileMode::kDelta, file); }
// The refusal comes first because the export form leaves out kept item lines, and the exported
// list would lack those items without a word.
VKT_RESULT CXLangCate::ExportDelta(const std::wstring& target) {
  if (const VKT_RESULT refused = _RefuseExportWithKeptItems(); refused != VKT_SUCCESS) return refused;
  return _WriteMode(FileMode::kDeltaExport, target);
}
// For a category file "out/strings.xml" the item files go to "out/lang/". The first item that
// fails ends the loop, and the files written before it stay.
VKT_RESULT CXLangCate::ExportDeltaItems(const std::wstring& categoryFile) {
  std::wstring folder = plat::toNativeSeparators(categoryFile);
  commRemoveFileSpecW(folder);
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    // The customize file lists exactly these (BuildFileText, kDeltaExport).
    if (!item || !item->HasDeltaFile()) continue;
    const std::wstring file = folder + L"/lang/" + item->GetFileName();
    commCreateDirectoryW(file);
    if (const VKT_RESULT answer = item->ExportDelta(file); answer != VKT_SUCCESS) return answer;
  }
  return VKT_SUCCESS;
}
VKT_RESULT CXLangCate::_SaveActive(const std::wstring& target) { return _WriteMode(FileMode::kActive, target); }
VKT_RESULT CXLangCate::_SaveTW3Delta(const std::wstring& target) { return _WriteMode(FileMode::kTW3Delta, target); }
VKT_RESULT CXLangCate::_SaveTranslationVersion(const std::wstring& target, const std::wstring& language) {
  return _WriteMode(FileMode::kTranslation, target, language);
}

VKT_RESULT CXLangCate::Save(const wchar_t* file) { return CXResBase::Save(file); }

VKT_RESULT CXLangCate::SaveAll() {
  // The items are saved even when the category's own save fails. The answer is the first failure
  // met, with the category's ahead of those of the items.
  VKT_RESULT result = Save(nullptr);
  // The items of a large table are most of the open's dry save: there they
  // run side by side, as their loads did.
  for (const VKT_RESULT itemResult : XSaveProbe::SaveEach(m_children, std::min(plat::processorCount(), kMostSaveThreads)))
    if (VKT_SUCCEEDED(result) && VKT_FAILED(itemResult)) result = itemResult;
  return result;
}

// ----- exports ----------------------------------------------------------------------------------------

std::wstring CXLangCate::ExportPath(const std::wstring& targetFolder) const {
  // With the active file "strings.xml" and the target "out/", the result is
  // "out/project/strings.xml". The title is cut at its last dot, so "a.b.xml" gives "a.b".
  std::wstring title = GetFileNameOfPath(plat::toStoredSeparators(GetFilePath(Side::Active)));
  if (const std::size_t dot = title.rfind(L'.'); dot != std::wstring::npos) title.resize(dot);
  std::wstring folder = plat::toNativeSeparators(targetFolder);
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  return folder + L"/project/" + title + L".xml";
}

void CXLangCate::ListUnread(XUnread& into) const {
  for (Side side : {Side::Base, Side::Delta}) {
    // A kept line has an empty file when it names no unread file of its own, as with a duplicate
    // item, and is then not reported.
    for (const KeptItemLine& line : m_keptItems[side == Side::Delta ? 1 : 0])
      if (!line.file.empty()) into.Add(XUnread::File{this, line.file, side, GetCateType(), line.text});
    for (const auto& kept : m_keptLabels[side == Side::Delta ? 1 : 0]) into.AddRecords(this, side, kept);
  }
}

// Base and customize lines are both listed, so an item dropped because its customize file failed
// can appear twice.
std::vector<std::wstring> CXLangCate::GetUnloadedItems() const {
  std::vector<std::wstring> texts;
  for (const auto& lines : m_keptItems)
    for (const KeptItemLine& line : lines) texts.push_back(line.text);
  return texts;
}

// Looks at the base lines first, then the customize lines, and posts one message that names the
// first kept item. A cancel answered to it is passed on, so callers can tell it from a plain
// refusal.
VKT_RESULT CXLangCate::_RefuseExportWithKeptItems() {
  for (const auto& lines : m_keptItems) {
    if (lines.empty()) continue;
    const VKT_RESULT posted = OutputMessage(
        VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
        plat::cutUtf16(vkt::wformat(L"[Error]: Language item %s of this string table is not loaded; the string table "
                                    L"cannot be exported.\r\n",
                                    lines.front().text),
                       1023),
        false);
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// The category file is written before the items it lists. A failing child ends the export and
// leaves the files written so far in place.
VKT_RESULT CXLangCate::ExportBase(const std::wstring& targetFolder) {
  if (const VKT_RESULT refused = _RefuseExportWithKeptItems(); refused != VKT_SUCCESS) return refused;
  const std::wstring path = ExportPath(targetFolder);
  commCreateDirectoryW(path);
  VKT_RESULT result = _SaveActive(path);
  if (result != VKT_SUCCESS) return result;
  for (CXResBase* child : m_children) {
    result = child->ExportBase(targetFolder);
    if (result != VKT_SUCCESS) return result;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXLangCate::ExportTW3Delta(const std::wstring& targetFolder) {
  if (const VKT_RESULT refused = _RefuseExportWithKeptItems(); refused != VKT_SUCCESS) return refused;
  const std::wstring path = ExportPath(targetFolder);
  commCreateDirectoryW(path);
  const VKT_RESULT result = _SaveTW3Delta(path);
  if (result != VKT_SUCCESS) return result;
  // The path is that of the exported category file, so the item files land in "lang" next to it.
  CreateEmptyTW3Delta(path);
  return VKT_SUCCESS;
}

// Calls create for each language item with the path its file has in the "lang" folder beside the
// category file. The name comes from the item's active file, and an item without a title there is
// passed over.
void CXLangCate::forEachItemBeside(const std::wstring& categoryFile,
                                   const std::function<void(CXLangItem*, const std::wstring&)>& create) {
  std::wstring folder = plat::toNativeSeparators(categoryFile);
  commRemoveFileSpecW(folder);
  folder += L"/lang/";
  commCreateDirectoryW(folder);
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    if (!item) continue;
    std::wstring current = plat::cutUtf16(item->GetFilePath(Side::Active), 259);
    const std::wstring title = commGetFileTitleW(current);
    if (title.empty()) continue;
    create(item, folder + title + L".xml");
  }
}

bool CXLangCate::CreateEmptyTW3Delta(const std::wstring& categoryFile) {
  forEachItemBeside(categoryFile,
                    [](CXLangItem* item, const std::wstring& file) { item->CreateEmptyTW3Delta(file); });
  return true;
}

// The name comparison is exact, including case: the language "english" matches "english.xml" but
// not "English.xml".
bool CXLangCate::_InTranslationVersion(const CXLangItem& item, const std::wstring& language) {
  // The no-translation item comes along: the string table builds only with
  // it as its first language, and its strings are never translated.
  return item.GetFileName() == language + L".xml" || item.IsNative() || item.GetLangType() == VKT_LANG_TYPE_NT;
}

VKT_RESULT CXLangCate::ExportTranlationVersion(const std::wstring& targetFolder, const std::wstring& language) {
  if (const VKT_RESULT refused = _RefuseExportWithKeptItems(); refused != VKT_SUCCESS) return refused;
  const std::wstring path = ExportPath(targetFolder);
  commCreateDirectoryW(path);
  VKT_RESULT result = _SaveTranslationVersion(path, language);
  if (result != VKT_SUCCESS) return result;
  for (CXResBase* child : m_children) {
    auto* item = dynamic_cast<CXLangItem*>(child);
    // The same test picks the item lines in BuildFileText, so the exported category lists the
    // items whose files are written here. Changing one without the other would break that match.
    if (!item || !_InTranslationVersion(*item, language)) continue;
    result = item->ExportBase(targetFolder);
    if (result != VKT_SUCCESS) return result;
  }
  return VKT_SUCCESS;
}

bool CXLangCate::CreateEmptyDelta(const std::wstring& file) {
  if (_RefuseExportWithKeptItems() != VKT_SUCCESS || file.empty()) return false;
  // The customize file lists every table whose customize file is written
  // here: a customer category's file lists exactly the tables with one.
  std::vector<const CXLangItem*> written;
  // The item files have to come first, since the list of tables is known once each
  // CreateEmptyDelta has answered.
  forEachItemBeside(file, [&written](CXLangItem* item, const std::wstring& itemFile) {
    if (item->CreateEmptyDelta(itemFile)) written.push_back(item);
  });
  std::string text;
  if (!BuildFileText(FileMode::kDeltaExport, text)) return false;
  // The built text lists items by HasDeltaFile, which need not match the files just written, so
  // the item lines are set from that list before anything reaches the disk.
  const std::optional<std::string> listed = _WithItemLines(text, written);
  if (!listed || !_WriteFile(file, *listed, true)) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                plat::cutUtf16(vkt::wformat(L": Create customize category %s file.\r\n", file), 1023), false);
  return true;
}

// ----- import -------------------------------------------------------------------------------------------

VKT_RESULT CXLangCate::Import(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXLangCate::_ImportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXLangCate::_ImportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
