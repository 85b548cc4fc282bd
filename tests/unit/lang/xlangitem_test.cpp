// Language item files: loading, the writers in narrow and UTF-16 form, the
// customize forms and moving the file.
#include <gtest/gtest.h>

#include "lang_test_support.h"
#include "model/lang/lang_text.h"
#include "model/solution/xfiles_move.h"
#include "platform/fs.h"

namespace {

using namespace lang_test;

const std::vector<std::wstring> kABC = {L"TXT_A", L"TXT_B", L"TXT_C"};

std::string ReadBytes(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes;
}

std::string Fixture(const std::wstring& name) { return ReadBytes(vkt_test::fixturesDir() + L"/lang/" + name); }

TEST(LangItemFileTest, BaseFileLoadsAndSavesOnlyLabelsWithStrings) {
  ProgramFolder program;
  const std::string original = Fixture(L"base_two_labels.xml");
  const std::wstring file = program.dir.write(L"prj/project/lang/English.xml", original);
  auto item = MakeItem(L"English");
  ASSERT_EQ(item->Load(file, &kABC), VKT_SUCCESS);
  EXPECT_EQ(item->GetLangCode(), L"0x0409");
  EXPECT_EQ(item->GetIdList(), kABC);
  EXPECT_EQ(LangText_decode(String(*item, L"TXT_A")), L"Hi");
  EXPECT_EQ(String(*item, L"TXT_C"), L"\\x90\\x00\\x00");

  const std::wstring copy = program.dir.file(L"copy.xml");
  ASSERT_EQ(item->_SaveBase(copy), VKT_SUCCESS);
  EXPECT_EQ(ReadBytes(copy), original);
  EXPECT_EQ(item->GetFilePath(Side::Base), copy);
}

// Item file text with one label per (ID, string) pair, customize form with `delta`.
std::string ItemFileText(const std::vector<std::pair<std::string, std::string>>& labels, bool delta = false) {
  std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xlang>\r\n<xheader>\r\n</xheader>\r\n";
  if (delta) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n\t<code_iso639>0x0409</code_iso639>\r\n\t<label_list>\r\n";
  for (const auto& [id, string] : labels)
    text += "\t\t<label>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<string>" + string + "</string>\r\n\t\t</label>\r\n";
  return text + "\t</label_list>\r\n</xdata>\r\n</xlang>\r\n";
}

// The texts of a file are packed at the load into room the item's store
// lends (escape texts of upper-case groups) or kept as read (everything
// else): every text comes back as the file held it on its side, beside the
// other side's, after a change of the other side, in a record copied out of
// the item after the item dropped its strings, and in the saved file.
TEST(LangItemFileTest, TextsReadFromTheFilesComeBackOnBothSides) {
  ProgramFolder program;
  struct Case {
    std::string id, base, delta;  // as the files hold them; empty: no label in that file
    std::wstring baseText, deltaText;  // what the record answers
  };
  const std::vector<Case> cases = {
      {"TXT_A", "\\x90\\x00\\x02\\x00\\x48\\x00\\x69", "", L"\\x90\\x00\\x02\\x00\\x48\\x00\\x69", L""},
      {"TXT_B", "\\x90\\x00\\x01\\xD8\\x3D", "\\x90\\x00\\x01\\x00\\xFF", L"\\x90\\x00\\x01\\xD8\\x3D",
       L"\\x90\\x00\\x01\\x00\\xFF"},
      {"TXT_C", "\\x90\\x00\\x00", "\\x90\\x00\\x01\\x00\\x4d", L"\\x90\\x00\\x00", L"\\x90\\x00\\x01\\x00\\x4d"},
      {"TXT_D", "\\x90\\x00\\x01\\x00\\x4", "\\x90\\x00\\x00", L"\\x90\\x00\\x01\\x00\\x4", L"\\x90\\x00\\x00"},
      {"TXT_E", "\\x90\\x00\\x01\\x00\\x4D&#233;", "", L"\\x90\\x00\\x01\\x00\\x4D\u00E9", L""},
      {"TXT_F", "", "\\x90\\x00\\x01\\x00\\x41", L"\\x90\\x00\\x00", L"\\x90\\x00\\x01\\x00\\x41"},
  };
  std::vector<std::wstring> ids;
  std::vector<std::pair<std::string, std::string>> base, delta;
  for (const Case& c : cases) {
    ids.push_back(plat::fromUtf8(c.id));
    if (!c.base.empty()) base.emplace_back(c.id, c.base);
    if (!c.delta.empty()) delta.emplace_back(c.id, c.delta);
  }
  const std::wstring baseFile = program.dir.write(L"base/English.xml", ItemFileText(base));
  const std::wstring deltaFile = program.dir.write(L"delta/English.xml", ItemFileText(delta, true));
  auto item = MakeItem(L"English");
  ASSERT_EQ(item->Load(baseFile, &ids), VKT_SUCCESS);
  for (const Case& c : cases) EXPECT_EQ(String(*item, plat::fromUtf8(c.id)), c.baseText) << c.id << " base alone";
  ASSERT_EQ(item->Load(deltaFile, nullptr), VKT_SUCCESS);
  auto expectTexts = [&](const CXLangItem& held, const char* when) {
    for (const Case& c : cases) {
      const std::wstring id = plat::fromUtf8(c.id);
      EXPECT_EQ(String(held, id, Side::Base), c.baseText) << c.id << " " << when;
      EXPECT_EQ(String(held, id, Side::Delta), c.deltaText) << c.id << " " << when;
    }
  };
  expectTexts(*item, "after both loads");

  // A copy owns its texts: it keeps them when the item drops its own.
  const CLabelRecord copy = *item->GetLabelRecord(L"TXT_B");
  // New customize texts beside a base text read from the file and beside
  // the empty base text of a label the base file does not hold.
  const std::wstring changed = LangText_encode(L"New");
  for (const std::size_t c : {std::size_t{0}, cases.size() - 1}) {
    const std::wstring id = plat::fromUtf8(cases[c].id);
    ASSERT_TRUE(item->SetLabelString(Side::Delta, id, changed));
    EXPECT_EQ(String(*item, id, Side::Base), cases[c].baseText);
    EXPECT_EQ(String(*item, id, Side::Delta), changed);
  }
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(ReadBytes(baseFile), ItemFileText(base));
  auto again = MakeItem(L"English");
  ASSERT_EQ(again->Load(baseFile, &ids), VKT_SUCCESS);
  ASSERT_EQ(again->Load(deltaFile, nullptr), VKT_SUCCESS);
  EXPECT_EQ(String(*again, L"TXT_A", Side::Delta), changed);
  item->ClearStrings();
  std::wstring value;
  EXPECT_TRUE(copy.GetAttribute(Side::Base, L"string", value, false));
  EXPECT_EQ(value, cases[1].baseText);
  EXPECT_TRUE(copy.GetAttribute(Side::Delta, L"string", value, false));
  EXPECT_EQ(value, cases[1].deltaText);
}

TEST(LangItemFileTest, WideFormRoundTripsThroughEscapeText) {
  ProgramFolder program("[LANG]\r\nWCCODE=0\r\n");
  const std::wstring text = L"\u4E2D\u6587 \"quoted\" & <tag>\ttab";
  const std::wstring file = program.dir.file(L"Chinese.xml");
  {
    auto item = MakeItem(L"Chinese");
    ASSERT_FALSE(item->IsWCCode());
    ASSERT_EQ(item->Create(Side::Base, file, L"0x0804", &kABC), VKT_SUCCESS);
    item->SetLabelString(Side::Base, L"TXT_B", text);
    ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  }
  const std::string bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const std::wstring content = plat::fromUtf16LEBytes(bytes.substr(2));
  EXPECT_EQ(content.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<xlang>\r\n", 0), 0u);
  EXPECT_NE(content.find(L"<string>\u4E2D\u6587 &quot;quoted&quot; &amp; &lt;tag&gt;&#9;tab</string>"),
            std::wstring::npos);
  EXPECT_EQ(content.find(L"TXT_A"), std::wstring::npos);

  program.SetIni("[LANG]\r\nWCCODE=1\r\n");
  auto escaped = MakeItem(L"Chinese");
  ASSERT_EQ(escaped->Load(file, &kABC), VKT_SUCCESS);
  EXPECT_EQ(String(*escaped, L"TXT_B"), LangText_encode(text));
  EXPECT_EQ(String(*escaped, L"TXT_A"), std::wstring(kLangEmptyText));
  EXPECT_EQ(escaped->GetLangCode(), L"0x0804");

  // And back: an escape-text file read with WCCODE off gives plain strings.
  const std::wstring narrow = program.dir.file(L"narrow.xml");
  ASSERT_EQ(escaped->_SaveBase(narrow), VKT_SUCCESS);
  program.SetIni("[LANG]\r\nWCCODE=0\r\n");
  auto plain = MakeItem(L"Chinese");
  ASSERT_EQ(plain->Load(narrow, &kABC), VKT_SUCCESS);
  EXPECT_EQ(String(*plain, L"TXT_B"), text);
  EXPECT_EQ(String(*plain, L"TXT_A"), std::wstring(kLangEmptyText));
}

TEST(LangItemFileTest, NarrowFileEscapesIdsAndKeepsItAscii) {
  ProgramFolder program;
  const std::vector<std::wstring> ids = {L"TXT_\u00C9T\u00C9", L"TXT_A<&>", L"TXT_A000000DUMMY_ID"};
  auto item = MakeItem(L"French");
  const std::wstring file = program.dir.file(L"French.xml");
  ASSERT_EQ(item->Create(Side::Base, file, L"0x040C", &ids), VKT_SUCCESS);
  for (const auto& id : ids) item->SetLabelString(Side::Base, id, LangText_encode(L"x"));
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  const std::string bytes = ReadBytes(file);
  for (unsigned char c : bytes) ASSERT_LT(c, 128u);
  EXPECT_NE(bytes.find("<id>TXT_&#201;T&#201;</id>"), std::string::npos);
  EXPECT_NE(bytes.find("<id>TXT_A&lt;&amp;&gt;</id>"), std::string::npos);
  EXPECT_EQ(bytes.find("DUMMY"), std::string::npos);

  auto again = MakeItem(L"French");
  ASSERT_EQ(again->Load(file, &ids), VKT_SUCCESS);
  EXPECT_EQ(LangText_decode(String(*again, ids[0])), L"x");
  EXPECT_EQ(LangText_decode(String(*again, ids[1])), L"x");
}

TEST(LangItemFileTest, CustomizeFormsAndNoTranslationItem) {
  ProgramFolder program;
  const std::wstring base = program.dir.write(L"base/English.xml", Fixture(L"base_two_labels.xml"));
  auto item = MakeItem(L"English");
  ASSERT_EQ(item->Load(base, &kABC), VKT_SUCCESS);
  const std::wstring delta = program.dir.file(L"delta/English.xml");
  plat::createDirectories(program.dir.file(L"delta"));
  // An empty customize file, then one customize string.
  ASSERT_EQ(item->_SaveDelta(delta), VKT_SUCCESS);
  EXPECT_EQ(item->_CheckFileType(delta), VKT_SUCCESS_NO);
  EXPECT_EQ(item->_CheckFileType(base), VKT_SUCCESS_YES);
  ASSERT_EQ(item->Load(delta, nullptr), VKT_SUCCESS);
  item->SetLabelString(Side::Delta, L"TXT_B", LangText_encode(L"Yes"));
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  const std::string deltaBytes = ReadBytes(delta);
  EXPECT_NE(deltaBytes.find("</xheader>\r\n<xdelta>\r\n</xdelta>\r\n<xdata>"), std::string::npos);
  EXPECT_EQ(deltaBytes.find("TXT_A"), std::string::npos);
  EXPECT_NE(deltaBytes.find("TXT_B"), std::string::npos);
  EXPECT_EQ(ReadBytes(base), Fixture(L"base_two_labels.xml"));  // a save never rewrites the base of a delta item

  // The merged form takes the customize text over the base text.
  ASSERT_EQ(item->ExportBase(program.dir.file(L"export")), VKT_SUCCESS);
  const std::string merged = ReadBytes(program.dir.file(L"export/project/lang/English.xml"));
  EXPECT_NE(merged.find(plat::toUtf8(LangText_encode(L"Yes"))), std::string::npos);
  EXPECT_NE(merged.find(plat::toUtf8(LangText_encode(L"Hi"))), std::string::npos);
  EXPECT_EQ(merged.find("xdelta"), std::string::npos);

  auto nt = MakeItem(L"LANGUAGE_NT", VKT_LANG_TYPE_NT);
  const std::wstring ntFile = program.dir.file(L"nt.xml");
  ASSERT_EQ(nt->Create(Side::Base, ntFile, L"", nullptr), VKT_SUCCESS);
  ASSERT_EQ(nt->Load(ntFile, &kABC), VKT_SUCCESS);
  EXPECT_EQ(nt->GetLangCode(), L"0x0000");
  EXPECT_EQ(CXLangItem::IsNTFile(ntFile), VKT_SUCCESS_YES);
  const std::wstring tw3 = program.dir.file(L"tw3.xml");
  EXPECT_TRUE(item->CreateEmptyTW3Delta(tw3));
  const std::string tw3Bytes = ReadBytes(tw3);
  EXPECT_NE(tw3Bytes.find("<xdelta>"), std::string::npos);
  EXPECT_NE(tw3Bytes.find("\t<label_list>\r\n\t</label_list>\r\n"), std::string::npos);
}

TEST(LangItemFileTest, SortResourceWritesLabelsInOrdinalOrder) {
  ProgramFolder program("[FEATURE]\r\nSORT_RESOURCE=1\r\n");
  const std::vector<std::wstring> ids = {L"TXT_b", L"TXT_B", L"TXT_A"};
  auto item = MakeItem(L"English");
  const std::wstring file = program.dir.file(L"e.xml");
  ASSERT_EQ(item->Create(Side::Base, file, L"0x0409", &ids), VKT_SUCCESS);
  for (const auto& id : ids) item->SetLabelString(Side::Base, id, LangText_encode(id));
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  const std::string bytes = ReadBytes(file);
  const auto a = bytes.find("TXT_A"), upper = bytes.find("TXT_B"), lower = bytes.find("TXT_b");
  EXPECT_LT(a, upper);
  EXPECT_LT(upper, lower);
}

TEST(LangItemFileTest, LoaderWarningsAndStopOnError) {
  ProgramFolder program;
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xlang><xdata><code_iso639> 0x0409 </code_iso639><label_list>"
      "<label><string>\\x90\\x00\\x00</string></label>"
      "<label><id>TXT_X</id><string>a</string></label>"
      "<label><id>TXT_B</id></label>"
      "<label><id>TXT_A</id><string>plain</string></label>"
      "</label_list></xdata></xlang>\r\n";
  const std::wstring file = program.dir.write(L"w.xml", text);
  {
    Messages messages;
    auto item = MakeItem(L"English");
    ASSERT_EQ(item->Load(file, &kABC), VKT_SUCCESS);
    EXPECT_TRUE(messages.Has(L"[Warning][English]: : Invalid label ID! Index: 0\r\n"));
    EXPECT_TRUE(messages.Has(L"[English]:  Can not find label ID TXT_X.\r\n"));
    EXPECT_TRUE(messages.Has(L"[Warning][English]: [TXT_B]: : Read label string fail.\r\n"));
    EXPECT_EQ(String(*item, L"TXT_B"), std::wstring(kLangEmptyText));
    EXPECT_EQ(String(*item, L"TXT_A"), LangText_encode(L"plain"));  // plain text becomes escape text
    EXPECT_EQ(item->GetLangCode(), L"0x0409");
  }
  {
    Messages messages;
    Client_setStopOnError(true);
    auto item = MakeItem(L"English");
    EXPECT_EQ(item->Load(file, &kABC), VKT_ERR_UNSUCCESSFUL);
    Client_setStopOnError(false);
    EXPECT_TRUE(messages.Has(L"Invalid label ID"));
    EXPECT_FALSE(messages.Has(L"TXT_X"));
  }
  {
    Messages messages;
    messages.answer = 2;  // cancel
    auto item = MakeItem(L"English");
    EXPECT_EQ(item->Load(file, &kABC), VKT_ERR_USER_CANCEL);
  }
  Messages messages;
  auto item = MakeItem(L"English");
  EXPECT_EQ(item->Load(program.dir.file(L"missing.xml"), &kABC), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"Load item file"));
}

// A new String ID base moves the file to the same place below it; the old
// file goes only once the new one is written, and a move that cannot write
// points the item at its old file again.
TEST(LangItemFileTest, AMoveBelowANewBaseKeepsThePlaceAndNeverLosesTheFile) {
  ProgramFolder program;
  const std::wstring old = program.dir.file(L"old");
  const std::wstring file = program.dir.write(L"old/grp/prj/project/lang/English.xml", Fixture(L"base_two_labels.xml"));
  auto item = MakeItem(L"English");
  ASSERT_EQ(item->Load(file, &kABC), VKT_SUCCESS);
  // The new place is occupied by a folder: the save fails, nothing is lost.
  plat::createDirectories(program.dir.file(L"new/grp/prj/project/lang/English.xml"));
  XFilesMove blocked(old, program.dir.file(L"new"));
  ASSERT_TRUE(blocked.Add(*item, nullptr));
  EXPECT_FALSE(blocked.Write());
  blocked.PointBack();
  EXPECT_TRUE(plat::isRegularFile(file));
  EXPECT_EQ(item->GetFilePath(Side::Base), file);

  XFilesMove move(old, program.dir.file(L"moved"));
  ASSERT_TRUE(move.Add(*item, nullptr));
  ASSERT_TRUE(move.Write());
  const std::wstring moved = program.dir.file(L"moved/grp/prj/project/lang/English.xml");
  EXPECT_EQ(item->GetFilePath(Side::Base), moved);
  EXPECT_EQ(ReadBytes(moved), Fixture(L"base_two_labels.xml"));
  EXPECT_TRUE(plat::isRegularFile(file));
  move.RemoveOld();
  EXPECT_FALSE(plat::exists(file));

  // A file that does not lie below the old base stays where it is.
  XFilesMove elsewhere(old, program.dir.file(L"elsewhere"));
  EXPECT_FALSE(elsewhere.Add(*item, nullptr));
  EXPECT_TRUE(elsewhere.Write());
  EXPECT_EQ(item->GetFilePath(Side::Base), moved);
  EXPECT_TRUE(plat::isRegularFile(moved));
  EXPECT_FALSE(plat::exists(program.dir.file(L"elsewhere")));
}

// A walk over a label list finds each record where the one before it was;
// whatever order the item holds its records in, every key finds what the
// item's table finds, and a key the item lacks finds none.
TEST(LangItemFindInOrderTest, EveryKeyFindsWhatTheTableFindsWhateverTheItemsOrder) {
  ProgramFolder program;
  const std::vector<std::wstring> list = {L"TXT_A", L"TXT_B", L"TXT_C", L"TXT_D", L"TXT_\u00C9"};
  const CLabelKeys keys(list);
  struct Case {
    const char* name;
    std::vector<std::wstring> held;
  };
  const Case cases[] = {
      {"the list's order", list},
      {"the other way round", {L"TXT_\u00C9", L"TXT_D", L"TXT_C", L"TXT_B", L"TXT_A"}},
      {"records the list does not hold between", {L"TXT_X", L"TXT_A", L"TXT_B", L"TXT_Y", L"TXT_Z", L"TXT_C"}},
      {"keys the item lacks", {L"TXT_B", L"TXT_D"}},
      {"no records", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = MakeItem(L"English");
    item->InitStrings(Side::Base, c.held);
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(item->FindInOrder(keys, i, next), item->GetLabelRecord(list[i]));
    }
  }
}

}  // namespace
