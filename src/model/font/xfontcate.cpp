// CXFontCate: the font types in the category file, the commands, the build
// of the "MFCF" data file, clean, reports and exports.
#include "model/font/xfontcate.h"

#include <algorithm>
#include <cstring>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xcontext_folder.h"
#include "model/core/xlist_values.h"
#include "model/font/vkt_font_records.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Keeps a table of font types next to the list of font items and turns both into one binary data
// file. Commands arrive through one dispatch table and read or change the in-memory type table,
// which the category's save writes out with the item list. A build checks the requested names,
// lets each item generate its chunk, then joins type blocks and chunks. The chunks must be on disk
// before the join, because the join reads them back from the items' files. Type lists refer to
// fonts by name, so item deletion has to update them too. Reports and exports walk the same item
// list.
constexpr std::size_t kNameUnits = 1024;  // a name record: WCHAR[1024]
constexpr std::size_t kTypeNameUnits = 256;  // a type name in the argument text
constexpr const wchar_t* kLabel = L"Font";

// The n records of a list argument (a pointer at +544 to WCHAR[1024] records),
// as they came: the rule of what a name may be looks at them whole.
std::vector<std::wstring> argNames(const _VKT_CMD_REQUEST& request, std::size_t count) {
  // Records lie at a fixed stride whatever the length of their text, so record 2 starts at unit
  // 2048. The count is taken on trust from the caller, and a null argument pointer gives an empty
  // list, which the commands must handle.
  std::vector<std::wstring> names;
  const auto* records = static_cast<const WCHAR*>(vktGetArgPointer(request));
  if (!records) return names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(plat::fromField(records + i * kNameUnits, kNameUnits));
  return names;
}


// Markup characters are escaped while the text is still wide; the conversion to UTF-8 comes last,
// since the report pages are assembled as byte strings.
std::string htmlText(const std::wstring& text) {
  std::wstring escaped;
  XmlDom_escapeW(escaped, text, 1);
  return plat::toUtf8(escaped);
}

}  // namespace

CXFontCate::CXFontCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXFontCate(VKT_CATE_FONT, XListKind{L"font", L"CXFontCate", false}, fullName, ownerContext) {}

// Both constructors end here, so the type table exists from construction on. The other methods
// rely on that and use m_types without a null test.
CXFontCate::CXFontCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName,
                       _VKT_FILE_CONTEXT* ownerContext)
    : CXItemListCateOf(cateType, kind, fullName, ownerContext), m_types(std::make_unique<CXFontTypeManager>()) {}

// Gives derived categories the escaping helper that is otherwise local to this file.
std::string CXFontCate::HtmlText(const std::wstring& text) { return htmlText(text); }

// The old types are dropped before the load starts, so a failed reload does not keep them; the
// reason text is filled by the type manager.
VKT_RESULT CXFontCate::_LoadExtra(XmlDoc* doc, std::wstring& reason) {
  // A reload reads the table anew.
  m_types->RemoveAllFontTypes();
  return m_types->Load(doc, L"/xfont_cate/xdata/type_list/type", &reason);
}

VKT_RESULT CXFontCate::_AppendExtra(std::string& text) { return m_types->Append(text); }

// The first match in list order wins. The type lists are searched by exact spelling instead, so a
// name found here in another case may still miss there.
CXFontItem* CXFontCate::FindFont(const std::wstring& name) const {
  for (CXResBase* child : m_children)
    if (plat::equalsNoCase(child->GetName(), name)) return static_cast<CXFontItem*>(child);
  return nullptr;
}

// The result is true whatever the type manager finds, so callers have to look at the list itself
// to learn whether the type has fonts.
bool CXFontCate::GetFontsOfType(const std::wstring& type, std::vector<std::wstring>& fonts) {
  m_types->GetFontList(type.c_str(), fonts);
  return true;
}

