// The font item on its own: the item file's kinds and loaders with their
// messages, the save text, the reload, the data and language commands with
// their reply sizes, and the search.
#include <gtest/gtest.h>

#include <cstring>

#include "model/font/xfontitem.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

// The last part, f, is the name that the item's own messages start with, as in "[f]: : Invalid TTF
// font attribute."
constexpr const wchar_t* kFontItemName = L"\\Solution\\system\\global\\font\\f";

// An item file with the given elements inside <xdata>.
std::string itemFile(const std::string& data) {
  // Line breaks and tabs match what Save writes around its elements, so a loaded file and a saved
  // one share the same outer layout.
  return "<xfont>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n" + data + "\t</xdata>\r\n</xfont>";
}

// Holds a path but no file element: each test puts its own file name in front, and the extension
// of that name decides which of these fields count.
const std::string kBitmapFields =
    "<format>0x01</format><path>.</path><row_start>0x4e</row_start><row_cont_num>2</row_cont_num>"
    "<width>0x10</width><height>0x10</height><ascent>1</ascent><xheight>2</xheight><space_width>3</space_width>";

// Gtest builds a new fixture object for each test, so the folder and the messages start fresh
// there, while the loads inside one test share them and write over the same font/f.xml.
class FontItemFile : public ::testing::Test {
 protected:
  // Writes the data as the item file and loads it into a new item. The result is checked with
  // EXPECT, not ASSERT, so the item comes back after a failed load too, and a caller must not rely
  // on its data then.
  std::unique_ptr<CXFontItem> load(const std::string& data, VKT_RESULT expected = VKT_SUCCESS) {
    auto item = std::make_unique<CXFontItem>(kFontItemName, nullptr);
    EXPECT_EQ(item->Load(dir.write(L"font/f.xml", itemFile(data))), expected) << data;
    return item;
  }
  // The cut is at the first "] ". The item's own text starts with "[f]: ", where a colon follows
  // the bracket, so that bracket can't be mistaken for the end of the node path.
  std::vector<std::wstring> errors() const {
    std::vector<std::wstring> out;
    // Each text as the item posted it, after the node path the callback adds.
    for (const auto& e : messages.entries)
      if (e.severity == VKT_SEVERITY_ERROR) out.push_back(e.text.substr(e.text.find(L"] ") + 2));
    return out;
  }
  vkt_test::SolutionDir dir;
  vkt_test::UiMessages messages;
};

// Runs each file through a new item and compares the result, the error texts in their order, and
// the kind. The .BDF and .Vux rows show that the case of the extension doesn't matter.
TEST_F(FontItemFile, EachKindNeedsItsElementsAndPostsItsMessages) {
  struct Case {
    std::string data;
    VKT_RESULT result;
    std::vector<std::wstring> errors;
    CXFontItem::FileKind kind;
  };
  // A row can expect several messages or none: the bitmap without an ascent posts the missing
  // field first and then the general text, while a file without a file element fails silently. An
  // empty language fails the load even though the file and path beside it are good.
  const std::vector<Case> cases = {
      {"<file>Abc.BDF</file>" + kBitmapFields, VKT_SUCCESS, {}, CXFontItem::kOther},
      {"<file>a.ftg</file><path>.</path><height>0x10</height>", VKT_ERR_UNSUCCESSFUL,
       {L"[f]: : Invalid FTG font attribute.\r\n"}, CXFontItem::kFTG},
      {"<file>a.bmp</file><format>1</format><path>.</path><row_start>0</row_start><row_cont_num>1</row_cont_num>"
       "<width>8</width><height>8</height>",
       VKT_ERR_UNSUCCESSFUL,
       {L"[f]: : Fail to load ascent of font.\r\n", L"[f]: : Invalid font attribute.\r\n"}, CXFontItem::kOther},
      {"<file>a.ttf</file>", VKT_ERR_UNSUCCESSFUL, {L"[f]: : Invalid TTF font attribute.\r\n"}, CXFontItem::kTTF},
      {"<file>a.Vux</file><path>.</path>", VKT_SUCCESS, {}, CXFontItem::kVUX},
      {"<file>a.fnt</file><path>.\\sub</path>", VKT_SUCCESS, {}, CXFontItem::kFNT},
      {"<file>noext</file><path>.</path>", VKT_ERR_UNSUCCESSFUL, {L"[f]: : Invalid font resource noext.\r\n"},
       CXFontItem::kOther},
      {"<file>a.png</file><path>.</path>", VKT_ERR_UNSUCCESSFUL, {L"[f]: : Invalid font resource a.png.\r\n"},
       CXFontItem::kOther},
      {"<path>.</path>", VKT_ERR_UNSUCCESSFUL, {}, CXFontItem::kOther},
      {"<lang_list><lang></lang></lang_list><file>a.vux</file><path>.</path>", VKT_ERR_UNSUCCESSFUL,
       {L"[f]: : Fail to load language list of font.\r\n"}, CXFontItem::kOther},
  };
  for (const Case& c : cases) {
    // The messages pile up across the loads of one test, so without this a row would also see the
    // errors of the rows before it.
    messages.entries.clear();
    auto item = load(c.data, c.result);
    EXPECT_EQ(errors(), c.errors) << c.data;
    // A failed load promises no kind, so the kind given in a failing row is only a filler.
    if (c.result == VKT_SUCCESS) {
      EXPECT_EQ(item->GetFileKind(), c.kind) << c.data;
    }
  }
}

