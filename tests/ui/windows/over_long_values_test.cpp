// A font type name and an RS Setting value at their limits (255 and 1,023
// characters) and one character over, entered on each road on a fresh copy
// of the example: the model's command sent as a record (a value its field
// cannot end fills it), the client call, and the dialog's field (a pasted
// name in the Font Type Manager's Add, a value in the RS Setting's Value
// Editor, OK). At the limit the value is taken whole and read back after
// the solution is saved and opened again; one over it is refused by name
// (its beginning and the limit) in a line the model posts or in the
// dialog's box, and after a save every file of the copy is byte for byte
// as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_command_words.h"
#include "example_edits.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/font/xfont_cate_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"

namespace over_long_values {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kFontCate = L"\\Solution\\system\\global\\font";
const std::wstring kRsCate = L"\\Solution\\default\\Common\\theme";

enum class Road { kModelCommand, kClientCall, kDialogField };
const char* RoadName(Road road) {
  switch (road) {
    case Road::kModelCommand: return "model command";
    case Road::kClientCall: return "client call";
    case Road::kDialogField: return "dialog field";
  }
  return "";
}

class OverLongValuesTest : public ExampleStudioTest {
 protected:
  static CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }
  std::map<std::string, std::string> files() const {
    return vkt_test::treeContents(solution.substr(0, solution.rfind(L'/')));
  }
  // The list command sent to the category as a record array: each value in
  // its 1,024-unit field, ended where it leaves room.
  static VKT_RESULT sendList(std::uint32_t word, const std::wstring& path, const std::vector<std::wstring>& values) {
    std::vector<_VKT_STRING_RECORD> records(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::u16string units = plat::toUtf16(values[i]);
      std::copy_n(units.begin(), std::min<std::size_t>(units.size(), 1024), records[i].text);
    }
    auto request = vkt_test::makeRequest(word, path);
    request->argCount = static_cast<std::uint32_t>(records.size());
    vktSetArgPointer(*request, records.data());
    std::vector<std::uint8_t> reply(VKT_REPLY_DEFAULT_SIZE);
    return Client_sendCMD(root(), request.get(), reply.data(), static_cast<std::uint32_t>(reply.size()));
  }
  static std::deque<std::wstring> fontTypes() {
    std::deque<std::wstring> types;
    EXPECT_TRUE(FontCate_GetFontTypeList(root(), kFontCate, types));
    return types;
  }
  static std::deque<std::wstring> rsIncludePaths() {
    std::deque<std::wstring> paths;
    EXPECT_EQ(ThemeCate_getIncPath(root(), kRsCate, paths), VKT_SUCCESS);
    return paths;
  }
  // A font type `name` added after the types there are.
  void addFontType(Road road, const std::wstring& name) {
    std::deque<std::wstring> types = fontTypes();
    types.push_back(name);
    switch (road) {
      case Road::kModelCommand: sendList(VKT_CMD_FONTCATE_SET_TYPES, kFontCate, {types.begin(), types.end()}); break;
      case Road::kClientCall: FontCate_SetFontTypeList(root(), kFontCate, types); break;
      case Road::kDialogField: {
        // Font Type Manager..., Add, the name pasted into the field, OK;
        // then the manager's OK.
        CWSFrame::SetDialogRunner([&](wxDialog& d) -> int {
          if (auto* input = dynamic_cast<CInputDlg*>(&d)) {
            input->GetEdit()->SetValue(name);
            input->OnOK();
            return wxID_OK;
          }
          auto* manager = dynamic_cast<CXFontCateDlg*>(&d);
          if (manager == nullptr) return wxID_CANCEL;
          manager->OnAdd();
          manager->OnOK();
          return manager->GetFinishCode();
        });
        GetWorkspaceWnd()->GetTree()->SelectItem(GetWorkspaceWnd()->GetTreeWrapper()->GetItemByPath(kFontCate));
        GetWorkspaceWnd()->OnTreeCommand(WSCMD_FONT_TYPE_MANAGER);
        CWSFrame::SetDialogRunner({});
        break;
      }
    }
  }
  // The RS category's include paths set to `value` alone.
  void setRsIncludePath(Road road, const std::wstring& value) {
    switch (road) {
      case Road::kModelCommand:
        sendList(vktCateWord(VKT_CATE_THEME, VKT_OP_SOURCECATE_SET_INC_PATHS), kRsCate, {value});
        break;
      case Road::kClientCall: ThemeCate_setIncPath(root(), kRsCate, {value}); break;
      case Road::kDialogField: AddCategorySettingValue(kRsCate, value); break;
    }
  }
};

