// A file another program changed (or removed, or put a link in the place
// of, or pointed the user's own link elsewhere) after the open read it,
// later or while the open still ran, is not
// overwritten by the save of an edit without the user's Yes: the save asks
// "<file> was changed by another program since it was read. Overwrite it?"
// through the client's callback. No keeps the file as that program left it
// and the edit unsaved in the model (the next save asks again); Yes writes,
// at the file's own name: a link put there is replaced and the file it
// names stays as it was. The user's own link, left as it was, is written
// through. A save with nothing to write asks nothing, and a write through
// the other copy of a shared file is not another program's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/client.h"
#include "client/client_calls_lang.h"
#include "client/client_calls_media.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_calls_setting.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/core/xresbase.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/deadline.h"
#include "support/kind_files.h"
#include "support/record_edits.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

const std::wstring kAsks = L" was changed by another program since it was read. Overwrite it?";

// The questions the callback was asked.
std::vector<std::wstring> questions(const vkt_test::UiMessages& messages) {
  std::vector<std::wstring> asked;
  for (const auto& entry : messages.entries)
    if (entry.kind == VKT_MSG_QUESTION) asked.push_back(entry.text);
  return asked;
}

// True when `asked` holds exactly one question, and it names `file`.
::testing::AssertionResult asksAbout(const std::vector<std::wstring>& asked, const std::wstring& file) {
  if (asked.size() != 1) {
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << asked.size() << " questions";
    for (const std::wstring& text : asked) failure << "\n" << plat::toUtf8(text);
    return failure;
  }
  const std::wstring& text = asked[0];
  if (text.size() <= kAsks.size() || text.compare(text.size() - kAsks.size(), kAsks.size(), kAsks) != 0 ||
      !plat::isSamePath(text.substr(0, text.size() - kAsks.size()), file))
    return ::testing::AssertionFailure() << plat::toUtf8(text);
  return ::testing::AssertionSuccess();
}

enum class Outside { Changes, ChangesWhileOpening, Removes, BecomesLink, Repoints };

// The file of the solution a link another program puts in a file's place
// names (the link is made beside the file, the name relative).
std::wstring linkTarget(const std::wstring& file) { return file + L".linked"; }

// The file the user's own link, made before the open, names.
std::wstring usersTarget(const std::wstring& file) { return file + L".own"; }

// Puts in the file's place a link of the user's (the name relative) to
// usersTarget, which takes the file's bytes.
void makeUsersLink(const std::wstring& file) {
  ASSERT_TRUE(plat::renameFile(file, usersTarget(file)));
  std::error_code error;
  std::filesystem::create_symlink(std::filesystem::path(plat::narrowPath(usersTarget(file))).filename(),
                                  plat::narrowPath(file), error);
  ASSERT_FALSE(error) << error.message();
}

// What another program does to the file: appends a comment (after the
// open, or while it runs), removes it, or puts in its place (in the place
// of the user's link, when it re-points that) a link to another file
// (linkTarget) that holds its bytes and a comment. The bytes it leaves
// (empty when gone).
std::string actOutside(const std::wstring& file, Outside what) {
  if (what == Outside::Removes) {
    EXPECT_TRUE(plat::removeFile(file));
    return {};
  }
  std::string bytes;
  EXPECT_TRUE(plat::readFile(file, bytes));
  bytes += "<!-- changed by another program -->\r\n";
  if (what != Outside::BecomesLink && what != Outside::Repoints) {
    EXPECT_TRUE(plat::writeFileAtomic(file, bytes));
    return bytes;
  }
  const std::filesystem::path name(plat::narrowPath(file));
  EXPECT_TRUE(plat::writeFileAtomic(linkTarget(file), bytes));
  EXPECT_TRUE(plat::removeFile(file));
  std::error_code error;
  std::filesystem::create_symlink(std::filesystem::path(plat::narrowPath(linkTarget(file))).filename(), name, error);
  EXPECT_FALSE(error) << error.message();
  return bytes;
}

