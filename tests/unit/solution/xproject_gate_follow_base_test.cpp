// A change list marked as the base project's change passed on to a
// customer project (VKT_SYNC_FOLLOWS_BASE) reaches what the customer node
// shows of its base only when the same node of the base project took every
// entry of it: the mark is a property of the base's own roads, and a list of
// the customer's own editor that claims it is refused by name, every file
// byte for byte. Its check (VKT_SYNC_FOLLOWS_BASE_CHECK) changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"
#include "support/ui_messages.h"

namespace xproject_gate_follow_base_test {

using vkt_test::gate::Walk;

constexpr const wchar_t* kBaseLabel = L"TXT_LIL_N_BASE_PASSED_ON";
constexpr const wchar_t* kOwnLabel = L"TXT_LIL_N_CUSTOMER_CLAIMED";
constexpr const wchar_t* kBaseOption = L"BASE_PASSED_ON";
constexpr const wchar_t* kOwnOption = L"CUSTOMER_CLAIMED";

// A road that passes a base change on: the node of default and of Gold, the
// change list with one entry per name, and whether Gold's node shows a name.
struct Road {
  const char* name;
  std::wstring base, customer;
  std::function<void(Walk&)> prepare;
  std::function<VKT_RESULT(CXResBase*, const std::wstring& node, const std::vector<const wchar_t*>& names,
                           std::uint32_t follow)>
      send;
  std::function<bool(CXResBase*, const std::wstring& node, const wchar_t* name)> shows;
};

std::vector<Road> roads() {
  return {
      {"string category", L"\\Solution\\default\\Common\\lang", L"\\Solution\\Gold\\Common\\lang",
       [](Walk& walk) {
         _VKT_NODE_INFO info{};
         ASSERT_EQ(Project_CreateCate(walk.rootNode(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
         ASSERT_EQ(Project_CreateCate(walk.rootNode(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
         walk.saveAllAndReopen();
       },
       [](CXResBase* root, const std::wstring& node, const std::vector<const wchar_t*>& names, std::uint32_t follow) {
         std::deque<_VKT_LANG_SYNCINFO> list;
         for (const wchar_t* name : names) {
           _VKT_LANG_SYNCINFO& entry = list.emplace_back();
           entry.action = VKT_LANG_ACT_ADD_BEFORE;
           entry.layoutSide = entry.labelSide[0] = static_cast<WCHAR>(SideNumber(Side::Base));
           plat::copyToField(entry.text, VKT_LANG_TEXT_UNITS, name);
         }
         return LangCate_syncLangCommonAll(root, node, list, follow);
       },
       [](CXResBase* root, const std::wstring& node, const wchar_t* name) {
         std::vector<CVKTLangLabel> labels;
         LangCate_getLabelRecordsCommon(root, node, labels);
         return std::any_of(labels.begin(), labels.end(), [&](const CVKTLangLabel& l) { return l.id == name; });
       }},
      {"image item", L"\\Solution\\default\\Common\\image\\image_list", L"\\Solution\\Gold\\Common\\image\\image_list",
       [](Walk&) {},
       [](CXResBase* root, const std::wstring& node, const std::vector<const wchar_t*>& names, std::uint32_t follow) {
         std::vector<_VKT_IMAGE_SYNCINFO> list;
         for (const wchar_t* name : names) {
           _VKT_IMAGE_SYNCINFO& entry = list.emplace_back();
           entry.action = SYNC_ADD_OPTION;
           plat::copyToField(entry.id, 256, L"IMG_SETUP");
           plat::copyToField(entry.text1, 256, name);
           plat::copyToField(entry.text3, 256, std::to_wstring(SideNumber(Side::Base)));
         }
         return ImageItem_syncRecord(root, node, list, follow);
       },
       [](CXResBase* root, const std::wstring& node, const wchar_t* name) {
         CVKTImageRecord picture;
         EXPECT_FALSE(VKT_FAILED(ImageItem_getRecord(root, node, L"IMG_SETUP", Side::Base, &picture)));
         return std::find(picture.compileOptions.begin(), picture.compileOptions.end(), name) !=
                picture.compileOptions.end();
       }},
  };
}

struct Case {
  const char* name;
  bool baseTakes;         // default's node takes the base's entry first
  std::vector<bool> own;  // the list sent to Gold, entry by entry: the customer's own (true) or the base's
  bool followed;
};

class CustomerFollowBase : public Walk {};

TEST_F(CustomerFollowBase, OnlyWhatTheBaseNodeTookFollows) {
  const std::vector<Case> cases = {
      {"the list the base node took", true, {false}, true},
      {"the customer's own list claiming the mark", false, {true}, false},
      {"the base's list with an entry of the customer's own", true, {false, true}, false},
  };
  for (const Road& road : roads())
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(road.name) + ": " + c.name);
      freshCopy();
      reopen();
      road.prepare(*this);
      if (HasFatalFailure()) return;
      const bool lang = std::string(road.name) == "string category";
      const wchar_t* base = lang ? kBaseLabel : kBaseOption;
      const wchar_t* own = lang ? kOwnLabel : kOwnOption;
      if (c.baseTakes) {
        ASSERT_EQ(road.send(rootNode(), road.base, {base}, 0), VKT_SUCCESS);
      }
      std::vector<const wchar_t*> sent;
      for (const bool ownEntry : c.own) sent.push_back(ownEntry ? own : base);
      const auto before = files();
      vkt_test::UiMessages messages;
      // The check answers as the list would, and changes nothing.
      const VKT_RESULT checked = road.send(rootNode(), road.customer, sent, VKT_SYNC_FOLLOWS_BASE_CHECK);
      EXPECT_EQ(checked, VKT_SUCCESS) << std::hex << checked;
      const VKT_RESULT answer = road.send(rootNode(), road.customer, sent, VKT_SYNC_FOLLOWS_BASE);
      std::vector<std::wstring> errors;
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
      if (c.followed) {
        EXPECT_EQ(answer, VKT_SUCCESS) << std::hex << answer;
        EXPECT_EQ(errors, std::vector<std::wstring>{});
        EXPECT_TRUE(road.shows(rootNode(), road.customer, base));
      } else {
        EXPECT_TRUE(VKT_FAILED(answer));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(L"did not take that change"), std::wstring::npos) << plat::toUtf8(errors[0]);
        EXPECT_FALSE(road.shows(rootNode(), road.customer, own));
      }
      EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    }
}

}  // namespace xproject_gate_follow_base_test