// Both a flag of 1 and a missing element load as 0, with no load error.
TEST_F(FontItemFile, TheTW3FlagTakesTrueInAnyCaseOnly) {
  for (const auto& [text, flag] : std::vector<std::pair<std::string, int>>{
           {"<ec>TRUE</ec>", 1}, {"<ec>true</ec>", 1}, {"<ec>1</ec>", 0}, {"", 0}}) {
    auto item = load("<file>a.vux</file><path>.</path>" + text);
    EXPECT_EQ(item->Data().ec, flag) << text;
  }
}

// The file carries all the bitmap fields, yet only path, width and height survive an FTG load; the
// other six are written as empty elements. The languages b, a, b come out as a, b, sorted and once
// each, and the missing flag is written as false.
TEST_F(FontItemFile, AnFTGLoadEmptiesTheBitmapFieldsAndTheSaveWritesThemEmpty) {
  auto item = load("<lang_list><lang>b</lang><lang>a</lang><lang>b</lang></lang_list><file>x.ftg</file>" +
                   kBitmapFields + "<description>d &amp; e</description>");
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"font/f.xml"),
            "<xfont>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<lang_list>\r\n"
            "\t\t\t<lang>a</lang>\r\n\t\t\t<lang>b</lang>\r\n\t\t</lang_list>\r\n"
            "\t\t<format></format>\r\n\t\t<path>.</path>\r\n\t\t<file>x.ftg</file>\r\n"
            "\t\t<row_start></row_start>\r\n\t\t<row_cont_num></row_cont_num>\r\n"
            "\t\t<width>0x10</width>\r\n\t\t<height>0x10</height>\r\n"
            "\t\t<ascent></ascent>\r\n\t\t<xheight></xheight>\r\n\t\t<space_width></space_width>\r\n"
            "\t\t<ec>false</ec>\r\n\t\t<description>d &amp; e</description>\r\n\t</xdata>\r\n</xfont>");
}

TEST_F(FontItemFile, AReloadDropsALanguageTheFileNoLongerListsAndKeepsTheHeaderTexts) {
  auto item = load("<lang_list><lang>a</lang><lang>b</lang></lang_list><file>x.vux</file><path>.</path>");
  auto request = vkt_test::makeRequest(VKT_CMD_FONTITEM_SET_DATA, kFontItemName);
  // Starting from the item's current data keeps the loaded fields as they are, so the command
  // changes just the four texts.
  _VKT_FONT_DATA data = item->Data();
  plat::copyToField(data.Version, 32, L"V1");
  plat::copyToField(data.Release, 32, L"R2");
  plat::copyToField(data.Id, 32, L"I3");
  plat::copyToField(data.Description, 1024, L"desc");
  std::memcpy(request->args, &data, sizeof data);
  ASSERT_EQ(item->ExcueteCMD(request.get(), nullptr, 0), VKT_SUCCESS);

  // One byte short is refused and 5354 is enough: 32 bytes come before the data, which leaves 5322
  // for the data itself.
  std::vector<std::uint8_t> reply(5353);
  auto get = vkt_test::makeRequest(VKT_CMD_FONTITEM_GET_DATA, kFontItemName);
  EXPECT_EQ(item->ExcueteCMD(get.get(), reply.data(), 5353), VKT_ERR_BUFFER_TOO_SMALL);
  reply.resize(5354);
  ASSERT_EQ(item->ExcueteCMD(get.get(), reply.data(), 5354), VKT_SUCCESS);
  EXPECT_EQ(std::memcmp(reply.data() + 32, &data, sizeof data), 0);

  ASSERT_EQ(item->ExcueteCMD(vkt_test::makeRequest(VKT_CMD_FONTITEM_SAVE, kFontItemName).get(), nullptr, 0), VKT_SUCCESS);
  // The new file has no version, release, id or description. After the reload the first three
  // still hold what the command set, while the description is emptied and language a is gone.
  dir.write(L"font/f.xml", itemFile("<lang_list><lang>b</lang></lang_list><file>x.vux</file><path>.</path>"));
  ASSERT_EQ(item->ExcueteCMD(vkt_test::makeRequest(VKT_CMD_FONTITEM_RELOAD, kFontItemName).get(), nullptr, 0), VKT_SUCCESS);
  std::vector<std::wstring> languages;
  item->GetFontLangList(languages);
  EXPECT_EQ(languages, std::vector<std::wstring>{L"b"});
  EXPECT_EQ(plat::fromField(item->Data().Version, 32), L"V1");
  EXPECT_EQ(plat::fromField(item->Data().Release, 32), L"R2");
  EXPECT_EQ(plat::fromField(item->Data().Id, 32), L"I3");
  EXPECT_EQ(plat::fromField(item->Data().Description, 1024), L"");
}

