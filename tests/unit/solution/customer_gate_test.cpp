// Every command a theme, view-definition, image or melody category or item
// answers, sent to a customer project in each of its states (see
// support/customer_gate.h): written into the customer's own files and there
// after a reopen, or refused by name with every file byte for byte; the
// base project's files never change.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_frame.h"
#include "model/core/vkt_command_words.h"
#include "model/media/vkt_media_sync.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"

namespace customer_gate_test {

using vkt::client::Command;
using vkt_test::gate::addBaseRows;
using vkt_test::gate::addReads;
using vkt_test::gate::Always;
using vkt_test::gate::ItemDeleteOutcome;
using vkt_test::gate::Kind;
using vkt_test::gate::kStates;
using vkt_test::gate::Outcome;
using vkt_test::gate::Row;
using vkt_test::gate::sendBare;
using vkt_test::gate::State;
using vkt_test::gate::StateName;
using vkt_test::gate::Target;
using vkt_test::gate::Walk;
using vkt_test::gate::wordOf;

// The sync rows below send this one value whatever outcome they expect, so a written row can look
// for it on read-back and a refused row differs from a written one only in its side, path or
// follow flag.
constexpr const wchar_t* kOption = L"CUSTOMER_OPTION";
// The theme and view-definition change lists' actions used here.
constexpr std::uint32_t kAddAfter = 2, kDisable = 5, kAddOption = 10;

// ----- the states ---------------------------------------------------------------------------------

// Gold's category line and files of `kind` gone: Gold takes it from its base.
void takeFromBase(Walk& walk, const std::string& line, const std::wstring& file, const std::wstring& folder) {
  // The files are changed on disk while no solution is open, and the reopen at the end reads the
  // changed project. The steps are not to be reordered: the tree the rows work on must come from
  // the edited Common.xml.
  Solution_close(&walk.solution);
  const std::wstring project = walk.at(L"Gold/Common/Common.xml");
  std::string text;
  ASSERT_TRUE(plat::readFile(project, text));
  // The line is searched for byte for byte, its leading tab and CRLF included. When it is missing,
  // find gives npos, and erase at npos would throw, so the check has to come before it.
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos);
  text.erase(at, line.size());
  ASSERT_TRUE(plat::writeFileAtomic(project, text));
  // Both the list file and the folder beside it go, so that nothing of the customer's own category
  // is left once its line is out of the project file. Only the file's removal is checked.
  ASSERT_TRUE(plat::removeFile(walk.at(file)));
  plat::removeTree(walk.at(folder));
  walk.reopen();
}

// The customer item deleted with its own delete, Save Solution, a reopen.
void deleteCustomerItem(Walk& walk, const std::wstring& group, const wchar_t* category, const wchar_t* item,
                        std::uint32_t type) {
  // For group Silver, category theme and item rs_list this gives
  // \Solution\Silver\Common\theme\rs_list.
  const std::wstring path = L"\\Solution\\" + group + L"\\Common\\" + category + L"\\" + item;
  // The delete is an operation of the category level, though the path it is sent with names the
  // item itself. It carries no further arguments, so the bare send is enough.
  ASSERT_EQ(sendBare(walk.rootNode(), wordOf(VKT_LEVEL_CATEGORY, type, VKT_BASE_DELETE_ITEM), path), VKT_SUCCESS);
  // The check after this runs on a tree read afresh from disk, so it proves that the delete was
  // saved and not just applied in memory. The item's node must still be found: deleting takes away
  // the customize file, while the item goes on showing through its base.
  walk.saveAllAndReopen();
  ASSERT_FALSE(walk.rootNode()->FindNode(path)->HasDeltaFile());
}

// The commands of a category's item list: the customer item's own delete
// (written where it has a customize file), moving and renaming an item (the
// base file's item list: refused).
struct ItemListCalls {
  // The op a row is listed under and the client call that sends it are handed over separately, so
  // a caller has to fill both from the same kind of category.
  std::uint32_t deleteOp, moveOp, renameOp;
  // These client calls answer with a bool rather than a VKT_RESULT, so the rows built from them
  // can tell done from not done but not one error code from another.
  bool (*deleteItem)(CXResBase*, std::wstring_view);
  bool (*moveItem)(CXResBase*, std::wstring_view, std::wstring_view, std::wstring_view);
  bool (*renameItem)(CXResBase*, std::wstring_view, std::wstring_view, std::wstring_view);
};
// The callers pass a braced temporary for `calls`, and the rows run long after it is gone. The
// lambdas capture by copy, which copies the struct behind the reference; a capture by reference
// would dangle.
void addItemListRows(std::vector<Row>& rows, const ItemListCalls& calls) {
  // Turns the bool into the result code a row has to return: true becomes VKT_SUCCESS and false
  // VKT_ERR_UNSUCCESSFUL.
  const auto answer = [](bool done) { return done ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL; };
  // The outcome is a function here and not a fixed Always, because the same delete is written in
  // one state and refused in another.
  rows.push_back({VKT_LEVEL_CATEGORY, calls.deleteOp, "DeleteItem", &ItemDeleteOutcome,
                  [=](CXResBase* root, const Target& target) { return answer(calls.deleteItem(root, target.item)); },
                  [](CXResBase* root, const Target& target) {
                    // The node must survive its own delete: the base still lists the item, so a
                    // null here would mean that the item list was changed and not just the
                    // customize file dropped.
                    const CXResBase* item = root->FindNode(target.item);
                    ASSERT_NE(item, nullptr);
                    EXPECT_FALSE(item->HasDeltaFile());
                  }});
  // A row that is refused in each state leaves out the last member, the read-back, as there is no
  // new value to look for.
  rows.push_back({VKT_LEVEL_CATEGORY, calls.moveOp, "MoveItem", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) {
                    return answer(calls.moveItem(root, target.category, target.item, L""));
                  }});
  // Rename gets the category and the item's bare file name, where delete and move get the item's
  // whole path.
  rows.push_back({VKT_LEVEL_CATEGORY, calls.renameOp, "RenameItem", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) {
                    return answer(calls.renameItem(root, target.category, CXResBase::GetFileNameOfPath(target.item),
                                                   L"renamed_list"));
                  }});
}

