// The walk of a customer project's gate: every command a category or an
// item of a kind answers (the operations the model's own node says it
// answers, CXResBase::CommandOps), sent through the client with a valid
// argument to that node of a customer project in each of its states, then
// the node's save, Save Solution and a reopen. What answered success is
// there after the reopen; a refusal leaves every file byte for byte; no
// command changes a file of the base project or of another group. A kind's
// table of rows is written by hand, and an operation of the node without a
// row fails the walk: a command added to a kind cannot slip past it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_frame.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xresbase.h"
#include "model/core/xsolution_root.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace vkt_test::gate {

// The states a customer project's category or item may be in.
enum class State {
  kOwn,          // customize files of its own, read at the open
  kMadeByAddAP,  // a new customer project made by Add AP (Customization)
  kTaken,        // the category taken from the base project, no customize file
  kItemDeleted,  // the customer item deleted, saved and read again: the base's item shows
};
inline const char* StateName(State state) {
  switch (state) {
    case State::kOwn: return "Own";
    case State::kMadeByAddAP: return "MadeByAddAP";
    case State::kTaken: return "Taken";
    case State::kItemDeleted: return "ItemDeleted";
  }
  return "";
}
inline constexpr State kStates[] = {State::kOwn, State::kMadeByAddAP, State::kTaken, State::kItemDeleted};

// What a command must do in a state.
enum class Outcome {
  kWritten,    // answers success; its check holds after the save, Save Solution and a reopen
  kRefused,    // answers a failure with one error line; every file byte for byte
  kUnchanged,  // whatever it answers, no file changes (reads, saves of what holds no change)
};

// The nodes a row is sent to: the customer project's category and item
// (node paths), and the copy's folder for the files a row names.
struct Target {
  std::wstring category;
  std::wstring item;
  std::wstring folder;
};

struct Row {
  std::uint32_t level;  // VKT_LEVEL_CATEGORY or VKT_LEVEL_ITEM: the node it is sent to
  std::uint32_t op;     // the operation of the node's table (or a base command)
  const char* name;
  std::function<Outcome(State)> expect;
  std::function<VKT_RESULT(CXResBase* root, const Target& target)> send;
  // After the reopen, for kWritten: the change is there.
  std::function<void(CXResBase* root, const Target& target)> check = {};
};

// A kind as the walk takes it.
struct Kind {
  const char* name;
  const wchar_t* category;  // the category's short name ("theme")
  const wchar_t* item;      // the item the rows change ("rs_list")
  // Brings the copy (open as `solution`) into `state` and answers the
  // customer group's name, the solution open again; empty when the kind has
  // no such state.
  std::function<std::wstring(class Walk& walk, State state)> prepare = {};
  // The item's save and the category's save.
  std::function<VKT_RESULT(CXResBase*root, const Target&target)> saveItem = {}, saveCategory = {};
  std::vector<Row> rows = {};
  // The customer project's (and its base project's) name.
  const wchar_t* project = L"Common";
};

// Outcome shorthands for the rows.
inline std::function<Outcome(State)> Always(Outcome outcome) {
  return [outcome](State) { return outcome; };
}
// Written where the customer project has a customize file of the node,
// refused where it shows the base's (taken, or its item deleted).
inline Outcome OwnWritten(State state) {
  return state == State::kTaken || state == State::kItemDeleted ? Outcome::kRefused : Outcome::kWritten;
}
// An item's own delete: the customer item goes where it has its customize
// file; the category taken from the base has none (refused); a deleted
// customer item shows the base's and is refused the same.
inline Outcome ItemDeleteOutcome(State state) { return OwnWritten(state); }

// ----- rows every kind has -------------------------------------------------------------------

// A command word of `level` and kind `type` for the operation `op`.
inline std::uint32_t wordOf(std::uint32_t level, std::uint32_t type, std::uint32_t op) {
  return VKT_MAKE_CMD(level, type, op);
}

// The node of a row: the category or the item.
inline const std::wstring& nodeOf(const Target& target, std::uint32_t level) {
  return level == VKT_LEVEL_CATEGORY ? target.category : target.item;
}

// A command sent as it is, with no argument (or the zeroed record of a
// build context), through the client's command frame.
inline VKT_RESULT sendBare(CXResBase* root, std::uint32_t word, const std::wstring& path, bool context = false) {
  vkt::client::Command command(word, path);
  if (context) {
    _VKT_BUILD_CONTEXT build{};
    command.buildContext(build);
  }
  return command.send(root);
}

