// The string category file in its forms, saving, the exports, customize
// creation, item creation and moving the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "libcommon/comm_files.h"
#include "model/lang/lang_text.h"
#include "xlangcate_test_support.h"

namespace {

using namespace langcate_test;
using lang_test::Messages;
using Mode = CXLangCate::FileMode;

// The file of a category with no items, layouts or labels. Its bytes are compared whole, so the
// line ends count too: the two opening id_list tags end in a bare \n while the other lines end in
// \r\n. The start values 0 and 256 are the bases of the label numbers.
constexpr const char* kEmptyBase =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n"
    "<xlang_cate>\r\n"
    "<xheader>\r\n"
    "</xheader>\r\n"
    "<xdata>\r\n"
    "\t<item_list>\r\n"
    "\t</item_list>\r\n"
    "\t<layout_list>\r\n"
    "\t</layout_list>\r\n"
    "\t<id_lists>\r\n"
    "\t\t<id_list type=\"nt\" start=\"0\">\n"
    "\t\t</id_list>\r\n"
    "\t\t<id_list type=\"common\" start=\"256\">\n"
    "\t\t</id_list>\r\n"
    "\t</id_lists>\r\n"
    "</xdata>\r\n"
    "</xlang_cate>\r\n";

// Builds a file form in memory, so a test can compare it with what a save or an export wrote. A
// failed build is recorded as a test failure but does not stop the caller, which goes on with
// whatever text there is. The language matters to the translation form; the other calls leave it
// empty.
std::string Text(CXLangCate& cate, Mode mode, const std::wstring& language = {}) {
  std::string text;
  EXPECT_TRUE(cate.BuildFileText(mode, text, language));
  return text;
}

// The IDs of the id_item blocks of one list ("nt" or "common"), in file order.
std::vector<std::string> ListIds(const std::string& text, const std::string& type) {
  // The first closing tag after the list's opening tag bounds the search; without it the IDs of
  // the common list would be counted into the nt list before it. A list that is not found gives no
  // IDs, since npos is carried through the searches and is never less than itself.
  const std::size_t begin = text.find("<id_list type=\"" + type + "\"");
  const std::size_t end = text.find("</id_list>", begin);
  std::vector<std::string> ids;
  // The search text holds the closing bracket, so <id_item> and <id_list> do not match. The 4 is
  // the length of "<id>".
  for (std::size_t at = text.find("<id>", begin); at < end; at = text.find("<id>", at + 1))
    ids.push_back(text.substr(at + 4, text.find("</id>", at) - at - 4));
  return ids;
}

// Counts plain text, not elements, so the caller has to make the part unambiguous: "<item " with
// its blank leaves out <item_list>.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Loads two files into one category, and the order matters: the base file first, then the
// customize file over it as the Delta side. Both are copies in the test's own folder, so a test
// may save over them; deltaFolder, if given, receives the folder of the customize copy.
std::unique_ptr<CXLangCate> LoadBaseAndDelta(const CateFolder& folder, std::wstring* deltaFolder = nullptr) {
  const std::wstring base = folder.Copy(L"base", L"base");
  const std::wstring delta = folder.Copy(L"delta", L"cust");
  if (deltaFolder) *deltaFolder = delta;
  auto cate = MakeCate();
  EXPECT_EQ(cate->Load(base + L"/lang.xml"), VKT_SUCCESS);
  EXPECT_EQ(cate->Load(delta + L"/lang.xml"), VKT_SUCCESS);
  return cate;
}

TEST(LangCateFileTest, EmptyCategoryIsByteExactAndAnUnchangedSaveWritesNothing) {
  CateFolder folder;
  auto cate = MakeCate();
  const std::wstring file = folder.File(L"lang.xml");
  ASSERT_EQ(cate->_SaveBase(file), VKT_SUCCESS);
  EXPECT_EQ(ReadBytes(file), kEmptyBase);
  EXPECT_EQ(cate->GetFilePath(Side::Base), file);

  const auto aged = Age(file);
  // A rewrite with the same content would pass a comparison of bytes, so it is the file's time
  // that shows whether the save wrote anything.
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(MTime(file), aged);
}

TEST(LangCateFileTest, LoadedBaseFileSavesBackUnchanged) {
  CateFolder folder;
  const std::wstring prj = folder.Copy(L"base", L"prj");
  const std::wstring file = prj + L"/lang.xml";
  const std::string original = ReadBytes(file);
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(file), VKT_SUCCESS);
  EXPECT_EQ(Text(*cate, Mode::kBase), original);

