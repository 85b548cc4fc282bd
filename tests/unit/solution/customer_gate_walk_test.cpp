// The walk of the gate over every category kind, its list taken from the
// factory's kind rows: a kind the walk cannot bring into a base project
// fails it. Every operation the node's own command table answers
// (CXResBase::CommandOps) is sent as the client sends it, with no argument
// but a zeroed record (what a send that reaches a handler unchecked would
// write) or, where such a send cannot reach the change, with the editor's
// arguments (which change the base project's files with no customer group
// over it), then the node's saves and Save Solution:
//  - to a customer project's category and item, in each of its states: a
//    refusal leaves every file byte for byte, and no answer ever changes a
//    file outside the customer group's folder (its base project's files
//    least of all), whatever the row of the command says it changes;
//  - to the base project's category and item with customer groups over it,
//    in each of their states: it answers as it does with no customer group
//    over it and changes the base project's files as it does then, or is
//    refused by one of the gate's rules, saying so (a customer project
//    customizes what would go; the customize file the walk cut in half did
//    not load); a refusal leaves every file byte for byte; the solution
//    opens again.
// The kinds' own walks (customer_gate_test.cpp and its siblings) check what
// each change of a customer's own files holds after a reopen.
// Beside the walk: the gate's refusals that no walk row reaches (a word
// without a row, a delete of a node whose customize file did not load, a
// delete whose path names the category itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "client/client.h"
#include "client/client_frame.h"
#include "model/core/vkt_command_words.h"
#include "model/solution/xcategory_factory.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"
#include "support/setting_values.h"
#include "support/ui_messages.h"

#if defined(__SANITIZE_ADDRESS__)
#define VKT_WALK_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VKT_WALK_LEAK_CHECK 1
#endif
#endif
#ifdef VKT_WALK_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace customer_gate_walk_test {

// A bare send reads no answer. The answer of a record list carries arrays
// that belong to its receiver (the records' compile options, the labels'
// options), which only the client's own call for that word knows how to
// release: what the model hands over in them is no leak of the model's.
struct AnswerLeftUnread {
#ifdef VKT_WALK_LEAK_CHECK
  AnswerLeftUnread() { __lsan_disable(); }
  ~AnswerLeftUnread() { __lsan_enable(); }
#endif
};
VKT_RESULT sendUnread(CXResBase* root, std::uint32_t word, const std::wstring& path) {
  [[maybe_unused]] const AnswerLeftUnread unread;
  return vkt_test::gate::sendBare(root, word, path);
}

using vkt_test::gate::sendBare;
using vkt_test::gate::Walk;
using vkt_test::gate::wordOf;
using Files = std::map<std::string, std::string>;

// Where the walk finds each kind in the example, and the item it sends the
// item commands to. A kind the example holds only in system\global is
// brought into default's project with its files.
struct Place {
  const wchar_t* kind;
  const wchar_t* project;
  const wchar_t* item;
  // The kind deletes an item by command (the boot kind refuses every such
  // delete, a customer's too: it has no state of a deleted customer item).
  bool deletesItems = true;
};
constexpr Place kPlaces[] = {
    {L"plmn", L"Common", L"PLMN_00"},     {L"lang", L"Common", L"ENGLISH"},
    {L"image", L"Common", L"image_list"}, {L"melody", L"Common", L"melody_list"},
    {L"font", L"Common", L"FONT_00"},     {L"menu", L"Common", L"main_menu"},
    {L"vdd", L"Common", L"vdf_list"},     {L"setting", L"Common", L"demo"},
    {L"ime", L"Common", L"IME_00"},       {L"handwriting", L"Common", L"HW_00"},
    {L"theme", L"Common", L"rs_list"},    {L"boot", L"Common", L"boot_list", false},
    {L"3rd", L"Phone", L"THIRD_TONE"},    {L"drufont", L"Common", L"DRU_00"},
};

const Place* placeOf(const std::wstring& kind) {
  for (const Place& place : kPlaces)
    if (kind == place.kind) return &place;
  return nullptr;
}

