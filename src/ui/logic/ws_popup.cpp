#include "ui/logic/ws_popup.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace vkt::ui {

namespace {

using K = PopupEntryKind;
constexpr PopupEntry item(int command, const char* text) { return {K::Item, command, text}; }
constexpr PopupEntry kSeparator{K::Separator, 0, nullptr};
constexpr PopupEntry submenu(const char* text) { return {K::Submenu, 0, text}; }
constexpr PopupEntry kEndSubmenu{K::EndSubmenu, 0, nullptr};

constexpr PopupEntry kOpen = item(WSCMD_OPEN, "Open");
constexpr PopupEntry kDelete = item(WSCMD_DELETE, "Delete");
constexpr PopupEntry kNew = item(WSCMD_NEW, "New...");
constexpr PopupEntry kProjectSetting = item(WSCMD_PROJECT_SETTING, "Setting ...");
constexpr PopupEntry kGroupSetting = item(WSCMD_GROUP_SETTING, "Setting ...");
constexpr PopupEntry kAddCategory = item(WSCMD_ADD_CATEGORY, "Add Resource Category ...");
constexpr PopupEntry kRebuild = item(WSCMD_REBUILD_PROJECT, "Rebuild this AP");
constexpr PopupEntry kStringIds = item(WSCMD_STRING_ID_MANAGER, "String ID Manager...");
constexpr PopupEntry kOpenVdf = item(WSCMD_OPEN_VDF, "Open...");

constexpr PopupEntry p0[] = {kProjectSetting, kAddCategory, kDelete, kRebuild};
constexpr PopupEntry p1[] = {kNew, kDelete};
constexpr PopupEntry p2[] = {kOpen, kDelete};
constexpr PopupEntry p3[] = {kStringIds, kDelete};
constexpr PopupEntry p4[] = {kOpenVdf, kDelete};
constexpr PopupEntry p5[] = {kNew,
                             submenu("Filter"),
                             item(WSCMD_MELODY_ALL, "All"),
                             kSeparator,
                             item(WSCMD_MELODY_SYSTEM, "System Melody"),
                             item(WSCMD_MELODY_PREDEFINE, "Predefine Melody"),
                             item(WSCMD_MELODY_THEME, "Theme Melody"),
                             kEndSubmenu,
                             kDelete};
constexpr PopupEntry p6[] = {kNew,
                             submenu("Filter"),
                             item(WSCMD_IMAGE_ALL, "All"),
                             kSeparator,
                             item(WSCMD_IMAGE_SYSTEM, "System Image"),
                             item(WSCMD_IMAGE_PREDEFINE, "Predefine Image"),
                             item(WSCMD_IMAGE_THEME, "Theme Image"),
                             kEndSubmenu,
                             kDelete};
constexpr PopupEntry p7[] = {item(WSCMD_OPEN_MENU, "Open"), kNew};
constexpr PopupEntry p8[] = {item(WSCMD_OPEN_SETTING_ITEM, "Open Item..."), item(WSCMD_LIBRARY_MODE, "Library Mode"), item(WSCMD_ENGINEER_MODE, "Engineer Mode"),
                             item(WSCMD_CLIENT_MODE, "Client Mode"), item(WSCMD_BUILD_SETTING, "Build"),
                             item(WSCMD_BUILD_WPB, "Build WPB")};
constexpr PopupEntry p9[] = {kOpen, kDelete, item(WSCMD_IMPORT, "Import...")};
constexpr PopupEntry p10[] = {kNew, item(WSCMD_FONT_TYPE_MANAGER, "Font Type Manager...")};
constexpr PopupEntry p11[] = {kNew};
constexpr PopupEntry p12[] = {kNew, item(WSCMD_IME_VENDOR_MANAGER, "IME Vendor Manager...")};
constexpr PopupEntry p13[] = {kNew, item(WSCMD_HW_VENDOR_MANAGER, "Handwriting Vendor Manager...")};
constexpr PopupEntry p14[] = {item(WSCMD_OPEN, "Open..."), kDelete};
constexpr PopupEntry p15[] = {kNew};
constexpr PopupEntry p16[] = {kOpen, kDelete};
constexpr PopupEntry p17[] = {item(WSCMD_ADD_THEME, "Add Theme (Customization) ..."),
                              item(WSCMD_THEME_PACK_MANAGER, "Theme Pack Manager ..."),
                              item(WSCMD_THEME_GROUP_MANAGER, "Theme Group Manager ..."),
                              item(WSCMD_SOLUTION_SETTING, "Setting ..."),
                              item(WSCMD_BUILD_SOLUTION, "Build"),
                              kSeparator,
                              item(WSCMD_EXPORT_EXCEL, "Export Excel (*.xls)..."),
                              item(WSCMD_IMPORT_EXCEL, "Import Excel (*.xls)...")};
constexpr PopupEntry p18[] = {kGroupSetting};
constexpr PopupEntry p19[] = {item(WSCMD_NEW_AP, "New AP ..."), kGroupSetting};
constexpr PopupEntry p20[] = {item(WSCMD_NEW_AP, "Add AP (Customization) ..."), kGroupSetting, kDelete};
constexpr PopupEntry p21[] = {kProjectSetting, kAddCategory, kRebuild};
constexpr PopupEntry p22[] = {kProjectSetting, kDelete, kRebuild};
constexpr PopupEntry p23[] = {kNew, kStringIds};
constexpr PopupEntry p24[] = {kOpenVdf};
constexpr PopupEntry p25[] = {kDelete};
constexpr PopupEntry p26[] = {kOpen};
constexpr PopupEntry p27[] = {kOpen, item(WSCMD_IMAGE_TYPE_GROUP, "ImageTypeGroup")};

const std::array<Popup, kPopupCount> kPopups = {{
    {"AP_PROJECT", p0},        {"AP_CATE", p1},         {"AP_ITEM", p2},
    {"AP_CATE_LANG", p3},      {"AP_CATE_VDD", p4},     {"AP_CATE_MELODY", p5},
    {"AP_CATE_IMAGE", p6},     {"AP_CATE_MENU", p7},    {"AP_CATE_SETTING", p8},
    {"AP_ITEM_LANG", p9},      {"AP_CATE_FONT", p10},   {"AP_CATE_DRUFONT", p11},
    {"AP_CATE_IME", p12},      {"AP_CATE_HANDWRITING", p13}, {"AP_CATE_THEME", p14},
    {"AP_CATE_THIRD", p15},    {"AP_ITEM_MENU", p16},   {"AP_SOLUTION", p17},
    {"SYS_RG", p18},           {"AP_RG", p19},          {"AP_CUS_RG", p20},
    {"AP_SYS_PROJECT", p21},   {"AP_CUS_PROJECT", p22}, {"AP_SYS_CATE_LANG", p23},
    {"AP_CUS_CATE_VDD", p24},  {"AP_CUS_CATE", p25},    {"AP_BASE_ITEM", p26},
    {"AP_CATE_IMAGE_ITEM", p27},
}};

// The popup tables by category type 0-14 for categories and items; a kind
// the table does not list shows no menu (kNoPopup).
constexpr int N = kNoPopup;
//                                       0  1   2   3   4   5   6  7  8  9  10  11  12  13  14
constexpr std::array<int, 15> kBaseCate = {N, N, 3, 25, 25, 10, 7, 4, 8, 12, 13, 4, N, 15, 11};
constexpr std::array<int, 15> kBaseItem = {N, 26, 26, 27, 26, 2, 2, 2, 2, 2, 2, 26, N, 2, 2};
constexpr std::array<int, 15> kDeltaCate = {N, 1, N, N, N, 10, 7, 4, 8, 12, 13, 24, N, N, 11};
constexpr std::array<int, 15> kDeltaItem = {N, 2, 26, 27, 26, 2, 2, 2, 2, 2, 2, 26, N, N, 2};

int tableEntry(const WSNodeRecord& node, bool delta) {
  switch (node.level) {
    case VKT_LEVEL_SOLUTION: return 17;
    case VKT_LEVEL_GROUP: return delta ? 20 : 19;
    case VKT_LEVEL_PROJECT: return delta ? 22 : 0;
    case VKT_LEVEL_CATEGORY:
    case VKT_LEVEL_ITEM: {
      if (node.cateType >= kBaseCate.size()) return kNoPopup;
      const auto& table = node.level == VKT_LEVEL_CATEGORY ? (delta ? kDeltaCate : kBaseCate)
                                                           : (delta ? kDeltaItem : kBaseItem);
      return table[node.cateType];
    }
    default: return kNoPopup;
  }
}

bool isGlobalProject(const WSNodeRecord& node) { return equalsNoCase(nodePathPart(node.nodePath, 3), L"global"); }

}  // namespace