// Hands over the stored texts unparsed; LinkFonts is where the row fields are read as hexadecimal
// numbers. The block is left untouched when the item is not found.
bool CXFontCate::GetFontBlock(const std::wstring& item, VktFontBlockTexts& block) {
  // A dynamic_cast of a null pointer gives null, so the one test below covers both a missing item
  // and one of another class.
  const auto* font = dynamic_cast<const CXFontItem*>(GetChildByName(item));
  if (!font) return false;
  const _VKT_FONT_DATA& d = font->Data();
  block.kind = plat::fromField(d.format, 32);
  block.cellWidth = plat::fromField(d.width, 32);
  block.cellHeight = plat::fromField(d.height, 32);
  block.firstHighByte = plat::fromField(d.row_start, 32);
  block.rowCount = plat::fromField(d.row_cont_num, 32);
  return true;
}

// The file is looked up on the Base side only, and the answer is false both for an unknown item
// and for an item that yields no file.
bool CXFontCate::GetFontFile(const std::wstring& item, std::wstring& file) {
  const auto* font = dynamic_cast<const CXFontItem*>(GetChildByName(item));
  return font && font->FontFile(Side::Base, file);
}

VKT_RESULT CXFontCate::_Fail(const std::wstring& text) {
  return _BuildError(L"CXFontCate", text);
}

// ----- commands -------------------------------------------------------------------------------------

XNodeCommands<CXFontCate> CXFontCate::Commands() {
  using C = CXFontCate;
  using Call = XCommandCall;
  // Each row ties a command code to the kind of change it makes and to its handler; the kBaseOnly
  // rows also carry a text for the change. The lambdas capture nothing, which lets them convert to
  // plain function pointers in a constexpr table. A new command needs its row here to be reachable
  // through this table.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_NOTHING), XChange::kNothing, [](C&, const Call&) { return VKT_ERR_UNSUCCESSFUL; }},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_NAMES), XChange::kNothing, &XForwardCommand<C, &C::_getChildNameListCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_NEW_ITEM), XChange::kBaseOnly, &XForwardCommand<C, &C::_NewItemCMD>,
       L"add an item"},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_DELETE), XChange::kDelete, &XForwardCommand<C, &C::_DeleteItemCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_NAME), XChange::kNothing,
       [](C& c, const Call& call) {
         return c.HasChildName(plat::fromField(vktArgText(*call.request), kNameUnits)) ? VKT_SUCCESS
                                                                                       : VKT_ERR_UNSUCCESSFUL;
       }},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_HAS_DISPLAY_NAME), XChange::kNothing,
       [](C& c, const Call& call) {
         return c.HasChildDisplayName(plat::fromField(vktArgText(*call.request), kNameUnits)) ? VKT_SUCCESS
                                                                                              : VKT_ERR_UNSUCCESSFUL;
       }},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_MOVE), XChange::kBaseOnly, &XForwardCommand<C, &C::_MoveItemCMD>, L"move an item"},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_ITEM_NODES), XChange::kNothing, &XForwardCommand<C, &C::_GetItemNodesCMD>},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_SAVE_ALL), XChange::kSave, [](C& c, const Call&) { return c._saveAll(); }},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_GET_TYPES), XChange::kNothing,
       [](C& c, const Call& call) {
         std::vector<std::wstring> types;
         c.m_types->GetFontTypeList(types);
         return XWriteNameRecords(call.reply, call.size, types);
       }},
      // The font types are the category file's, written by its save.
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_SET_TYPES), XChange::kBaseOnly,
       [](C& c, const Call& call) {
         const std::vector<std::wstring> names = argNames(*call.request, call.request->argCount);
         // The whole list is checked before the table is touched, so a refused name leaves the
         // present types as they were.
         if (XRefuseListValues(c, L"font types", names, kVktFontTypeNameUnits, kNameUnits)) return VKT_ERR_UNSUCCESSFUL;
         // The table is replaced, not merged: every type starts again with an empty font list,
         // even one whose name was there before. FONTCATE_SET_FONTS fills the lists.
         c.m_types->RemoveAllFontTypes();
         for (const std::wstring& name : names) {
           auto fonts = std::make_unique<std::vector<std::wstring>>();
           c.m_types->AddFontType(name.c_str(), fonts);
         }
         return VKT_SUCCESS;
       },
       L"change the font types"},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_TYPES_OF_FONT), XChange::kNothing,
       [](C& c, const Call& call) {
         // The font is identified by the last part of the node path, and the search below compares
         // it exactly, case included.
         const std::wstring font = GetFileNameOfPath(plat::fromField(call.request->nodePath, 260));
         std::vector<std::wstring> types, holding;
         c.m_types->GetFontTypeList(types);
         for (const std::wstring& type : types) {
           std::vector<std::wstring> fonts;
           c.m_types->GetFontList(type.c_str(), fonts);
           if (std::find(fonts.begin(), fonts.end(), font) != fonts.end()) holding.push_back(type);
         }
         return XWriteNameRecords(call.reply, call.size, holding);
       }},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_FONTS_OF_TYPE), XChange::kNothing,
       [](C& c, const Call& call) {
         const std::wstring type = plat::fromField(vktArgText(*call.request), kTypeNameUnits);
         std::vector<std::wstring> fonts;
         c.m_types->GetFontList(type.c_str(), fonts);
         return XWriteNameRecords(call.reply, call.size, fonts);
       }},
      {VKT_CMD_CODE(VKT_CMD_FONTCATE_SET_FONTS), XChange::kBaseOnly,
       [](C& c, const Call& call) {
         // Record 0 is the type name and the fonts follow it, so argCount counts the fonts alone.
         // With argCount 2, three records are read: the type and two fonts. With argCount 0 the
         // type is given an empty list.
         std::vector<std::wstring> names = argNames(*call.request, std::size_t{call.request->argCount} + 1);
         // At least one record is always asked for, so an empty result means that the argument
         // pointer was null; nothing is changed then.
         if (names.empty()) return VKT_SUCCESS;
         const std::wstring type = names.front();
         names.erase(names.begin());
         c.m_types->SetFontList(type.c_str(), names);
         return VKT_SUCCESS;
       },
       L"change the fonts of a font type"},
  };
  return kRows;
}