// Roads past the editors, as a hand-made request may take them: a path
// with a name the tree lacks or an empty step, an entry on the active side
// (which reaches the base side of a record without customize values), a
// base change marked as a base editor's follow-up. Each is refused, but the
// follow-up of a customer item with a customize file of its own, which
// changes only what its base file holds in memory.
void addStrayRoadRows(std::vector<Row>& rows, std::uint32_t type, std::uint32_t deleteOp, std::uint32_t syncOp,
                      const std::wstring& record) {
  // Chooses between two families of change entries: theme and view-definition entries on one hand,
  // and the entry that images and melodies share on the other.
  const bool source = type == VKT_CATE_THEME || type == VKT_CATE_VDD;
  // The literal is two backslashes, so the path reads like \Solution\Gold\Common\theme\\rs_list. A
  // lookup that skipped empty steps would arrive at the real item and delete it, which is what
  // this row rules out.
  rows.push_back({VKT_LEVEL_CATEGORY, deleteOp, "DeleteThroughAnEmptyStep", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) {
                    return sendBare(root, wordOf(VKT_LEVEL_CATEGORY, type, deleteOp),
                                    target.category + L"\\\\" + CXResBase::GetFileNameOfPath(target.item));
                  }});
  // The unknown step stands before the item's real name. A lookup that passed over names it cannot
  // find would still end at an existing item, so the whole path has to fail.
  rows.push_back({VKT_LEVEL_CATEGORY, deleteOp, "DeleteThroughAMissingNode", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) {
                    return sendBare(root, wordOf(VKT_LEVEL_CATEGORY, type, deleteOp),
                                    target.category + L"\\no_such\\" + CXResBase::GetFileNameOfPath(target.item));
                  }});
  // Sends a change list of one entry that adds kOption to `record`. The item path is a parameter
  // of its own, apart from the target, so that a row can send a path that leads nowhere. The
  // captures are copies because the rows that hold this lambda outlive the function.
  const auto sync = [=](CXResBase* root, const std::wstring& item, Side side, bool followsBase) {
    if (source) {
      // Both structs are filled alike and only the one that fits `type` is sent. The empty braces
      // zero the fields that are not set below.
      _VKT_VDD_SYNCINFO vdd{};
      _VKT_THEME_SYNCINFO theme{};
      // Here the side travels as the value of a single character, not as a digit: a side number of
      // 1 is stored as the character with value 1. The image and melody entry further down wants
      // it as text, so there the same number becomes the string "1".
      const WCHAR number = static_cast<WCHAR>(SideNumber(side));
      vdd.action = theme.action = kAddOption;
      plat::copyToField(vdd.id, 256, record);
      plat::copyToField(theme.id, 256, record);
      plat::copyToField(vdd.text1, 256, kOption);
      plat::copyToField(theme.value, 1024, kOption);
      vdd.text3[0] = theme.text3[0] = number;
      // A theme's records lie in a named list, so its call also takes L"default"; a view
      // definition has no such step.
      return type == VKT_CATE_THEME ? ThemeItem_syncRecord(root, item, L"default", {theme}, followsBase)
                                    : VDDItem_syncRecord(root, item, {vdd}, followsBase);
    }
    _VKT_IMAGE_SYNCINFO entry{};
    entry.action = SYNC_ADD_OPTION;
    plat::copyToField(entry.id, 256, record);
    plat::copyToField(entry.text1, 256, kOption);
    plat::copyToField(entry.text3, 256, std::to_wstring(SideNumber(side)));
    return type == VKT_CATE_IMAGE ? ImageItem_syncRecord(root, item, {entry}, followsBase)
                                  : MelodyItem_syncRecord(root, item, {entry}, followsBase);
  };
  // Action, record, option and side are those of SyncCustomizeOption, which is written in each
  // state, so a refusal here can only come from the path.
  rows.push_back({VKT_LEVEL_ITEM, syncOp, "SyncThroughAMissingNode", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) {
                    return sync(root, target.item + L"\\no_such", Side::Delta, false);
                  }});
  // The path is the real item again and only the side differs from the written row, so the side
  // alone must cause the refusal.
  rows.push_back({VKT_LEVEL_ITEM, syncOp, "SyncActiveSide", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) { return sync(root, target.item, Side::Active, false); }});
  // A customer node's own list that claims to follow its base: the base
  // project never took it, so nothing lets it reach the base side.
  rows.push_back({VKT_LEVEL_ITEM, syncOp, "SyncBaseClaimingToFollowTheBase", Always(Outcome::kRefused),
                  [=](CXResBase* root, const Target& target) { return sync(root, target.item, Side::Base, true); }});
}