// The operations a send with no argument cannot reach the change of (a
// node of the item's tree named by its handle, a change list, a value, a
// name the change takes): sent as the editor sends them, with the
// example's records (on the first node below a tree's root). Every other
// operation is sent bare. With no customer group over the base, each of
// these changes a file of the base project.
std::uint32_t firstMenuNode(CXResBase* root, const std::wstring& item) {
  std::uint32_t top = 0;
  std::vector<std::uint32_t> children;
  if (VKT_FAILED(MenuItem_getRoot(root, item, top)) ||
      VKT_FAILED(MenuItem_getChildrenList(root, item, top, children)) || children.empty())
    return 0;
  return children.front();
}
template <bool kItem>
std::uint32_t firstSettingNode(CXResBase* root, const std::wstring& node) {
  std::vector<_VKT_SETTING_NODEDATA> children;
  const std::uint32_t top = kItem ? SettingItem_getRoot(root, node) : SettingCate_getRoot(root, node);
  if (!(kItem ? SettingItem_getChildren : SettingCate_getChildren)(root, node, top, children) || children.empty())
    return 0;
  return children.front().id;
}
// The first node of `kind` in the setting category's tree, the nearest to
// its root first; 0 without one.
std::uint32_t settingCategoryNode(CXResBase* root, const std::wstring& category, std::uint32_t kind) {
  std::deque<std::uint32_t> pending{SettingCate_getRoot(root, category)};
  while (!pending.empty()) {
    std::vector<_VKT_SETTING_NODEDATA> children;
    if (SettingCate_getChildren(root, category, pending.front(), children))
      for (const _VKT_SETTING_NODEDATA& child : children) {
        if (child.kind == kind) return child.id;
        pending.push_back(child.id);
      }
    pending.pop_front();
  }
  return 0;
}
// The string category above `node` (the category or one of its tables).
std::wstring langCategoryOf(const std::wstring& node) { return node.substr(0, node.find(L"\\lang") + 5); }
// A change list of one entry, as the string and layout editors send it.
std::deque<_VKT_LANG_SYNCINFO> langChange(std::uint32_t action, std::wstring_view id, std::wstring_view text) {
  std::deque<_VKT_LANG_SYNCINFO> list(1);
  list[0].action = action;
  list[0].layoutSide = static_cast<std::uint32_t>(SideNumber(Side::Base));
  plat::copyToField(list[0].id, 256, id);
  plat::copyToField(list[0].text, VKT_LANG_TEXT_UNITS, text);
  list[0].labelSide[0] = static_cast<WCHAR>(SideNumber(Side::Base));
  return list;
}
CXSolutionRoot* solutionOf(CXResBase* root) { return static_cast<CXSolutionRoot*>(root); }
VKT_RESULT answerOf(bool done) { return done ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL; }
struct Argued {
  std::uint32_t type, level, op;
  VKT_RESULT (*send)(CXResBase* root, const std::wstring& node);
};
const Argued kArgued[] = {
    {VKT_CATE_MENU, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_MENUITEM_UPDATE_NAME),
     [](CXResBase* root, const std::wstring& item) {
       return MenuItem_UpdateName(root, item, firstMenuNode(root, item), L"Walked");
     }},
    {VKT_CATE_MENU, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_MENUITEM_DELETE),
     [](CXResBase* root, const std::wstring& item) { return MenuItem_Delete(root, item, firstMenuNode(root, item)); }},
    {VKT_CATE_SETTING, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_SETTINGCATE_DELETE_NODE),
     [](CXResBase* root, const std::wstring& category) {
       return answerOf(SettingCate_deleteNode(root, category, firstSettingNode<false>(root, category)));
     }},
    {VKT_CATE_SETTING, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_SETTINGITEM_DELETE_NODE),
     [](CXResBase* root, const std::wstring& item) {
       return answerOf(SettingItem_deleteNode(root, item, firstSettingNode<true>(root, item)));
     }},
    {VKT_CATE_MENU, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_MENUITEM_RENAME_AP),
     [](CXResBase* root, const std::wstring& item) { return MenuItem_renameAP(root, item, L"Camera", L"Walked"); }},
    {VKT_CATE_SETTING, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_SETTINGCATE_SET_VALUE),
     [](CXResBase* root, const std::wstring& category) {
       const std::uint32_t node = settingCategoryNode(root, category, VKT_SETTING_NODE_STRUCT);
       _VKT_SETTING_STRUCT_NODEVALUE value{};
       if (!SettingCate_getValue(root, category, node, VKT_SETTING_NODE_STRUCT, &value, sizeof value))
         return VKT_ERR_UNSUCCESSFUL;
       plat::copyToField(value.display, 256, L"Walked");
       return answerOf(SettingCate_setValue(root, category, node, VKT_SETTING_NODE_STRUCT, &value, sizeof value));
     }},
    {VKT_CATE_SETTING, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_SETTINGITEM_SET_VALUE),
     [](CXResBase* root, const std::wstring& item) {
       return answerOf(vkt_test::setSettingValue(root, item, vkt_test::settingNodeNamed(root, item, L"volume"), L"7"));
     }},
    // The items' values that hold the text take the new one.
    {VKT_CATE_SETTING, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_SETTINGCATE_SYNC),
     [](CXResBase* root, const std::wstring& category) {
       _VKT_SETTING_SYNCINFO change{};
       change.operation = 6;
       plat::copyToField(change.oldName, 1024, L"300");
       plat::copyToField(change.newName, 1024, L"301");
       return answerOf(SettingCate_sync(root, category, {change}));
     }},
    {VKT_CATE_FONT, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_FONTCATE_SET_FONTS),
     [](CXResBase* root, const std::wstring& category) {
       return answerOf(FontCate_SetSupportFont(root, category, L"main", {}));
     }},
    {VKT_CATE_IMAGE, VKT_LEVEL_ITEM, VKT_OP_MEDIAITEM_SYNC,
     [](CXResBase* root, const std::wstring& item) {
       return vkt_test::syncMediaRecord(solutionOf(root), item, SYNC_SET_DESCRIPTION, L"IMG_SETUP", L"Walked",
                                        Side::Base);
     }},
    {VKT_CATE_IMAGE, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_ADD_TYPES),
     [](CXResBase* root, const std::wstring& item) {
       _VKT_IMAGE_TYPEINFO type{};
       plat::copyToField(type.typeName, 256, L"walked");
       type.startCode = 9000;
       return ImageItem_addTypeMap(root, item, {type});
     }},
    {VKT_CATE_MELODY, VKT_LEVEL_ITEM, VKT_OP_MEDIAITEM_SYNC,
     [](CXResBase* root, const std::wstring& item) {
       return vkt_test::syncMediaRecord(solutionOf(root), item, SYNC_SET_DESCRIPTION, L"MELODY_CHIME", L"Walked",
                                        Side::Base);
     }},
    // An option added to the base side of a record.
    {VKT_CATE_THEME, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_THEMEITEM_SYNC),
     [](CXResBase* root, const std::wstring& item) {
       return vkt_test::syncSourceRecord(solutionOf(root), item, 10, L"RS_DEMO_MAIN", L"WALKED", Side::Base);
     }},
    {VKT_CATE_VDD, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_VDDITEM_SYNC),
     [](CXResBase* root, const std::wstring& item) {
       return vkt_test::syncSourceRecord(solutionOf(root), item, 10, L"VDD_DEMO_MAIN", L"WALKED", Side::Base);
     }},
    {VKT_CATE_THEME, VKT_LEVEL_CATEGORY, VKT_OP_SOURCECATE_SET_INC_PATHS,
     [](CXResBase* root, const std::wstring& category) {
       return ThemeCate_setIncPath(root, category, {L".\\walked"});
     }},
    {VKT_CATE_THEME, VKT_LEVEL_CATEGORY, VKT_OP_SOURCECATE_SET_INC_FILES,
     [](CXResBase* root, const std::wstring& category) { return ThemeCate_setIncFile(root, category, {L"walked.h"}); }},
    {VKT_CATE_THEME, VKT_LEVEL_CATEGORY, VKT_OP_SOURCECATE_SET_CL_OPTIONS,
     [](CXResBase* root, const std::wstring& category) { return ThemeCate_setClOpt(root, category, {L"-DWALKED"}); }},
    {VKT_CATE_VDD, VKT_LEVEL_CATEGORY, VKT_OP_SOURCECATE_SET_INC_PATHS,
     [](CXResBase* root, const std::wstring& category) { return VDDCate_setIncPath(root, category, {L".\\walked"}); }},
    {VKT_CATE_VDD, VKT_LEVEL_CATEGORY, VKT_OP_SOURCECATE_SET_INC_FILES,
     [](CXResBase* root, const std::wstring& category) { return VDDCate_setIncFile(root, category, {L"walked.h"}); }},
    {VKT_CATE_VDD, VKT_LEVEL_CATEGORY, VKT_OP_SOURCECATE_SET_CL_OPTIONS,
     [](CXResBase* root, const std::wstring& category) { return VDDCate_setClOpt(root, category, {L"-DWALKED"}); }},
    {VKT_CATE_LANG, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_COMMON),
     [](CXResBase* root, const std::wstring& category) {
       return LangCate_syncLangCommonAll(root, category, langChange(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_WALKED"));
     }},
    {VKT_CATE_LANG, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_NT),
     [](CXResBase* root, const std::wstring& category) {
       return LangCate_syncLangNTAll(root, category, langChange(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_WALKED_NT"));
     }},
    {VKT_CATE_LANG, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_LAYOUT),
     [](CXResBase* root, const std::wstring& category) {
       return LangCate_syncLangLayout(root, category, langChange(VKT_LANG_ACT_ROW_ADD, L"LIL", L"120"));
     }},
    {VKT_CATE_LANG, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_ROWS),
     [](CXResBase* root, const std::wstring& category) {
       return LangCate_setRowByLayoutName(root, category, L"LIL", {L"80"});
     }},
    {VKT_CATE_LANG, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_REF_LANG),
     [](CXResBase* root, const std::wstring& node) {
       return LangCate_setRefLang(root, langCategoryOf(node) + L"\\CHINESE");
     }},
    // The rows an import file gave, for the project of the node's group.
    {VKT_CATE_LANG, VKT_LEVEL_CATEGORY, VKT_CMD_CODE(VKT_CMD_LANGCATE_IMPORT_CSV),
     [](CXResBase* root, const std::wstring& category) {
       g_ImportCSVLines = {L"Theme,AP,ID,ENGLISH",
                           CXResBase::GetPathPart(category, 1) + L",Common,TXT_LIL_N_HELLO,Walked"};
       g_ImportMatchThemeAP = true;
       const VKT_RESULT answer = LangCate_importCSV(root, category);
       g_ImportCSVLines.clear();
       g_ImportMissingIDs.clear();
       return answer;
     }},
    {VKT_CATE_LANG, VKT_LEVEL_ITEM, VKT_CMD_CODE(VKT_CMD_LANGITEM_SYNC),
     [](CXResBase* root, const std::wstring& table) {
       return LangItem_syncLangItem(
           root, table, langChange(VKT_LANG_ACT_SET_STRING, L"TXT_LIL_N_HELLO", LangText_encode(L"Walked")));
     }},
};
const Argued* arguedOf(std::uint32_t type, std::uint32_t level, std::uint32_t op) {
  for (const Argued& row : kArgued)
    if (row.type == type && row.level == level && row.op == op) return &row;
  return nullptr;
}