TEST_F(OverLongValuesTest, AtTheLimitTakenAndReadBackOneOverRefusedByNameOnEveryRoad) {
  struct Case {
    const char* rule;
    Road road;
    std::size_t limit;
    wchar_t fill;
    // How the refusal of a value one over the limit begins and goes on,
    // around the value's first 80 characters and "...".
    std::wstring before, after;
    bool inBox;  // else a line the model posted
  };
  const std::wstring types = L"Cannot set the font types of " + kFontCate + L": the value \"";
  const std::wstring paths = L"Cannot set the include paths of " + kRsCate + L": the value \"";
  const Case cases[] = {
      {"font type", Road::kModelCommand, 255, L'F', types,
       L"...\" it is 256 characters long, and a value holds at most 255. Nothing was changed.", false},
      {"font type", Road::kClientCall, 255, L'F', types,
       L"...\" it is 256 characters long, and a value holds at most 255. Nothing was changed.", false},
      {"font type", Road::kDialogField, 255, L'F', L"The Font Type ID \"",
       L"...\" cannot be used: it is 256 characters long, and a value holds at most 255.", true},
      // The record cannot end a value of 1,024 units: the model sees it
      // fill its field.
      {"RS include path", Road::kModelCommand, 1023, L'p', paths,
       L"...\" it is more than 1023 characters long, and a value holds at most 1023. Nothing was changed.", false},
      {"RS include path", Road::kClientCall, 1023, L'p', paths,
       L"...\" it is more than 1023 characters long, and a value holds at most 1023. Nothing was changed.", false},
      {"RS include path", Road::kDialogField, 1023, L'p', L"The value \"",
       L"...\" of the include paths cannot be written: it is 1024 characters long, and a value holds at most 1023. "
       L"Nothing was changed.",
       true},
  };
  for (const Case& c : cases)
    for (const bool over : {false, true}) {
      SCOPED_TRACE(std::string(c.rule) + ", " + RoadName(c.road) + (over ? ", one over" : ", at the limit"));
      openFreshCopy();
      const auto before = files();
      const std::wstring value(c.limit + (over ? 1 : 0), c.fill);
      const bool font = c.limit == 255;
      boxes.clear();
      answer = wxOK;
      std::wstring posted;  // the lines the model posted on the way
      {
        vkt_test::UiMessages messages;
        if (font) {
          addFontType(c.road, value);
        } else {
          setRsIncludePath(c.road, value);
        }
        for (const std::wstring& line : messages.lines) posted += line;
      }
      ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
      if (!over) {
        reopen();
        const std::deque<std::wstring> read = font ? fontTypes() : rsIncludePaths();
        EXPECT_NE(std::find(read.begin(), read.end(), value), read.end()) << "not read back";
        continue;
      }
      const std::wstring said = c.before + value.substr(0, 80) + c.after;
      std::wstring shown;
      for (const Box& box : boxes) shown += box.text.ToStdWstring() + L"\n";
      const std::wstring where = c.inBox ? shown : posted;
      EXPECT_NE(where.find(said), std::wstring::npos) << plat::toUtf8(where);
      EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
      const std::deque<std::wstring> read = font ? fontTypes() : rsIncludePaths();
      EXPECT_EQ(std::find_if(read.begin(), read.end(),
                             [&](const std::wstring& v) { return v.find_first_not_of(c.fill) == std::wstring::npos; }),
                read.end())
          << "a cut value was taken";
    }
}

}  // namespace over_long_values