// The codes are the font category's under this category's own type (font
// or DRU font).
VKT_RESULT CXFontCate::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  // Looks the request up in the same table that Commands() returns, so a row's handler and its
  // declared change stay together.
  return XDispatchOwn(Commands(), *this, {request, reply, replySize}, L"CXFontCate::_ExcueteCMD");
}
std::optional<XCommandInfo> CXFontCate::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXItemListCate>(*this, op);
}
std::vector<std::uint32_t> CXFontCate::CommandOps() const { return XCommandOps<CXItemListCate>(*this); }

// Takes the font out of the type table first and puts the table back if the base class cannot
// delete the item. The order matters because the base deletion is what saves the category file.
VKT_RESULT CXFontCate::_DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  // The types forget the font before the deletion saves the category file,
  // so the file never names a font that is gone.
  const std::wstring font = GetFileNameOfPath(plat::fromField(request->nodePath, 260));
  std::vector<std::wstring> typeNames, saved;
  m_types->GetFontTypeList(typeNames);
  // A copy of every type's list in its original order. Restoring whole lists keeps the position of
  // the font, which adding the name back to each list would not ensure.
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> before;
  for (const std::wstring& type : typeNames) {
    std::vector<std::wstring> fonts;
    m_types->GetFontList(type.c_str(), fonts);
    before.emplace_back(type, fonts);
  }
  std::vector<std::wstring> holding;
  m_types->GetFontTypesOfFont(font, holding);
  for (const std::wstring& type : holding) m_types->RemoveFont(type.c_str(), font);
  const VKT_RESULT r = CXItemListCate::_DeleteItemCMD(request, reply, replySize);
  // VKT_ERR_UNSUCCESSFUL is tested by itself beside the sign test, so the rollback does not depend
  // on that code being negative.
  if (static_cast<std::int32_t>(r) < 0 || r == VKT_ERR_UNSUCCESSFUL)
    for (const auto& [type, fonts] : before) m_types->SetFontList(type.c_str(), fonts);
  return r;
}

