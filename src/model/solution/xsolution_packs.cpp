// CXSolution: the enabled language packs, the theme-pack register and the
// grouping table: reading them from the solution file, the operations other
// parts of the model use, and the command handlers.
#include <algorithm>
#include <cstring>

#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/vkt_node_paths.h"
#include "model/solution/xcategory.h"
#include "libcommon/xlangpack.h"
#include "model/solution/xsolution.h"
#include "libcommon/xthemepack.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Counted in WCHARs, not bytes: it sizes the text records of a reply and also caps a name read
// from the request or the reply buffer.
constexpr std::size_t kPackRecordUnits = 1024;  // WCHAR[1024] of a text record
constexpr std::size_t kThemeActiveUnits = 32;
// A byte offset, unlike the two limits above, because replyInputText adds it to a byte pointer.
// With two-byte WCHARs the 32 units of the active text fill bytes 0 to 63, so the name starts
// directly behind them. Changing kThemeActiveUnits means changing this as well.
constexpr std::size_t kThemeNameOffset = 64;  // pack file name in the reply buffer

// One WCHAR[1024] record per text.
VKT_RESULT writeTextList(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& texts) {
  return CXResBase::_WriteNameFields(reply, replySize, texts, kPackRecordUnits) ? VKT_SUCCESS
                                                                              : VKT_ERR_BUFFER_TOO_SMALL;
}

// Does nothing when the buffer is absent or shorter than a whole reply header, so handlers can
// call it first without testing the buffer themselves.
void setRecordCount(void* reply, std::uint32_t replySize, std::uint64_t count) {
  if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) vktReplyHeader(reply)->recordCount = count;
}

// A text the client wrote into the reply buffer at `offset`, at most `units`
// long and never read past the buffer.
std::wstring replyInputText(const void* reply, std::uint32_t replySize, std::size_t offset, std::size_t units) {
  // Requires room for at least one WCHAR behind the offset. This also keeps the subtraction in the
  // next step from wrapping below zero. For example, replySize 100 and offset 64 leave 36 bytes,
  // so at most 18 two-byte units are read whatever the caller asked for.
  if (!reply || replySize < offset + sizeof(WCHAR)) return {};
  units = std::min<std::size_t>(units, (replySize - offset) / sizeof(WCHAR));
  // The bytes are copied into a WCHAR array because the buffer position need not be aligned for
  // WCHAR. The text may fill the field without a terminator, so the unit count goes along to
  // fromField.
  std::vector<WCHAR> field(units);
  std::memcpy(field.data(), static_cast<const std::uint8_t*>(reply) + offset, units * sizeof(WCHAR));
  return plat::fromField(field.data(), units);
}

std::wstring packArgText(const _VKT_CMD_REQUEST& request, std::size_t units = kPackRecordUnits) {
  return plat::fromField(vktArgText(request), units);
}

// Takes the list by non-const reference so that the iterator can be used to erase or overwrite the
// entry. The first match wins, and end() means not found, which callers must test before
// dereferencing.
auto findNoCase(std::vector<std::wstring>& list, const std::wstring& name) {
  return std::find_if(list.begin(), list.end(), [&](const std::wstring& e) { return plat::equalsNoCase(e, name); });
}

}  // namespace

// ===== language packs ==================================================================================

void CXSolution::_LoadLangPacksFromXML(XmlDoc* doc) {
  // The list is emptied before the query, so loading again replaces the enabled packs, and a file
  // without the element leaves none enabled.
  m_langPacks.clear();
  XmlNodeList* list = nullptr;
  long count = 0;
  if (XmlDom_selectNodes(doc, L"/xsolution/xdata/xlangpack_list/xlangpack", &list, &count)) {
    for (long i = 0; i < count; ++i) {
      std::wstring name;
      // Packs keep the order of the file. An empty text is dropped, as it would otherwise stand
      // for a file called just ".ini".
      if (XmlDom_getListItemText(list, i, name) && !name.empty()) m_langPacks.push_back(name);
    }
  }
  XmlDom_releaseList(&list);
}