// The states of the customer project over the kind's base project.
enum class State {
  kOwn,          // Gold's own customize files as the example has them (image, melody)
  kMadeByAddAP,  // Silver, made by Add AP (Customization), saved and read again
  kTaken,        // Silver without a category line of the kind: it shows its base's
  kItemDeleted,  // Silver's customer item deleted, saved and read again
  kCutInHalf,    // Silver's customize file of the item (or of its category) cut in half
};
const char* StateName(State state) {
  switch (state) {
    case State::kOwn: return "Own";
    case State::kMadeByAddAP: return "MadeByAddAP";
    case State::kTaken: return "Taken";
    case State::kItemDeleted: return "ItemDeleted";
    case State::kCutInHalf: return "CutInHalf";
  }
  return "";
}
constexpr State kStates[] = {State::kOwn, State::kMadeByAddAP, State::kTaken, State::kItemDeleted, State::kCutInHalf};

// Which node a walk sends to.
enum class Direction { kCustomer, kBase };

struct Case {
  std::uint32_t type;
  Direction direction;
  State state;
};

// One send of the walk: an operation of the category's or the item's
// table, and the node its path names.
struct Operation {
  std::uint32_t level, op;
  bool toItem;
  bool operator<(const Operation& other) const {
    return std::tie(level, op, toItem) < std::tie(other.level, other.op, other.toItem);
  }
};

