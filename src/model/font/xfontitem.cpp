// CXFontItem: the item file, creation, the editor's commands and the search.
#include "model/font/xfontitem.h"

#include <cstring>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/comm_record_fields.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using vkt_record_fields::field;
using vkt_record_fields::setField;

template <std::size_t N>
void clearField(WCHAR (&f)[N]) {
  // Because f is a reference to the array, sizeof gives the size of the whole array, not of a
  // pointer. A 32-unit field is zeroed to its last unit, so no old characters remain behind a
  // shorter text.
  std::memset(f, 0, sizeof f);
}

// Used both for writing name records and as the stride when VKT_CMD_FONTITEM_SET_LANGS reads them,
// so the two directions must keep the same size.
constexpr std::size_t kFontNameRecordUnits = 1024;

// The kind's loader: the elements it needs besides "file", and the fields
// it empties once they are read.
struct KindRule {
  // Compared with the result of Extension(), so it must be lower case and include the dot.
  const wchar_t* extension;
  // It also selects the loader: _LoadFields sends a kind with an empty label to _LoadBitmapFont.
  // The trailing space separates the label from "font" in the message.
  const wchar_t* label;  // of "Invalid %s font attribute." (empty: bitmap kinds)
  std::vector<const wchar_t*> required;
  // Member pointers to 32-unit fields; Path has another array size and cannot be listed here.
  std::vector<WCHAR (_VKT_FONT_DATA::*)[32]> emptied;
};

const std::vector<KindRule>& kindRules() {
  using D = _VKT_FONT_DATA;
  // Built on the first call and kept for the program's life, so _LoadFields may hold a pointer to
  // an entry.
  static const std::vector<KindRule> rules = {
      {L".ftg", L"FTG ", {L"path", L"width", L"height"},
       {&D::format, &D::row_start, &D::row_cont_num, &D::ascent, &D::xheight, &D::space_width}},
      {L".vux", L"VUX ", {L"path"},
       {&D::width, &D::height, &D::format, &D::row_start, &D::row_cont_num, &D::ascent, &D::xheight, &D::space_width}},
      {L".ttf", L"TTF ", {L"path"},
       {&D::width, &D::height, &D::format, &D::row_start, &D::row_cont_num, &D::ascent, &D::xheight, &D::space_width}},
      {L".fnt", L"FNT ", {L"path"},
       {&D::width, &D::height, &D::format, &D::row_start, &D::row_cont_num, &D::ascent, &D::xheight, &D::space_width}},
      {L".bmp", L"", {}, {}},
      {L".bdf", L"", {}, {}},
  };
  return rules;
}

// The field an element of the item file fills.
WCHAR* elementField(_VKT_FONT_DATA& d, const std::wstring& name, std::size_t& units) {
  // A member pointer lets one shared table serve whichever record the caller passes in.
  struct Entry {
    const wchar_t* name;
    WCHAR (_VKT_FONT_DATA::*small)[32];
  };
  static const Entry entries[] = {{L"format", &_VKT_FONT_DATA::format},       {L"width", &_VKT_FONT_DATA::width},
                                  {L"height", &_VKT_FONT_DATA::height},       {L"row_start", &_VKT_FONT_DATA::row_start},
                                  {L"row_cont_num", &_VKT_FONT_DATA::row_cont_num},
                                  {L"ascent", &_VKT_FONT_DATA::ascent},       {L"xheight", &_VKT_FONT_DATA::xheight},
                                  {L"space_width", &_VKT_FONT_DATA::space_width}};
  // Path is handled apart from the table because its array holds 1024 units instead of 32, and a
  // member pointer's type includes the array size.
  if (name == L"path") {
    units = 1024;
    return d.Path;
  }
  for (const Entry& e : entries)
    if (name == e.name) {
      units = 32;
      return d.*(e.small);
    }
  // An unknown name gives null and a size of zero; both loaders test the pointer before they copy.
  units = 0;
  return nullptr;
}

// The bitmap loader's own message per element.
const wchar_t* bitmapMessage(const std::wstring& name) {
  // The names must match those in the order list of _LoadBitmapFont; a name missing here would
  // leave a gap in the message where the element should be named.
  static const std::pair<const wchar_t*, const wchar_t*> messages[] = {
      {L"format", L"format"},           {L"path", L"resource path"},        {L"row_start", L"starting row"},
      {L"row_cont_num", L"continuous row"}, {L"width", L"width"},          {L"height", L"height"},
      {L"ascent", L"ascent"},           {L"xheight", L"x-height"},          {L"space_width", L"space width"}};
  for (const auto& [element, words] : messages)
    if (name == element) return words;
  return L"";
}

}  // namespace