// The base commands every node answers, but its delete (a kind's row of its
// own): the reads and the saves change nothing, and a hook set is kept by
// no file of a category or an item.
inline void addBaseRowsButDelete(std::vector<Row>& rows, std::uint32_t level, std::uint32_t type) {
  for (std::uint32_t op = VKT_BASE_GET_PRELOAD_FILE; op <= VKT_BASE_SET_POSTBUILD_ARGS; ++op) {
    const bool set = (op & 0x8) != 0;
    rows.push_back({level, op, set ? "SetHook" : "GetHook", Always(set ? Outcome::kRefused : Outcome::kUnchanged),
                    [=](CXResBase* root, const Target& target) {
                      vkt::client::Command command(wordOf(level, type, op), nodeOf(target, level));
                      command.text(L"hook.sh");
                      return command.send(root);
                    }});
  }
  for (const std::uint32_t op : {VKT_BASE_GET_CONTEXT, VKT_BASE_SAVE, VKT_BASE_GET_OBJECT, VKT_BASE_GET_ENVIRONMENT,
                                 VKT_BASE_GET_ABSOLUTE_FOLDER})
    rows.push_back({level, op, "BaseRead", Always(Outcome::kUnchanged), [=](CXResBase* root, const Target& target) {
                      return sendBare(root, wordOf(level, type, op), nodeOf(target, level));
                    }});
}

// The base commands every node answers, at `level` of kind `type`: those of
// addBaseRowsButDelete, and the category's delete, which takes the customer
// item (its item row names the item itself, which holds no child to
// delete).
inline void addBaseRows(std::vector<Row>& rows, std::uint32_t level, std::uint32_t type) {
  addBaseRowsButDelete(rows, level, type);
  if (level == VKT_LEVEL_CATEGORY)
    rows.push_back({level, VKT_BASE_DELETE_ITEM, "BaseDeleteItem", &ItemDeleteOutcome,
                    [=](CXResBase* root, const Target& target) {
                      return sendBare(root, wordOf(level, type, VKT_BASE_DELETE_ITEM), target.item);
                    },
                    [](CXResBase* root, const Target& target) {
                      // The base's item shows again, with no customize file.
                      const CXResBase* item = root->FindNode(target.item);
                      ASSERT_NE(item, nullptr);
                      EXPECT_FALSE(item->HasDeltaFile());
                    }});
  else
    rows.push_back({level, VKT_BASE_DELETE_ITEM, "BaseDeleteNothing", Always(Outcome::kUnchanged),
                    [=](CXResBase* root, const Target& target) {
                      return sendBare(root, wordOf(level, type, VKT_BASE_DELETE_ITEM), target.item);
                    }});
}

// Reads of `level`: sent bare, they change nothing.
inline void addReads(std::vector<Row>& rows, std::uint32_t level, std::uint32_t type,
                     std::initializer_list<std::uint32_t> ops, bool context = false) {
  for (const std::uint32_t op : ops)
    rows.push_back({level, op, "Read", Always(Outcome::kUnchanged), [=](CXResBase* root, const Target& target) {
                      return sendBare(root, wordOf(level, type, op), nodeOf(target, level), context);
                    }});
}

// The walk's fixture: a copy of the example, its states and the checks.
class Walk : public ExampleCopyTest {
 protected:
  void TearDown() override {
    if (solution) Solution_close(&solution);
    ExampleCopyTest::TearDown();
  }