class GateWalk : public Walk {
 public:
  // The kind's place, failing the test for a kind the walk cannot bring in.
  const Place* place(const XCateKind& kind) {
    const Place* found = placeOf(kind.name);
    EXPECT_NE(found, nullptr) << "the walk cannot prepare the kind " << plat::toUtf8(kind.name)
                              << ": give it a place in kPlaces";
    return found;
  }
  std::wstring projectFile(const std::wstring& group, const Place& place) const {
    return at(group + L"/" + place.project + L"/" + place.project + L".xml");
  }
  // The closed copy's default project holds the kind: as the example has
  // it, or with system\global's category line and files.
  void bringIntoDefault(const XCateKind& kind, const Place& place) {
    std::string text;
    ASSERT_TRUE(plat::readFile(projectFile(L"default", place), text));
    const std::string type = "type=\"" + plat::toUtf8(kind.name) + "\"";
    if (text.find(type) != std::string::npos) return;
    std::error_code error;
    if (!std::filesystem::exists(plat::narrowPath(at(L"default/global_Res"))))
      std::filesystem::copy(plat::narrowPath(at(L"system/global_Res")), plat::narrowPath(at(L"default/global_Res")),
                            std::filesystem::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    const std::string line = "\t<category " + type + ">..\\global_Res\\" + plat::toUtf8(kind.name) + "</category>\r\n";
    const std::size_t at = text.find("\t<category ");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, line);
    ASSERT_TRUE(plat::writeFileAtomic(projectFile(L"default", place), text));
  }
  // A fresh copy in `state` (the base project alone for the control walk),
  // open; false when the kind has no such state. The copy as it left it is
  // kept for again().
  bool prepare(const XCateKind& kind, const Place& place, State state, bool control) {
    if (!prepareAnew(kind, place, state, control)) return false;
    prepared[control] = vkt_test::treeContents(root);
    return true;
  }
  // The copy of the last prepare() of the control walk or of the walk
  // again, open: every file and folder put back as it left them, byte for
  // byte, so a send after one that changed files starts where the first
  // did, without the steps that made the state.
  bool again(bool control) {
    if (solution) Solution_close(&solution);
    const std::filesystem::path top = plat::narrowPath(root);
    const Files& wanted = prepared[control];
    const Files now = vkt_test::treeContents(root);
    std::error_code error;
    for (const auto& entry : now)
      if (wanted.count(entry.first) == 0) std::filesystem::remove_all(top / entry.first, error);
    for (const auto& [path, bytes] : wanted) {
      std::filesystem::create_directories((top / path).parent_path(), error);
      if (path.ends_with("/")) continue;
      const auto found = now.find(path);
      if (found == now.end() || found->second != bytes) {
        EXPECT_TRUE(plat::writeFileAtomic(at(plat::fromUtf8(path)), bytes)) << path;
      }
    }
    reopen();
    return !HasFatalFailure();
  }
  Files prepared[2];  // the copy of the last prepare() with customer groups, and of the control's

