// The String ID Manager of a base project with customer groups over it: its
// save writes the base category and passes the same lists on to the same
// project of every customer group, each followed by that category's save.
// Driven through the manager's document on a copy of the example, with the
// customer groups in each of their states: the base's change answers
// success and every group shows it after a reopen, or (a customize file that
// did not load) it is refused before anything is written, naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "model/lang/lang_text.h"
#include "model/solution/xproject.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"
#include "support/ui_messages.h"
#include "ui/logic/lang_cate_doc_model.h"
#include "ui/logic/lang_doc_model.h"
#include "ui/logic/lang_new_table.h"
#include "ui/logic/media_doc_model.h"
#include "ui/logic/source_record_doc.h"

namespace string_id_replay_test {

using vkt::ui::CXLangCateDocModel;
using vkt::ui::CXLangDocModel;
using vkt::ui::CXMediaDocModel;
using vkt::ui::LangCateLabel;

constexpr const wchar_t* kBaseLabel = L"TXT_LIL_N_COMMON_TITLE";
constexpr const wchar_t* kNewLabel = L"TXT_LIL_N_COMMON_NEW_STRING_1";
const std::wstring kDefaultLang = L"\\Solution\\default\\Common\\lang";

std::wstring langOf(const std::wstring& group) { return L"\\Solution\\" + group + L"\\Common\\lang"; }

std::vector<std::wstring> commonIds(CXResBase* root, const std::wstring& category) {
  std::vector<CVKTLangLabel> labels;
  LangCate_getLabelRecordsCommon(root, category, labels);
  std::vector<std::wstring> ids;
  for (const CVKTLangLabel& label : labels) ids.push_back(label.id);
  return ids;
}

bool holds(const std::vector<std::wstring>& ids, const std::wstring& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The states of the customer groups over default's Common.
enum class Over {
  kOwn,          // Gold's string category with a customize file of its own
  kMadeByAddAP,  // Silver made by Add AP (Customization) beside Gold's own
  kTaken,        // Gold's category taken from default: no customize file
  kItemDeleted,  // Gold's table deleted, saved and read again
  kCutInHalf,    // Gold's customize category file cut in half: it did not load
};

class StringIdReplay : public vkt_test::gate::Walk {
 protected:
  void SetUp() override {
    Walk::SetUp();
    freshCopy();
    reopen();
  }

  // default > Common > Add Resource Category > String Table with one label
  // whose English text is set, Save Solution; then the customer groups.
  // Answers the customer groups over default's Common.
  std::vector<std::wstring> prepare(Over over) {
    _VKT_NODE_INFO info{};
    EXPECT_EQ(Project_CreateCate(rootNode(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
    if (over != Over::kTaken) {
      EXPECT_EQ(Project_CreateCate(rootNode(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
    }
    vkt_test::addLabel(solution, kDefaultLang, kBaseLabel);
    EXPECT_EQ(LangItem_setStringByLabel(rootNode(), kDefaultLang + L"\\ENGLISH", kBaseLabel, LangText_encode(L"Title")),
              VKT_SUCCESS);
    EXPECT_EQ(LangCate_saveAll(rootNode(), kDefaultLang), VKT_SUCCESS);
    saveAllAndReopen();
    std::vector<std::wstring> groups = {L"Gold"};
    if (over != Over::kTaken) {
      // A customize text of the base label: Gold's table has a customize
      // file of its own.
      EXPECT_EQ(LangItem_setStringByLabel(rootNode(), langOf(L"Gold") + L"\\ENGLISH", kBaseLabel,
                                          LangText_encode(L"Gold title")),
                VKT_SUCCESS);
      EXPECT_EQ(LangCate_saveAll(rootNode(), langOf(L"Gold")), VKT_SUCCESS);
      saveAllAndReopen();
    }
    switch (over) {
      case Over::kMadeByAddAP:
        addSilver();
        groups.push_back(L"Silver");
        break;
      case Over::kItemDeleted:
        EXPECT_TRUE(LangCate_deleteItem(rootNode(), langOf(L"Gold") + L"\\ENGLISH"));
        saveAllAndReopen();
        saveAllAndReopen();
        break;
      case Over::kCutInHalf: {
        const CXResBase* gold = rootNode()->FindNode(langOf(L"Gold"));
        EXPECT_TRUE(gold != nullptr && gold->HasDeltaFile());
        if (gold == nullptr) break;
        cutFile = gold->GetFilePath(Side::Delta);
        std::string bytes;
        EXPECT_TRUE(plat::readFile(cutFile, bytes));
        EXPECT_TRUE(plat::writeFileAtomic(cutFile, bytes.substr(0, bytes.size() / 2)));
        reopen();
        break;
      }
      default: break;
    }
    return groups;
  }

  // The manager opened on default's category, `edit` made, OK: the save's
  // answer and the error lines it gave.
  bool save(const std::function<void(CXLangCateDocModel&)>& edit, std::vector<std::wstring>& errors) {
    CXLangCateDocModel doc;
    EXPECT_TRUE(doc.Load(solution, kDefaultLang));
    edit(doc);
    vkt_test::UiMessages messages;
    const bool saved = doc.Save(solution);
    for (const auto& entry : messages.entries)
      if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
    return saved;
  }

  std::wstring cutFile;
};

struct Edit {
  const char* name;
  std::function<void(CXLangCateDocModel&)> edit;
  std::wstring shown, gone;  // the ID every group shows after it, and the one none shows
};

const std::vector<Edit>& edits() {
  static const std::vector<Edit> all = {
      {"AddSingle",
       [](CXLangCateDocModel& doc) {
         std::wstring after;
         doc.FindInsertAfter(kNewLabel, after, LANGCATE_GROUP_COMMON);
         EXPECT_TRUE(
             doc.AddRecord(after, Side::Base, LangCateLabel{kNewLabel, {}, {}, {}}, LANGCATE_GROUP_COMMON, true));
       },
       kNewLabel, L""},
      {"Delete",
       [](CXLangCateDocModel& doc) { EXPECT_TRUE(doc.DeleteRecord(kBaseLabel, Side::Base, LANGCATE_GROUP_COMMON)); },
       L"", kBaseLabel},
      {"Rename",
       [](CXLangCateDocModel& doc) {
         EXPECT_TRUE(doc.ModifyRecord(kBaseLabel, Side::Base, LANGCATE_FIELD_RENAME, kNewLabel));
       },
       kNewLabel, kBaseLabel},
  };
  return all;
}

const Over kFollowing[] = {Over::kOwn, Over::kMadeByAddAP, Over::kTaken, Over::kItemDeleted};
const char* overName(Over over) {
  switch (over) {
    case Over::kOwn: return "Own";
    case Over::kMadeByAddAP: return "MadeByAddAP";
    case Over::kTaken: return "Taken";
    case Over::kItemDeleted: return "ItemDeleted";
    case Over::kCutInHalf: return "CutInHalf";
  }
  return "";
}

// Add, delete and rename of an ID in default's manager: success, no error
// line, and default and every customer group show the change after a reopen.
TEST_F(StringIdReplay, TheBaseManagersSaveReachesEveryCustomerGroup) {
  for (const Over over : kFollowing)
    for (const Edit& edit : edits()) {
      SCOPED_TRACE(std::string(overName(over)) + " " + edit.name);
      freshCopy();
      reopen();
      const std::vector<std::wstring> groups = prepare(over);
      if (HasFatalFailure()) return;
      std::vector<std::wstring> errors;
      EXPECT_TRUE(save(edit.edit, errors));
      EXPECT_EQ(errors, std::vector<std::wstring>{});
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      reopen();
      if (HasFatalFailure()) return;
      std::vector<std::wstring> categories = {kDefaultLang};
      for (const std::wstring& group : groups) categories.push_back(langOf(group));
      for (const std::wstring& category : categories) {
        const std::vector<std::wstring> ids = commonIds(rootNode(), category);
        if (!edit.shown.empty()) {
          EXPECT_TRUE(holds(ids, edit.shown)) << plat::toUtf8(category);
        }
        if (!edit.gone.empty()) {
          EXPECT_FALSE(holds(ids, edit.gone)) << plat::toUtf8(category);
        }
      }
    }
}

// A customer group whose customize category file did not load cannot follow:
// the save is refused before default's file is written, naming that file,
// and every file stays byte for byte.
TEST_F(StringIdReplay, ACustomerGroupThatCannotFollowRefusesTheSaveWhole) {
  for (const Edit& edit : edits()) {
    SCOPED_TRACE(edit.name);
    freshCopy();
    reopen();
    prepare(Over::kCutInHalf);
    if (HasFatalFailure()) return;
    const auto before = files();
    std::vector<std::wstring> errors;
    EXPECT_FALSE(save(edit.edit, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(plat::toNativeSeparators(cutFile)), std::wstring::npos) << plat::toUtf8(errors[0]);
    EXPECT_NE(errors[0].find(L"Nothing was changed"), std::wstring::npos) << plat::toUtf8(errors[0]);
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
  }
}

// The string editor of default's ENGLISH: the base label's text set anew,
// saved.
bool saveBaseText(CXSolutionRoot* solution) {
  CXLangDocModel doc(false);
  EXPECT_TRUE(doc.Load(solution, kDefaultLang + L"\\ENGLISH"));
  EXPECT_TRUE(doc.ChangeRecord(kBaseLabel, Side::Base, LANG_OP_SET_STRING, LangText_encode(L"Base anew"), false));
  return doc.Save(solution);
}

// The image editor of default's image_list: `options` added to a base
// record's compile options, saved.
bool saveBaseOptions(CXSolutionRoot* solution, const std::vector<std::wstring>& options) {
  CXMediaDocModel doc(vkt::ui::MediaKind::Image);
  doc.Open(L"\\Solution\\default\\Common\\image\\image_list");
  EXPECT_TRUE(doc.LoadRecords(solution));
  for (const std::wstring& option : options)
    EXPECT_TRUE(doc.UpdateRecord(L"IMG_SETUP", Side::Base, MEDIA_FIELD_ADD_OPTION, option));
  return doc.Save(solution);
}

// The other editors of a base item that pass their save on to the customer
// items over it. With Gold's file whole, or Gold's string category taken
// from default, the change reaches Gold at once.
// With Gold's customize category file cut in half: a string table, which
// Gold's category would write with its labels, refuses the save before the
// base item's file is written, naming Gold's file, every file byte for
// byte; Gold's image item then shows the base's file itself, so the base
// item's save is written and Gold's damaged file keeps every byte.
TEST_F(StringIdReplay, TheBaseEditorsFollowUpsAreDecidedBeforeTheBaseFileIsWritten) {
  struct Road {
    const char* name;
    bool refusedWhenCut;
    std::function<bool(CXSolutionRoot*)> save;  // the base editor's edit and its save
    std::function<bool(CXResBase*)> goldShows;
  };
  const std::wstring goldImage = L"\\Solution\\Gold\\Common\\image\\image_list";
  const std::vector<Road> roads = {
      {"string editor", true, saveBaseText,
       [](CXResBase* root) {
         std::wstring base, delta;
         LangItem_getStringByID(root, langOf(L"Gold") + L"\\ENGLISH", kBaseLabel, base, delta);
         return base == LangText_encode(L"Base anew");
       }},
      {"image editor", false, [](CXSolutionRoot* solution) { return saveBaseOptions(solution, {L"BASE_ANEW"}); },
       [goldImage](CXResBase* root) {
         CVKTImageRecord picture;
         ImageItem_getRecord(root, goldImage, L"IMG_SETUP", Side::Base, &picture);
         return std::find(picture.compileOptions.begin(), picture.compileOptions.end(), L"BASE_ANEW") !=
                picture.compileOptions.end();
       }},
  };
  for (const Road& road : roads)
    for (const Over over : {Over::kOwn, Over::kTaken, Over::kCutInHalf}) {
      const bool cut = over == Over::kCutInHalf;
      SCOPED_TRACE(std::string(road.name) + " " + overName(over));
      freshCopy();
      reopen();
      prepare(over);
      if (HasFatalFailure()) return;
      if (cut && !road.refusedWhenCut) {
        // Gold's image category file cut in half instead.
        freshCopy();
        reopen();
        prepare(Over::kOwn);
        cutFile = rootNode()->FindNode(L"\\Solution\\Gold\\Common\\image")->GetFilePath(Side::Delta);
        std::string bytes;
        ASSERT_TRUE(plat::readFile(cutFile, bytes));
        ASSERT_TRUE(plat::writeFileAtomic(cutFile, bytes.substr(0, bytes.size() / 2)));
        reopen();
      }
      const auto before = files();
      vkt_test::UiMessages messages;
      const bool saved = road.save(solution);
      std::vector<std::wstring> errors;
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
      if (!cut || !road.refusedWhenCut) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(errors, std::vector<std::wstring>{});
        EXPECT_TRUE(road.goldShows(rootNode()));
        if (cut) {
          const std::string name = plat::toUtf8(cutFile).substr(plat::toUtf8(root).size() + 1);
          EXPECT_EQ(before.at(name), files().at(name));
        }
        continue;
      }
      EXPECT_FALSE(saved);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(plat::toNativeSeparators(cutFile)), std::wstring::npos) << plat::toUtf8(errors[0]);
      EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    }
}

// A new string table: Gold's string category with a customize file of its
// own shows it at once, its customize file written and listed; one taken
// from default reads default's category file, which lists it. The tree is
// told of both.
TEST_F(StringIdReplay, ANewStringTableReachesACustomerCategoryWithAFileOfItsOwnAtOnce) {
  for (const Over over : {Over::kOwn, Over::kTaken}) {
    SCOPED_TRACE(overName(over));
    freshCopy();
    reopen();
    prepare(over);
    if (HasFatalFailure()) return;
    const std::vector<std::wstring> codes = vkt::ui::NewLangCodeChoices(solution);
    ASSERT_FALSE(codes.empty());
    const std::wstring table = langOf(L"Gold") + L"\\NEWTAB";
    std::vector<std::wstring> noticed;
    vkt_test::UiMessages messages;
    const vkt::ui::NewLangOutcome out = vkt::ui::CreateNewLangTable(
        solution, L"NEWTAB", codes.front(), {}, [&](const std::wstring& node) { noticed.push_back(node); });
    EXPECT_FALSE(out.stayOpen) << plat::toUtf8(out.message);
    for (const auto& entry : messages.entries)
      if (entry.text.find(L"[Error]") != std::wstring::npos) ADD_FAILURE() << plat::toUtf8(entry.text);
    EXPECT_TRUE(holds(noticed, kDefaultLang + L"\\NEWTAB"));
    const CXResBase* gold = rootNode()->FindNode(table);
    ASSERT_NE(gold, nullptr) << "Gold's category does not show the new table at once";
    EXPECT_TRUE(holds(noticed, table));
    if (over == Over::kOwn) {
      ASSERT_TRUE(gold->HasDeltaFile());
      EXPECT_TRUE(plat::exists(gold->GetFilePath(Side::Delta)));
      std::string category;
      ASSERT_TRUE(plat::readFile(rootNode()->FindNode(langOf(L"Gold"))->GetFilePath(Side::Delta), category));
      EXPECT_NE(category.find("NEWTAB"), std::string::npos) << category;
    } else {
      EXPECT_FALSE(gold->HasDeltaFile());
    }
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    {
      vkt_test::UiMessages reopened;
      reopen();
      if (HasFatalFailure()) return;
      for (const auto& entry : reopened.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) ADD_FAILURE() << plat::toUtf8(entry.text);
    }
    gold = rootNode()->FindNode(table);
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(over == Over::kTaken || gold->HasDeltaFile());
  }
}

// default > Common > Add Resource Category > String Table, the String ID
// Manager's OK (which writes the category's files again), then the close
// declined (no Save Solution): nothing lists the category, so it goes
// whole, and Add Resource Category makes it again after the reopen.
TEST_F(StringIdReplay, ACategoryDeclinedAtTheCloseGoesWholeAndCanBeMadeAgain) {
  const auto before = files();
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(rootNode(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  std::vector<std::wstring> errors;
  EXPECT_TRUE(save(edits().front().edit, errors));
  EXPECT_EQ(errors, std::vector<std::wstring>{});
  Solution_close(&solution);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
  reopen();
  if (HasFatalFailure()) return;
  vkt_test::UiMessages messages;
  EXPECT_EQ(Project_CreateCate(rootNode(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  EXPECT_EQ(messages.lines, std::vector<std::wstring>{});
}

// A base editor's change list longer than the most entries the base project
// keeps for its customer groups to follow (that bound made small here): the
// save answers success, and default and every customer group show every
// entry after a reopen, as with a short list.
TEST_F(StringIdReplay, ABaseListPastTheKeptBoundReachesEveryCustomerGroup) {
  struct SmallBound {
    SmallBound() { CXProject::SetPassedOnBoundForTesting(2); }
    ~SmallBound() { CXProject::SetPassedOnBoundForTesting(std::nullopt); }
  } bound;
  const std::vector<std::wstring> names = {L"TXT_LIL_N_COMMON_PAST_1", L"TXT_LIL_N_COMMON_PAST_2",
                                           L"TXT_LIL_N_COMMON_PAST_3"};
  struct Road {
    const char* name;
    std::function<bool(CXSolutionRoot*, const std::vector<std::wstring>&)> save;
    std::function<bool(CXResBase*, const std::wstring& group, const std::wstring& name)> shows;
  };
  const std::vector<Road> roads = {
      {"String ID Manager",
       [](CXSolutionRoot* solution, const std::vector<std::wstring>& ids) {
         CXLangCateDocModel doc;
         EXPECT_TRUE(doc.Load(solution, kDefaultLang));
         for (const std::wstring& id : ids) {
           std::wstring after;
           doc.FindInsertAfter(id, after, LANGCATE_GROUP_COMMON);
           EXPECT_TRUE(doc.AddRecord(after, Side::Base, LangCateLabel{id, {}, {}, {}}, LANGCATE_GROUP_COMMON, true));
         }
         return doc.Save(solution);
       },
       [](CXResBase* root, const std::wstring& group, const std::wstring& id) {
         return holds(commonIds(root, langOf(group)), id);
       }},
      {"image editor", saveBaseOptions,
       [](CXResBase* root, const std::wstring& group, const std::wstring& option) {
         CVKTImageRecord picture;
         ImageItem_getRecord(root, L"\\Solution\\" + group + L"\\Common\\image\\image_list", L"IMG_SETUP", Side::Base,
                             &picture);
         return std::find(picture.compileOptions.begin(), picture.compileOptions.end(), option) !=
                picture.compileOptions.end();
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    freshCopy();
    reopen();
    std::vector<std::wstring> groups = prepare(Over::kMadeByAddAP);
    if (HasFatalFailure()) return;
    std::vector<std::wstring> errors;
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(road.save(solution, names));
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
    }
    EXPECT_EQ(errors, std::vector<std::wstring>{});
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    reopen();
    if (HasFatalFailure()) return;
    groups.insert(groups.begin(), L"default");
    for (const std::wstring& group : groups)
      for (const std::wstring& name : names)
        EXPECT_TRUE(road.shows(rootNode(), group, name)) << plat::toUtf8(group) << " " << plat::toUtf8(name);
  }
}

// A customer group's file that cannot be written (a folder in its place)
// when the base editor's save has written the base's file: the save answers
// failure, and a line names both files, the base's written and the
// customer's not. The base's file holds the change; the folder stays.
TEST_F(StringIdReplay, ACustomerFileNotWrittenAfterTheBasesIsNamedWithIt) {
  struct Road {
    const char* name;
    Over over;
    std::wstring base, customer;  // the nodes whose files the save writes
    std::function<bool(CXSolutionRoot*)> save;
  };
  const std::wstring theme = L"\\Common\\theme\\rs_list";
  const std::vector<Road> roads = {
      {"String ID Manager", Over::kOwn, kDefaultLang, langOf(L"Gold"),
       [](CXSolutionRoot* solution) {
         CXLangCateDocModel doc;
         EXPECT_TRUE(doc.Load(solution, kDefaultLang));
         EXPECT_TRUE(doc.DeleteRecord(kBaseLabel, Side::Base, LANGCATE_GROUP_COMMON));
         return doc.Save(solution);
       }},
      {"string editor", Over::kOwn, kDefaultLang + L"\\ENGLISH", langOf(L"Gold") + L"\\ENGLISH", saveBaseText},
      {"theme editor", Over::kMadeByAddAP, L"\\Solution\\default" + theme, L"\\Solution\\Silver" + theme,
       [theme](CXSolutionRoot* solution) {
         vkt::ui::CSourceRecordDoc doc(vkt::ui::SourceDocKind::Theme);
         doc.SetNodePath(L"\\Solution\\default" + theme);
         doc.ReadModeFromNodePath();
         CXResBase* root = Solution_rootNode(solution);
         EXPECT_TRUE(doc.LoadRecords(root));
         EXPECT_TRUE(doc.ChangeRecord(L"RS_DEMO_MAIN", Side::Base, vkt::ui::SRC_CHANGE_ADD_OPTION, L"BASE_ANEW"));
         return doc.Save(root);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    freshCopy();
    reopen();
    prepare(road.over);
    if (HasFatalFailure()) return;
    const CXResBase* base = rootNode()->FindNode(road.base);
    const CXResBase* customer = rootNode()->FindNode(road.customer);
    ASSERT_TRUE(base != nullptr && customer != nullptr && customer->HasDeltaFile());
    const std::wstring baseFile = base->GetFilePath(Side::Base);
    const std::wstring customerFile = customer->GetFilePath(Side::Delta);
    const std::filesystem::path folder(plat::toUtf8(customerFile));
    ASSERT_TRUE(std::filesystem::remove(folder));
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::string before, after;
    ASSERT_TRUE(plat::readFile(baseFile, before));
    std::vector<std::wstring> errors;
    {
      vkt_test::UiMessages messages;
      EXPECT_FALSE(road.save(solution));
      for (const auto& entry : messages.entries)
        if (entry.severity == 3) errors.push_back(entry.text);
    }
    const auto both = std::find_if(errors.begin(), errors.end(), [&](const std::wstring& line) {
      const std::size_t written = line.find(plat::toNativeSeparators(baseFile) + L" was written");
      const std::size_t notWritten = line.find(plat::toNativeSeparators(customerFile) + L" was not");
      return written != std::wstring::npos && notWritten != std::wstring::npos;
    });
    EXPECT_NE(both, errors.end()) << "no line names " << plat::toUtf8(baseFile) << " written and "
                                  << plat::toUtf8(customerFile) << " not: "
                                  << plat::toUtf8(std::accumulate(errors.begin(), errors.end(), std::wstring()));
    ASSERT_TRUE(plat::readFile(baseFile, after));
    EXPECT_NE(before, after) << "the base's file was not written";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove(folder);
  }
}

}  // namespace string_id_replay_test