// ----- theme and view definitions -----------------------------------------------------------------

std::wstring sourceRecord(std::uint32_t type) { return type == VKT_CATE_THEME ? L"RS_DEMO_MAIN" : L"VDD_DEMO_MAIN"; }

// The options record `id` holds on `side` in the item, read back.
std::deque<std::wstring> sourceOptions(CXResBase* root, std::uint32_t type, const std::wstring& item,
                                       const std::wstring& id, Side side) {
  // Collects into one list whichever kind is asked, so the read-back need not know that a theme's
  // options are read from its L"default" list, the same list the stray sync above sends to.
  std::deque<std::wstring> options;
  if (type == VKT_CATE_THEME)
    ThemeItem_getRecordCO(root, item, side, L"default", id, options);
  else
    VDDItem_getRecordCO(root, item, side, id, options);
  return options;
}

// Builds the whole description of one source kind: how to bring a project into a state, how to
// save, and the rows to send. The lambdas run during the walk, after this function has returned,
// so they must capture by value and never hold a reference to a local, `rows` included.
Kind sourceKind(std::uint32_t type) {
  const bool theme = type == VKT_CATE_THEME;
  Kind kind{theme ? "theme" : "vdd", theme ? L"theme" : L"vdd", theme ? L"rs_list" : L"vdf_list"};
  // Brings the project into the asked state and returns the name of the customer project the rows
  // are to be sent to. Gold serves the states it can reach itself and Silver, added on the spot,
  // the others.
  kind.prepare = [type, theme](Walk& walk, State state) -> std::wstring {
    switch (state) {
      case State::kOwn: {
        // Gold's first customization, saved and read again.
        const std::wstring category = theme ? L"\\Solution\\Gold\\Common\\theme" : L"\\Solution\\Gold\\Common\\vdd";
        // The conditional picks one of two functions with the same signature and then calls it.
        // The checks in this lambda are EXPECT and not ASSERT, because a gtest ASSERT returns
        // without a value and this lambda has to return a string.
        EXPECT_EQ((theme ? ThemeCate_setClOpt : VDDCate_setClOpt)(walk.rootNode(), category, {L"-DGOLD"}), VKT_SUCCESS);
        // The customization must be in the customer's file before the first row is sent; the check
        // on the reopened tree confirms that this state was really reached.
        walk.saveAllAndReopen();
        EXPECT_TRUE(walk.rootNode()->FindNode(category)->HasDeltaFile());
        return L"Gold";
      }
      case State::kMadeByAddAP: walk.addSilver(); return L"Silver";
      // Gold untouched is already this state: it has no theme or view-definition customization
      // until kOwn makes its first one.
      case State::kTaken: return L"Gold";
      // Gold has no customize file to delete for these kinds, so Silver is added first and its
      // item is then deleted.
      case State::kItemDeleted:
        walk.addSilver();
        deleteCustomerItem(walk, L"Silver", theme ? L"theme" : L"vdd", theme ? L"rs_list" : L"vdf_list", type);
        return L"Silver";
    }
    // Reached only with a state that none of the cases names. A new state needs a case above, or
    // the walk gets an empty project name.
    return {};
  };
  kind.saveItem = [theme](CXResBase* root, const Target& target) {
    return theme ? ThemeItem_save(root, target.item) : VDDItem_save(root, target.item);
  };
  kind.saveCategory = [theme](CXResBase* root, const Target& target) {
    return theme ? ThemeCate_save(root, target.category) : VDDCate_save(root, target.category);
  };
  // An alias for the list inside `kind`, so the rows added below leave with the returned object.
  std::vector<Row>& rows = kind.rows;
  const std::uint32_t C = VKT_LEVEL_CATEGORY, I = VKT_LEVEL_ITEM;
  addBaseRows(rows, C, type);
  addBaseRows(rows, I, type);
  addReads(rows, C, type,
           {VKT_OP_SOURCECATE_CHILD_INFO, VKT_OP_SOURCECATE_SAVE, VKT_OP_SOURCECATE_GET_INC_PATHS,
            VKT_OP_SOURCECATE_GET_INC_FILES, VKT_OP_SOURCECATE_GET_CL_OPTIONS});
  addReads(rows, C, type, {VKT_OP_SOURCECATE_BUILD_ALL, VKT_OP_SOURCECATE_CLEAN_CUS}, true);
  // The arguments are complete and the names are new, so that the refusal is about adding an item
  // to a customer project and not about a bad request.
  rows.push_back({C, VKT_OP_SOURCECATE_NEW_ITEM, "NewItem", Always(Outcome::kRefused),
                  [theme](CXResBase* root, const Target& target) {
                    return (theme ? ThemeCate_newItem : VDDCate_newItem)(root, target.category, L"new_list", L"NEW_ID",
                                                                         L"new.vdf", L"new.h");
                  }});
  // Themes and view definitions share these op codes; only the client functions differ.
  addItemListRows(rows,
                  {VKT_OP_SOURCECATE_DELETE, VKT_OP_SOURCECATE_MOVE, VKT_OP_SOURCECATE_RENAME,
                   theme ? &ThemeCate_deleteItem : &VDDCate_deleteItem, theme ? &ThemeCate_moveItem : &VDDCate_moveItem,
                   theme ? &ThemeCate_renameItem : &VDDCate_renameItem});
  using Setter = VKT_RESULT (*)(CXResBase*, std::wstring_view, const std::deque<std::wstring>&);
  using Getter = VKT_RESULT (*)(CXResBase*, std::wstring_view, std::deque<std::wstring>&);
  // The three list settings have setters and getters of the same shape, so one table and one loop
  // serve them. A setter and its getter must stand in the same entry, or the read-back looks at
  // another list.
  struct ListRow {
    std::uint32_t op;
    const char* name;
    Setter set;
    Getter get;
  };
  const ListRow lists[] = {
      {VKT_OP_SOURCECATE_SET_INC_PATHS, "SetIncPaths", theme ? &ThemeCate_setIncPath : &VDDCate_setIncPath,
       theme ? &ThemeCate_getIncPath : &VDDCate_getIncPath},
      {VKT_OP_SOURCECATE_SET_INC_FILES, "SetIncFiles", theme ? &ThemeCate_setIncFile : &VDDCate_setIncFile,
       theme ? &ThemeCate_getIncFile : &VDDCate_getIncFile},
      {VKT_OP_SOURCECATE_SET_CL_OPTIONS, "SetClOptions", theme ? &ThemeCate_setClOpt : &VDDCate_setClOpt,
       theme ? &ThemeCate_getClOpt : &VDDCate_getClOpt},
  };
  // The init captures copy the function pointers out of the table, which is a local array and gone
  // by the time the rows run.
  for (const ListRow& list : lists)
    rows.push_back({C, list.op, list.name, Always(Outcome::kWritten),
                    [set = list.set](CXResBase* root, const Target& target) {
                      // One value is used for all three lists, compile options too, since it only
                      // has to come back as the text that was sent.
                      return set(root, target.category, {L".\\customer_inc"});
                    },
                    [get = list.get](CXResBase* root, const Target& target) {
                      std::deque<std::wstring> read;
                      ASSERT_EQ(get(root, target.category, read), VKT_SUCCESS);
                      // The whole list is compared, so a set has to replace and not append. In
                      // state kOwn the compile options start as {-DGOLD}, and after SetClOptions
                      // the read must give just {.\customer_inc}.
                      EXPECT_EQ(read, std::deque<std::wstring>{L".\\customer_inc"});
                    }});
  // Item commands have separate codes for each kind, so the lists cannot be shared. Themes also
  // answer for their theme list and node info, which the view-definition list does not have.
  if (theme)
    addReads(rows, I, type,
             {VKT_OP_CHILD_INFO, VKT_CMD_CODE(VKT_CMD_THEMEITEM_SAVE), VKT_CMD_CODE(VKT_CMD_THEMEITEM_FILE_PATH),
              VKT_CMD_CODE(VKT_CMD_THEMEITEM_RECORD_LIST), VKT_CMD_CODE(VKT_CMD_THEMEITEM_RECORD),
              VKT_CMD_CODE(VKT_CMD_THEMEITEM_BASE_OPTIONS), VKT_CMD_CODE(VKT_CMD_THEMEITEM_DELTA_OPTIONS),
              VKT_CMD_CODE(VKT_CMD_THEMEITEM_THEME_LIST), VKT_CMD_CODE(VKT_CMD_THEMEITEM_NODE_INFO)});
  else
    addReads(rows, I, type,
             {VKT_OP_CHILD_INFO, VKT_CMD_CODE(VKT_CMD_VDDITEM_SAVE), VKT_CMD_CODE(VKT_CMD_VDDITEM_FILE_PATH),
              VKT_CMD_CODE(VKT_CMD_VDDITEM_RECORD_LIST), VKT_CMD_CODE(VKT_CMD_VDDITEM_RECORD),
              VKT_CMD_CODE(VKT_CMD_VDDITEM_BASE_OPTIONS), VKT_CMD_CODE(VKT_CMD_VDDITEM_DELTA_OPTIONS)});
  // A row keeps its level and its op apart, so the op is taken out of the full command word first.
  const std::uint32_t sync = VKT_CMD_CODE(theme ? VKT_CMD_THEMEITEM_SYNC : VKT_CMD_VDDITEM_SYNC);
  const std::wstring record = sourceRecord(type);
  rows.push_back({I, sync, "SyncCustomizeOption", Always(Outcome::kWritten),
                  [record](CXResBase* root, const Target& target) {
                    // The cast holds because a row is handed the solution's root node; calling a
                    // row with any other node would make it invalid.
                    return vkt_test::syncSourceRecord(static_cast<CXSolutionRoot*>(root), target.item, kAddOption,
                                                      record.c_str(), kOption, Side::Delta);
                  },
                  [type, record](CXResBase* root, const Target& target) {
                    // Searches instead of comparing the whole list, as the record may hold other
                    // options on the customize side.
                    const std::deque<std::wstring> options =
                        sourceOptions(root, type, target.item, record, Side::Delta);
                    EXPECT_NE(std::find(options.begin(), options.end(), kOption), options.end());
                  }});
  rows.push_back(
      {I, sync, "SyncBaseOption", Always(Outcome::kRefused), [record](CXResBase* root, const Target& target) {
         // The same call as SyncCustomizeOption with Side::Base in place of Side::Delta, so the
         // side is the only thing that can turn written into refused.
         return vkt_test::syncSourceRecord(static_cast<CXSolutionRoot*>(root), target.item, kAddOption, record.c_str(),
                                           kOption, Side::Base);
       }});
  // A record of the customer's own: a view definition's customize file
  // holds it; a theme's changes only records of its base file.
  rows.push_back({I, sync, "SyncAddCustomerRecord", Always(theme ? Outcome::kRefused : Outcome::kWritten),
                  [record](CXResBase* root, const Target& target) {
                    // The existing record only marks the place; the new record's id goes where the
                    // other rows send the option.
                    return vkt_test::syncSourceRecord(static_cast<CXSolutionRoot*>(root), target.item, kAddAfter,
                                                      record.c_str(), L"CUSTOMER_RECORD", Side::Delta);
                  },
                  [type](CXResBase* root, const Target& target) {
                    std::vector<std::wstring> ids;
                    // For a theme the list stays empty and the search below would fail. The
                    // read-back belongs to the written outcome, which only a view definition has
                    // here.
                    if (type == VKT_CATE_VDD) VDDItem_getList(root, target.item, ids);
                    EXPECT_NE(std::find(ids.begin(), ids.end(), L"CUSTOMER_RECORD"), ids.end());
                  }});
  // A theme record is not switched off in a customize file.
  addStrayRoadRows(rows, type, VKT_OP_SOURCECATE_DELETE, sync, record);
  // The path goes one step past a real category. A setter that settled for the nearest node it
  // could find would write -DSTRAY into that category, though the same call on the category itself
  // is allowed.
  rows.push_back({C, VKT_OP_SOURCECATE_SET_CL_OPTIONS, "SetThroughAMissingItem", Always(Outcome::kRefused),
                  [theme](CXResBase* root, const Target& target) {
                    return (theme ? ThemeCate_setClOpt : VDDCate_setClOpt)(root, target.category + L"\\no_such_item",
                                                                           {L"-DSTRAY"});
                  }});
  // One row serves both kinds with opposite outcomes. The read-back may therefore use the
  // view-definition record type without asking for the kind.
  rows.push_back({I, sync, "SyncDisableCustomize", Always(theme ? Outcome::kRefused : Outcome::kWritten),
                  [record](CXResBase* root, const Target& target) {
                    return vkt_test::syncSourceRecord(static_cast<CXSolutionRoot*>(root), target.item, kDisable,
                                                      record.c_str(), L"", Side::Delta);
                  },
                  [record](CXResBase* root, const Target& target) {
                    _VKT_VDD_RECORD read{};
                    // The struct is both question and answer: the id has to be filled in before
                    // the call, which looks the record up by it and fills the rest.
                    plat::copyToField(read.id, 256, record);
                    ASSERT_EQ(VDDItem_getRecord(root, target.item, read), VKT_SUCCESS);
                    EXPECT_NE(read.disabled, 0u);
                  }});
  return kind;
}