// Appends to the caller's list without clearing it, so entries already there stay in front.
VKT_RESULT CXSolution::GetLangPackList(std::vector<std::wstring>& list) const {
  list.insert(list.end(), m_langPacks.begin(), m_langPacks.end());
  return VKT_SUCCESS;
}

std::wstring CXSolution::GetLangPackFolder() const {
  return GetResBaseFolder() + L"/lang_pack/" + plat::fromField(m_context->baseTitle, 260);
}

// Gives the build one .ini path per enabled pack, in list order, appended to what the caller
// already holds. Existence is not tested here, and the font kind chosen by _switchLangPack does
// not enter into these paths.
VKT_RESULT CXSolution::GetBuildContext(std::vector<std::wstring>& list) const {
  const std::wstring folder = GetLangPackFolder();
  for (const std::wstring& name : m_langPacks) list.push_back(folder + L"/" + name + L".ini");
  return VKT_SUCCESS;
}

// The font kind decides the folder: pack "abc" is <folder>/dru/abc.ini for VKT_LANGPACK_DRUFONT
// and <folder>/abc.ini otherwise. The name goes into the path unchanged, so callers run
// XIsValidNodeName on it first.
std::wstring CXSolution::langPackFile(const std::wstring& name) const {
  std::wstring file = GetLangPackFolder() + L"/";
  if (m_langPackFontKind == VKT_LANGPACK_DRUFONT) file += L"dru/";
  return file + name + L".ini";
}

// Prefers the customize side: if that side has a context folder, the file belongs below
// m_deltaFolder, otherwise below m_baseFolder, resolved from the solution folder. When no absolute
// path can be made, the stored folder is used as it stands. Generating and deleting both ask here,
// so they agree on the place.
std::wstring CXSolution::autoMaxFile() const {
  std::wstring folder;
  const std::wstring delta = GetContextFolder(Side::Delta);
  if (!delta.empty()) {
    if (!commMakeAbsolutePathW(delta, m_deltaFolder, folder, 512)) folder = m_deltaFolder;
  } else if (!commMakeAbsolutePathW(GetSolutionFolder(), m_baseFolder, folder, 512)) {
    folder = m_baseFolder;
  }
  return folder + L"/lang_pack/" + plat::fromField(m_context->baseTitle, 260) + L"/VKT_AutoMax.ini";
}

