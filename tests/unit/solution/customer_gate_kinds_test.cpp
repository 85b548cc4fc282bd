// Every command a third party category or item answers, sent to a customer
// project (see support/customer_gate.h). A kind without customize files has
// no customer side: a customer project made by Add AP (Customization) over
// a base project that holds the kind shows the base's category, and every
// change is refused by name with every file byte for byte, while reads and
// saves of what holds no change pass and change nothing.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/core/vkt_command_words.h"
#include "support/customer_gate.h"

namespace customer_gate_kinds_test {

using vkt_test::gate::addBaseRows;
using vkt_test::gate::Always;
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

// A read sent through the client: it answers as in the base project and
// changes no file.
Row readRow(std::uint32_t level, std::uint32_t op, const char* name,
            std::function<VKT_RESULT(CXResBase* root, const Target& target)> send) {
  return {level, op, name, Always(Outcome::kUnchanged),
          [send = std::move(send)](CXResBase* root, const Target& target) {
            const VKT_RESULT answer = send(root, target);
            EXPECT_EQ(answer, VKT_SUCCESS) << std::hex << answer;
            return answer;
          }};
}

// The third party kind: default\Phone holds it (THIRD_TABLE, THIRD_TONE).
// Its customer project is Silver\Phone, made by Add AP (Customization): the
// kind has no customize files, so Silver\Phone shows default's category and
// the state "taken from the base" is the only one it has.
Kind thirdKind() {
  Kind kind{"3rd", L"3rd", L"THIRD_TABLE"};
  kind.project = L"Phone";
  kind.prepare = [](Walk& walk, State state) -> std::wstring {
    if (state != State::kTaken) return {};
    EXPECT_EQ(Solution_newItem(walk.solution, L"Silver"), VKT_SUCCESS);
    EXPECT_EQ(ResGroup_NewCustomizationAP(walk.solution, L"\\Solution\\Silver", L"Phone"), VKT_SUCCESS);
    walk.saveAllAndReopen();
    // The customer project lists no third party category of its own: it
    // shows its base project's, items and files.
    const CXResBase* category = walk.rootNode()->FindNode(L"\\Solution\\Silver\\Phone\\3rd");
    const CXResBase* base = walk.rootNode()->FindNode(L"\\Solution\\default\\Phone\\3rd");
    EXPECT_NE(category, nullptr);
    EXPECT_NE(base, nullptr);
    if (category == nullptr || base == nullptr) return {};
    EXPECT_FALSE(category->HasDeltaFile());
    EXPECT_TRUE(plat::isSamePath(category->GetFilePath(Side::Base), base->GetFilePath(Side::Base)));
    EXPECT_NE(walk.rootNode()->FindNode(L"\\Solution\\Silver\\Phone\\3rd\\THIRD_TONE"), nullptr);
    std::string project;
    EXPECT_TRUE(plat::readFile(walk.at(L"Silver/Phone/Phone.xml"), project));
    EXPECT_EQ(project.find("type=\"3rd\""), std::string::npos);
    return L"Silver";
  };
  kind.saveItem = [](CXResBase* root, const Target& target) { return ThirdItem_Save(root, target.item); };
  kind.saveCategory = [](CXResBase* root, const Target& target) {
    return sendBare(root, wordOf(VKT_LEVEL_CATEGORY, VKT_CATE_3RD, VKT_BASE_SAVE), target.category);
  };

  std::vector<Row>& rows = kind.rows;
  const std::uint32_t C = VKT_LEVEL_CATEGORY, I = VKT_LEVEL_ITEM;
  addBaseRows(rows, C, VKT_CATE_3RD);
  addBaseRows(rows, I, VKT_CATE_3RD);

  rows.push_back(
      readRow(C, VKT_CMD_CODE(VKT_CMD_THIRDCATE_CHILD_INFO), "ChildInfo", [](CXResBase* root, const Target& target) {
        std::vector<_VKT_NODE_INFO> children;
        return Base_getChildrenInfo(root, target.category, VKT_LEVEL_CATEGORY, VKT_CATE_3RD, children);
      }));
  rows.push_back(
      readRow(C, VKT_CMD_CODE(VKT_CMD_THIRDCATE_NODE_INFO), "NodeInfo", [](CXResBase* root, const Target& target) {
        return sendBare(root, VKT_CMD_THIRDCATE_NODE_INFO, target.category);
      }));
  rows.push_back(readRow(C, VKT_CMD_CODE(VKT_CMD_THIRDCATE_NAMES), "Names", [](CXResBase* root, const Target& target) {
    std::deque<std::wstring> names;
    return ThirdCate_getChildrenName(root, target.category, names) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }));
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_THIRDCATE_NEW_ITEM), "NewItem", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    _VKT_THIRD_ITEMINFO table;
                    EXPECT_EQ(ThirdItem_getData(root, target.item, table), VKT_SUCCESS);
                    _VKT_THIRD_ITEMDATA item{};
                    plat::copyToField(item.id, 256, L"THIRD_NEW");
                    plat::copyToField(item.source, 512, table.source);
                    plat::copyToField(item.description, 1024, L"Customer data");
                    return ThirdCate_NewItem(root, target.category, item) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
                  }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_THIRDCATE_DELETE), "DeleteItem", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    return ThirdCate_deleteItem(root, target.item) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
                  }});

  rows.push_back(
      readRow(I, VKT_CMD_CODE(VKT_CMD_THIRDITEM_CHILD_INFO), "ChildInfo", [](CXResBase* root, const Target& target) {
        std::vector<_VKT_NODE_INFO> children;
        return Base_getChildrenInfo(root, target.item, VKT_LEVEL_ITEM, VKT_CATE_3RD, children);
      }));
  rows.push_back(readRow(I, VKT_CMD_CODE(VKT_CMD_THIRDITEM_INFO), "Info", [](CXResBase* root, const Target& target) {
    _VKT_NODE_INFO info{};
    return ThirdItem_getInfo(root, target.item, info) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }));
  rows.push_back(
      readRow(I, VKT_CMD_CODE(VKT_CMD_THIRDITEM_GET_DATA), "GetData", [](CXResBase* root, const Target& target) {
        _VKT_THIRD_ITEMINFO info;
        return ThirdItem_getData(root, target.item, info);
      }));
  rows.push_back(
      readRow(I, VKT_CMD_CODE(VKT_CMD_THIRDITEM_FILE), "FilePath", [](CXResBase* root, const Target& target) {
        std::wstring file;
        return ThirdItem_getFilePath(root, target.item, file) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
      }));
  rows.push_back(readRow(I, VKT_CMD_CODE(VKT_CMD_THIRDITEM_SAVE), "Save",
                         [](CXResBase* root, const Target& target) { return ThirdItem_Save(root, target.item); }));
  // The item's editor sends its whole record: a new description and a
  // compile option of the customer's would be kept in default's item file.
  rows.push_back({I, VKT_CMD_CODE(VKT_CMD_THIRDITEM_SET_DATA), "SetData", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    _VKT_THIRD_ITEMINFO info;
                    EXPECT_EQ(ThirdItem_getData(root, target.item, info), VKT_SUCCESS);
                    info.description = L"Customer table";
                    info.compileOptions.push_back(L"CUSTOMER_OPTION");
                    return ThirdItem_setData(root, target.item, info);
                  }});
  return kind;
}

class CustomerGateKinds : public Walk, public ::testing::WithParamInterface<State> {};

TEST_P(CustomerGateKinds, EveryCommandIsRefusedOrChangesNothing) { walk(thirdKind(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Third, CustomerGateKinds, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State>& info) { return StateName(info.param); });

}  // namespace customer_gate_kinds_test