  // prepare()'s steps, from a fresh copy of the example.
  bool prepareAnew(const XCateKind& kind, const Place& place, State state, bool control) {
    if (!control) cut.clear();
    freshCopy();
    bringIntoDefault(kind, place);
    if (HasFatalFailure()) return false;
    if (control) {
      withoutCustomers();
      reopen();
      return !HasFatalFailure();
    }
    reopen();
    if (HasFatalFailure()) return false;
    if (state == State::kOwn) {
      const CXResBase* own = rootNode()->FindNode(customerCategory(kind, place, state));
      return own != nullptr && own->HasDeltaFile() &&
             rootNode()->FindNode(customerCategory(kind, place, state) + L"\\" + place.item) != nullptr;
    }
    EXPECT_EQ(Solution_newItem(solution, L"Silver"), VKT_SUCCESS);
    EXPECT_EQ(ResGroup_NewCustomizationAP(solution, L"\\Solution\\Silver", place.project), VKT_SUCCESS);
    saveAllAndReopen();
    if (HasFatalFailure()) return false;
    const std::wstring category = customerCategory(kind, place, state);
    const std::wstring item = category + L"\\" + place.item;
    const CXResBase* node = rootNode()->FindNode(category);
    EXPECT_NE(node, nullptr) << "Silver shows no " << plat::toUtf8(kind.name) << " category";
    EXPECT_NE(rootNode()->FindNode(item), nullptr) << "Silver shows no item " << plat::toUtf8(place.item);
    if (node == nullptr || rootNode()->FindNode(item) == nullptr) return false;
    // A kind without customize files, and the menu kind (Add AP
    // (Customization) makes none of its customize files), show the base's.
    const bool own = node->HasDeltaFile();
    if (own) {
      EXPECT_TRUE(XCateHasCustomize(kind.type));
    }
    switch (state) {
      case State::kOwn:
      case State::kMadeByAddAP: return true;
      case State::kTaken: {
        if (!own) return true;
        // The category line and the customize files go: Silver shows its base's.
        const std::wstring file = node->GetFilePath(Side::Delta);
        const std::wstring folder = plat::toNativeSeparators(file.substr(0, file.find_last_of(L"/\\")));
        Solution_close(&solution);
        std::string text;
        EXPECT_TRUE(plat::readFile(projectFile(L"Silver", place), text));
        const std::string type = "<category type=\"" + plat::toUtf8(kind.name) + "\">";
        const std::size_t from = text.rfind('\n', text.find(type)), to = text.find('\n', text.find(type));
        EXPECT_NE(text.find(type), std::string::npos);
        text.erase(from + 1, to - from);
        EXPECT_TRUE(plat::writeFileAtomic(projectFile(L"Silver", place), text));
        EXPECT_TRUE(plat::removeFile(file));
        plat::removeTree(folder + L"/" + kind.name);
        reopen();
        const CXResBase* taken = rootNode()->FindNode(category);
        return taken != nullptr && !taken->HasDeltaFile();
      }
      case State::kItemDeleted: {
        if (!own || !place.deletesItems || !rootNode()->FindNode(item)->HasDeltaFile()) return false;
        EXPECT_EQ(sendBare(rootNode(), wordOf(VKT_LEVEL_CATEGORY, kind.type, VKT_BASE_DELETE_ITEM), item), VKT_SUCCESS);
        // A string table gets an empty customize file back at the open,
        // which the next save lists.
        saveAllAndReopen();
        saveAllAndReopen();
        const CXResBase* shown = rootNode()->FindNode(item);
        EXPECT_NE(shown, nullptr) << "the base's item shows after the delete";
        return shown != nullptr;
      }
      case State::kCutInHalf: {
        if (!own) return false;
        const CXResBase* customized = rootNode()->FindNode(item);
        const std::wstring file = (customized->HasDeltaFile() ? customized : node)->GetFilePath(Side::Delta);
        cut = plat::toNativeSeparators(file);
        Solution_close(&solution);
        std::string text;
        EXPECT_TRUE(plat::readFile(file, text));
        EXPECT_TRUE(plat::writeFileAtomic(file, text.substr(0, text.size() / 2)));
        reopen();
        return rootNode()->FindNode(category) != nullptr;
      }
    }
    return false;
  }
  // Whether a refusal of a base command that goes with no customer group
  // is one of the gate's rules that keep a base change from going while
  // customer groups stand over the base project, saying so: a customer
  // project customizes what would go, or the customize file the walk cut in
  // half did not load (no other customize file is unread in any state).
  bool refusedByGateRule(const std::vector<std::wstring>& errors) const {
    return std::any_of(errors.begin(), errors.end(), [&](const std::wstring& line) {
      const bool customizes = line.find(L"the customer project(s) ") != std::wstring::npos &&
                              line.find(L" customize ") != std::wstring::npos;
      const bool unread =
          !cut.empty() && line.find(cut) != std::wstring::npos && line.find(L"did not load") != std::wstring::npos;
      return customizes || unread;
    });
  }
  // The customize file prepare() cut in half (kCutInHalf), as the lines name it.
  std::wstring cut;