const Popup& workspacePopup(int index) { return kPopups.at(static_cast<std::size_t>(index)); }

bool PopupChoice::isGreyed(int command) const {
  return std::find(greyed.begin(), greyed.end(), command) != greyed.end();
}

bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

std::wstring nodePathPart(const std::wstring& nodePath, int index) {
  // "\Solution\g\p": component 1 is "Solution".
  int at = 0;
  std::size_t start = 0;
  while (start <= nodePath.size()) {
    std::size_t end = nodePath.find(L'\\', start);
    if (end == std::wstring::npos) end = nodePath.size();
    if (at == index) return nodePath.substr(start, end - start);
    if (end == nodePath.size()) break;
    ++at;
    start = end + 1;
  }
  return {};
}

PopupChoice choosePopup(const WSNodeRecord& node, int melodyFilter, int imageFilter) {
  PopupChoice c;
  c.index = tableEntry(node, false);
  if (equalsNoCase(node.nodePath, L"\\Solution\\system\\global")) c.index = 21;
  if (equalsNoCase(node.nodePath, L"\\Solution\\system")) c.index = 18;
  switch (c.index) {
    case 0:
      if (node.displayName == L"global" || node.displayName == L"Common") c.greyed.push_back(WSCMD_DELETE);
      break;
    case 7: c.greyed.push_back(WSCMD_NEW); break;
    case 5: c.greyed.push_back(WSCMD_NEW); c.checkedFilter = filterCommandOf(melodyFilter); break;
    case 6: c.greyed.push_back(WSCMD_NEW); c.checkedFilter = filterCommandOf(imageFilter); break;
    case 3:
      if (isGlobalProject(node)) c.index = 23;
      break;
    case 26:
      if (node.cateType == VKT_CATE_LANG && isGlobalProject(node)) c.index = 2;
      break;
    default: break;
  }
  if (c.index == 2 && (node.cateType == VKT_CATE_MENU || node.cateType == VKT_CATE_VDD)) {
    c.greyed.push_back(WSCMD_DELETE);
  }
  return c;
}