// The file as the other program left it: a link left as a link, the file
// it names byte for byte.
::testing::AssertionResult leftAsItWas(const std::wstring& file, Outside what, const std::string& bytes) {
  std::string now;
  const bool read = plat::readFile(file, now);
  if (what == Outside::Removes) {
    if (read) return ::testing::AssertionFailure() << "the removed file was written again";
    return ::testing::AssertionSuccess();
  }
  if ((what == Outside::BecomesLink || what == Outside::Repoints) && !plat::isSymbolicLink(file))
    return ::testing::AssertionFailure() << "the link was replaced";
  if (!read || now != bytes) return ::testing::AssertionFailure() << "the changed file was overwritten";
  return ::testing::AssertionSuccess();
}

// The last line of an open's load, once every file it reads has been read:
// another program's change made then is made while the open runs, after it
// read the file.
std::wstring lastLoadLine(const vkt_test::UiMessages& messages) {
  std::wstring last;
  for (const auto& entry : messages.entries)
    if (entry.kind == VKT_MSG_LOAD && entry.severity == 0) last = entry.text;
  return last;
}

// An option added to the base side of a theme or view-definition record.
std::function<void(CXSolutionRoot*)> addOption(const std::wstring& path, const wchar_t* id, const wchar_t* option) {
  return [=](CXSolutionRoot* solution) { vkt_test::addBaseOption(solution, path, id, option); };
}

// The base side of a media record given another description.
std::function<void(CXSolutionRoot*)> describe(const std::wstring& path, const wchar_t* id, const wchar_t* text) {
  return [=](CXSolutionRoot* solution) { vkt_test::describeBase(solution, path, id, text); };
}

// The node that saves `file` (its base or customize file, `delta` telling
// which), made to hold a change: what it wrote last is forgotten, so its
// save writes. Null when no node saves the file; `kept` null when its node
// remembers nothing of it (a file no save writes).
CXResBase* ownerHoldingAChange(CXSolutionRoot* solution, const std::wstring& file, XFileMemory::Kept*& kept) {
  CXResBase* owner = nullptr;
  bool delta = false;
  std::vector<CXResBase*> pending{Solution_rootNode(solution)};
  while (!pending.empty() && !owner) {
    CXResBase* node = pending.back();
    pending.pop_back();
    for (const bool side : {false, true}) {
      const std::wstring& own = node->GetFilePath(side ? Side::Delta : Side::Base);
      if (!owner && !own.empty() && node->HasDeltaFile() == side && plat::isSamePath(own, file)) {
        owner = node;
        delta = side;
      }
    }
    pending.insert(pending.end(), node->GetChildren().begin(), node->GetChildren().end());
  }
  kept = nullptr;
  if (!owner) return nullptr;
  const std::wstring own = owner->GetFilePath(delta ? Side::Delta : Side::Base);
  kept = owner->FileMemory().Of(delta, own);
  if (kept) owner->FileMemory().Keep(delta, own, XFileFingerprint{}, kept->bytes);
  return owner;
}

using OutsideChangeSave = vkt_test::KindFilesTest;