  // The customer group of a state.
  static std::wstring groupOf(State state) { return state == State::kOwn ? L"Gold" : L"Silver"; }
  std::wstring customerCategory(const XCateKind& kind, const Place& place, State state) const {
    return L"\\Solution\\" + groupOf(state) + L"\\" + place.project + L"\\" + kind.name;
  }
  std::wstring baseCategory(const XCateKind& kind, const Place& place) const {
    return std::wstring(L"\\Solution\\default\\") + place.project + L"\\" + kind.name;
  }

  // What one send did.
  struct Sent {
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    std::vector<std::wstring> errors;
    std::vector<std::string> changed;  // files whose bytes changed, after the saves
    Files after;
  };
  // `op` of `level` sent to the node below `category`, then the node's and
  // its category's saves and Save Solution.
  Sent send(const XCateKind& kind, const Operation& operation, const std::wstring& category, const std::wstring& item) {
    Sent sent;
    const Files before = files();
    const std::uint32_t level = operation.level, op = operation.op;
    const std::wstring& node = operation.toItem ? item : category;
    {
      vkt_test::UiMessages messages;
      const Argued* argued = arguedOf(kind.type, level, op);
      sent.answer = argued != nullptr ? argued->send(rootNode(), node)
                                      : sendUnread(rootNode(), wordOf(level, kind.type, op), node);
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) sent.errors.push_back(entry.text);
      for (const std::wstring& path : {item, category})
        if (rootNode()->FindNode(path) != nullptr) Base_save(rootNode(), path);
      Solution_saveAll(solution);
    }
    sent.after = files();
    sent.changed = vkt_test::changedContents(before, sent.after);
    return sent;
  }

  // The operations of the category and of the item, from their own tables:
  // the item's sent to the item, the category's to the category and, past
  // it, to the item (a category's item commands name the item they act on).
  std::vector<Operation> operations(const std::wstring& category, const std::wstring& item) {
    std::vector<Operation> all;
    for (const std::uint32_t level : {VKT_LEVEL_CATEGORY, VKT_LEVEL_ITEM}) {
      const CXResBase* node = rootNode()->FindNode(level == VKT_LEVEL_CATEGORY ? category : item);
      EXPECT_NE(node, nullptr);
      if (node == nullptr) continue;
      for (const std::uint32_t op : node->CommandOps()) {
        all.push_back({level, op, level == VKT_LEVEL_ITEM});
        if (level == VKT_LEVEL_CATEGORY) all.push_back({level, op, true});
      }
    }
    return all;
  }
};

