// A delete through the tree that cannot be done says so in one line naming
// the file and why, and leaves the node and every file as they were: the
// item of a copy of a shared category file that another copy saved over
// this copy's own changes (either copy), and an item or a category whose
// file cannot be removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_base.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"
#include "support/ui_messages.h"

namespace {

// The node path as a line of the model names it.
std::wstring prefixOf(std::wstring path) {
  for (std::size_t at = path.find(L'\\'); at != std::wstring::npos; at = path.find(L'\\', at + 2))
    path.replace(at, 1, L"::");
  return L"[" + path + L"] ";
}

// Whether the model's node `parent` (of that level and category type) has the child.
bool holdsChild(CXResBase* root, const std::wstring& parent, std::uint32_t level, std::uint32_t cateType,
                const std::wstring& child) {
  std::vector<_VKT_NODE_INFO> children;
  if (VKT_FAILED(Base_getChildrenInfo(root, parent, level, cateType, children))) return false;
  for (const _VKT_NODE_INFO& info : children)
    if (plat::fromField(info.fullName, 260) == parent + L"\\" + child) return true;
  return false;
}

class ItemDeleteRefusal : public vkt_test::ExampleCopyTest {};

TEST_F(ItemDeleteRefusal, ACopySavedOverByTheOtherCopyKeepsItsItem) {
  const std::wstring gold = L"\\Solution\\Gold\\Common\\theme";
  const std::wstring base = L"\\Solution\\default\\Common\\theme";
  struct Case {
    std::wstring edited;  // holds an unsaved change when the other copy saves the file
    std::wstring saver;
  };
  for (const Case& c : {Case{gold, base}, Case{base, gold}}) {
    SCOPED_TRACE(plat::toUtf8(c.edited));
    freshCopy();
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    CXResBase* root = Solution_rootNode(solution);
    // Each copy is sent its change itself, past Gold's customer project,
    // which would give the change a customize file of Gold's own: a copy of
    // a shared file still takes what a base editor's follow-up hands it.
    CXResBase* edited = root->FindNode(c.edited);
    CXResBase* saver = root->FindNode(c.saver);
    ASSERT_TRUE(edited && saver);
    ASSERT_EQ(ThemeCate_setIncPath(edited, c.edited, {L"mine"}), VKT_SUCCESS);
    ASSERT_EQ(ThemeCate_setIncPath(saver, c.saver, {L"theirs"}), VKT_SUCCESS);
    ASSERT_EQ(ThemeCate_save(saver, c.saver), VKT_SUCCESS);
    const std::wstring list = at(L"default/Common/project/Themes.xml");
    const std::wstring item = at(L"default/Common/project/theme/rs_list.xml");
    std::string listBefore, itemBefore;
    ASSERT_TRUE(plat::readFile(list, listBefore));
    ASSERT_TRUE(plat::readFile(item, itemBefore));

    vkt_test::UiMessages messages;
    EXPECT_FALSE(ThemeCate_deleteItem(edited, c.edited + L"\\rs_list"));
    EXPECT_EQ(messages.lines,
              std::vector<std::wstring>{prefixOf(c.edited) + L"[Error]: Delete rs_list fail! " + list +
                                        L" was saved through " + c.saver + L" since " + c.edited +
                                        L" read it: its changes are not laid over that save, so the delete cannot "
                                        L"be saved and rs_list stays.\r\n"});
    EXPECT_TRUE(holdsChild(root, c.edited, VKT_LEVEL_CATEGORY, VKT_CATE_THEME, L"rs_list"));
    EXPECT_TRUE(holdsChild(root, c.saver, VKT_LEVEL_CATEGORY, VKT_CATE_THEME, L"rs_list"));
    std::string listAfter, itemAfter;
    ASSERT_TRUE(plat::readFile(list, listAfter));
    ASSERT_TRUE(plat::readFile(item, itemAfter));
    EXPECT_EQ(listAfter, listBefore);
    EXPECT_EQ(itemAfter, itemBefore);
    Solution_close(&solution);
  }
}

TEST_F(ItemDeleteRefusal, AFileThatCannotBeRemovedKeepsItsNode) {
  struct Case {
    const char* what;
    std::wstring parent;
    std::uint32_t level, cateType;  // of the parent
    std::wstring name, file;
    bool (*remove)(CXResBase*, std::wstring_view);  // the tree's road
  };
  const auto categoryRemove = [](CXResBase* root, std::wstring_view path) {
    return Base_deleteItem(root, path) == VKT_SUCCESS;
  };
  const Case cases[] = {
      {"an item", L"\\Solution\\system\\global\\vdd", VKT_LEVEL_CATEGORY, VKT_CATE_VDD, L"vdf_list",
       L"system/global_Res/vdd/vdf_list.xml", &VDDCate_deleteItem},
      {"a category", L"\\Solution\\system\\global", VKT_LEVEL_PROJECT, 0, L"vdd",
       L"system/global_Res/vdd.xml", categoryRemove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    CXResBase* root = Solution_rootNode(solution);
    const std::wstring file = at(c.file);
    std::string before;
    ASSERT_TRUE(plat::readFile(file, before));
    ASSERT_TRUE(plat::setReadOnly(file, true));

    vkt_test::UiMessages messages;
    EXPECT_FALSE(c.remove(root, c.parent + L"\\" + c.name));
    EXPECT_EQ(messages.lines, std::vector<std::wstring>{prefixOf(c.parent) + L"[Error]: Delete file " + file +
                                                        L" fail! It is read-only. " + c.name + L" stays.\r\n"});
    EXPECT_TRUE(holdsChild(root, c.parent, c.level, c.cateType, c.name));
    std::string after;
    ASSERT_TRUE(plat::readFile(file, after));
    EXPECT_EQ(after, before);
    ASSERT_TRUE(plat::setReadOnly(file, false));
    Solution_close(&solution);
  }
}

}  // namespace
