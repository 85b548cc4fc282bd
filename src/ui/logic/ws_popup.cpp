/*
 * Decides what the tree's context menu offers for a node and holds the rules behind the tree's
 * commands. popupForNode has popupIdOf pick a popup from the node's level, state, path and kind,
 * then asks the rule of each entry whether to grey it. The popup id is also the index into one
 * constant table, whose rows point at the entry lists above it. deleteQuestion uses popupIdOf as
 * well, so its wording follows the menu the node shows. The remaining functions map filter values
 * to commands, rewrite paths and read the kind table, without keeping state between calls.
 */
#include "ui/logic/ws_popup.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "ui/logic/category_kinds.h"

namespace vkt::ui {

namespace {

using K = PopupEntryKind;
// Without a rule the pointer is null and the row never greys its entry; popupForNode checks for
// null before it calls.
constexpr PopupEntry item(int command, const char* text, PopupRule greyed = nullptr) {
  return {K::Item, command, text, greyed};
}
constexpr PopupEntry kSeparator{K::Separator, 0, nullptr, nullptr};
// Submenus are not nested in the data: the entries up to the next kEndSubmenu belong to it, so
// each submenu needs its closing entry.
constexpr PopupEntry submenu(const char* text) { return {K::Submenu, 0, text, nullptr}; }
constexpr PopupEntry kEndSubmenu{K::EndSubmenu, 0, nullptr, nullptr};

// The rules that grey entries. A node with a base file only is in state 1;
// the others (state 0, 2 and 3) show the delta side of their kind.
bool isDeltaNode(const WSNodeRecord& node) { return node.state != 1; }
// For entries that stay visible in a menu but are greyed for every node.
bool always(const WSNodeRecord&) { return true; }
// The projects every solution keeps.
bool isFixedProject(const WSNodeRecord& node) { return node.displayName == L"global" || node.displayName == L"Common"; }
bool isDefaultLGroup(const WSNodeRecord& node) { return node.displayName == L"default_L"; }
// A base menu or VDF item goes with its category; a delta item is deleted
// only where it is a string table of its own (state 3).
bool itemKeepsItsDelete(const WSNodeRecord& node) {
  // True greys Delete. A base item of state 1 keeps it only when its kind is VKT_CATE_MENU or
  // VKT_CATE_VDD.
  if (!isDeltaNode(node)) return node.cateType == VKT_CATE_MENU || node.cateType == VKT_CATE_VDD;
  // For the delta side the default turns round: a VKT_CATE_LANG item of state 3 can be deleted,
  // the same item of state 2 cannot, nor can an item of another kind.
  return !(node.cateType == VKT_CATE_LANG && node.state == 3);
}

constexpr PopupEntry kOpen = item(WSCMD_OPEN, "Open");
constexpr PopupEntry kDelete = item(WSCMD_DELETE, "Delete");
constexpr PopupEntry kNew = item(WSCMD_NEW, "New...");
// Works on a category of state 1 and is greyed in the other states.
constexpr PopupEntry kNewOnBase = item(WSCMD_NEW, "New...", isDeltaNode);
constexpr PopupEntry kProjectSetting = item(WSCMD_PROJECT_SETTING, "Setting ...");
constexpr PopupEntry kGroupSetting = item(WSCMD_GROUP_SETTING, "Setting ...");
constexpr PopupEntry kAddCategory = item(WSCMD_ADD_CATEGORY, "Add Resource Category ...");
constexpr PopupEntry kRebuild = item(WSCMD_REBUILD_PROJECT, "Rebuild this AP");
constexpr PopupEntry kStringIds = item(WSCMD_STRING_ID_MANAGER, "String ID Manager...");
constexpr PopupEntry kOpenVdf = item(WSCMD_OPEN_VDF, "Open...");

// Delete is greyed by display name alone, compared with case, so the two fixed names are protected
// in whatever group this popup appears.
constexpr PopupEntry kProject[] = {kProjectSetting, kAddCategory, item(WSCMD_DELETE, "Delete", isFixedProject), kRebuild};
constexpr PopupEntry kCate[] = {kNewOnBase, item(WSCMD_DELETE, "Delete", isDeltaNode)};
constexpr PopupEntry kItem[] = {kOpen, item(WSCMD_DELETE, "Delete", itemKeepsItsDelete)};
// This Delete has no rule of its own; for a category under a customer group popupForNode may still
// grey it.
constexpr PopupEntry kCateLang[] = {kStringIds, kDelete};
constexpr PopupEntry kCateVdd[] = {kOpenVdf, item(WSCMD_DELETE, "Delete", isDeltaNode)};
// The entries between the submenu and its end carry filter commands, of which popupForNode marks
// one as checked.
constexpr PopupEntry kCateMelody[] = {item(WSCMD_NEW, "New...", always),
                                      submenu("Filter"),
                                      item(WSCMD_MELODY_ALL, "All"),
                                      kSeparator,
                                      item(WSCMD_MELODY_SYSTEM, "System Melody"),
                                      item(WSCMD_MELODY_PREDEFINE, "Predefine Melody"),
                                      item(WSCMD_MELODY_THEME, "Theme Melody"),
                                      kEndSubmenu,
                                      kDelete};
constexpr PopupEntry kCateImage[] = {item(WSCMD_NEW, "New...", always),
                                     submenu("Filter"),
                                     item(WSCMD_IMAGE_ALL, "All"),
                                     kSeparator,
                                     item(WSCMD_IMAGE_SYSTEM, "System Image"),
                                     item(WSCMD_IMAGE_PREDEFINE, "Predefine Image"),
                                     item(WSCMD_IMAGE_THEME, "Theme Image"),
                                     kEndSubmenu,
                                     kDelete};
// Open is greyed outside state 1, and New for every node.
constexpr PopupEntry kCateMenu[] = {item(WSCMD_OPEN_MENU, "Open", isDeltaNode), item(WSCMD_NEW, "New...", always)};
constexpr PopupEntry kCateSetting[] = {item(WSCMD_OPEN_SETTING_ITEM, "Open Item..."), item(WSCMD_LIBRARY_MODE, "Library Mode"),
                                       item(WSCMD_ENGINEER_MODE, "Engineer Mode"),    item(WSCMD_CLIENT_MODE, "Client Mode"),
                                       item(WSCMD_BUILD_SETTING, "Build"),            item(WSCMD_BUILD_WPB, "Build WPB")};
constexpr PopupEntry kItemLang[] = {kOpen, kDelete, item(WSCMD_IMPORT, "Import...")};
constexpr PopupEntry kCateFont[] = {kNewOnBase, item(WSCMD_FONT_TYPE_MANAGER, "Font Type Manager...")};
constexpr PopupEntry kCateDruFont[] = {kNewOnBase};
constexpr PopupEntry kCateIme[] = {kNewOnBase, item(WSCMD_IME_VENDOR_MANAGER, "IME Vendor Manager...")};
constexpr PopupEntry kCateHandwriting[] = {kNewOnBase, item(WSCMD_HW_VENDOR_MANAGER, "Handwriting Vendor Manager...")};
constexpr PopupEntry kCateTheme[] = {item(WSCMD_OPEN, "Open..."), kDelete};
constexpr PopupEntry kCateThird[] = {kNew};
constexpr PopupEntry kItemMenu[] = {kOpen, kDelete};
constexpr PopupEntry kSolutionPopup[] = {item(WSCMD_ADD_THEME, "Add Theme (Customization) ..."),
                                          item(WSCMD_THEME_PACK_MANAGER, "Theme Pack Manager ..."),
                                          item(WSCMD_THEME_GROUP_MANAGER, "Theme Group Manager ..."),
                                          item(WSCMD_SOLUTION_SETTING, "Setting ..."),
                                          item(WSCMD_BUILD_SOLUTION, "Build"),
                                          kSeparator,
                                          item(WSCMD_EXPORT_EXCEL, "Export Excel (*.xls)..."),
                                          item(WSCMD_IMPORT_EXCEL, "Import Excel (*.xls)...")};
constexpr PopupEntry kSystemGroup[] = {kGroupSetting};
constexpr PopupEntry kGroup[] = {item(WSCMD_NEW_AP, "New AP ..."), kGroupSetting};
// Adding an AP uses the same command as in kGroup under another label, so the handler cannot tell
// from the number which menu it came from.
constexpr PopupEntry kCustomerGroup[] = {item(WSCMD_NEW_AP, "Add AP (Customization) ..."), kGroupSetting,
                                         item(WSCMD_DELETE, "Delete", isDefaultLGroup)};
// Has no Delete at all, where kProject has one that its rule may grey.
constexpr PopupEntry kSystemProject[] = {kProjectSetting, kAddCategory, kRebuild};
constexpr PopupEntry kCustomerProject[] = {kProjectSetting, kDelete, kRebuild};
constexpr PopupEntry kSystemCateLang[] = {kNew, kStringIds};
constexpr PopupEntry kCustomerCateVdd[] = {kOpenVdf};
constexpr PopupEntry kCustomerCate[] = {kDelete};
constexpr PopupEntry kBaseItem[] = {kOpen};
constexpr PopupEntry kCateImageItem[] = {kOpen, item(WSCMD_IMAGE_TYPE_GROUP, "ImageTypeGroup")};
// A customer project's item goes with its customize file (and line): its
// base item stays the base project's. It is the way to let a base item go
// whose customer items customize something.
constexpr PopupEntry kCustomerItem[] = {kOpen, kDelete};
constexpr PopupEntry kCustomerImgItem[] = {kOpen, item(WSCMD_IMAGE_TYPE_GROUP, "ImageTypeGroup"), kDelete};

using P = PopupId;
// The rows must stand in the order of PopupId, because workspacePopup uses the id as an index: a
// row out of place would show its menu for another id. The size is the value of None, so None has
// to follow the last real id, and a new id needs its row at the same position here.
const std::array<Popup, kPopupCount> kPopups = {{
    {P::Project, "AP_PROJECT", kProject},
    {P::Cate, "AP_CATE", kCate},
    {P::Item, "AP_ITEM", kItem},
    {P::CateLang, "AP_CATE_LANG", kCateLang},
    {P::CateVdd, "AP_CATE_VDD", kCateVdd},
    {P::CateMelody, "AP_CATE_MELODY", kCateMelody},
    {P::CateImage, "AP_CATE_IMAGE", kCateImage},
    {P::CateMenu, "AP_CATE_MENU", kCateMenu},
    {P::CateSetting, "AP_CATE_SETTING", kCateSetting},
    {P::ItemLang, "AP_ITEM_LANG", kItemLang},
    {P::CateFont, "AP_CATE_FONT", kCateFont},
    {P::CateDruFont, "AP_CATE_DRUFONT", kCateDruFont},
    {P::CateIme, "AP_CATE_IME", kCateIme},
    {P::CateHandwriting, "AP_CATE_HANDWRITING", kCateHandwriting},
    {P::CateTheme, "AP_CATE_THEME", kCateTheme},
    {P::CateThird, "AP_CATE_THIRD", kCateThird},
    {P::ItemMenu, "AP_ITEM_MENU", kItemMenu},
    {P::Solution, "AP_SOLUTION", kSolutionPopup},
    {P::SystemGroup, "SYS_RG", kSystemGroup},
    {P::Group, "AP_RG", kGroup},
    {P::CustomerGroup, "AP_CUS_RG", kCustomerGroup},
    {P::SystemProject, "AP_SYS_PROJECT", kSystemProject},
    {P::CustomerProject, "AP_CUS_PROJECT", kCustomerProject},
    {P::SystemCateLang, "AP_SYS_CATE_LANG", kSystemCateLang},
    {P::CustomerCateVdd, "AP_CUS_CATE_VDD", kCustomerCateVdd},
    {P::CustomerCate, "AP_CUS_CATE", kCustomerCate},
    {P::BaseItem, "AP_BASE_ITEM", kBaseItem},
    {P::CateImageItem, "AP_CATE_IMAGE_ITEM", kCateImageItem},
    {P::CustomerItem, "AP_CUS_ITEM", kCustomerItem},
    {P::CustomerImgItem, "AP_CUS_IMAGE_ITEM", kCustomerImgItem},
}};

// Part 3 of the path is the project, so this holds for the project and all nodes below it:
// "\Solution\system\global\x" gives "global". The group is not looked at.
bool isGlobalProject(const WSNodeRecord& node) { return equalsNoCase(nodePathPart(node.nodePath, 3), L"global"); }

// The first choice, by level and by base or delta side, before popupIdOf applies its overrides for
// the global project.
PopupId tableEntry(const WSNodeRecord& node) {
  const bool delta = isDeltaNode(node);
  switch (node.level) {
    case VKT_LEVEL_SOLUTION: return P::Solution;
    case VKT_LEVEL_GROUP:
      // nodeState gives 1 only to the system and default groups, so a group on the base side that
      // is not system is default and gets P::Group, while customer groups are on the delta side.
      if (!delta && equalsNoCase(node.nodePath, L"\\Solution\\system")) return P::SystemGroup;
      return delta ? P::CustomerGroup : P::Group;
    case VKT_LEVEL_PROJECT:
      if (!delta && equalsNoCase(node.nodePath, std::wstring(VKT_PATH_GLOBAL_PROJECT))) return P::SystemProject;
      return delta ? P::CustomerProject : P::Project;
    case VKT_LEVEL_CATEGORY:
    case VKT_LEVEL_ITEM: {
      // A kind without a row shows no menu.
      const CategoryUi* kind = categoryUiOf(node.cateType);
      if (kind == nullptr) return P::None;
      const CategoryPopups& p = kind->popups;
      // Categories and items take their popup from the kind's row, one for each side, so a new
      // kind is given its menus there and not in this switch.
      if (node.level == VKT_LEVEL_CATEGORY) return delta ? p.deltaCategory : p.baseCategory;
      return delta ? p.deltaItem : p.baseItem;
    }
    default: return P::None;
  }
}

}  // namespace

// at() checks the range, so None throws std::out_of_range instead of reading past the table.
const Popup& workspacePopup(PopupId id) { return kPopups.at(static_cast<std::size_t>(id)); }

std::span<const Popup> workspacePopups() { return kPopups; }

bool isPopupCommand(int command) {
  for (const Popup& popup : kPopups) {
    for (const PopupEntry& e : popup.entries) {
      // The kind is tested as well because separators and submenu bounds carry command 0, which
      // would otherwise count as a popup command.
      if (e.kind == PopupEntryKind::Item && e.command == command) return true;
    }
  }
  return false;
}

bool PopupChoice::isGreyed(int command) const {
  // Greying goes by command number, so two entries of one popup with the same command would be
  // greyed together.
  return std::find(greyed.begin(), greyed.end(), command) != greyed.end();
}

bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  // The size test comes first: std::equal reads as many characters of b as a has. Case is folded
  // one character at a time by towlower, which follows the current C locale.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

// Splits at each backslash and counts the parts from 0. As node paths start with a backslash, part
// 0 is the empty text before it: in "\Solution\Gold\Common" part 2 is "Gold" and part 3 "Common".
// An index past the end, or a negative one, gives an empty string.
std::wstring nodePathPart(const std::wstring& nodePath, int index) {
  // "\Solution\g\p": component 1 is "Solution".
  int at = 0;
  std::size_t start = 0;
  while (start <= nodePath.size()) {
    std::size_t end = nodePath.find(L'\\', start);
    if (end == std::wstring::npos) end = nodePath.size();
    if (at == index) return nodePath.substr(start, end - start);
    // The part just passed was the last one; going on would put start beyond the end of the path.
    if (end == nodePath.size()) break;
    ++at;
    start = end + 1;
  }
  return {};
}

PopupId popupIdOf(const WSNodeRecord& node) {
  const PopupId id = tableEntry(node);
  // The global project keeps its string tables: its language category
  // manages them and its tables open as items of their own.
  if (!isDeltaNode(node) && isGlobalProject(node)) {
    // This popup offers New and the string ID manager, but no Delete.
    if (id == P::CateLang) return P::SystemCateLang;
    // P::Item adds a Delete to the Open of P::BaseItem, and itemKeepsItsDelete leaves it enabled
    // for a language item of state 1.
    if (id == P::BaseItem && node.cateType == VKT_CATE_LANG) return P::Item;
  }
  return id;
}

bool isCustomerNodePath(const std::wstring& nodePath) {
  const std::wstring group = nodePathPart(nodePath, 2);
  // A path without a group, such as "\Solution", is no customer path, hence the test for empty.
  return !group.empty() && !equalsNoCase(group, L"system") && !equalsNoCase(group, L"default");
}

// Collects the greyed commands and the checked filter entry in one pass over the popup's entries.
// A caller that leaves out customerDeleteGoes gets Delete greyed on every category under a
// customer group.
PopupChoice popupForNode(const WSNodeRecord& node, int melodyFilter, int imageFilter, bool customerDeleteGoes) {
  PopupChoice c;
  c.popup = popupIdOf(node);
  // Has to come before the lookup below, since None has no row in the table.
  if (c.popup == P::None) return c;
  const bool customerCategory = node.level == VKT_LEVEL_CATEGORY && isCustomerNodePath(node.nodePath);
  for (const PopupEntry& e : workspacePopup(c.popup).entries) {
    if (e.kind != K::Item) continue;
    // A customer project's category that shows a Delete (one it takes from
    // its base project shows the base popup) keeps it greyed where the
    // model refuses it, on top of what the row greys.
    const bool refused = customerCategory && e.command == WSCMD_DELETE && !customerDeleteGoes;
    if (refused || (e.greyed != nullptr && e.greyed(node))) c.greyed.push_back(e.command);
    // Commands that are no filter give -1 and are sorted out first. Melody values (0-3) and image
    // values (4-7) do not overlap, so both can be compared at once: with melody 2 and image 4 the
    // melody popup checks "Predefine Melody" and the image popup checks "All". The first match
    // stays.
    if (c.checkedFilter == 0 && filterValueOf(e.command) >= 0 &&
        (filterValueOf(e.command) == melodyFilter || filterValueOf(e.command) == imageFilter)) {
      c.checkedFilter = e.command;
    }
  }
  return c;
}

// Tries the cases in order: a project in a customer group, then a node that takes customer files
// with it, then a customer item that has a base, and last the plain question. The first that fits
// decides the text, so goWith is not read for a customer project, and folders is read only for
// one.
std::wstring deleteQuestion(const WSNodeRecord& node, const std::vector<CustomerFile>& goWith,
                            const std::vector<std::wstring>& folders) {
  if (node.level == VKT_LEVEL_PROJECT && isCustomerNodePath(node.nodePath)) {
    // default has a project of the same name: the group tells them apart.
    const std::wstring project = nodePathPart(node.nodePath, 2) + L"\\" + node.displayName;
    std::wstring question = L"Delete " + project + L" ?";
    // With no folders to name, the plain question is enough.
    if (folders.empty()) return question;
    question += L"\n\nThis deletes the customer project " + project +
                L" and its folders with every file in them (its customize files and its own pictures and melodies): ";
    for (std::size_t at = 0; at < folders.size(); ++at) question += (at == 0 ? L"" : L", ") + folders[at];
    return question + L". The base project's files stay.";
  }
  const std::wstring question = L"Delete " + node.displayName + L" ?";
  if (!goWith.empty()) {
    // "Gold\Common (a, b); Silver\Common (c)": each project once, in the
    // order given, with its files.
    std::wstring projects;
    // A project's files must stand next to each other in goWith: a new bracket opens when the
    // project differs from the entry before and closes when it differs from the one after. A
    // project that came back later in the list would be named a second time.
    for (std::size_t at = 0; at < goWith.size(); ++at) {
      const bool first = at == 0 || goWith[at - 1].project != goWith[at].project;
      const bool last = at + 1 == goWith.size() || goWith[at + 1].project != goWith[at].project;
      if (first) projects += (projects.empty() ? L"" : L"; ") + goWith[at].project + L" (";
      projects += goWith[at].file + (last ? L")" : L", ");
    }
    if (node.level == VKT_LEVEL_PROJECT)
      return question + L"\n\nThis also deletes the customer project(s) over it, with their folders: " + projects +
             L".";
    return question + L"\n\nThis also deletes the customizations of " + node.displayName +
           L" in the customer project(s) over it, with their customize files: " + projects + L".";
  }
  const PopupId popup = popupIdOf(node);
  // State 2 means a base file and a delta file, the one case where a base item is left after the
  // delete; an item of state 3 has no base and gets the plain question.
  if (node.state != 2 || (popup != P::CustomerItem && popup != P::CustomerImgItem)) return question;
  return question + L"\n\nThis deletes the customizations of " + node.displayName + L" in " +
         nodePathPart(node.nodePath, 2) + L"\\" + nodePathPart(node.nodePath, 3) +
         L" (its customize file); the base project's item stays.";
}

namespace {
// The position is the filter value, so the order must stay: melody at 0-3, image at 4-7. The
// command numbers do not run in this order (WSCMD_MELODY_THEME lies apart from the other melody
// commands), so a value cannot be computed from a number.
constexpr std::array<int, 8> kFilterCommands = {WSCMD_MELODY_ALL,   WSCMD_MELODY_SYSTEM,   WSCMD_MELODY_PREDEFINE,
                                                WSCMD_MELODY_THEME, WSCMD_IMAGE_ALL,       WSCMD_IMAGE_SYSTEM,
                                                WSCMD_IMAGE_PREDEFINE, WSCMD_IMAGE_THEME};
}  // namespace

int filterCommandOf(int filterValue) {
  // The range is tested before the cast, which would turn a negative value into a huge index. A
  // value outside it gives 0, which popups use for entries without a command.
  return filterValue >= 0 && filterValue < 8 ? kFilterCommands[static_cast<std::size_t>(filterValue)] : 0;
}

int filterValueOf(int command) {
  const auto it = std::find(kFilterCommands.begin(), kFilterCommands.end(), command);
  // The distance from the start is the value: WSCMD_IMAGE_ALL stands fifth and gives 4.
  return it == kFilterCommands.end() ? -1 : static_cast<int>(it - kFilterCommands.begin());
}

std::optional<std::wstring> resourceFinderKey(const std::wstring& displayName, std::uint32_t cateType) {
  const CategoryUi* kind = categoryUiOf(cateType);
  // Both a kind without a row and a row without a finder name keep the item out of the finder.
  if (kind == nullptr || kind->finderName == nullptr) return std::nullopt;
  return displayName + L"   [" + kind->finderName + L"]";
}

bool isDraggableItem(std::uint32_t cateType, bool globalHasDelta) {
  const CategoryUi* kind = categoryUiOf(cateType);
  // An unknown kind cannot be dragged, and a delta of the global project stops dragging for all
  // kinds.
  return kind != nullptr && kind->ops.draggable && !globalHasDelta;
}

// Fills one of the two texts and leaves the other empty, so the caller can tell a refusal from a
// dialog by which is set. A refusal wins where a row has both, and a row with neither gives no
// rule.
std::optional<RenameRule> renameRuleOf(std::uint32_t cateType) {
  const CategoryUi* kind = categoryUiOf(cateType);
  if (kind == nullptr) return std::nullopt;
  if (kind->renameRefusal != nullptr) {
    return RenameRule{std::wstring(L"Can not rename the item in ") + kind->renameRefusal + L"!", {}};
  }
  if (kind->renameCaption != nullptr) return RenameRule{{}, kind->renameCaption};
  return std::nullopt;
}

// Replaces the last part only: "\Solution\g\p\old" with "new" gives "\Solution\g\p\new". The new
// name is taken as it is, so a backslash in it would add a level.
std::wstring renamedNodePath(const std::wstring& nodePath, const std::wstring& newName) {
  const std::size_t cut = nodePath.rfind(L'\\');
  return (cut == std::wstring::npos ? std::wstring() : nodePath.substr(0, cut)) + L"\\" + newName;
}

std::wstring renamedFilePath(const std::wstring& filePath, const std::wstring& newName) {
  // Accepts either separator and cuts at the last one of both kinds; the new one is a slash:
  // "a\b/old.xml" with "new" gives "a\b/new.xml".
  const std::size_t cut = filePath.find_last_of(L"\\/");
  return (cut == std::wstring::npos ? std::wstring() : filePath.substr(0, cut)) + L"/" + newName + L".xml";
}

std::optional<std::vector<std::wstring>> themeListWithout(const std::vector<std::wstring>& listed,
                                                          const std::wstring& theme) {
  // Tells "not listed" from "listed alone": the first gives no list, the second an empty one,
  // which is still a change to write.
  if (std::find(listed.begin(), listed.end(), theme) == listed.end()) return std::nullopt;
  std::vector<std::wstring> kept;
  for (const auto& t : listed) {
    // Drops every entry equal to the theme, so duplicates go too, and keeps the others in their
    // order.
    if (t != theme) kept.push_back(t);
  }
  return kept;
}

}  // namespace vkt::ui