TEST_F(FontItemFile, TheLanguageCommandsKeepEachNameOnceInOrderAndAskForRoom) {
  auto item = load("<file>x.vux</file><path>.</path>");
  // One row of 1024 characters per name, laid end to end; argCount tells the command how many rows
  // to read.
  WCHAR names[4][1024] = {};
  for (int i = 0; i < 4; ++i) plat::copyToField(names[i], 1024, std::vector<std::wstring>{L"ENGLISH", L"CHINESE", L"ENGLISH", L"a<b"}[i]);
  auto set = vkt_test::makeRequest(VKT_CMD_FONTITEM_SET_LANGS, kFontItemName);
  set->argCount = 4;
  vktSetArgPointer(*set, names);
  ASSERT_EQ(item->ExcueteCMD(set.get(), nullptr, 0), VKT_SUCCESS);

  auto get = vkt_test::makeRequest(VKT_CMD_FONTITEM_GET_LANGS, kFontItemName);
  // A reply of 100 bytes is too small for the names but still gets the needed size at offset 16
  // and the count at 24, so a caller can ask once, resize and ask again.
  std::vector<std::uint8_t> reply(100);
  ASSERT_EQ(item->ExcueteCMD(get.get(), reply.data(), 100), VKT_ERR_BUFFER_TOO_SMALL);
  std::uint64_t needed = 0, count = 0;
  std::memcpy(&needed, reply.data() + 16, 8);
  std::memcpy(&count, reply.data() + 24, 8);
  // Three names of 1024 two-byte characters take 6144 bytes, and the other 40 are the rest of the
  // reply. The repeated ENGLISH takes no room.
  EXPECT_EQ(needed, 6184u);
  EXPECT_EQ(count, 3u);
  reply.resize(needed);
  ASSERT_EQ(item->ExcueteCMD(get.get(), reply.data(), static_cast<std::uint32_t>(needed)), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply, 0), L"CHINESE");
  EXPECT_EQ(vkt_test::replyText(reply, 1), L"ENGLISH");
  EXPECT_EQ(vkt_test::replyText(reply, 2), L"a<b");

  // The name with "<" goes into the file escaped and loads back.
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  // A second item reads the file, so the names must come from the disk and not from the memory of
  // the first.
  auto again = std::make_unique<CXFontItem>(kFontItemName, nullptr);
  ASSERT_EQ(again->Load(dir.file(L"font/f.xml")), VKT_SUCCESS);
  std::vector<std::wstring> languages;
  again->GetFontLangList(languages);
  EXPECT_EQ(languages, (std::vector<std::wstring>{L"CHINESE", L"ENGLISH", L"a<b"}));
  EXPECT_NE(dir.read(L"font/f.xml").find("<lang>a&lt;b</lang>"), std::string::npos);

  // Setting no names empties the list, which shows that the command replaces the languages and
  // doesn't add to them.
  set->argCount = 0;
  ASSERT_EQ(item->ExcueteCMD(set.get(), nullptr, 0), VKT_SUCCESS);
  languages.clear();
  item->GetFontLangList(languages);
  EXPECT_TRUE(languages.empty());
}

TEST_F(FontItemFile, TheSearchNamesTheFieldItFoundAndAnUnknownCommandFails) {
  // Keeps just the second text of each hit, the one that names the field.
  struct Lines : XSearch::IXSearchOutput {
    void Output(const std::wstring&, const std::wstring& text) override { lines.push_back(text); }
    std::vector<std::wstring> lines;
  };
  auto item = load("<lang_list><lang>abc</lang></lang_list><file>x.vux</file><path>.\\abc</path>");
  Lines out;
  // Both the path, which merely contains abc, and the language count as hits, with the path
  // reported first.
  EXPECT_EQ(item->Search(L"abc", &out, false, false, 0), 2);
  EXPECT_EQ(out.lines, (std::vector<std::wstring>{L"Font data->Data->Path = .\\abc", L"In language list : abc"}));
  Lines whole;
  // With the fourth argument true the whole value has to match, so .\abc drops out and only the
  // language is left.
  EXPECT_EQ(item->Search(L"abc", &whole, false, true, 0), 1);
  EXPECT_EQ(item->ExcueteCMD(vkt_test::makeRequest(0x05050009, kFontItemName).get(), nullptr, 0), VKT_ERR_UNSUCCESSFUL);
}

}  // namespace