class GateWalkKinds : public GateWalk, public ::testing::WithParamInterface<Case> {};

TEST_P(GateWalkKinds, EveryCommandOfTheKindsTablesKeepsEachProjectInItsOwnFiles) {
  const XCateKind* kind = XCateKindOf(GetParam().type);
  ASSERT_NE(kind, nullptr);
  const Place* place = this->place(*kind);
  if (place == nullptr) return;
  const State state = GetParam().state;
  const bool toBase = GetParam().direction == Direction::kBase;
  const std::wstring item = std::wstring(L"\\") + place->item;
  const std::wstring category = toBase ? baseCategory(*kind, *place) : customerCategory(*kind, *place, state);
  if (!prepare(*kind, *place, state, false)) {
    if (HasFailure()) return;
    GTEST_SKIP() << "no such state for this kind";
  }
  const auto ops = operations(category, category + item);
  ASSERT_FALSE(ops.empty());

  // The control walk: each operation sent to the base project with no
  // customer group over it.
  std::map<Operation, Sent> control;
  if (toBase) {
    bool fresh = false, first = true;
    for (const Operation& operation : ops) {
      if (!fresh && !(first ? prepare(*kind, *place, state, true) : again(true))) return;
      first = false;
      control[operation] = send(*kind, operation, category, category + item);
      fresh = control[operation].changed.empty();
      // A send with the editor's arguments reaches its change.
      if (arguedOf(kind->type, operation.level, operation.op) != nullptr) {
        EXPECT_FALSE(fresh) << "operation 0x" << std::hex << operation.op
                            << (operation.toItem ? " sent to the item" : "")
                            << " changed no file of the base project alone";
      }
    }
  }

  bool fresh = false;
  for (const Operation& operation : ops) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04x", operation.op);
    SCOPED_TRACE(std::string(toBase ? "base " : "customer ") +
                 (operation.level == VKT_LEVEL_CATEGORY ? "category" : "item") + " operation 0x" + hex +
                 (operation.toItem ? " sent to the item" : ""));
    if (!fresh && !again(false)) return;
    const Sent sent = send(*kind, operation, category, category + item);
    fresh = sent.changed.empty();
    if (VKT_FAILED(sent.answer)) {
      EXPECT_EQ(sent.changed, std::vector<std::string>{}) << "a refusal changed files";
    }
    if (!sent.changed.empty()) {
      // What was written opens again.
      reopen();
      if (HasFatalFailure()) return;
    }
    if (!toBase) {
      // Nothing but the customer group's own files.
      const std::string group = plat::toUtf8(groupOf(state));
      for (const std::string& file : sent.changed)
        EXPECT_TRUE(file.starts_with(group + "/")) << file << " changed by a command sent to " << group;
      continue;
    }
    const Sent& alone = control[operation];
    // A change a customer group over the base keeps from going (one of its
    // customize files customizes what would go, or did not load) is refused
    // whole, saying why (the files are byte for byte, above). Any other
    // refusal that the base alone does not make fails the walk below.
    if (VKT_FAILED(sent.answer) && !VKT_FAILED(alone.answer) && refusedByGateRule(sent.errors)) continue;
    std::string said;
    for (const std::wstring& line : sent.errors) said += plat::toUtf8(line) + "\n";
    EXPECT_EQ(sent.answer, alone.answer) << "the answer with customer groups over the base project\n" << said;
    // The base project's files change as they do with no customer group.
    std::vector<std::string> base, baseAlone;
    for (const std::string& file : sent.changed)
      if (file.starts_with("default/")) base.push_back(file);
    for (const std::string& file : alone.changed)
      if (file.starts_with("default/")) baseAlone.push_back(file);
    EXPECT_EQ(base, baseAlone) << said;
    for (const std::string& file : base)
      if (alone.after.count(file) != 0) {
        EXPECT_TRUE(sent.after.at(file) == alone.after.at(file)) << file << " differs from the control's";
      }
  }
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const XCateKind& kind : XCateKinds())
    for (const Direction direction : {Direction::kCustomer, Direction::kBase})
      for (const State state : kStates) all.push_back({kind.type, direction, state});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Kinds, GateWalkKinds, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const XCateKind* kind = XCateKindOf(info.param.type);
                           std::string name = kind != nullptr ? plat::toUtf8(kind->name) : "unknown";
                           if (name == "3rd") name = "third";
                           return name + (info.param.direction == Direction::kBase ? "_Base_" : "_Customer_") +
                                  StateName(info.param.state);
                         });