VKT_RESULT XWriteNameRecords(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& names) {
  return CXResBase::_WriteNameFields(reply, replySize, names, kFontNameRecordUnits) ? VKT_SUCCESS
                                                                                     : VKT_ERR_BUFFER_TOO_SMALL;
}

CXFontItem::CXFontItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXItemListItem(VKT_CATE_FONT, fullName, parentContext) {
  // The record goes out as one block of bytes in GetFontData and the get-data command, so fields
  // that loading does not fill, such as Version, Release and Id, must start as zeros.
  std::memset(&m_data, 0, sizeof m_data);
}

std::wstring CXFontItem::Extension() const {
  const std::wstring file = field(m_data.FRFile);
  const std::size_t dot = file.rfind(L'.');
  std::wstring ext = dot == std::wstring::npos ? file : file.substr(dot);
  // Only ASCII letters are folded, independent of the locale: "Title.V2.TTF" gives ".ttf", which
  // then matches the kind table.
  for (wchar_t& c : ext)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return ext;
}

CXFontItem::FileKind CXFontItem::GetFileKind() const {
  // The bitmap and BDF kinds both end as kOther, as does any extension not tested here;
  // _QADOperation tells ".bdf" from the rest by asking Extension() again.
  const std::wstring ext = Extension();
  if (ext == L".ftg") return kFTG;
  if (ext == L".vux") return kVUX;
  if (ext == L".ttf") return kTTF;
  if (ext == L".fnt") return kFNT;
  return kOther;
}

bool CXFontItem::IsBuildEnabled() const { return !CXSolution::IsTW3Mode() || m_data.ec != 0; }

bool CXFontItem::FontsFolder(Side kind, std::wstring& out) const {
  // The folder hangs on the global project, not on the item's own, while the base path comes from
  // the item's parent context. Both must be there.
  CXResBase* global = CXSolution::GetProject(nullptr);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!global || !context) return false;
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024));
  if (kind == Side::Base)
    return commMakeAbsolutePathW(base, global->GetRelativeFolder(Side::Base) + L"\\fonts", out, kCommPathChars);
  std::wstring folder;
  // The active folder is made absolute first and "/fonts" is added afterwards, so out keeps its
  // old value when this step fails.
  if (!commMakeAbsolutePathW(base, global->GetRelativeFolder(Side::Active), folder, kCommPathChars)) return false;
  out = folder + L"/fonts";
  return true;
}

void CXFontItem::ListNamedFiles(bool base, bool, std::vector<XNamedFile>& out) {
  if (!base) return;
  // A side whose path cannot be formed is skipped without an error. The listed path is not checked
  // for existence, and both sides may name the same file when the project has no customize folder.
  for (Side kind : {Side::Base, Side::Active})
    if (std::wstring file; FontFile(kind, file)) out.push_back({{}, file});
}

bool CXFontItem::FontFile(Side kind, std::wstring& out) const {
  std::wstring folder, sub;
  if (!FontsFolder(kind, folder)) return false;
  const std::wstring path = field(m_data.Path);
  // An empty Path means that the font lies directly in the fonts folder. The result is just a
  // path: callers that need the file must test for it, and out stays unchanged on failure.
  if (path.empty()) {
    sub = folder;
  } else if (!commMakeAbsolutePathW(folder, path, sub, kCommPathChars)) {
    return false;
  }
  out = sub + L"/" + field(m_data.FRFile);
  return true;
}

// ----- file ----------------------------------------------------------------------------------------