// An edit of each kind through the client, as its editor makes it, and the
// kind's own save; then a Save All.
TEST_F(OutsideChangeSave, AnEditOfEveryKindAsksBeforeOverwritingAnotherProgramsChange) {
  const std::wstring global = L"\\Solution\\system\\global\\";
  const std::wstring common = L"\\Solution\\default\\Common\\";
  struct Case {
    const char* what;
    std::wstring file;  // the file the edit is saved to
    std::function<void(CXSolutionRoot*)> edit;
    std::function<VKT_RESULT(CXSolutionRoot*)> save;
    std::string written;  // what the edit's save puts in the file
  };
  auto menuEdit = [&](CXSolutionRoot* solution) {
    const std::wstring item = global + L"menu\\main_menu";
    std::uint32_t root = 0;
    ASSERT_EQ(MenuItem_getRoot(solution, item, root), VKT_SUCCESS);
    std::vector<std::uint32_t> top;
    ASSERT_EQ(MenuItem_getChildrenList(solution, item, root, top), VKT_SUCCESS);
    ASSERT_FALSE(top.empty());
    ASSERT_EQ(MenuItem_UpdateSKL(solution, item, top.back(), L"SK_EDITED"), VKT_SUCCESS);
  };
  const std::vector<Case> cases = {
      {"menu", L"system/global_Res/menu/main_menu.xml", menuEdit,
       [&](CXSolutionRoot* s) { return MenuItem_Save(s, global + L"menu\\main_menu"); }, "skl=\"SK_EDITED\""},
      {"string table", L"system/global_Res/lang/ENGLISH.xml",
       [&](CXSolutionRoot* s) {
         ASSERT_EQ(LangItem_setStringByLabel(Solution_rootNode(s), global + L"lang\\ENGLISH", L"TXT_LIL_N_OK",
                                             L"Fine"),
                   VKT_SUCCESS);
       },
       [&](CXSolutionRoot* s) { return LangItem_save(Solution_rootNode(s), global + L"lang\\ENGLISH"); },
       "<string>Fine</string>"},
      {"setting", L"system/global_Res/setting/demo.xml",
       [&](CXSolutionRoot* s) {
         const std::wstring item = global + L"setting\\demo";
         std::vector<_VKT_SETTING_NODEDATA> files;
         ASSERT_TRUE(SettingItem_getChildren(s, item, SettingItem_getRoot(s, item), files));
         ASSERT_FALSE(files.empty());
         _VKT_SETTING_INITIALIZERINFO info{};
         info.node = files[0].id;
         plat::copyToField(info.data.type, 260, L"demo_cfg_struct");
         plat::copyToField(info.data.name, 260, L"demo_spare");
         ASSERT_NE(SettingItem_createInitializer(s, item, info), 0u);
       },
       [&](CXSolutionRoot* s) { return SettingItem_save(s, global + L"setting\\demo"); }, "name=\"demo_spare\""},
      {"PLMN", L"system/global_Res/plmn/PLMN_00.xml",
       [&](CXSolutionRoot* s) {
         std::vector<_VKT_PLMN_ITEMINFO> rows;
         ASSERT_EQ(PLMNItem_getItemAll(s, global + L"plmn\\PLMN_00", rows), VKT_SUCCESS);
         ASSERT_FALSE(rows.empty());
         plat::copyToField(rows[0].ename_short, 32, L"CHT2");
         ASSERT_EQ(PLMNItem_setItemAll(s, global + L"plmn\\PLMN_00", rows), VKT_SUCCESS);
       },
       [&](CXSolutionRoot* s) { return PLMNItem_save(s, global + L"plmn\\PLMN_00"); },
       "<ename_short>CHT2</ename_short>"},
      {"theme", L"default/Common/project/theme/rs_list.xml",
       addOption(common + L"theme\\rs_list", L"RS_DEMO_MAIN", L"OPT_EDITED"),
       [&](CXSolutionRoot* s) { return ThemeItem_save(s, common + L"theme\\rs_list"); }, "<option>OPT_EDITED</option>"},
      {"view definition", L"default/Common/project/vdd/vdf_list.xml",
       addOption(common + L"vdd\\vdf_list", L"VDD_DEMO_MAIN", L"A_EDITED"),
       [&](CXSolutionRoot* s) { return VDDItem_save(s, common + L"vdd\\vdf_list"); }, "<option>A_EDITED</option>"},
      {"image", L"default/Common/project/image/image_list.xml",
       describe(common + L"image\\image_list", L"IMG_SETUP", L"Edited picture"),
       [&](CXSolutionRoot* s) { return ImageItem_save(s, common + L"image\\image_list"); }, "Edited picture"},
      {"melody", L"default/Common/project/melody/melody_list.xml",
       describe(common + L"melody\\melody_list", L"MELODY_EXTRA", L"Edited tunes"),
       [&](CXSolutionRoot* s) { return MelodyItem_save(s, common + L"melody\\melody_list"); }, "Edited tunes"},
  };
  std::wstring loaded;
  {
    freshCopy();
    vkt_test::UiMessages messages;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    loaded = lastLoadLine(messages);
    ASSERT_FALSE(loaded.empty());
    Solution_close(&solution);
  }
  const std::pair<Outside, const char*> outsides[] = {{Outside::Changes, ", the file changed"},
                                                      {Outside::ChangesWhileOpening, ", the file changed during the open"},
                                                      {Outside::Removes, ", the file removed"},
                                                      {Outside::BecomesLink, ", a link put in the file's place"},
                                                      {Outside::Repoints, ", the user's link pointed at another file"}};
  for (const Case& c : cases) {
    for (const auto& [what, how] : outsides) {
      SCOPED_TRACE(std::string(c.what) + how);
      freshCopy();
      vkt_test::UiMessages messages;
      messages.answer = VKT_ANSWER_NO;
      const std::wstring file = at(c.file);
      std::string read;
      ASSERT_TRUE(plat::readFile(file, read));
      if (what == Outside::Repoints) makeUsersLink(file);
      std::string outside;
      if (what == Outside::ChangesWhileOpening) {
        messages.onText = [&](const std::wstring& text) {
          if (text == loaded) outside = actOutside(file, what);
        };
      }
      VKT_RESULT answer = VKT_SUCCESS;
      CXSolutionRoot* solution = open(answer);
      ASSERT_NE(solution, nullptr) << std::hex << answer;
      messages.onText = nullptr;
      if (what == Outside::ChangesWhileOpening) {
        ASSERT_FALSE(outside.empty());
      } else {
        outside = actOutside(file, what);
      }
      const auto untouched = vkt_test::treeContents(root);
      c.edit(solution);

      // No, at the kind's save and again at Save All: the file stays as
      // the other program left it, the edit stays to be saved. (A file that
      // is gone is written back by Save All through a copy of it that holds
      // no change, as any unchanged node's file that is gone.)
      messages.entries.clear();
      EXPECT_NE(c.save(solution), VKT_SUCCESS);
      EXPECT_TRUE(asksAbout(questions(messages), file));
      EXPECT_TRUE(messages.Has(L"is not overwritten: the changes made here stay unsaved"));
      EXPECT_TRUE(leftAsItWas(file, what, outside));
      if (what != Outside::Removes) {
        messages.entries.clear();
        EXPECT_NE(Solution_saveAll(solution), VKT_SUCCESS);
        EXPECT_TRUE(asksAbout(questions(messages), file));
        EXPECT_TRUE(leftAsItWas(file, what, outside));
      }
      EXPECT_EQ(vkt_test::changedContents(untouched, vkt_test::treeContents(root)), std::vector<std::string>{});

      // Yes: the edit is written.
      messages.answer = VKT_ANSWER_YES;
      messages.entries.clear();
      EXPECT_EQ(c.save(solution), VKT_SUCCESS);
      EXPECT_TRUE(asksAbout(questions(messages), file));
      std::string saved;
      ASSERT_TRUE(plat::readFile(file, saved));
      EXPECT_NE(saved.find(c.written), std::string::npos) << saved.substr(0, 800);
      EXPECT_EQ(saved.find("another program"), std::string::npos);
      if (what == Outside::BecomesLink || what == Outside::Repoints) {
        EXPECT_FALSE(plat::isSymbolicLink(file));
        std::string named;
        EXPECT_TRUE(plat::readFile(linkTarget(file), named));
        EXPECT_EQ(named, outside);
      }
      if (what == Outside::Repoints) {
        std::string own;
        EXPECT_TRUE(plat::readFile(usersTarget(file), own));
        EXPECT_EQ(own, read);
      }

      // Written, the file is the node's again: Save All asks and writes
      // nothing.
      messages.entries.clear();
      const auto before = vkt_test::treeContents(root);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
      EXPECT_TRUE(questions(messages).empty());
      Solution_close(&solution);
    }

    // The user's own link, left as it was: the edit is written through it
    // without a question, into the file it names.
    SCOPED_TRACE(std::string(c.what) + ", the user's own link");
    freshCopy();
    const std::wstring file = at(c.file);
    makeUsersLink(file);
    vkt_test::UiMessages messages;
    messages.answer = VKT_ANSWER_NO;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    c.edit(solution);
    messages.entries.clear();
    EXPECT_EQ(c.save(solution), VKT_SUCCESS);
    EXPECT_TRUE(questions(messages).empty());
    EXPECT_TRUE(plat::isSymbolicLink(file));
    std::string named;
    EXPECT_TRUE(plat::readFile(usersTarget(file), named));
    EXPECT_NE(named.find(c.written), std::string::npos) << named.substr(0, 800);
    Solution_close(&solution);
  }
}