// ----- images and melodies ------------------------------------------------------------------------

Kind mediaKind(std::uint32_t type) {
  // The counterpart of sourceKind for images and melodies, under the same rule that the lambdas
  // keep no reference to locals. The states are reached the other way round, because Gold starts
  // with image and melody lists of its own.
  const bool image = type == VKT_CATE_IMAGE;
  Kind kind{image ? "image" : "melody", image ? L"image" : L"melody", image ? L"image_list" : L"melody_list"};
  kind.prepare = [type, image](Walk& walk, State state) -> std::wstring {
    switch (state) {
      // Nothing to prepare: Gold's own files are already there, where a theme or view definition
      // first has to be customized.
      case State::kOwn: return L"Gold";
      case State::kMadeByAddAP: walk.addSilver(); return L"Silver";
      case State::kTaken:
        // Gold has to lose its own category to get here. The category line must match Common.xml
        // exactly, tab and line end included, and the line, list file and folder passed must
        // belong to the same kind.
        takeFromBase(walk,
                     image ? "\t<category type=\"image\">.\\project\\Images</category>\r\n"
                           : "\t<category type=\"melody\">.\\project\\Melodies</category>\r\n",
                     image ? L"Gold/Common/project/Images.xml" : L"Gold/Common/project/Melodies.xml",
                     image ? L"Gold/Common/project/image" : L"Gold/Common/project/melody");
        return L"Gold";
      case State::kItemDeleted:
        // Gold has a customize file of its own to delete, so Silver is not needed as it is for
        // themes and view definitions.
        deleteCustomerItem(walk, L"Gold", image ? L"image" : L"melody", image ? L"image_list" : L"melody_list", type);
        return L"Gold";
    }
    return {};
  };
  kind.saveItem = [image](CXResBase* root, const Target& target) {
    return image ? ImageItem_save(root, target.item) : MelodyItem_save(root, target.item);
  };
  kind.saveCategory = [image](CXResBase* root, const Target& target) {
    return image ? ImageCate_save(root, target.category) : MelodyCate_save(root, target.category);
  };
  std::vector<Row>& rows = kind.rows;
  const std::uint32_t C = VKT_LEVEL_CATEGORY, I = VKT_LEVEL_ITEM;
  addBaseRows(rows, C, type);
  addBaseRows(rows, I, type);
  addReads(rows, C, type,
           {VKT_OP_MEDIACATE_CHILD_INFO, VKT_OP_MEDIACATE_NOTHING, VKT_OP_MEDIACATE_SAVE, VKT_OP_MEDIACATE_NODE_INFO,
            VKT_OP_MEDIACATE_RECORD_IDS});
  // Built by hand as a command word, the category path and one text argument, where the source
  // kinds go through a client function for the same step.
  rows.push_back({C, VKT_OP_MEDIACATE_NEW_ITEM, "NewItem", Always(Outcome::kRefused),
                  [type](CXResBase* root, const Target& target) {
                    Command command(wordOf(VKT_LEVEL_CATEGORY, type, VKT_OP_MEDIACATE_NEW_ITEM), target.category);
                    command.text(L"new_list");
                    return command.send(root);
                  }});
  addItemListRows(
      rows, {VKT_OP_MEDIACATE_DELETE, VKT_OP_MEDIACATE_MOVE, VKT_OP_MEDIACATE_RENAME,
             image ? &ImageCate_deleteItem : &MelodyCate_deleteItem, image ? &ImageCate_moveItem : &MelodyCate_moveItem,
             image ? &ImageCate_renameItem : &MelodyCate_renameItem});

  // The two lists match but for the start codes, which only images have.
  if (image)
    addReads(rows, I, type,
             {VKT_OP_CHILD_INFO, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_GET_DATA), VKT_CMD_CODE(VKT_CMD_IMAGEITEM_SET_DATA),
              VKT_CMD_CODE(VKT_CMD_IMAGEITEM_SAVE), VKT_CMD_CODE(VKT_CMD_IMAGEITEM_FILE_PATH),
              VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORD_LIST), VKT_CMD_CODE(VKT_CMD_IMAGEITEM_NODE_INFO),
              VKT_CMD_CODE(VKT_CMD_IMAGEITEM_START_CODES)});
  else
    addReads(rows, I, type,
             {VKT_OP_CHILD_INFO, VKT_CMD_CODE(VKT_CMD_MELODYITEM_GET_DATA), VKT_CMD_CODE(VKT_CMD_MELODYITEM_SET_DATA),
              VKT_CMD_CODE(VKT_CMD_MELODYITEM_SAVE), VKT_CMD_CODE(VKT_CMD_MELODYITEM_FILE_PATH),
              VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORD_LIST), VKT_CMD_CODE(VKT_CMD_MELODYITEM_NODE_INFO)});
  // The record reads hand the receiver blocks it owns: sent through the
  // client's calls, which take them.
  const std::pair<std::uint32_t, Side> allRecords[] = {
      {VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_RECORDS_BASE : VKT_CMD_MELODYITEM_RECORDS_BASE), Side::Base},
      {VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_RECORDS_DELTA : VKT_CMD_MELODYITEM_RECORDS_DELTA), Side::Delta},
      {VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_RECORDS_ACTIVE : VKT_CMD_MELODYITEM_RECORDS_ACTIVE), Side::Active}};
  // Gives one row for each side; they share a name and are told apart by their op. `side` is a
  // structured binding, and capturing one in a lambda is standard only from C++20 on.
  for (const auto& [op, side] : allRecords)
    rows.push_back(
        {I, op, "ReadRecords", Always(Outcome::kUnchanged), [image, side](CXResBase* root, const Target& target) {
           // The receiver owns the records it is given, so they are held in unique_ptrs and freed
           // when the row returns. Only the list that fits the kind is filled.
           std::deque<std::unique_ptr<CVKTImageRecord>> pictures;
           std::deque<std::unique_ptr<CVKTMelodyRecord>> melodies;
           return image ? ImageItem_getRecordAll(root, target.item, side, pictures)
                        : MelodyItem_getRecordAll(root, target.item, side, melodies);
         }});
  // Each op must stand beside the side that is passed to the call, or the row is listed under one
  // command while it reads another side.
  const std::pair<std::uint32_t, Side> oneRecord[] = {
      {VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_RECORD_BASE : VKT_CMD_MELODYITEM_RECORD_BASE), Side::Base},
      {VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_RECORD_DELTA : VKT_CMD_MELODYITEM_RECORD_DELTA), Side::Delta},
      {VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_RECORD_ACTIVE : VKT_CMD_MELODYITEM_RECORD_ACTIVE), Side::Active}};
  for (const auto& [op, side] : oneRecord)
    rows.push_back(
        {I, op, "ReadRecord", Always(Outcome::kUnchanged), [image, side](CXResBase* root, const Target& target) {
           // A single record is filled into an object of the caller's, so unlike in ReadRecords
           // there is nothing to take over.
           CVKTImageRecord picture;
           CVKTMelodyRecord melody;
           return image ? ImageItem_getRecord(root, target.item, L"IMG_SETUP", side, &picture)
                        : MelodyItem_getRecord(root, target.item, L"MELODY_CHIME", side, &melody);
         }});
  const std::uint32_t sync = VKT_CMD_CODE(image ? VKT_CMD_IMAGEITEM_SYNC : VKT_CMD_MELODYITEM_SYNC);
  const std::wstring record = image ? L"IMG_SETUP" : L"MELODY_CHIME";
  // Reads the record's options on the active side, where an option added on the customize side has
  // to show up as well. The list is returned by value, since the records it comes from are locals.
  const auto options = [image, record](CXResBase* root, const Target& target) {
    CVKTImageRecord picture;
    CVKTMelodyRecord melody;
    const VKT_RESULT read = image ? ImageItem_getRecord(root, target.item, record, Side::Active, &picture)
                                  : MelodyItem_getRecord(root, target.item, record, Side::Active, &melody);
    // Tests for failure and not for equality with VKT_SUCCESS, so a result that is neither passes.
    // It has to be EXPECT because the lambda returns a value.
    EXPECT_FALSE(VKT_FAILED(read));
    return image ? picture.compileOptions : melody.compileOptions;
  };
  rows.push_back({I, sync, "SyncCustomizeOption", Always(Outcome::kWritten),
                  [record](CXResBase* root, const Target& target) {
                    return vkt_test::syncMediaRecord(static_cast<CXSolutionRoot*>(root), target.item, SYNC_ADD_OPTION,
                                                     record.c_str(), kOption, Side::Delta);
                  },
                  [options](CXResBase* root, const Target& target) {
                    // The option was added on the customize side and is looked for on the active
                    // one, so this also shows that the customer's value reaches what is in effect.
                    const std::deque<std::wstring> read = options(root, target);
                    EXPECT_NE(std::find(read.begin(), read.end(), kOption), read.end());
                  }});
  rows.push_back(
      {I, sync, "SyncBaseOption", Always(Outcome::kRefused), [record](CXResBase* root, const Target& target) {
         return vkt_test::syncMediaRecord(static_cast<CXSolutionRoot*>(root), target.item, SYNC_ADD_OPTION,
                                          record.c_str(), kOption, Side::Base);
       }});
  addStrayRoadRows(rows, type, VKT_OP_MEDIACATE_DELETE, sync, record);
  // Only images have a type map with start codes, so melodies get none of the rows below.
  if (image) {
    // A type of the customer's own is its own to rename or delete.
    const auto addOwnType = [](CXResBase* root, const Target& target) {
      // The rows that delete or rename a type call this first, so the type they work on is sure to
      // be the customer's and not one of the base's.
      _VKT_IMAGE_TYPEINFO own{};
      plat::copyToField(own.typeName, 256, L"customer");
      own.startCode = 9000;
      return ImageItem_addTypeMap(root, target.item, {own});
    };
    // Returns the map by value and so can only use EXPECT; after a failed read the callers still
    // go on to check the map they get.
    const auto codesOf = [](CXResBase* root, const Target& target) {
      std::map<std::wstring, long> codes;
      EXPECT_EQ(ImageItem_getStartCodeList(root, target.item, codes), VKT_SUCCESS);
      return codes;
    };
    rows.push_back(
        {I, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_DELETE_TYPE), "DeleteOwnType", Always(Outcome::kWritten),
         [=](CXResBase* root, const Target& target) {
           // Two commands are sent in one row: the type is added, then deleted. If the add fails
           // its code is returned at once, so the row shows that failure and not a later one about
           // a missing type.
           const VKT_RESULT added = addOwnType(root, target);
           if (VKT_FAILED(added)) return added;
           return ImageItem_deleteTypeMap(root, target.item, L"customer");
         },
         [=](CXResBase* root, const Target& target) { EXPECT_EQ(codesOf(root, target).count(L"customer"), 0u); }});
    rows.push_back({I, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_UPDATE_TYPE), "RenameOwnType", Always(Outcome::kWritten),
                    [=](CXResBase* root, const Target& target) {
                      // Adds customer with code 9000, then turns it into own with code 9100.
                      // Afterwards the old name must be gone and the new one must carry 9100, so
                      // name and code are both shown to have changed.
                      const VKT_RESULT added = addOwnType(root, target);
                      if (VKT_FAILED(added)) return added;
                      _VKT_IMAGE_TYPEUPDATE update{};
                      plat::copyToField(update.oldTypeName, 256, L"customer");
                      plat::copyToField(update.newTypeName, 256, L"own");
                      update.startCode = 9100;
                      return ImageItem_updateTypeMap(root, target.item, update);
                    },
                    [=](CXResBase* root, const Target& target) {
                      // A non-const copy, because operator[] is not const. A missing name would be
                      // inserted with 0, which fails against 9100, so no separate check for the
                      // name is needed.
                      std::map<std::wstring, long> codes = codesOf(root, target);
                      EXPECT_EQ(codes.count(L"customer"), 0u);
                      EXPECT_EQ(codes[L"own"], 9100);
                    }});
    rows.push_back({I, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_ADD_TYPES), "AddType", Always(Outcome::kWritten),
                    [](CXResBase* root, const Target& target) {
                      _VKT_IMAGE_TYPEINFO type{};
                      plat::copyToField(type.typeName, 256, L"customer");
                      type.startCode = 9000;
                      return ImageItem_addTypeMap(root, target.item, {type});
                    },
                    [](CXResBase* root, const Target& target) {
                      std::map<std::wstring, long> codes;
                      ASSERT_EQ(ImageItem_getStartCodeList(root, target.item, codes), VKT_SUCCESS);
                      EXPECT_EQ(codes[L"customer"], 9000);
                    }});
    // The same command as RenameOwnType with the opposite outcome: install is not added by the
    // row, so it is the base's type and not the customer's to change.
    rows.push_back({I, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_UPDATE_TYPE), "UpdateType", Always(Outcome::kRefused),
                    [](CXResBase* root, const Target& target) {
                      _VKT_IMAGE_TYPEUPDATE update{};
                      plat::copyToField(update.oldTypeName, 256, L"install");
                      plat::copyToField(update.newTypeName, 256, L"setup");
                      update.startCode = 8000;
                      return ImageItem_updateTypeMap(root, target.item, update);
                    }});
    // Pairs with DeleteOwnType in the same way: the command is the same and only the owner of the
    // type differs.
    rows.push_back(
        {I, VKT_CMD_CODE(VKT_CMD_IMAGEITEM_DELETE_TYPE), "DeleteType", Always(Outcome::kRefused),
         [](CXResBase* root, const Target& target) { return ImageItem_deleteTypeMap(root, target.item, L"install"); }});
  }
  return kind;
}