  // SaveAll takes in more than the category file, so the whole project folder is compared as well
  // as the time of lang.xml.
  const auto before = Snapshot(prj);
  const auto aged = Age(file);
  ASSERT_EQ(cate->SaveAll(), VKT_SUCCESS);
  EXPECT_EQ(MTime(file), aged);
  EXPECT_EQ(Snapshot(prj), before);

  // A change is written, and the next load gives it back.
  cate->GetCommonLabels().SetDescription(Side::Base, L"TXT_HELLO", L"Hello <again>");
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  // The file must hold the escaped form and the reload the plain one; checking only the reload
  // would miss a writer and a reader that both leave the brackets alone.
  EXPECT_NE(ReadBytes(file).find("<description>Hello &lt;again&gt;</description>"), std::string::npos);
  auto again = MakeCate();
  ASSERT_EQ(again->Load(file), VKT_SUCCESS);
  std::wstring description;
  again->GetCommonLabels().GetDescription(Side::Base, L"TXT_HELLO", description);
  EXPECT_EQ(description, L"Hello <again>");
}

TEST(LangCateFileTest, ValuesAreEscapedAndTheFileStaysAscii) {
  CateFolder folder;
  auto cate = MakeCate();
  // The ID mixes a letter outside ASCII with the three characters XML reserves in text, so one
  // value passes through both kinds of escaping.
  const std::wstring id = L"TXT_\u00C9<&>";
  ASSERT_TRUE(
      cate->_AddCommLabel(Side::Base, id, L"D\u00E9j\u00E0 \"vu\"", L"TXT_R&D", {L"a<b", L"\u4E2D"}, {L"X&&Y"}));
  CLangLayout layout;
  layout.SetAttribute(Side::Base, L"id", L"L&1");
  layout.SetAttribute(Side::Base, L"font", L"F<\u00E9>");
  layout.AddRow(Side::Base, L"1&2");
  cate->GetLayouts().push_back(layout);
  const std::wstring file = folder.File(L"lang.xml");
  ASSERT_EQ(cate->_SaveBase(file), VKT_SUCCESS);

  const std::string bytes = ReadBytes(file);
  // The cast is needed where char is signed: a byte such as 0xC9 would be negative there and pass
  // as less than 128.
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
  // Characters outside ASCII become decimal references: U+00C9 is 201, U+00E9 is 233 and U+4E2D is
  // 20013. Each ampersand is escaped by itself, so "X&&Y" holds &amp; twice.
  for (const char* part : {"<id>TXT_&#201;&lt;&amp;&gt;</id>", "<refid>TXT_R&amp;D</refid>",
                           "<stringparam>a&lt;b</stringparam>", "<stringparam>&#20013;</stringparam>",
                           "<description>D&#233;j&#224; &quot;vu&quot;</description>",
                           "<option>X&amp;&amp;Y</option>", "<name>L&amp;1</name>", "<font>F&lt;&#233;&gt;</font>",
                           "<row>1&amp;2</row>"})
    EXPECT_NE(bytes.find(part), std::string::npos) << part;

  // Everything reads back as it was (an item makes the file loadable).
  folder.dir.write(L"lang/ENGLISH.xml", ReadBytes(vkt_test::fixturesDir() + L"/lang/cate/errors/lang/ENGLISH.xml"));
  std::string withItem = bytes;
  // The item line goes in just before the closing tag of the item list, and the write that follows
  // replaces the saved lang.xml that the second category loads.
  withItem.insert(withItem.find("\t</item_list>"), "\t\t<item type=\"common\" native=\"true\">ENGLISH</item>\n");
  folder.dir.write(L"lang.xml", withItem);
  auto again = MakeCate();
  ASSERT_EQ(again->Load(file), VKT_SUCCESS);
  const CLabelList& common = again->GetCommonLabels();
  EXPECT_EQ(common.GetIds(), std::vector<std::wstring>{id});
  std::wstring refId, description, font;
  std::vector<std::wstring> params;
  common.GetRefId(id, refId);
  common.GetDescription(Side::Base, id, description);
  common.GetStringParams(id, params);
  EXPECT_EQ(refId, L"TXT_R&D");
  EXPECT_EQ(description, L"D\u00E9j\u00E0 \"vu\"");
  EXPECT_EQ(params, (std::vector<std::wstring>{L"a<b", L"\u4E2D"}));
  ASSERT_EQ(again->GetLayouts().size(), 1u);
  again->GetLayouts()[0].GetAttribute(Side::Base, L"font", font, true);
  EXPECT_EQ(font, L"F<\u00E9>");
  std::size_t index = 0;
  EXPECT_TRUE(again->FindLayout(L"L&1", index));
}

