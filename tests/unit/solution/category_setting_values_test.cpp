// The include paths, include files and compiler options of a theme or VDD
// category, base or customer, through the client calls the RS and VDF
// Setting send (and the font category's types): a value the category file could not be read back with (a
// control character) or that the record carrying it cannot hold (over
// 1,023 characters) is refused by name with every file byte for byte and
// nothing made, never written raw nor cut; the longest value that fits is
// written whole and read back after a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/core/vkt_node_paths.h"
#include "support/customer_gate.h"

namespace category_setting_values_test {

using vkt_test::gate::Walk;
using Setter = VKT_RESULT (*)(CXResBase*, std::wstring_view, const std::deque<std::wstring>&);
using Getter = VKT_RESULT (*)(CXResBase*, std::wstring_view, std::deque<std::wstring>&);

struct List {
  const char* name;
  const wchar_t* says;  // the list as the refusal names it
  Setter set;
  Getter get;
};
const List kLists[] = {
    {"theme include paths", L"include paths", &ThemeCate_setIncPath, &ThemeCate_getIncPath},
    {"theme include files", L"include files", &ThemeCate_setIncFile, &ThemeCate_getIncFile},
    {"theme compiler options", L"compiler options", &ThemeCate_setClOpt, &ThemeCate_getClOpt},
    {"vdd include paths", L"include paths", &VDDCate_setIncPath, &VDDCate_getIncPath},
    {"vdd include files", L"include files", &VDDCate_setIncFile, &VDDCate_getIncFile},
    {"vdd compiler options", L"compiler options", &VDDCate_setClOpt, &VDDCate_getClOpt},
};
bool isTheme(const List& list) {
  return list.set == &ThemeCate_setIncPath || list.set == &ThemeCate_setIncFile || list.set == &ThemeCate_setClOpt;
}

// The categories: the base project's, the global project's, a customer
// project's taken from its base (its first customization would make its
// files) and one of a customer project's own (Silver, made by Add AP).
std::wstring categoryOf(const List& list, const wchar_t* project) {
  return std::wstring(L"\\Solution\\") + project + (isTheme(list) ? L"\\theme" : L"\\vdd");
}
const wchar_t* const kProjects[] = {L"default\\Common", L"system\\global", L"Gold\\Common", L"Silver\\Common"};

class CategorySettingValues : public Walk {
 protected:
  void SetUp() override {
    Walk::SetUp();
    freshCopy();
    reopen();
    addSilver();
  }
};

TEST_F(CategorySettingValues, AValueTheFileCannotKeepIsRefusedAndNothingChanges) {
  struct Value {
    const char* name;
    std::wstring value;
    std::wstring says;
  } values[] = {
      {"a control character",
       L"A\x01"
       L"B",
       L"\"A\\x01B\" it holds the character U+0001"},
      {"an escape", L"\x1b[0m", L"\"\\x1B[0m\" it holds the character U+001B"},
      {"a line break", L"-DA\n-DB", L"it holds the character U+000A"},
      // The record cannot end it: it fills its field, and the refusal says
      // it is longer than that (and the list's limit).
      {"one character too long", std::wstring(1024, L'o'), L"it is more than 1023 characters long, and a value holds"},
  };
  const auto before = files();
  for (const List& list : kLists)
    for (const wchar_t* project : kProjects) {
      // The global project has no theme category.
      if (isTheme(list) && std::wstring(project) == L"system\\global") continue;
      const std::wstring category = categoryOf(list, project);
      if (rootNode()->FindNode(category) == nullptr) continue;
      for (const Value& value : values) {
        SCOPED_TRACE(std::string(list.name) + " of " + plat::toUtf8(project) + ", " + value.name);
        std::deque<std::wstring> held;
        ASSERT_EQ(list.get(rootNode(), category, held), VKT_SUCCESS);
        vkt_test::UiMessages messages;
        EXPECT_TRUE(VKT_FAILED(list.set(rootNode(), category, {L".\\fine", value.value})));
        if (!value.says.empty()) {
          // The refusal; the files a first customization made for it are
          // said to go after it.
          const auto refusal = std::find_if(messages.lines.rbegin(), messages.lines.rend(), [](const std::wstring& l) {
            return l.find(L"[Error]") != std::wstring::npos;
          });
          ASSERT_NE(refusal, messages.lines.rend());
          const std::wstring& line = *refusal;
          EXPECT_NE(line.find(std::wstring(L"Cannot set the ") + list.says + L" of " + category), std::wstring::npos)
              << plat::toUtf8(line);
          EXPECT_NE(line.find(value.says), std::wstring::npos) << plat::toUtf8(line);
          EXPECT_NE(line.find(L"Nothing was changed."), std::wstring::npos) << plat::toUtf8(line);
        }
        std::deque<std::wstring> after;
        ASSERT_EQ(list.get(rootNode(), category, after), VKT_SUCCESS);
        EXPECT_EQ(after, held);
        EXPECT_FALSE(VKT_FAILED((isTheme(list) ? ThemeCate_save : VDDCate_save)(rootNode(), category)));
      }
    }
  // The font category's types keep the same rule.
  for (const Value& value : values) {
    if (value.says.empty()) continue;
    SCOPED_TRACE(std::string("font types, ") + value.name);
    std::deque<std::wstring> held, after;
    ASSERT_TRUE(FontCate_GetFontTypeList(rootNode(), VKT_PATH_GLOBAL_FONT, held));
    std::deque<std::wstring> types = held;
    types.push_back(value.value);
    vkt_test::UiMessages messages;
    EXPECT_FALSE(FontCate_SetFontTypeList(rootNode(), VKT_PATH_GLOBAL_FONT, types));
    ASSERT_FALSE(messages.lines.empty());
    EXPECT_NE(messages.lines.back().find(L"Cannot set the font types of "), std::wstring::npos)
        << plat::toUtf8(messages.lines.back());
    EXPECT_NE(messages.lines.back().find(value.says), std::wstring::npos) << plat::toUtf8(messages.lines.back());
    ASSERT_TRUE(FontCate_GetFontTypeList(rootNode(), VKT_PATH_GLOBAL_FONT, after));
    EXPECT_EQ(after, held);
  }
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
  // Gold still takes its theme and VDD categories from default.
  EXPECT_FALSE(rootNode()->FindNode(L"\\Solution\\Gold\\Common\\theme")->HasDeltaFile());
  EXPECT_FALSE(rootNode()->FindNode(L"\\Solution\\Gold\\Common\\vdd")->HasDeltaFile());
}

TEST_F(CategorySettingValues, TheLongestValueIsWrittenWholeAndReadBack) {
  const std::wstring longest = L"-D" + std::wstring(1021, L'L');
  for (const wchar_t* project : {L"default\\Common", L"Gold\\Common"})
    for (const List& list : {kLists[2], kLists[5]}) {
      SCOPED_TRACE(std::string(list.name) + " of " + plat::toUtf8(project));
      ASSERT_EQ(list.set(rootNode(), categoryOf(list, project), {longest, L"-DTAB\tSEP"}), VKT_SUCCESS);
    }
  saveAllAndReopen();
  for (const wchar_t* project : {L"default\\Common", L"Gold\\Common"})
    for (const List& list : {kLists[2], kLists[5]}) {
      SCOPED_TRACE(std::string(list.name) + " of " + plat::toUtf8(project));
      std::deque<std::wstring> read;
      ASSERT_EQ(list.get(rootNode(), categoryOf(list, project), read), VKT_SUCCESS);
      EXPECT_EQ(read, (std::deque<std::wstring>{longest, L"-DTAB\tSEP"}));
    }
}

}  // namespace category_setting_values_test