PopupChoice chooseDeltaPopup(const WSNodeRecord& node) {
  PopupChoice c;
  c.index = tableEntry(node, true);
  switch (c.index) {
    case 0: c.greyed.push_back(WSCMD_ADD_CATEGORY); break;
    case 1: c.greyed = {WSCMD_NEW, WSCMD_DELETE}; break;
    case 4: c.greyed.push_back(WSCMD_DELETE); break;
    case 7: c.greyed = {WSCMD_OPEN_MENU, WSCMD_NEW}; break;
    case 10:
    case 11:
    case 12:
    case 13: c.greyed.push_back(WSCMD_NEW); break;
    case 20:
      if (node.displayName == L"default_L") c.greyed.push_back(WSCMD_DELETE);
      break;
    case 2:
      if (!(node.cateType == VKT_CATE_LANG && node.state == 3)) c.greyed.push_back(WSCMD_DELETE);
      break;
    default: break;
  }
  return c;
}

PopupChoice popupForNode(const WSNodeRecord& node, int melodyFilter, int imageFilter) {
  return node.state == 1 ? choosePopup(node, melodyFilter, imageFilter) : chooseDeltaPopup(node);
}

namespace {
constexpr std::array<int, 8> kFilterCommands = {WSCMD_MELODY_ALL,   WSCMD_MELODY_SYSTEM,   WSCMD_MELODY_PREDEFINE,
                                                WSCMD_MELODY_THEME, WSCMD_IMAGE_ALL,       WSCMD_IMAGE_SYSTEM,
                                                WSCMD_IMAGE_PREDEFINE, WSCMD_IMAGE_THEME};
}  // namespace