// The category file goes first, then the items in list order. A result that is not a failure is
// reduced to plain VKT_SUCCESS.
VKT_RESULT CXFontCate::_saveAll() {
  // Every file gets its chance to be written; the first failure is the answer.
  VKT_RESULT result = Save(nullptr);
  for (CXResBase* child : m_children) vktKeepFirstFailure(result, child->Save(nullptr));
  return VKT_FAILED(result) ? result : VKT_SUCCESS;
}

// ----- build -----------------------------------------------------------------------------------------

std::wstring CXFontCate::DataFile(const _VKT_BUILD_CONTEXT* context) {
  // A name in the build context wins over the INI entry. An empty return means that no data file
  // is configured: CleanCus then skips the removal and LinkFonts fails. The context must not be
  // null.
  std::wstring name = plat::fromField(context->fontCusName, 512);
  if (name.empty() && ReadIniValue(nullptr, L"CATAGORY_CUS_NAME", L"FONT_NAME", name) != VKT_SUCCESS) name.clear();
  if (name.empty()) return {};
  return XContextFolder(context->projectCusFolder) + L"/" + name;
}

// The category refuses this call; its output comes from BuildAll, which calls GenCus on the items.
VKT_RESULT CXFontCate::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_ERR_UNSUCCESSFUL; }

// Chooses the fonts to link and proves that each requested name has an item and each chosen item a
// type. The result follows the category's order, not the order of the names: with items A, B, C
// and names C, A it is A, C, and LinkFonts numbers them 0 and 1. Matches are appended, so callers
// pass an empty list.
VKT_RESULT CXFontCate::_getAllCusSize(const std::vector<std::wstring>& names, std::vector<CXFontItem*>& linked) {
  for (CXResBase* child : m_children) {
    auto* item = static_cast<CXFontItem*>(child);
    for (const std::wstring& name : names) {
      if (!plat::equalsNoCase(item->GetName(), name)) continue;
      // The types name the font as the item is named.
      std::vector<std::wstring> types;
      // Only a requested font needs a type; an item that is not linked may be without one. The
      // first font lacking a type ends the build.
      if (m_types->GetFontTypesOfFont(item->GetName(), types) == 0) {
        const VKT_RESULT posted = OutputMessage(
            VKT_MSG_BUILD, VKT_SEVERITY_INFO,
            vkt::wformat(L"[%s]: : Lose of font type. Please assign font type in Font-Type Manager.\r\n", name), false);
        // A cancel from the message output is passed on as such; otherwise the missing type is a
        // plain failure, although the message has only info severity.
        return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
      }
      linked.push_back(item);
    }
  }
  // This second pass catches names that no item matched. It stops at the first one, so one message
  // is posted even if several are missing.
  for (const std::wstring& name : names) {
    const bool found = std::any_of(linked.begin(), linked.end(),
                                   [&](const CXFontItem* item) { return plat::equalsNoCase(item->GetName(), name); });
    if (found) continue;
    const VKT_RESULT posted = OutputMessage(
        VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": %s not found. Please update language packs.\r\n", name),
        false);
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// Runs in three steps: check the names, generate every item, link the chosen ones. Failures in the
// first two steps return before the link, leaving an existing data file in place. Null names link
// no fonts, yet the items are still generated and a data file with the type blocks is written.
VKT_RESULT CXFontCate::BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  const std::tm start = XLocalNow();
  commCreateDirectoryW(XContextFolder(context->projectCusFolder) + L"/");
  const std::wstring target = DataFile(context);
  std::vector<CXFontItem*> linked;
  VKT_RESULT r = _getAllCusSize(names ? *names : std::vector<std::wstring>{}, linked);
  if (r != VKT_SUCCESS) return r;
  // Starts from the data file's own age. The flag is then handed to each item, and once one item
  // reports a rebuild, all items after it are told so.
  bool rebuilt = IsModifiedSince(commGetFileMTimeW(target), context);
  int index = 0;
  for (CXResBase* child : m_children) {
    // The index passed here is the place among all items, which may differ from the place among
    // the linked ones. If only the items at 0 and 2 are linked, the second gets 2 here and
    // LinkFonts later writes 1 into its chunk.
    const VKT_RESULT built = static_cast<CXFontItem*>(child)->GenCus(context, names, index++, rebuilt);
    if (built == VKT_SUCCESS_REBUILT) rebuilt = true;
    if (static_cast<std::int32_t>(built) < 0 || built == VKT_ERR_UNSUCCESSFUL || built == VKT_ERR_USER_CANCEL)
      return built;
  }
  r = LinkFonts(context, target, linked);
  if (r == VKT_ERR_UNSUCCESSFUL) VKT_LOG(VKT_LOG_DEBUG, L"CXFontCate::BuildAll", L"Link failed.");
  // A failed or cancelled link must not leave a data file behind that a later step could take for
  // a good one.
  if (r == VKT_ERR_UNSUCCESSFUL || r == VKT_ERR_USER_CANCEL) plat::removeFile(plat::resolvePath(target));
  // Reports the rebuild upwards even if the link itself returned plain success. The message below
  // is posted only for a rebuild, and a cancel there leaves the written file in place.
  if (rebuilt && r == VKT_SUCCESS) r = VKT_SUCCESS_REBUILT;
  if (r == VKT_SUCCESS_REBUILT &&
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, vkt::wformat(L": Generate cus %s file.\r\n", target), false) ==
          VKT_ERR_USER_CANCEL)
    r = VKT_ERR_USER_CANCEL;
  XLogTimeSpan(L"CXFontCate::BuildAll", L"Build", start, XLocalNow());
  return r;
}