VKT_RESULT CXFontItem::_LoadBitmapFont(XmlDoc* doc) {
  // The document pointer is passed as a node so that the absolute "/xfont/..." paths can be
  // evaluated from it.
  auto* root = reinterpret_cast<XmlNode*>(doc);
  // The order decides which element is reported when several are missing, since loading stops at
  // the first one.
  static const wchar_t* const order[] = {L"format", L"path",   L"row_start", L"row_cont_num", L"width",
                                         L"height", L"ascent", L"xheight",   L"space_width"};
  for (const wchar_t* name : order) {
    std::wstring text;
    if (!XmlDom_getNodeText(root, std::wstring(L"/xfont/xdata/") + name, text)) {
      // A false return means that the user wants to stop, which is passed on as a cancel.
      // Otherwise the plain failure makes _LoadFields add its general "Invalid font attribute."
      // message after this specific one.
      if (!_PostItemLoadError(
              vkt::wformat(L"[%s]: : Fail to load %s of font.\r\n", GetName(), bitmapMessage(name)), false))
        return VKT_ERR_USER_CANCEL;
      return VKT_ERR_UNSUCCESSFUL;
    }
    std::size_t units = 0;
    // The text goes into the record at once, so the elements read before a missing one stay there
    // after a failure.
    if (WCHAR* target = elementField(m_data, name, units)) plat::copyToField(target, units, text);
  }
  return VKT_SUCCESS;
}

// Fills the record in a fixed order: path check, languages, font file, the kind's attributes, then
// flag, description and display name. Error text is mostly returned in message for Load to post;
// the bitmap loader posts its own. A failure part of the way leaves the earlier steps' values in
// place.
VKT_RESULT CXFontItem::_LoadFields(XmlDoc* doc, std::wstring& message) {
  auto* root = reinterpret_cast<XmlNode*>(doc);
  const std::wstring name = GetName();
  // The font file is built beside itself and copied by the exports.
  message = _LeavingRecordValue(root, GetFilePath(Side::Base),
                                {{L"/xfont/xdata/path", XPathPart::kBelow}, {L"/xfont/xdata/file", XPathPart::kBelow}});
  // This check runs before anything is changed, so an item file refused here leaves the languages
  // and the record as they were.
  if (!message.empty()) return VKT_ERR_UNSUCCESSFUL;
  // A reload starts from the file's languages only.
  m_languages.clear();
  XmlNodeList* list = nullptr;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(root, L"/xfont/xdata/lang_list/lang", &list, &count)) {
    message = vkt::wformat(L"[%s]: : Fail to load language list of font.\r\n", name);
    return VKT_ERR_UNSUCCESSFUL;
  }
  bool listOk = true;
  // The first unreadable or empty language ends the loop and fails the whole load; the languages
  // inserted before it stay in the set.
  for (long i = 0; i < count && listOk; ++i) {
    std::wstring text;
    listOk = XmlDom_getListItemText(list, i, text) && !text.empty();
    // The set drops duplicates and sorts, so a file listing "fr", "de", "fr" is held, and later
    // saved, as "de", "fr".
    if (listOk) m_languages.insert(text);
  }
  // Released before the result is examined, so the error return below does not leak the list.
  XmlDom_releaseList(&list);
  if (!listOk) {
    message = vkt::wformat(L"[%s]: : Fail to load language list of font.\r\n", name);
    return VKT_ERR_UNSUCCESSFUL;
  }

  std::wstring file;
  if (!XmlDom_getNodeText(root, L"/xfont/xdata/file", file)) return VKT_ERR_UNSUCCESSFUL;
  // Must come before the call to Extension(), which reads the name from the record and not from
  // the local string.
  setField(m_data.FRFile, file);
  if (file.find(L'.') == std::wstring::npos) {
    message = vkt::wformat(L"[%s]: : Invalid font resource %s.\r\n", name, file);
    return VKT_ERR_UNSUCCESSFUL;
  }
  const std::wstring ext = Extension();
  // Stays null for an extension outside the table, which rejects the font file with the same
  // message as a name without a dot.
  const KindRule* rule = nullptr;
  for (const KindRule& r : kindRules())
    if (ext == r.extension) rule = &r;
  if (!rule) {
    message = vkt::wformat(L"[%s]: : Invalid font resource %s.\r\n", name, file);
    return VKT_ERR_UNSUCCESSFUL;
  }
  VKT_RESULT loaded = VKT_SUCCESS;
  if (*rule->label == 0) {
    loaded = _LoadBitmapFont(doc);
  } else {
    // These kinds need few elements, so a missing one just ends the loop; the message below names
    // the kind, not the element.
    for (const wchar_t* element : rule->required) {
      std::wstring text;
      if (!XmlDom_getNodeText(root, std::wstring(L"/xfont/xdata/") + element, text)) {
        loaded = VKT_ERR_UNSUCCESSFUL;
        break;
      }
      std::size_t units = 0;
      if (WCHAR* target = elementField(m_data, element, units)) plat::copyToField(target, units, text);
    }
    // Removes metrics the kind does not use, which a previous load or a set-data command may have
    // left in the record. A ".ttf" font loses all eight small fields; an ".ftg" font loses six and
    // keeps the width and height just read.
    if (loaded == VKT_SUCCESS)
      for (auto member : rule->emptied) clearField(m_data.*member);
  }
  // Returned without a message, so that Load does not post another error after the user has
  // cancelled.
  if (loaded == VKT_ERR_USER_CANCEL) return loaded;
  if (loaded != VKT_SUCCESS) {
    message = vkt::wformat(L"[%s]: : Invalid %sfont attribute.\r\n", name, rule->label);
    return VKT_ERR_UNSUCCESSFUL;
  }
  std::wstring ec;
  // The conditional applies to the whole "&&" expression: the flag is 1 when the element can be
  // read and says "true" in any case, and 0 otherwise, including when it is missing.
  m_data.ec = XmlDom_getNodeText(root, L"/xfont/xdata/ec", ec) && plat::equalsNoCase(ec, L"true") ? 1 : 0;
  std::wstring description;
  // The description is optional. Clearing the string makes a reload drop the old description when
  // the file no longer has one.
  if (!XmlDom_getNodeText(root, L"/xfont/xdata/description", description)) description.clear();
  setField(m_data.Description, description);
  SetDisplayName(name.substr(0, 255));
  return VKT_SUCCESS;
}