// A save with nothing to write asks nothing, whatever another program did
// to the file; and a write through one copy of a shared file is the studio's
// own, which the other copy's next edit writes over without a question.
TEST_F(OutsideChangeSave, NothingToWriteOrTheOtherCopysWriteAsksNothing) {
  freshCopy();
  vkt_test::UiMessages messages;
  messages.answer = VKT_ANSWER_NO;
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* solution = open(answer);
  ASSERT_NE(solution, nullptr) << std::hex << answer;
  const std::wstring themes = at(L"default/Common/project/theme/rs_list.xml");
  const std::wstring menu = at(L"system/global_Res/menu/main_menu.xml");
  const std::string outside = actOutside(themes, Outside::Changes);
  plat::removeFile(menu);
  // Unchanged: the changed file is left, the removed one written back.
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_TRUE(questions(messages).empty());
  EXPECT_TRUE(leftAsItWas(themes, Outside::Changes, outside));
  EXPECT_TRUE(plat::isRegularFile(menu));
  Solution_close(&solution);

  freshCopy();
  solution = open(answer);
  ASSERT_NE(solution, nullptr) << std::hex << answer;
  messages.entries.clear();
  // The customer group reads the file too but never writes its base
  // records: its base-side change is refused, and the base project's save
  // asks nothing.
  const std::wstring base = L"\\Solution\\default\\Common\\theme\\rs_list";
  const std::wstring customer = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  addOption(base, L"RS_DEMO_MAIN", L"OPT_DEFAULT")(solution);
  EXPECT_TRUE(VKT_FAILED(vkt_test::syncSourceRecord(solution, customer, 10, L"RS_DEMO_MAIN", L"OPT_GOLD", Side::Base)));
  EXPECT_EQ(ThemeItem_save(solution, base), VKT_SUCCESS);
  EXPECT_EQ(ThemeItem_save(solution, customer), VKT_SUCCESS);
  EXPECT_TRUE(questions(messages).empty());
  std::string saved;
  ASSERT_TRUE(plat::readFile(themes, saved));
  EXPECT_NE(saved.find("<option>OPT_DEFAULT</option>"), std::string::npos);
  EXPECT_EQ(saved.find("<option>OPT_GOLD</option>"), std::string::npos);
  Solution_close(&solution);
}

