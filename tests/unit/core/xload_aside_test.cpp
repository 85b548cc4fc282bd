// A load done apart (on a thread beside the open's): it keeps its
// progress lines for its turn, and anything else it would post, a change of
// a file it would make or a file it would name as Windows-1252 makes it a
// load its turn does again (the notice is then posted in that turn, once).
#include "model/core/xload_aside.h"

#include <gtest/gtest.h>

#include <string>

#include "libcommon/client_state.h"
#include "model/core/xmodel_xml.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

void post(std::uint32_t kind, std::uint32_t severity, const std::wstring& text) {
  _VKT_UI_MESSAGE message{};
  message.severity = severity;
  plat::copyToField(message.text, VKT_MESSAGE_UNITS + 1, text);
  Client_callUICallback(kind, &message);
}

TEST(XLoadAside, KeepsProgressLinesAndIsSpoiledByAnythingItsTurnMustDoItself) {
  vkt_test::TempDir dir;
  const std::wstring target = dir.file(L"written.xml");
  struct Case {
    const char* what;
    void (*load)(const std::wstring& target);
    bool spoiled;
    std::size_t kept;  // lines handed to the turn
  };
  const Case cases[] = {
      {"nothing", [](const std::wstring&) {}, false, 0},
      {"two progress lines",
       [](const std::wstring&) {
         post(VKT_MSG_LOAD, 0, L"a.xml");
         post(VKT_MSG_LOAD, 0, L"b.xml");
       },
       false, 2},
      {"an error line", [](const std::wstring&) { post(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, L"[Error] x"); }, true, 1},
      {"a status line", [](const std::wstring&) { post(VKT_MSG_LOAD, VKT_SEVERITY_STATUS, L"x"); }, true, 1},
      {"a progress line of another channel", [](const std::wstring&) { post(1, 0, L"a.xml"); }, true, 1},
      {"a file written", [](const std::wstring& file) { EXPECT_FALSE(plat::writeFileAtomic(file, "x")); }, true, 0},
      {"a folder made",
       [](const std::wstring& file) { EXPECT_FALSE(plat::createDirectories(file + L".d/e")); }, true, 0},
      {"a file named as Windows-1252", [](const std::wstring& file) { XNoticeWindows1252(file, 3); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XForgetEncodingNotices();
    vkt_test::UiMessages messages;
    std::vector<ClientKeptMessage> kept;
    bool spoiled = false;
    {
      ASSERT_TRUE(XLoadAside::Possible());
      XLoadAside aside;
      c.load(target);
      spoiled = aside.Spoiled();
      kept = aside.TakeMessages();
    }
    EXPECT_EQ(spoiled, c.spoiled);
    EXPECT_EQ(kept.size(), c.kept);
    EXPECT_TRUE(messages.lines.empty()) << "nothing reaches the user while the load is apart";
    EXPECT_FALSE(plat::exists(target));
    EXPECT_FALSE(plat::exists(target + L".d"));
    // Its turn names the file, once.
    XNoticeWindows1252(target, 3);
    XNoticeWindows1252(target, 3);
    EXPECT_EQ(messages.lines.size(), 1u);
  }
  XForgetEncodingNotices();
}

TEST(XLoadAside, IsNotPossibleInsideAWriteBoundary) {
  // An outer boundary would let the changes of a load apart through.
  plat::WriteBoundary boundary([] { return std::vector<plat::BoundaryFolder>{{L"/"}}; }, nullptr);
  EXPECT_FALSE(XLoadAside::Possible());
}

}  // namespace