VKT_RESULT CXFontItem::Load(const std::wstring& file) {
  std::wstring message;
  VKT_RESULT result =
      _LoadBaseDocument(file, L"CXFontItem::Load", [&](XmlDoc* doc) { return _LoadFields(doc, message); });
  // The message is posted after _LoadBaseDocument has returned. If the user cancels at that point,
  // the cancel replaces the load's own failure code.
  if (!message.empty() && !_PostItemLoadError(message, false)) result = VKT_ERR_USER_CANCEL;
  return result;
}

std::string CXFontItem::BuildFileText(bool withDescription) const {
  // The text passes through ToModelText before it is placed between the tags; the element names
  // are fixed literals and go in as they are.
  auto element = [](const char* name, const std::wstring& text) {
    return std::string("\t\t<") + name + ">" + ToModelText(text) + "</" + name + ">\r\n";
  };
  std::string text = "<xfont>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<lang_list>\r\n";
  for (const std::wstring& lang : m_languages) text += "\t\t\t<lang>" + ToModelText(lang) + "</lang>\r\n";
  text += "\t\t</lang_list>\r\n";
  // The metrics are written for all kinds, even when empty, so the elements the bitmap loader
  // demands are present in the file.
  text += element("format", field(m_data.format));
  text += element("path", field(m_data.Path));
  text += element("file", field(m_data.FRFile));
  text += element("row_start", field(m_data.row_start));
  text += element("row_cont_num", field(m_data.row_cont_num));
  text += element("width", field(m_data.width));
  text += element("height", field(m_data.height));
  text += element("ascent", field(m_data.ascent));
  text += element("xheight", field(m_data.xheight));
  text += element("space_width", field(m_data.space_width));
  text += std::string("\t\t<ec>") + (m_data.ec ? "true" : "false") + "</ec>\r\n";
  const std::wstring description = field(m_data.Description);
  // An empty description gets no element, which _LoadFields reads back as an empty description.
  if (withDescription && !description.empty()) text += element("description", description);
  text += "\t</xdata>\r\n</xfont>";
  return text;
}