TEST(LangCateFileTest, CustomizeFileHoldsChangesDisabledLabelsAndPlaceholders) {
  CateFolder folder;
  std::wstring delta;
  auto cate = LoadBaseAndDelta(folder, &delta);
  const std::string text = Text(*cate, Mode::kDelta);
  EXPECT_NE(text.find("<xheader>\r\n</xheader>\r\n<xdelta>\r\n</xdelta>\r\n<xdata>\r\n"), std::string::npos);

  // One placeholder for each letter, TXT_A000000DUMMY_ID to TXT_Z000000DUMMY_ID, 26 in all.
  std::vector<std::string> placeholders;
  for (char c = 'A'; c <= 'Z'; ++c) placeholders.push_back(std::string("TXT_") + c + "000000DUMMY_ID");
  // Without sorting, the changed and the new label come first, then the disabled one, then the
  // placeholders. TXT_MAIN_TITLE is absent because the customize side does not touch it. The nt
  // list has no changes, so it holds the placeholders alone.
  std::vector<std::string> common = {"TXT_MAIN_OK", "TXT_CUST_NEW", "TXT_HELLO"};
  common.insert(common.end(), placeholders.begin(), placeholders.end());
  EXPECT_EQ(ListIds(text, "common"), common);
  EXPECT_EQ(ListIds(text, "nt"), placeholders);
  // A disabled label and a placeholder carry only their ID.
  EXPECT_NE(text.find("\t\t\t<id_item flag=\"disable\">\r\n\t\t\t\t<id>TXT_HELLO</id>\r\n\t\t\t</id_item>\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\t\t\t<id_item>\r\n\t\t\t\t<id>TXT_Z000000DUMMY_ID</id>\r\n\t\t\t</id_item>\r\n"),
            std::string::npos);
  // With the disabled label and the placeholders reduced to their IDs, the two descriptions left
  // are those of TXT_MAIN_OK and TXT_CUST_NEW.
  EXPECT_EQ(Count(text, "<description>"), 2u);
  EXPECT_NE(text.find("<description>Custom OK</description>"), std::string::npos);
  EXPECT_NE(text.find("<option>FEATURE_C</option>"), std::string::npos);
  EXPECT_EQ(text.find("FEATURE_A"), std::string::npos);
  // Every item has a customize file now, so every item is listed.
  EXPECT_EQ(Count(text, "<item "), 3u);
  EXPECT_NE(text.find("<layout>\r\n\t\t\t<name>MAIN</name>\r\n\t\t\t<font>Font20</font>"), std::string::npos);

  // Saving writes the customize file only, and a second save nothing.
  const std::wstring baseFile = cate->GetFilePath(Side::Base);
  // The base file's time is taken before the save, so that a save which also rewrote the base side
  // would show.
  const auto baseAged = Age(baseFile);
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(ReadBytes(delta + L"/lang.xml"), text);
  EXPECT_EQ(MTime(baseFile), baseAged);
  const auto aged = Age(delta + L"/lang.xml");
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(MTime(delta + L"/lang.xml"), aged);
}