// Assembles the file in memory and writes it once at the end, so a bad chunk is found before any
// output is made. Layout: a 16-byte header, one block per type, then the font chunks. The place of
// a font in the linked list is its number throughout.
VKT_RESULT CXFontCate::LinkFonts(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                                 const std::vector<CXFontItem*>& linked) {
  const std::wstring title = _Title();
  if (target.empty()) return _Fail(vkt::wformat(L"[%s]: [%s] Null file name for link.", kLabel, title));
  // The fonts' chunks, each whole, its index word set to its place in the list.
  std::string fontPart;
  for (std::size_t k = 0; k < linked.size(); ++k) {
    const std::wstring cus = linked[k]->CusFile(context);
    std::string chunk;
    if (!plat::isRegularFile(plat::resolvePath(cus))) {
      // The answer here is VKT_ERR_UNSUCCESSFUL whatever _Fail returns, which makes BuildAll
      // remove the target.
      _Fail(vkt::wformat(L"[%s]:%s:%s file not exist", kLabel, title, cus));
      VKT_LOG(VKT_LOG_DEBUG, L"CXFontCate::Link", L"[%s]: [%s] Get all cus size failed.", kLabel, title);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // The index word below occupies bytes 8 and 9, so a chunk shorter than 12 bytes is rejected
    // before it is patched.
    if (!plat::readFile(plat::resolvePath(cus), chunk) || chunk.size() < 12) {
      VKT_LOG(VKT_LOG_DEBUG, L"CXFontCate::Link", L"[Font]: Read CUS file fail.");
      VKT_LOG(VKT_LOG_DEBUG, L"CXFontCate::Link", L"[%s]: [%s] Fill category CUS data failed.", kLabel, title);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // Only the copy in memory is changed; the item's own file keeps the index from its generation.
    commPutLe16(chunk, 8, k);
    fontPart += chunk;
  }
  // The type blocks: per type the linked fonts its list names (exactly).
  std::vector<std::wstring> types;
  m_types->GetFontTypeList(types);
  std::string typePart;
  // All types get a block, including those without a linked font, so that the type number t
  // matches the order of the type table.
  for (std::size_t t = 0; t < types.size(); ++t) {
    std::vector<std::wstring> fonts;
    m_types->GetFontList(types[t].c_str(), fonts);
    std::string entries;
    for (std::size_t k = 0; k < linked.size(); ++k) {
      // The item's own name is looked up, not the name from the link list, which may differ in
      // case.
      if (std::find(fonts.begin(), fonts.end(), linked[k]->GetName()) == fonts.end()) continue;
      const _VKT_FONT_DATA& d = linked[k]->Data();
      // An entry is four 16-bit little-endian words: font number, first row, row count and file
      // kind. The two row texts are hexadecimal, so "10" is stored as 16; a text without a leading
      // number gives 0.
      std::string entry(8, '\0');
      commPutLe16(entry, 0, k);
      commPutLe16(entry, 2, std::wcstoul(plat::fromField(d.row_start, 32).c_str(), nullptr, 16));
      commPutLe16(entry, 4, std::wcstoul(plat::fromField(d.row_cont_num, 32).c_str(), nullptr, 16));
      commPutLe16(entry, 6, linked[k]->GetFileKind());
      entries += entry;
    }
    const std::size_t n = entries.size() / 8;
    std::string block(12, '\0');
    block.replace(0, 4, "FCAT");
    // The size covers what follows the size word: 4 bytes for the type number and count, plus 8
    // per entry. Three fonts give 4 + 24 = 28, in a block of 36 bytes.
    commPutLe32(block, 4, static_cast<std::uint32_t>(4 + 8 * n));
    commPutLe16(block, 8, t);
    commPutLe16(block, 10, n);
    // A type with no linked font still gets 8 zero bytes, the room of one entry, while its count
    // stays 0.
    typePart += block + (n == 0 ? std::string(8, '\0') : entries);
  }
  std::string file(16, '\0');
  file.replace(0, 4, "MFCF");
  // The 8 stands for the two count words after the size word, so the value is the file length less
  // 8. With 36 bytes of type blocks and 100 of chunks it is 144, in a file of 152.
  commPutLe32(file, 4, static_cast<std::uint32_t>(typePart.size() + fontPart.size() + 8));
  commPutLe32(file, 8, static_cast<std::uint32_t>(types.size()));
  commPutLe32(file, 12, static_cast<std::uint32_t>(linked.size()));
  file += typePart + fontPart;
  const VKT_RESULT written = commWriteCusToFile(target, file.data(), file.size());
  if (written == VKT_ERR_UNSUCCESSFUL) return _Fail(vkt::wformat(L"[%s]: Can't write CUS file %s", kLabel, target));
  return written;
}

// Lets the items clean up first, then removes the joined file. The results are not checked, and a
// null context counts as nothing to do.
VKT_RESULT CXFontCate::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  for (CXResBase* child : m_children) child->CleanCus(context);
  const std::wstring target = DataFile(context);
  if (!target.empty()) plat::removeFile(plat::resolvePath(target));
  return VKT_SUCCESS;
}

// ----- reports ---------------------------------------------------------------------------------------

VKT_RESULT CXFontCate::GenReport(std::wstring& outFile) {
  std::string html;
  for (CXResBase* child : m_children) {
    auto* item = static_cast<CXFontItem*>(child);
    _VKT_FONT_DATA d;
    // Zeroed first, so that any field GetFontData leaves alone reads as empty text.
    std::memset(&d, 0, sizeof d);
    item->GetFontData(d);
    std::vector<std::wstring> languages;
    item->GetFontLangList(languages);
    std::wstring fonts;
    item->FontsFolder(Side::Base, fonts);
    std::wstring path;
    const std::wstring relative = plat::fromField(d.Path, 1024) + L"\\" + plat::fromField(d.FRFile, 256);
    // If no absolute path can be made from the item's relative one, the link points to the fonts
    // folder instead.
    if (!commMakeAbsolutePathW(fonts, relative, path, kCommPathChars)) path = fonts;
    html += "<tr>\n<td>" + htmlText(item->GetDisplayName()) + "</td>\n";
    html += "<td>" + plat::toUtf8(commReportLinkW(path, plat::fromField(d.FRFile, 256))) + "</td>\n";
    html += "<td>";
    for (const std::wstring& language : languages) html += htmlText(language) + "<br>";
    html += "</td>\n";
    // The format text is hexadecimal: "11" is read as 0x11 and matches the second case. Text that
    // is not a number gives 0 and falls to the default.
    switch (std::wcstoul(plat::fromField(d.format, 32).c_str(), nullptr, 16)) {
      case 0x01: html += "<td>Fixed</td>\n"; break;
      case 0x11: html += "<td>Propotional</td>\n"; break;
      case 0xF0: html += "<td>Cursor</td>\n"; break;
      default: html += "<td>Unknown</td>\n"; break;
    }
    // These cells must keep the order of the last four column heads in _WriteReportPage.
    for (const WCHAR* cell : {d.row_start, d.row_cont_num, d.width, d.height})
      html += "<td>" + htmlText(plat::fromField(cell, 32)) + "</td>\n";
    html += "</tr>\n";
  }
  return _WriteReportPage(L"fonts.html", "Font", html, outFile);
}

VKT_RESULT CXFontCate::_WriteReportPage(const wchar_t* name, const char* title, const std::string& rows,
                                        std::wstring& outFile) {
  // Title and rows go into the page as they are, so callers must escape any item text first, as
  // GenReport does with htmlText.
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  const std::wstring folder = context ? plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) : L"";
  // Set before the write, so the caller has the path even when the write fails.
  outFile = folder + L"/" + name;
  std::string html = std::string("<html>\n<head>\n<title>") + title + "</title>\n</head>\n<body>\n<h2>" + title +
                     "</h2>\n<table border=\"1\" width=\"99%\">\n<tr>\n";
  // Eight heads for eight cells per row; a column added here needs its cell in each caller's rows.
  for (const char* head : {"ID", "File", "Language List", "Format", "Row Start", "Row Cont. Num", "Width", "Height"})
    html += std::string("<td><div align=\"center\"><h3>") + head + "</h3></div></td>\n";
  html += "</tr>\n" + rows + "</table>\n</body>\n</html>\n";
  if (plat::writeFileAtomic(outFile, html)) return VKT_SUCCESS;
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, L"Write file " + outFile + L" fail!", true);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXFontCate::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  // The answer is that of the last item asked; an empty category gives VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* item : m_children) r = item->GenReportCusSize(stream, cusFolder);
  return r;
}