 public:
  using ExampleCopyTest::at;
  CXResBase* rootNode() { return Solution_rootNode(solution); }
  void reopen() {
    if (solution) Solution_close(&solution);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    solution = open(answer);
    ASSERT_EQ(answer, VKT_SUCCESS);
  }
  void saveAllAndReopen() {
    ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    reopen();
  }
  // Gold out of the closed copy's solution file: no customer group over
  // default.
  void withoutCustomers() {
    std::string text;
    ASSERT_TRUE(plat::readFile(at(L"demo.xml"), text));
    const std::string gold = "\t\t\t<res_group name=\"Gold\">.\\Gold</res_group>\r\n";
    const std::size_t at = text.find(gold);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, gold.size());
    ASSERT_TRUE(plat::writeFileAtomic(this->at(L"demo.xml"), text));
  }
  // Silver, a new customer group with Common made by Add AP
  // (Customization), saved and open again.
  void addSilver() {
    ASSERT_EQ(Solution_newItem(solution, L"Silver"), VKT_SUCCESS);
    ASSERT_EQ(ResGroup_NewCustomizationAP(solution, L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    saveAllAndReopen();
  }
  // Every file of the copy, but the build outputs.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all = treeContents(root);
    std::erase_if(all, [](const auto& file) {
      return file.first.find("/out_cus/") != std::string::npos || file.first.find("/out_data/") != std::string::npos;
    });
    return all;
  }

  // The operations of the customer project's node at `level` that no row
  // of `kind` names.
  std::vector<std::uint32_t> withoutRows(const Kind& kind, const Target& target, std::uint32_t level) {
    CXResBase* node = rootNode()->FindNode(level == VKT_LEVEL_CATEGORY ? target.category : target.item);
    if (node == nullptr) return {0xFFFFFFFFu};
    std::vector<std::uint32_t> missing;
    for (const std::uint32_t op : node->CommandOps())
      if (std::none_of(kind.rows.begin(), kind.rows.end(),
                       [&](const Row& row) { return row.level == level && row.op == op; }))
        missing.push_back(op);
    return missing;
  }

  // The whole walk of one kind in one state.
  void walk(const Kind& kind, State state) {
    const auto setUp = [&](Target& target) -> bool {
      freshCopy();
      reopen();
      const std::wstring group = kind.prepare(*this, state);
      if (group.empty()) return false;
      target.category = L"\\Solution\\" + group + L"\\" + kind.project + L"\\" + kind.category;
      target.item = target.category + L"\\" + kind.item;
      target.folder = root;
      return true;
    };
    Target target;
    if (!setUp(target)) GTEST_SKIP() << "no such state for this kind";
    for (const std::uint32_t level : {VKT_LEVEL_CATEGORY, VKT_LEVEL_ITEM})
      EXPECT_EQ(withoutRows(kind, target, level), std::vector<std::uint32_t>{})
          << kind.name << ": operations of the " << (level == VKT_LEVEL_CATEGORY ? "category" : "item")
          << " without a row";
    // A row that left every file as it was leaves the copy to the next one,
    // open as it is; after a change the next row starts from a fresh copy.
    bool fresh = true;
    for (const Row& row : kind.rows) {
      SCOPED_TRACE(std::string(kind.name) + " " + StateName(state) + " " + row.name);
      if (!fresh && !setUp(target)) return;
      fresh = false;
      const Outcome outcome = row.expect(state);
      const std::map<std::string, std::string> before = files();
      std::map<std::string, std::string> others = before;
      const std::string own = plat::toUtf8(GetPathPartOf(target.category, 1)) + "/";
      std::erase_if(others, [&](const auto& file) { return file.first.starts_with(own); });

      VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
      std::vector<std::wstring> errors;
      {
        UiMessages messages;
        answer = row.send(rootNode(), target);
        for (const auto& entry : messages.entries)
          if (entry.severity == 3 && entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
      }
      if (outcome == Outcome::kRefused) {
        EXPECT_TRUE(VKT_FAILED(answer)) << std::hex << answer;
        EXPECT_EQ(errors.size(), 1u);
        for (const std::wstring& line : errors)
          EXPECT_NE(line.find(L"Nothing was changed"), std::wstring::npos) << plat::toUtf8(line);
        EXPECT_EQ(changedContents(before, files()), std::vector<std::string>{});
      }
      if (outcome == Outcome::kWritten) {
        EXPECT_EQ(answer, VKT_SUCCESS) << std::hex << answer;
        for (const std::wstring& line : errors) ADD_FAILURE() << plat::toUtf8(line);
      }
      // The node's saves as its editor and its dialog make them, then Save
      // Solution: what a refusal left unchanged stays so, and a change that
      // answered success is written.
      if (rootNode()->FindNode(target.item) != nullptr) {
        EXPECT_FALSE(VKT_FAILED(kind.saveItem(rootNode(), target)));
      }
      if (rootNode()->FindNode(target.category) != nullptr) {
        EXPECT_FALSE(VKT_FAILED(kind.saveCategory(rootNode(), target)));
      }
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      if (outcome != Outcome::kWritten) {
        const std::vector<std::string> changed = changedContents(before, files());
        EXPECT_EQ(changed, std::vector<std::string>{});
        fresh = changed.empty();
        continue;
      }
      reopen();
      if (HasFatalFailure()) return;
      std::map<std::string, std::string> othersAfter = files();
      std::erase_if(othersAfter, [&](const auto& file) { return file.first.starts_with(own); });
      EXPECT_EQ(changedContents(others, othersAfter), std::vector<std::string>{});
      if (row.check) row.check(rootNode(), target);
    }
  }

  static std::wstring GetPathPartOf(const std::wstring& path, int index) { return CXResBase::GetPathPart(path, index); }

  CXSolutionRoot* solution = nullptr;
};

}  // namespace vkt_test::gate