TEST(LangCateFileTest, SortResourcePutsPlaceholdersAmongTheRealIds) {
  CateFolder folder("[FEATURE]\r\nSORT_RESOURCE=1\r\n");
  auto cate = LoadBaseAndDelta(folder);
  const std::vector<std::string> ids = ListIds(Text(*cate, Mode::kDelta), "common");
  // The 3 labels of the customize file and the 26 placeholders. The sort must neither drop an ID
  // nor add one.
  ASSERT_EQ(ids.size(), 29u);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // is_sorted accepts equal neighbours, so a label listed twice, once as disabled and once as
  // ordinary, would pass it. The count rules that out.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "TXT_HELLO"), 1);
  // Ordinal order puts digits before letters.
  const auto placeholder = std::find(ids.begin(), ids.end(), "TXT_C000000DUMMY_ID");
  const auto label = std::find(ids.begin(), ids.end(), "TXT_CUST_NEW");
  // Both begin with "TXT_C"; the next characters are '0' and 'U', and the digit has the lower
  // code.
  EXPECT_LT(placeholder, label);
  EXPECT_LT(std::find(ids.begin(), ids.end(), "TXT_MAIN_OK"), std::find(ids.begin(), ids.end(), "TXT_N000000DUMMY_ID"));
}

TEST(LangCateFileTest, ActiveAndTranslationFilesMergeBothSides) {
  CateFolder folder;
  auto cate = LoadBaseAndDelta(folder);
  const std::string active = Text(*cate, Mode::kActive);
  EXPECT_EQ(active.find("<xdelta>"), std::string::npos);
  // The merged list keeps the order of the base labels, with TXT_MAIN_TITLE back in it, and the
  // label that only the customer has goes to the end.
  EXPECT_EQ(ListIds(active, "common"),
            (std::vector<std::string>{"TXT_MAIN_TITLE", "TXT_MAIN_OK", "TXT_HELLO", "TXT_CUST_NEW"}));
  // The disabled label is an ordinary label with its base description.
  EXPECT_NE(active.find("\t\t\t<id_item>\r\n\t\t\t\t<id>TXT_HELLO</id>\r\n\t\t\t\t<description>Greeting</description>"),
            std::string::npos);
  EXPECT_NE(active.find("<description>Custom OK</description>"), std::string::npos);
  EXPECT_NE(active.find("<font>Font20</font>"), std::string::npos);
  EXPECT_EQ(active.find("DUMMY"), std::string::npos);

  const std::string translation = Text(*cate, Mode::kTranslation, L"CHINESE");
  // CHINESE, the native ENGLISH and the no-translation item, without which
  // the string table of the translation version does not build.
  EXPECT_EQ(Count(translation, "<item "), 3u);
  EXPECT_NE(translation.find(">CHINESE</item>\n"), std::string::npos);
  EXPECT_NE(translation.find(">LANGUAGE_NT</item>"), std::string::npos);
  // The language is matched with regard to case. "chinese" picks no item, which leaves the native
  // ENGLISH and LANGUAGE_NT: two items in place of three.
  EXPECT_EQ(Count(Text(*cate, Mode::kTranslation, L"chinese"), "<item "), 2u);

  // This form is laid out as a customize file, with its xdelta block and the same labels in the
  // same order, the disabled one included, but it leaves out the placeholders and the compile
  // options.
  const std::string tw3 = Text(*cate, Mode::kTW3Delta);
  EXPECT_NE(tw3.find("<xdelta>"), std::string::npos);
  EXPECT_EQ(tw3.find("DUMMY"), std::string::npos);
  EXPECT_EQ(tw3.find("<compile_option>"), std::string::npos);
  EXPECT_EQ(ListIds(tw3, "common"), (std::vector<std::string>{"TXT_MAIN_OK", "TXT_CUST_NEW", "TXT_HELLO"}));
}