VKT_RESULT CXFontItem::Save(const wchar_t* file) {
  // A null or empty name keeps the current base file; any other name becomes the item's base file,
  // so later saves without a name go there too.
  if (file && *file) SetBaseFile(file);
  if (m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, m_baseFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return _WriteFile(m_baseFile, BuildFileText(true), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXFontItem::Create(const std::wstring& file, const void* record) {
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  _VKT_FONT_NEWITEM item;
  // The record arrives as an untyped pointer; copying it into a local avoids relying on its
  // alignment.
  std::memcpy(&item, record, sizeof item);
  // Separators are converted first because the search below looks for "/" alone.
  const std::wstring source = plat::toNativeSeparators(field(item.source));
  const std::size_t slash = source.rfind(L'/');
  // A source needs both a folder part and a file name: "a.ftg" and "dir/" are both refused.
  if (slash == std::wstring::npos || slash + 1 >= source.size()) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = source.substr(slash + 1);
  std::wstring fonts;
  if (!FontsFolder(Side::Base, fonts)) return VKT_ERR_UNSUCCESSFUL;
  // Both paths are resolved because the inside test below compares them as plain text.
  const std::wstring sourceFile = plat::resolvePath(source);
  const std::wstring fontsFolder = plat::resolvePath(fonts);
  // Inside means below the folder by whole components ("fonts2" is a sibling).
  std::wstring relative;
  // With "/p/fonts" (8 characters), "/p/fonts/a.ftg" passes: it is longer than 9, starts with the
  // folder and has "/" at index 8. "/p/fonts2/a.ftg" has "2" there and fails. The size test comes
  // first, so that index exists when it is read.
  const bool inside = sourceFile.size() > fontsFolder.size() + 1 &&
                      sourceFile.compare(0, fontsFolder.size(), fontsFolder) == 0 &&
                      sourceFile[fontsFolder.size()] == L'/';
  std::wstring placed = sourceFile;
  bool copied = false;
  if (!inside) {
    placed = fontsFolder + L"/" + name;
    std::string bytes, existing;
    // The source is read even if the font may already be in place, because its bytes decide
    // whether the existing file can be reused.
    if (!plat::readFile(sourceFile, bytes)) return VKT_ERR_UNSUCCESSFUL;
    // The fonts folder is every project's: a font of that name already
    // there is reused when it holds the same bytes; a different one is
    // never replaced (the new item's command refuses to write over it, and
    // names it).
    if (!plat::readFile(placed, existing) || existing != bytes) {
      commCreateDirectoryW(fontsFolder + L"/");
      if (!plat::writeFileAtomic(placed, bytes)) return VKT_ERR_UNSUCCESSFUL;
      copied = true;
    }
  }
  // A font file used as it is stays while the new item does, whoever made it.
  if (!copied) plat::CreationJournal::noteAdopted(placed);
  if (!commMakeRelativePathW(fontsFolder, placed, relative, 512)) return VKT_ERR_UNSUCCESSFUL;
  // Path keeps the folder part and FRFile the name: "latin\a.ftg" gives the Path "latin". The
  // relative path is cut at a backslash, unlike the "/" paths above.
  const std::size_t cut = relative.rfind(L'\\');
  setField(m_data.Path, cut == std::wstring::npos ? relative : relative.substr(0, cut));
  setField(m_data.FRFile, name);
  SetDisplayName(field(item.id).substr(0, 255));
  // The metrics are taken from the new-item record for any kind; those the kind does not use are
  // emptied when the item file is next loaded.
  setField(m_data.format, field(item.format));
  setField(m_data.width, field(item.width));
  setField(m_data.height, field(item.height));
  setField(m_data.row_start, field(item.row_start));
  setField(m_data.row_cont_num, field(item.row_cont_num));
  setField(m_data.ascent, field(item.ascent));
  setField(m_data.xheight, field(item.xheight));
  setField(m_data.space_width, field(item.space_width));
  // A new item starts without the flag, so IsBuildEnabled() keeps it out of TW3 builds until the
  // flag is set.
  m_data.ec = 0;
  clearField(m_data.Description);
  // The item file is written last, after the font is in place, and the result of the save is the
  // result of the creation.
  return Save(file.c_str());
}

// ----- commands and data ---------------------------------------------------------------------

VKT_RESULT CXFontItem::GetFontData(_VKT_FONT_DATA& out) {
  if (GetFileKind() == kFTG) {
    std::wstring file;
    std::string bytes;
    // The test uses the base font, not the customize copy. A file shorter than four bytes compares
    // unequal, so an empty or cut-off font fails as well.
    if (!FontFile(Side::Base, file) || !plat::readFile(plat::resolvePath(file), bytes) ||
        bytes.compare(0, 4, "FoNt") != 0)
      return VKT_ERR_UNSUCCESSFUL;
  }
  std::memcpy(&out, &m_data, sizeof out);
  return VKT_SUCCESS;
}

std::size_t CXFontItem::GetFontLangList(std::vector<std::wstring>& out) const {
  out.insert(out.end(), m_languages.begin(), m_languages.end());
  // Entries already in out are counted too: three languages appended to a list of two return 5.
  return out.size();
}

XNodeCommands<CXFontItem> CXFontItem::Commands() {
  using C = CXFontItem;
  using Call = XCommandCall;
  // The table is static, so it outlives the call that returns it. The lambdas capture nothing,
  // which lets them be stored as plain function pointers beside the forwarded member functions.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_RELOAD), XChange::kNothing, &XForwardCommand<C, &C::_ReloadCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_SAVE), XChange::kSave, &XForwardCommand<C, &C::_SaveCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_FILE_PATH), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_GET_DATA), XChange::kNothing,
       [](C& c, const Call& call) {
         // Runs before the copy below: when the reply has no room for one record, nothing is
         // copied into it.
         if (!_WriteReplyCount(call.reply, call.size, 1, sizeof(_VKT_FONT_DATA))) return VKT_ERR_BUFFER_TOO_SMALL;
         std::memcpy(vktReplyRecords(call.reply), &c.m_data, sizeof c.m_data);
         return VKT_SUCCESS;
       }},
      // The font's record and languages: the item's base file holds them,
      // written by its save.
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_SET_DATA), XChange::kBaseOnly,
       [](C& c, const Call& call) {
         // Replaces the whole record, flag and header fields included, so the request must carry a
         // complete _VKT_FONT_DATA and not just the changed fields.
         std::memcpy(&c.m_data, call.request->args, sizeof c.m_data);
         // The reply is optional here: the record is changed even without one, and the result goes
         // to byte 8 if a full reply header fits.
         if (call.reply && call.size >= sizeof(_VKT_CMD_REPLY)) {
           const std::uint64_t ok = static_cast<std::uint64_t>(static_cast<std::int64_t>(VKT_SUCCESS));
           std::memcpy(static_cast<std::uint8_t*>(call.reply) + 8, &ok, sizeof ok);
         }
         return VKT_SUCCESS;
       },
       L"change the font's data"},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_FONT_FILE), XChange::kNothing,
       [](C& c, const Call& call) {
         std::wstring file;
         if (!c.FontFile(Side::Base, file)) return VKT_ERR_UNSUCCESSFUL;
         return XWriteNameRecords(call.reply, call.size, {file});
       }},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_GET_LANGS), XChange::kNothing,
       [](C& c, const Call& call) {
         return XWriteNameRecords(call.reply, call.size,
                                  std::vector<std::wstring>(c.m_languages.begin(), c.m_languages.end()));
       }},
      {VKT_CMD_CODE(VKT_CMD_FONTITEM_SET_LANGS), XChange::kBaseOnly,
       [](C& c, const Call& call) {
         const auto* names = static_cast<const WCHAR*>(vktGetArgPointer(*call.request));
         // Without a name pointer the count is zero, so the command just empties the language
         // list.
         const std::uint32_t count = names ? call.request->argCount : 0;
         c.m_languages.clear();
         // The names lie in fixed records of 1024 units, so the third name (i = 2) starts at unit
         // 2048. Repeated names merge in the set.
         for (std::uint32_t i = 0; i < count; ++i)
           c.m_languages.insert(plat::fromField(names + i * kFontNameRecordUnits, kFontNameRecordUnits));
         return VKT_SUCCESS;
       },
       L"change the font's languages"},
  };
  return kRows;
}