// The rule lives in the frame every kind saves through: each file a kind
// owns in the example (found through the kind table, so a new kind row is
// covered without an edit here), changed by another program while its node
// holds a change, is asked about at Save All; No keeps it, Yes writes it.
TEST_F(OutsideChangeSave, EveryKindsFileIsAskedAbout) {
  const std::vector<vkt_test::KindFile> files = exampleKindFiles();
  std::set<std::uint32_t> kinds;
  for (const vkt_test::KindFile& f : files) kinds.insert(f.type);
  for (const XCateKind& kind : XCateKinds())
    EXPECT_TRUE(kinds.count(kind.type)) << plat::toUtf8(kind.name) << " has no file in the example";
  for (const vkt_test::KindFile& f : files) {
    SCOPED_TRACE(plat::toUtf8(f.relative));
    freshCopy();
    vkt_test::UiMessages messages;
    messages.answer = VKT_ANSWER_NO;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    const std::wstring file = at(f.relative);
    XFileMemory::Kept* kept = nullptr;
    ASSERT_NE(ownerHoldingAChange(solution, file, kept), nullptr);
    const std::string outside = actOutside(file, Outside::Changes);
    if (!kept) {
      // Nothing remembered: a file no save writes (a boot-image category's).
      messages.entries.clear();
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_TRUE(questions(messages).empty());
      EXPECT_TRUE(leftAsItWas(file, Outside::Changes, outside));
      Solution_close(&solution);
      continue;
    }

    messages.entries.clear();
    EXPECT_NE(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_TRUE(asksAbout(questions(messages), file));
    EXPECT_TRUE(leftAsItWas(file, Outside::Changes, outside));

    messages.answer = VKT_ANSWER_YES;
    messages.entries.clear();
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_TRUE(asksAbout(questions(messages), file));
    std::string saved;
    ASSERT_TRUE(plat::readFile(file, saved));
    EXPECT_EQ(saved.find("another program"), std::string::npos);
    Solution_close(&solution);
  }
}

// A fifo or a link to a device that another program puts in a file's place
// after the open (an item's, its category's, another kind's) is refused by
// name at Save Solution, whether the node holds a change or not: nothing
// is read from it or written into it, no question is asked (no answer lets
// the write go there), and it stays as that program left it. Once it is
// gone, the save writes the file again.
TEST_F(OutsideChangeSave, AFifoOrADeviceInAFilesPlaceIsRefusedByNameAtSave) {
  struct Put {
    const char* what;
    std::function<void(const std::string& file)> make;
    const wchar_t* kind;
  };
  const Put puts[] = {
      {"a fifo", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, L"a fifo"},
      {"a link to /dev/zero", [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); },
       L"a device"},
  };
  const wchar_t* files[] = {L"system/global_Res/lang/ENGLISH.xml", L"system/global_Res/lang.xml",
                            L"default/Common/project/image/image_list.xml"};
  for (const wchar_t* relative : files) {
    for (const Put& put : puts) {
      for (const bool changed : {false, true}) {
        SCOPED_TRACE(plat::toUtf8(relative) + ", " + put.what + (changed ? ", a change to save" : ", no change"));
        freshCopy();
        vkt_test::UiMessages messages;
        VKT_RESULT answer = VKT_SUCCESS;
        CXSolutionRoot* solution = open(answer);
        ASSERT_NE(solution, nullptr) << std::hex << answer;
        const std::wstring file = at(relative);
        XFileMemory::Kept* kept = nullptr;
        if (changed) {
          ASSERT_NE(ownerHoldingAChange(solution, file, kept), nullptr);
          ASSERT_NE(kept, nullptr);
        }
        ASSERT_TRUE(plat::removeFile(file));
        put.make(plat::narrowPath(file));
        const auto before = vkt_test::treeContents(root);

        messages.entries.clear();
        {
          vkt_test::Deadline deadline("Save Solution");
          EXPECT_NE(Solution_saveAll(solution), VKT_SUCCESS);
        }
        EXPECT_TRUE(messages.Has(L"Write file " + file + L" fail! It is " + put.kind + L", not a regular file."));
        EXPECT_TRUE(questions(messages).empty());
        EXPECT_EQ(plat::specialFileKind(file), put.kind);
        EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});

        // Gone again: the file is written (a change asks first, as for any
        // file another program removed).
        ASSERT_EQ(::unlink(plat::narrowPath(file).c_str()), 0);
        messages.answer = VKT_ANSWER_YES;
        EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
        EXPECT_TRUE(plat::isRegularFile(file));
        Solution_close(&solution);
      }
    }
  }
}

}  // namespace