VKT_RESULT CXSolution::_getLangPackDir(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  std::uint16_t kind = 0;
  // The side number is the first 16 bits of the raw argument bytes, copied out so that their
  // alignment does not matter.
  std::memcpy(&kind, request->args, sizeof(kind));
  // A number that names no side reads the base folder, as Side::Both does.
  const std::optional<Side> side = SideFromNumber(kind);
  const std::wstring relative = GetRelativeFolder(side.value_or(Side::Base));
  std::wstring base;
  // An optional without a value equals neither side, so an unknown number drops through to the
  // active context folder, together with the numbers for the remaining sides.
  if (side == Side::Delta)
    base = GetContextFolder(Side::Delta);
  else if (side == Side::Base)
    base = GetContextFolder(Side::Base);
  else
    base = GetContextFolder(Side::Active);
  std::wstring folder;
  if (!commMakeAbsolutePathW(base, relative, folder, 512)) folder = relative;
  _WriteReplyText(reply, replySize, folder + L"/lang_pack/" + plat::fromField(m_context->baseTitle, 260));
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_getLangPackList(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return writeTextList(reply, replySize, m_langPacks);
}

// Pack names become file names in the pack folder: a name that could reach
// another folder is refused by every command that touches a file.
VKT_RESULT CXSolution::_enableLangPack(const std::wstring& name) {
  // The name is checked before langPackFile turns it into a path. A pack already enabled under
  // another letter case counts as a duplicate: with "English" in the list, "ENGLISH" is refused.
  // The file must exist in the folder of the current font kind, so the same name can succeed or
  // fail depending on the last _switchLangPack.
  if (!XIsValidNodeName(name)) return VKT_ERR_UNSUCCESSFUL;
  if (findNoCase(m_langPacks, name) != m_langPacks.end()) return VKT_ERR_UNSUCCESSFUL;
  if (!plat::isRegularFile(langPackFile(name))) return VKT_ERR_UNSUCCESSFUL;
  m_langPacks.push_back(name);
  return VKT_SUCCESS;
}

// Only the list changes and the pack file stays on disk, so the pack can be enabled again. No path
// is built, hence no name check.
VKT_RESULT CXSolution::_disableLangPack(const std::wstring& name) {
  auto it = findNoCase(m_langPacks, name);
  if (it == m_langPacks.end()) return VKT_ERR_UNSUCCESSFUL;
  m_langPacks.erase(it);
  return VKT_SUCCESS;
}

// Overwrites the entry where it stands, so the pack keeps its position in the list and in the
// build's order.
VKT_RESULT CXSolution::_renameLangPack(const std::wstring& oldName, const std::wstring& newName) {
  if (!XIsValidNodeName(newName)) return VKT_ERR_UNSUCCESSFUL;
  auto it = findNoCase(m_langPacks, oldName);
  if (it == m_langPacks.end()) return VKT_ERR_UNSUCCESSFUL;
  *it = newName;
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_deleteLangPack(const std::wstring& name) {
  // The list entry goes first and its absence is no error, so a pack that is merely on disk can be
  // deleted too. An entry whose name fails the check below is still removed from the list, but no
  // file is touched for it.
  auto it = findNoCase(m_langPacks, name);
  if (it != m_langPacks.end()) m_langPacks.erase(it);
  if (!XIsValidNodeName(name)) return VKT_SUCCESS;
  const std::wstring file = langPackFile(name);
  if (auto existing = plat::findExisting(file); existing && plat::isRegularFile(*existing)) {
    // The file is set aside, not destroyed: abc.ini becomes abc.ini.delete. An older copy of that
    // name is removed first to free the target, so just the latest deletion is kept. The outcome
    // of both file steps is not reported.
    const std::wstring kept = *existing + L".delete";
    plat::removeFile(kept);
    plat::renameFile(*existing, kept);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_clearLangPack() {
  m_langPacks.clear();
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_switchLangPack(const std::wstring& text) {
  // Any text other than "dru" in either letter case, the empty one included, selects the plain
  // font kind. The choice affects later enable and delete commands through langPackFile; the
  // enabled list is left alone.
  m_langPackFontKind = plat::equalsNoCase(text, L"dru") ? VKT_LANGPACK_DRUFONT : VKT_LANGPACK_FONT;
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_genLangPack_AutoMax() {
  CXResBase* project = GetProject(nullptr);
  if (!project) {
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[Solution]: The project %s does not exist!", VKT_PATH_GLOBAL_PROJECT), true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // A category the project lacks yields no names, so its section is still written, just without
  // numbered entries.
  auto itemNames = [project](const wchar_t* type) {
    std::vector<std::wstring> names;
    if (CXResBase* category = project->GetChildByName(type)) category->GetChildNameList(names);
    return names;
  };
  std::wstring text = L"[Build]\r\nCUS_File=VKT_AUTOMAX\r\n";
  text += L"[String_Table]\r\nDefault_String_Table=ENGLISH\r\n";
  int tables = 0;
  for (const std::wstring& name : itemNames(L"lang")) {
    // The skipped entry does not use up a number because the counter moves only when a line is
    // written. ENGLISH, LANGUAGE_NT, FRENCH become String_Table_00=ENGLISH and
    // String_Table_01=FRENCH.
    if (plat::equalsNoCase(name, L"LANGUAGE_NT")) continue;
    text += vkt::wformat(L"String_Table_%02d=%s", tables++, name) + L"\r\n";
  }
  text += L"[Font]\r\n";
  int index = 0;
  for (const std::wstring& name : itemNames(L"font")) text += vkt::wformat(L"Font_%02d=%s", index++, name) + L"\r\n";
  text += L"[IME]\r\nDefault_Writing_Language=ENGLISH\r\n";
  index = 0;
  for (const std::wstring& name : itemNames(L"ime")) text += vkt::wformat(L"IME_%02d=%s", index++, name) + L"\r\n";
  text += L"[Handwriting]\r\n";
  index = 0;
  for (const std::wstring& name : itemNames(L"handwriting"))
    text += vkt::wformat(L"Handwriting_%02d=%s", index++, name) + L"\r\n";

  const std::wstring file = autoMaxFile();
  // commRemoveFileSpecW cuts its argument in place, so it works on a copy and the full path
  // remains for the write. The result of creating the folder is not tested; if it is missing, the
  // write below fails and decides the return value.
  std::wstring folder = file;
  commRemoveFileSpecW(folder);
  plat::createDirectories(folder);
  return plat::writeFileAtomic(plat::resolvePath(file), plat::toUtf8(text)) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Succeeds whether or not there was a file to remove.
VKT_RESULT CXSolution::_delLangPack_AutoMax() {
  plat::removeFile(autoMaxFile());
  return VKT_SUCCESS;
}

// ===== theme packs ======================================================================================

void CXSolution::_LoadThemePacksFromXML(XmlDoc* doc) {
  XmlNodeList* list = nullptr;
  long count = 0;
  bool activeSeen = false;
  if (XmlDom_selectNodes(doc, L"/xsolution/xdata/pack_list/pack", &list, &count)) {
    for (long i = 0; i < count; ++i) {
      XmlNode* node = nullptr;
      std::wstring name, active;
      if (XmlDom_getListItem(list, i, &node) && XmlDom_getText(node, name) && !name.empty()) {
        // At most one pack is loaded as active, the first whose attribute is exactly "true". If
        // packs a and b both carry it, a is stored as "true" and b as "false". The test of
        // activeSeen comes first, so later attributes are not even read.
        const bool isActive = !activeSeen && XmlDom_getAttribute(node, L"active", active) && active == L"true";
        if (isActive) activeSeen = true;
        m_themePacks.emplace(name, isActive ? L"true" : L"false");  // the first of a name wins
      }
      XmlDom_releaseNode(&node);
    }
  }
  XmlDom_releaseList(&list);
}

// An empty result means that no pack is active. The flag is a text, and any value other than
// exactly "true" counts as inactive.
std::wstring CXSolution::GetActiveThemePack() const {
  for (const auto& [name, active] : m_themePacks)
    if (active == L"true") return name;
  return {};
}

void CXSolution::SetActiveThemePack(const std::wstring& name) {
  // Old flags are cleared before the new one is set, which keeps a single active pack. A name that
  // is not registered, or an empty one, therefore leaves no pack active.
  for (auto& [entry, active] : m_themePacks)
    if (active == L"true") active = L"false";
  if (auto it = m_themePacks.find(name); it != m_themePacks.end()) it->second = L"true";
}

std::wstring CXSolution::GetThemePackFolder() const {
  return GetResBaseFolder() + L"/theme_pack/" + plat::fromField(m_context->baseTitle, 260);
}

bool CXSolution::_GetThemePacks(std::vector<CXThemePack>& out) {
  // The first slot is reserved for the active pack, so it is loaded ahead of the others wherever
  // it stands in the register. Without an active pack the placeholder word stays and is tried as a
  // path like the rest.
  std::vector<std::wstring> paths{L"active"};
  const std::wstring folder = GetThemePackFolder();
  for (const auto& [name, active] : m_themePacks) {
    const std::wstring path = folder + L"/" + name;
    if (active == L"true") {
      if (!plat::exists(path)) {
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Cannot find active theme pack file " + path, true);
        return false;
      }
      paths.front() = path;
    } else {
      paths.push_back(path);
    }
  }
  for (const std::wstring& path : paths) {
    CXThemePack pack;
    // Packs that do not load are passed over, whereas a missing file of the active pack has
    // already ended the method above. A pack that does load must be consistent: its active theme
    // is one of its own, and each of its themes is a child of the solution. After a false return,
    // out may already hold the packs accepted earlier.
    if (!pack.Load(path)) continue;
    if (!pack.HasTheme(pack.GetActive())) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    L"Cannot find active theme " + pack.GetActive() + L" (" + path + L")", true);
      return false;
    }
    for (const std::wstring& theme : pack.GetThemes()) {
      if (!GetChildByName(theme)) {
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, L"Cannot find theme: " + theme + L" (" + path + L")", true);
        return false;
      }
    }
    out.push_back(pack);
  }
  return true;
}

VKT_RESULT CXSolution::_GetActiveThemePackCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  // The count is set to 0 first, so a solution without an active pack answers with success and an
  // empty list.
  setRecordCount(reply, replySize, 0);
  const std::wstring active = GetActiveThemePack();
  if (active.empty()) return VKT_SUCCESS;
  setRecordCount(reply, replySize, 1);
  _WriteReplyText(reply, replySize, active, kPackRecordUnits);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_GetThemePacksCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> names;
  for (const auto& [name, active] : m_themePacks) names.push_back(name);
  return writeTextList(reply, replySize, names);
}

VKT_RESULT CXSolution::_GetActiveThemeCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  setRecordCount(reply, replySize, 1);
  const std::wstring active = GetActiveThemePack();
  if (active.empty()) {
    _WriteReplyText(reply, replySize, L"default", kPackRecordUnits);
    return VKT_SUCCESS;
  }
  CXThemePack pack;
  pack.Load(GetThemePackFolder() + L"/" + active);
  // The result of Load is not looked at; a pack that ends up without an active theme is what
  // counts as failure.
  if (pack.GetActive().empty()) return VKT_ERR_UNSUCCESSFUL;
  _WriteReplyText(reply, replySize, pack.GetActive(), kPackRecordUnits);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_GetThemePackDirectoryCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  setRecordCount(reply, replySize, 1);
  _WriteReplyText(reply, replySize, GetThemePackFolder(), kPackRecordUnits);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_AddThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (request->argCount == 0) return VKT_ERR_UNSUCCESSFUL;
  // This command takes its input from the reply buffer: the active text at its start, the pack
  // name behind it. The request contributes only a nonzero argument count.
  const std::wstring active = replyInputText(reply, replySize, 0, kThemeActiveUnits);
  const std::wstring name = replyInputText(reply, replySize, kThemeNameOffset, kPackRecordUnits);
  // The name is a file name in the theme-pack folder.
  if (!XIsValidNodeName(name)) return VKT_ERR_UNSUCCESSFUL;
  m_themePacks[name] = active;
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_DeleteThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (request->argCount == 0) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = replyInputText(reply, replySize, kThemeNameOffset, kPackRecordUnits);
  // Removes the register entry alone and leaves the pack file in its folder. An unregistered name
  // is reported as a failure.
  return m_themePacks.erase(name) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXSolution::_SetActiveThemePackCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (request->argCount == 0) return VKT_SUCCESS;
  // Here the name stands at the start of the buffer, not at kThemeNameOffset as in the add and
  // delete commands.
  SetActiveThemePack(replyInputText(reply, replySize, 0, kPackRecordUnits));
  return VKT_SUCCESS;
}

// ===== grouping =============================================================================================

void CXSolution::_LoadGroupingFromXML(XmlDoc* doc) {
  XmlNodeList* groups = nullptr;
  long count = 0;
  if (XmlDom_selectNodes(doc, L"/xsolution/xdata/grouping/group", &groups, &count)) {
    for (long i = 0; i < count; ++i) {
      XmlNode* group = nullptr;
      std::wstring name;
      if (XmlDom_getListItem(groups, i, &group) && XmlDom_getAttribute(group, L"name", name)) {
        CXGrouping::ItemMap items;
        XmlNodeList* children = nullptr;
        long childCount = 0;
        if (XmlDom_getChildNodes(group, &children, &childCount)) {
          for (long c = 0; c < childCount; ++c) {
            XmlNode* child = nullptr;
            std::wstring item, angle;
            // An item is kept only if it has a text, an angle attribute and a matching child of
            // the solution, so the children must be loaded before the grouping. If an item occurs
            // twice in a group, the later angle replaces the earlier one.
            if (XmlDom_getListItem(children, c, &child) && XmlDom_getText(child, item) && !item.empty() &&
                XmlDom_getAttribute(child, L"angle", angle) && GetChildByName(item))
              items[item] = angle;
            XmlDom_releaseNode(&child);
          }
        }
        XmlDom_releaseList(&children);
        m_grouping.AddGroup(name, items, L"");
      }
      XmlDom_releaseNode(&group);
    }
  }
  XmlDom_releaseList(&groups);
}

bool CXSolution::GetGroupingOf(const std::wstring& groupName, std::size_t& position, int& angle) const {
  return m_grouping.FindItem(groupName, position, angle);
}

VKT_RESULT CXSolution::_getGroupingListCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  std::vector<std::wstring> names;
  m_grouping.GetNames(names);
  return writeTextList(reply, replySize, names);
}

VKT_RESULT CXSolution::_getGroupingItemsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  CXGrouping::ItemMap items;
  std::wstring themeType;
  if (!m_grouping.GetGroup(packArgText(*request), items, themeType)) return VKT_ERR_UNSUCCESSFUL;
  // Writes the count and checks that all records fit. The copy loop below has no bounds test of
  // its own and relies on this.
  if (!_WriteReplyCount(reply, replySize, items.size(), sizeof(_VKT_GROUPING_ENTRY)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* dest = vktReplyRecords(reply);
  for (const auto& [item, angle] : items) {
    // Zeroed first, so fields not filled here, such as the group name, and the tails of short
    // texts do not carry stack contents to the client.
    _VKT_GROUPING_ENTRY entry{};
    plat::copyToField(entry.item, 260, item);
    plat::copyToField(entry.angle, 32, angle);
    plat::copyToField(entry.themeType, 32, themeType);
    std::memcpy(dest, &entry, sizeof(entry));
    dest += sizeof(entry);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_AddThemeGroupsCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const std::uint32_t count = request->argCount;
  if (count == 0) return VKT_ERR_UNSUCCESSFUL;
  // The entries stand in the reply buffer; a count beyond it is refused.
  if (!reply || static_cast<std::uint64_t>(count) * sizeof(_VKT_GROUPING_ENTRY) > replySize)
    return VKT_ERR_UNSUCCESSFUL;
  CXGrouping::ItemMap items;
  std::wstring groupName, themeType;
  for (std::uint32_t i = 0; i < count; ++i) {
    _VKT_GROUPING_ENTRY entry;
    std::memcpy(&entry, static_cast<const std::uint8_t*>(reply) + i * sizeof(entry), sizeof(entry));
    // The first entry alone names the group and its theme type; those fields are ignored in the
    // others. Entries without an item are skipped, so one such entry can announce a group with no
    // items.
    if (i == 0) {
      groupName = plat::fromField(entry.groupName, 260);
      themeType = plat::fromField(entry.themeType, 260);
    }
    const std::wstring item = plat::fromField(entry.item, 260);
    if (!item.empty()) items[item] = plat::fromField(entry.angle, 32);
  }
  m_grouping.AddGroup(groupName, items, themeType);
  return VKT_SUCCESS;
}