// ----- the gate's refusals beside the walk ----------------------------------------------------------------

class GateRefusals : public Walk {
 protected:
  // The answer and the error lines of `send`; every file byte for byte.
  std::vector<std::wstring> refused(const std::function<VKT_RESULT()>& send) {
    const Files before = files();
    std::vector<std::wstring> errors;
    VKT_RESULT answer = VKT_SUCCESS;
    {
      vkt_test::UiMessages messages;
      answer = send();
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
    }
    EXPECT_TRUE(VKT_FAILED(answer));
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    EXPECT_EQ(errors.size(), 1u);
    for (const std::wstring& line : errors)
      EXPECT_NE(line.find(L"Nothing was changed"), std::wstring::npos) << plat::toUtf8(line);
    return errors;
  }
  void cutInHalf(const std::wstring& relative) {
    Solution_close(&solution);
    std::string text;
    ASSERT_TRUE(plat::readFile(at(relative), text));
    ASSERT_TRUE(plat::writeFileAtomic(at(relative), text.substr(0, text.size() / 2)));
    reopen();
  }
  static bool says(const std::vector<std::wstring>& errors, const std::wstring& text) {
    return !errors.empty() && errors[0].find(text) != std::wstring::npos;
  }
};

constexpr const wchar_t* kGoldImage = L"\\Solution\\Gold\\Common\\image";
constexpr const wchar_t* kGoldImageItem = L"\\Solution\\Gold\\Common\\image\\image_list";

// A word whose operation no row of the node's table holds is refused: no
// row tells that it changes only the customer's files.
TEST_F(GateRefusals, AWordWithoutARowIsRefusedByName) {
  freshCopy();
  reopen();
  for (const std::uint32_t level : {VKT_LEVEL_CATEGORY, VKT_LEVEL_ITEM}) {
    const std::wstring node = level == VKT_LEVEL_CATEGORY ? kGoldImage : kGoldImageItem;
    const CXResBase* found = rootNode()->FindNode(node);
    ASSERT_NE(found, nullptr);
    std::uint32_t op = 0x7FF0;
    const std::vector<std::uint32_t> ops = found->CommandOps();
    while (std::find(ops.begin(), ops.end(), op) != ops.end()) ++op;
    const std::vector<std::wstring> errors =
        refused([&] { return sendBare(rootNode(), wordOf(level, VKT_CATE_IMAGE, op), node); });
    EXPECT_TRUE(says(errors, L"nothing tells that this command changes only those")) << plat::toUtf8(errors.at(0));
    EXPECT_TRUE(says(errors, node));
  }
}

// The delete of a customer category or item whose customize file did not
// load names that file: the node then shows no customize file either, and
// that is not the reason.
TEST_F(GateRefusals, TheDeleteOfANodeWhoseCustomizeFileDidNotLoadNamesTheFile) {
  struct Damage {
    const wchar_t* file;
    const wchar_t* node;
  } const damages[] = {
      {L"Gold/Common/project/Images.xml", kGoldImage},
      {L"Gold/Common/project/image/image_list.xml", kGoldImageItem},
      {L"Gold/Common/project/image/image_list.xml", kGoldImage},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(plat::toUtf8(damage.file) + " " + plat::toUtf8(damage.node));
    freshCopy();
    reopen();
    cutInHalf(damage.file);
    const std::vector<std::wstring> errors = refused([&] { return Base_deleteItem(rootNode(), damage.node); });
    EXPECT_TRUE(says(errors, plat::toNativeSeparators(at(damage.file)) + L" of the customer project Gold\\Common "
                                                                         L"did not load"))
        << plat::toUtf8(errors.empty() ? L"" : errors[0]);
  }
}

// A category's delete word deletes one of its items: a path that names the
// category itself is refused, whatever the category's files.
TEST_F(GateRefusals, ADeleteWhosePathNamesTheCategoryItselfIsRefused) {
  freshCopy();
  reopen();
  for (const std::uint32_t op : {VKT_BASE_DELETE_ITEM, VKT_OP_MEDIACATE_DELETE}) {
    const std::vector<std::wstring> errors =
        refused([&] { return sendBare(rootNode(), wordOf(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, op), kGoldImage); });
    EXPECT_TRUE(says(errors, L"its path names \\Solution\\Gold\\Common\\image itself"));
  }
  EXPECT_NE(rootNode()->FindNode(kGoldImageItem), nullptr);
}

}  // namespace customer_gate_walk_test