VKT_RESULT CXFontCate::GenReportCusSizeOfList(std::ostream& stream, const std::vector<std::wstring>& names,
                                              const std::wstring& cusFolder) {
  VKT_RESULT r = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* item : m_children) {
    std::wstring title;
    item->GetFileTitle(title);
    // The title is cut at its first dot, so "a.b.xml" is compared as "a"; a title without a dot
    // stays whole. The comparison is exact, and if no item matches the answer is
    // VKT_ERR_UNSUCCESSFUL.
    title = title.substr(0, title.find(L'.'));
    if (std::find(names.begin(), names.end(), title) != names.end()) r = item->GenReportCusSize(stream, cusFolder);
  }
  return r;
}

// ----- exports ---------------------------------------------------------------------------------------

std::wstring CXFontCate::_CategoryTarget(const std::wstring& folder) const {
  // Both exports write the category file to this path under the folder's "project" directory.
  std::wstring title;
  GetFileTitle(title);
  const std::wstring target = plat::toNativeSeparators(folder) + L"/project/" + title + L".xml";
  commCreateDirectoryW(target);
  return target;
}

// The category file is written first, then the items one by one. The first item result other than
// VKT_SUCCESS ends the export, and what was written by then stays.
VKT_RESULT CXFontCate::ExportTranlationVersion(const std::wstring& folder, const std::wstring& exportName) {
  if (_SaveActive(_CategoryTarget(folder)) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  VKT_RESULT r = VKT_SUCCESS;
  for (CXResBase* child : m_children) {
    r = static_cast<CXFontItem*>(child)->ExportTranlationVersion(folder, exportName);
    if (r != VKT_SUCCESS) return r;
  }
  return r;
}

VKT_RESULT CXFontCate::ExportTW3Delta(const std::wstring& target) {
  const VKT_RESULT saved = _SaveActive(_CategoryTarget(target));
  // Unlike ExportTranlationVersion, this passes on the save's own code instead of turning it into
  // VKT_ERR_UNSUCCESSFUL.
  if (saved != VKT_SUCCESS) return saved;
  VKT_RESULT r = VKT_SUCCESS;
  for (CXResBase* child : m_children) {
    r = child->ExportTW3Delta(target);
    if (r != VKT_SUCCESS) return r;
  }
  return r;
}