int filterCommandOf(int filterValue) {
  return filterValue >= 0 && filterValue < 8 ? kFilterCommands[static_cast<std::size_t>(filterValue)] : 0;
}

int filterValueOf(int command) {
  const auto it = std::find(kFilterCommands.begin(), kFilterCommands.end(), command);
  return it == kFilterCommands.end() ? -1 : static_cast<int>(it - kFilterCommands.begin());
}

bool isOpenCommand(int command) {
  switch (command) {
    case WSCMD_OPEN:
    case WSCMD_STRING_ID_MANAGER:
    case WSCMD_OPEN_VDF:
    case WSCMD_OPEN_MENU:
    case WSCMD_FONT_TYPE_MANAGER:
    case WSCMD_IME_VENDOR_MANAGER:
    case WSCMD_HW_VENDOR_MANAGER:
    case WSCMD_OPEN_919: return true;
    default: return false;
  }
}

std::optional<std::wstring> resourceFinderKey(const std::wstring& displayName, std::uint32_t cateType) {
  static const wchar_t* const kNames[15] = {nullptr, L"PLMN Table", L"String Table", L"Image", L"Melody",
                                            L"Font",  L"Menu",       L"VDF",          L"Setting", L"IME",
                                            L"Handwriting", nullptr, nullptr, L"Third Party", L"DRU Font"};
  if (cateType >= 15 || kNames[cateType] == nullptr) return std::nullopt;
  return displayName + L"   [" + kNames[cateType] + L"]";
}

bool isDraggableItem(std::uint32_t cateType, bool globalHasDelta) {
  return (cateType == VKT_CATE_FONT || cateType == VKT_CATE_DRUFONT) && !globalHasDelta;
}

std::optional<RenameRule> renameRuleOf(std::uint32_t cateType) {
  auto refuse = [](const wchar_t* what) { return RenameRule{std::wstring(L"Can not rename the item in ") + what + L"!", {}}; };
  switch (cateType) {
    case VKT_CATE_PLMN: return refuse(L"PLMN Table");
    case VKT_CATE_LANG: return refuse(L"String Table");
    case VKT_CATE_FONT: return refuse(L"Font");
    case VKT_CATE_MENU: return refuse(L"Menu");
    case VKT_CATE_SETTING: return refuse(L"Setting");
    case VKT_CATE_IME: return refuse(L"IME");
    case VKT_CATE_HANDWRITING: return refuse(L"Handwriting");
    case VKT_CATE_DRUFONT: return refuse(L"DRUFont");
    case VKT_CATE_IMAGE: return RenameRule{{}, L"Rename image item"};
    case VKT_CATE_MELODY: return RenameRule{{}, L"Rename melody item"};
    case VKT_CATE_VDD: return RenameRule{{}, L"Rename VDF item"};
    case VKT_CATE_THEME: return RenameRule{{}, L"Rename Theme item"};
    default: return std::nullopt;
  }
}

std::wstring renamedNodePath(const std::wstring& nodePath, const std::wstring& newName) {
  const std::size_t cut = nodePath.rfind(L'\\');
  return (cut == std::wstring::npos ? std::wstring() : nodePath.substr(0, cut)) + L"\\" + newName;
}

std::wstring renamedFilePath(const std::wstring& filePath, const std::wstring& newName) {
  const std::size_t cut = filePath.find_last_of(L"\\/");
  return (cut == std::wstring::npos ? std::wstring() : filePath.substr(0, cut)) + L"/" + newName + L".xml";
}

std::optional<std::vector<std::wstring>> themeListWithout(const std::vector<std::wstring>& listed,
                                                          const std::wstring& theme) {
  if (std::find(listed.begin(), listed.end(), theme) == listed.end()) return std::nullopt;
  std::vector<std::wstring> kept;
  for (const auto& t : listed) {
    if (t != theme) kept.push_back(t);
  }
  return kept;
}

}  // namespace vkt::ui