TEST(LangCateFileTest, ExportBaseWritesTheMergedCategoryAndEveryItem) {
  CateFolder folder;
  auto cate = LoadBaseAndDelta(folder);
  const std::wstring out = folder.File(L"out");
  const std::wstring baseFile = cate->GetFilePath(Side::Base);
  const std::wstring deltaFile = cate->GetFilePath(Side::Delta);
  ASSERT_EQ(cate->ExportBase(out), VKT_SUCCESS);
  EXPECT_EQ(cate->ExportPath(out), out + L"/project/lang.xml");
  EXPECT_EQ(ReadBytes(out + L"/project/lang.xml"), Text(*cate, Mode::kActive));
  for (const wchar_t* name : {L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"})
    EXPECT_TRUE(plat::isRegularFile(out + L"/project/lang/" + name + L".xml")) << name;
  // The export writes below another folder, yet the category must still point to its own files
  // afterwards, or the next save would go to the exported copy.
  EXPECT_EQ(cate->GetFilePath(Side::Base), baseFile);
  EXPECT_EQ(cate->GetFilePath(Side::Delta), deltaFile);

  // The exported project loads as a base category with the merged content.
  auto exported = MakeCate();
  ASSERT_EQ(exported->Load(out + L"/project/lang.xml"), VKT_SUCCESS);
  // The customer's changes are part of the exported base file, so one load is enough and there is
  // no customize side. The customer's new label comes last, as in the active form.
  EXPECT_FALSE(exported->HasDeltaFile());
  EXPECT_EQ(exported->GetCommonLabels().GetIds().back(), L"TXT_CUST_NEW");

  // Translation version: the category, the language, the native and the
  // no-translation item.
  const std::wstring tv = folder.File(L"tv");
  // ENGLISH is the chosen language and the native one at once, so only two item files are written
  // and CHINESE is left out.
  ASSERT_EQ(cate->ExportTranlationVersion(tv, L"ENGLISH"), VKT_SUCCESS);
  EXPECT_TRUE(plat::isRegularFile(tv + L"/project/lang.xml"));
  EXPECT_FALSE(plat::exists(tv + L"/project/lang/CHINESE.xml"));
  EXPECT_TRUE(plat::isRegularFile(tv + L"/project/lang/ENGLISH.xml"));
  EXPECT_TRUE(plat::isRegularFile(tv + L"/project/lang/LANGUAGE_NT.xml"));

  // TW3: the customize-type category file and empty customize items.
  const std::wstring tw3 = folder.File(L"tw3");
  ASSERT_EQ(cate->ExportTW3Delta(tw3), VKT_SUCCESS);
  EXPECT_EQ(ReadBytes(tw3 + L"/project/lang.xml"), Text(*cate, Mode::kTW3Delta));
  const std::string item = ReadBytes(tw3 + L"/project/lang/ENGLISH.xml");
  EXPECT_NE(item.find("<xdelta>"), std::string::npos);
  // The item file has the customize layout but no label in it: the TW3 export passes on the
  // category's changes, not the items' strings.
  EXPECT_EQ(item.find("<label>"), std::string::npos);
}

TEST(LangCateFileTest, CreateEmptyDeltaMakesTheCustomizeCategory) {
  CateFolder folder;
  const std::wstring base = folder.Copy(L"base", L"base");
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(base + L"/lang.xml"), VKT_SUCCESS);
  const std::wstring file = folder.File(L"cust/AP1/lang.xml");
  // The collector has to exist before the call whose messages it is asked for.
  Messages messages;
  ASSERT_TRUE(cate->CreateEmptyDelta(file));
  EXPECT_TRUE(messages.Has(L": Create customize category " + file + L" file.\r\n"));
  for (const wchar_t* name : {L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"})
    EXPECT_TRUE(plat::isRegularFile(folder.File(L"cust/AP1/lang/") + name + L".xml")) << name;
  // Creating the files does not attach them: this category stays a base category, and the
  // customize side appears only where the new file is loaded over the base, as below.
  EXPECT_FALSE(cate->HasDeltaFile());

  // A customer category loads over the base from what was created.
  auto customer = MakeCate();
  ASSERT_EQ(customer->Load(base + L"/lang.xml"), VKT_SUCCESS);
  ASSERT_EQ(customer->Load(file), VKT_SUCCESS);
  EXPECT_EQ(customer->GetFilePath(Side::Delta), file);
  // Loading the category file also gives each item its customize file, found by the item's name in
  // the lang folder beside it.
  EXPECT_EQ(Item(*customer, L"ENGLISH")->GetFilePath(Side::Delta), folder.File(L"cust/AP1/lang/ENGLISH.xml"));
  EXPECT_FALSE(cate->CreateEmptyDelta(L""));
}

TEST(LangCateFileTest, CreateItemWritesAnEmptyBaseFileBesideTheCategory) {
  CateFolder folder;
  const std::wstring base = folder.Copy(L"base", L"base");
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(base + L"/lang.xml"), VKT_SUCCESS);
  CXResBase* created = cate->CreateItem(L"FRENCH", L"0x040C");
  ASSERT_NE(created, nullptr);
  auto* french = dynamic_cast<CXLangItem*>(created);
  EXPECT_EQ(french->GetFilePath(Side::Base), base + L"/lang/FRENCH.xml");
  EXPECT_EQ(french->GetLangCode(), L"0x040C");
  // A new item starts with the category's common label IDs, so its list matches those of the other
  // items from the beginning.
  EXPECT_EQ(french->GetIdList(), cate->GetCommonLabels().GetIds());
  EXPECT_EQ(ChildNames(*cate).back(), L"FRENCH");
  CXResBase* nt = cate->CreateItem(L"LANGUAGE_NT", L"0x0000");
  EXPECT_EQ(nt, nullptr);  // taken

  // Refused are a name already taken, names that would lead the item's file out of the lang
  // folder, with either kind of slash, and the empty name.
  for (const wchar_t* name : {L"FRENCH", L"..", L"a/b", L"a\\b", L""})
    EXPECT_EQ(cate->CreateItem(name, L"0x0407"), nullptr) << name;

  // Saved and loaded again, the new item is part of the category.
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  auto again = MakeCate();
  ASSERT_EQ(again->Load(base + L"/lang.xml"), VKT_SUCCESS);
  // The second category knows FRENCH only from the files, so finding it shows that the saved
  // category file lists the item and that its own file can be loaded.
  ASSERT_NE(Item(*again, L"FRENCH"), nullptr);
  EXPECT_EQ(Item(*again, L"FRENCH")->GetLangCode(), L"0x040C");
}

TEST(LangCateFileTest, ANewRootOutsideASolutionMovesNothing) {
  CateFolder folder;
  // The category lies four folders deep, so the root set below, four steps up and then "new",
  // would lead to "new" directly in the test's folder. That is the place checked at the end.
  const std::wstring old = folder.Copy(L"base", L"old/grp/prj/project");
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(old + L"/lang.xml"), VKT_SUCCESS);
  // The String ID base is the solution's: a category without one above it
  // has no folder to move below, and its root is only stored.
  cate->SetRelativeRoot(L"..\\..\\..\\..\\new");
  EXPECT_EQ(cate->GetRelativeRoot(), L"..\\..\\..\\..\\new");
  EXPECT_EQ(cate->GetFilePath(Side::Base), old + L"/lang.xml");
  EXPECT_FALSE(plat::exists(folder.File(L"new")));
}

TEST(LangCateFileTest, ImportIsNotSupportedAndBuildNeedsAContext) {
  CateFolder folder;
  const std::wstring base = folder.Copy(L"base", L"base");
  auto cate = MakeCate();
  ASSERT_EQ(cate->Load(base + L"/lang.xml"), VKT_SUCCESS);
  // The path is that of a file that has just been loaded, so the refusal comes from the import
  // itself and not from a missing or unreadable file.
  EXPECT_EQ(cate->Import(base + L"/lang.xml"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(cate->_ImportBase(base + L"/lang.xml"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(cate->_ImportDelta(base + L"/lang.xml"), VKT_ERR_UNSUCCESSFUL);

  // A build without a build context is refused.
  const std::vector<std::wstring> names = {L"ENGLISH", L"LANGUAGE_NT"};
  EXPECT_EQ(cate->BuildAll(nullptr, &names, std::wstring(L"ENGLISH")), VKT_ERR_UNSUCCESSFUL);

  // The label numbers: NT labels from start + 1, common labels from start.
  EXPECT_EQ(cate->GetTextIDNumber(L"TXT_MAIN_OK"), -1);
  ASSERT_EQ(cate->_BuildTextIDMap(), VKT_SUCCESS);
  // The nt list starts at 0 and its first label gets 0 + 1 = 1. The common list starts at 256 and
  // adds nothing: TXT_MAIN_TITLE, the first, is 256, and TXT_HELLO, the third, is 256 + 2 = 258.
  EXPECT_EQ(cate->GetTextIDNumber(L"TXT_NT_VERSION"), 1);
  EXPECT_EQ(cate->GetTextIDNumber(L"TXT_MAIN_TITLE"), 256);
  EXPECT_EQ(cate->GetTextIDNumber(L"TXT_HELLO"), 258);
}

}  // namespace