VKT_RESULT CXFontItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXFontItem::_ExcueteCMD");
}
std::optional<XCommandInfo> CXFontItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListItem>(*this, op);
}
std::vector<std::uint32_t> CXFontItem::CommandOps() const { return XCommandOps<CXItemListItem>(*this); }

int CXFontItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                       bool wholeWord, int) {
  // The base class searches its own texts first, and its matches are part of the returned count.
  // The depth argument is unused.
  int count = CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
  // The pattern is tested against the value alone; the label is added for the output, so searching
  // for "Path" does not match by the label. Without an output the matches are still counted.
  auto test = [&](const std::wstring& label, const std::wstring& text) {
    if (!IsTextMatched(text, pattern, matchCase, wholeWord)) return;
    if (output) output->Output(m_fullName, label + text);
    ++count;
  };
  test(L"Font data->Header->Version = ", field(m_data.Version));
  test(L"Font data->Header->Release = ", field(m_data.Release));
  test(L"Font data->Header->Id = ", field(m_data.Id));
  test(L"Font data->Data->FRFile = ", field(m_data.FRFile));
  test(L"Font data->Data->Path = ", field(m_data.Path));
  test(L"Font data->Data->Description = ", field(m_data.Description));
  for (const std::wstring& lang : m_languages) test(L"In language list : ", lang);
  return count;
}