// ----- the walk ---------------------------------------------------------------------------------

struct Case {
  // One pair of kind and state makes one test, with a project prepared for it alone.
  std::uint32_t type;
  State state;
};

// TEST_P needs a fixture that is both a gtest Test and a parameter interface. Walk brings the
// first, so this class only joins the two.
class CustomerGate : public Walk, public ::testing::WithParamInterface<Case> {};

TEST_P(CustomerGate, EveryCommandLandsInTheCustomersFilesOrIsRefused) {
  const Case& c = GetParam();
  // Whatever is not a theme or view definition is taken for an image or melody, so a further kind
  // needs its own branch here.
  const Kind kind = c.type == VKT_CATE_THEME || c.type == VKT_CATE_VDD ? sourceKind(c.type) : mediaKind(c.type);
  walk(kind, c.state);
}

// Crosses the four kinds with each state in kStates. A state added there adds four tests here, and
// both prepare functions then need a case for it.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (const std::uint32_t type : {VKT_CATE_THEME, VKT_CATE_VDD, VKT_CATE_IMAGE, VKT_CATE_MELODY})
    for (const State state : kStates) all.push_back({type, state});
  return all;
}

// ValuesIn copies the cases, so the temporary vector may go away after this statement.
INSTANTIATE_TEST_SUITE_P(KindState, CustomerGate, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // gtest wants names that are unique and made of letters, digits and
                           // underscores. Kind and state together are unique, giving names that
                           // start with Theme_ or Vdd_, say. Melody is the fallback, so another
                           // type without a branch here would repeat Melody's names and clash.
                           const char* kind = info.param.type == VKT_CATE_THEME   ? "Theme"
                                              : info.param.type == VKT_CATE_VDD   ? "Vdd"
                                              : info.param.type == VKT_CATE_IMAGE ? "Image"
                                                                                  : "Melody";
                           return std::string(kind) + "_" + StateName(info.param.state);
                         });

}  // namespace customer_gate_test
