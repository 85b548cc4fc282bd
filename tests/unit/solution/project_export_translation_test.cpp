// The translation version: the reduced project in the program folder's
// Translation/<name>, the translation tool and VKT.INI beside it.
#include "project_export_support.h"

namespace {

using export_test::readText;
using export_test::writeText;

// Each test calls ExportTranslation on a copied project, then reads back from disk what it wrote
// and checks the messages it raised. The fixture makes that project by editing the example's XML
// on disk, so the files must be complete before the solution is reopened and the node looked up.
// Output is expected below the program folder, or below the user's folder when the program folder
// is read-only. The last two tests pin the failures: a missing tool and a name that is no single
// folder.
bool translationContains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The global project of the example, copied as a base project "myap" in the
// default group, with the program folder M = <tmp>/x/tools/VKT.
class TranslationExport : public export_test::DemoExport {
 protected:
  void SetUp() override {
    // The base set-up has already added an image category to global.xml, so the copy below
    // inherits it and the later check that "image" is absent has something to prove.
    DemoExport::SetUp();
    namespace fs = std::filesystem;
    // Without the recursive option only the files directly in the folder are copied, not the
    // contents of its subfolders.
    fs::copy(plat::toUtf8(demo + L"/system/global"), plat::toUtf8(demo + L"/default/myap"));
    fs::rename(plat::toUtf8(demo + L"/default/myap/global.xml"), plat::toUtf8(demo + L"/default/myap/myap.xml"));
    fs::copy(plat::toUtf8(demo + L"/system/global_Res"), plat::toUtf8(demo + L"/default/myap_Res"),
             fs::copy_options::recursive);
    std::string text = readText(demo + L"/default/myap/myap.xml");
    // Gives the copy its own resources: "..\global_Res\lang" becomes "..\myap_Res\lang". The loop
    // ends because the replacement does not contain the searched text; 10 is the length of
    // "global_Res".
    for (std::size_t at; (at = text.find("global_Res")) != std::string::npos;) text.replace(at, 10, "myap_Res");
    writeText(demo + L"/default/myap/myap.xml", text);
    std::string group = readText(demo + L"/default/default.xml");
    const std::string ap = "<ap name=\"Phone\">.\\Phone</ap>";
    ASSERT_NE(group.find(ap), std::string::npos);
    group.insert(group.find(ap) + ap.size(), "\r\n\t\t\t<ap name=\"myap\">.\\myap</ap>");
    writeText(demo + L"/default/default.xml", group);
    // The solution opened by the base set-up predates the new group entry. Reopening destroys it,
    // so node pointers may only be taken afterwards.
    open();
    myap = dynamic_cast<CXProject*>(solution->FindNode(L"\\Solution\\default\\myap"));
    ASSERT_NE(myap, nullptr);
    ASSERT_NE(myap->GetCategory(VKT_CATE_LANG), nullptr);
  }
  CXProject* myap = nullptr;
};

TEST_F(TranslationExport, WritesTheReducedProjectToolAndIni) {
  // The .exe is removed in each round, so the second round has only the name without extension to
  // find.
  for (const wchar_t* tool : {L"Tolvaran.exe", L"Tolvaran"}) {
    SCOPED_TRACE(plat::toUtf8(tool));
    plat::removeTree(x(L"tools/VKT/Translation"));
    plat::removeFile(x(L"tools/VKT/Tolvaran.exe"));
    writeText(x(L"tools/VKT/") + tool, "tool");
    vkt_test::UiMessages messages;
    ASSERT_EQ(myap->ExportTranslation(L"Fr1"), VKT_SUCCESS)
        << (messages.lines.empty() ? L"" : messages.lines.back());
    const std::wstring folder = x(L"tools/VKT/Translation/Fr1");
    const std::string text = readText(folder + L"/myap/myap.xml");
    EXPECT_TRUE(translationContains(text, "<xbase>\r\n")) << text;
    EXPECT_TRUE(translationContains(text, "\t<xlangpack_list>\r\n\t</xlangpack_list>\r\n")) << text;
    EXPECT_TRUE(translationContains(text, "\t<category type=\"lang\">project\\lang</category>\r\n")) << text;
    // Only the string table (and the font kinds) take part.
    EXPECT_FALSE(translationContains(text, "image")) << text;
    // The reduction applies to the written file; the open project keeps its image category.
    EXPECT_TRUE(myap->GetCategory(VKT_CATE_IMAGE) != nullptr);
    EXPECT_TRUE(plat::isRegularFile(folder + L"/myap/project/lang.xml"));
    EXPECT_EQ(readText(folder + L"/" + tool), "tool");
    const std::string ini = readText(folder + L"/VKT.INI");
    EXPECT_TRUE(translationContains(ini, "[TRANSLATION]")) << ini;
    EXPECT_TRUE(translationContains(ini, "PROJECT_PATH=./myap/myap.xml")) << ini;
    EXPECT_EQ(readText(x(L"tools/VKT/VKT.INI")), ini);
    EXPECT_TRUE(messages.Has(L"(" + folder + L"/" + tool + L")"));
    // Nothing outside the export's folder.
    EXPECT_FALSE(plat::exists(x(L"tools/VKT/Translation/default")));
  }
}

// An installed program folder is read-only: the export goes to the user's
// folder, the key into its copy of VKT.INI, the message names where, and
// nothing of the program folder changes.
TEST_F(TranslationExport, ReadOnlyProgramFolderExportsIntoTheUsersFolder) {
  writeText(x(L"tools/VKT/Tolvaran"), "tool");
  // Taken before the export so the comparison at the end covers the whole tools tree, VKT.INI
  // included.
  const auto before = vkt_test::treeContents(x(L"tools"));
  vkt_test::ReadOnlyProgramDir readOnly(x(L"home"));
  vkt_test::UiMessages messages;
  ASSERT_EQ(myap->ExportTranslation(L"Fr1"), VKT_SUCCESS) << (messages.lines.empty() ? L"" : messages.lines.back());
  const std::wstring folder = x(L"home/vkt/Translation/Fr1");
  EXPECT_TRUE(plat::isRegularFile(folder + L"/myap/project/lang.xml"));
  EXPECT_EQ(readText(folder + L"/Tolvaran"), "tool");
  const std::string ini = readText(folder + L"/VKT.INI");
  // This section comes from the fixture's VKT.INI, so the user's file is a copy with the key
  // added, not a new one.
  EXPECT_TRUE(translationContains(ini, "[FEATURE]")) << ini;
  EXPECT_TRUE(translationContains(ini, "PROJECT_PATH=./myap/myap.xml")) << ini;
  EXPECT_TRUE(messages.Has(L"(" + folder + L"/Tolvaran)"));
  EXPECT_EQ(vkt_test::treeContents(x(L"tools")), before);
}

TEST_F(TranslationExport, MissingToolFailsAfterTheProjectIsWritten) {
  vkt_test::UiMessages messages;
  // The fixture puts no tool in place. The project is written before the tool is copied, and it
  // stays on disk after the failure.
  EXPECT_EQ(myap->ExportTranslation(L"Fr1"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"Copy " + x(L"tools/VKT/Tolvaran.exe") + L" file failed!\r\n"));
  EXPECT_TRUE(plat::isRegularFile(x(L"tools/VKT/Translation/Fr1/myap/myap.xml")));
}

TEST_F(TranslationExport, NameMustBeAFolderName) {
  // With the tool present, only the name can cause the failure.
  writeText(x(L"tools/VKT/Tolvaran.exe"), "tool");
  for (const std::wstring& name : {std::wstring(L".."), std::wstring(L""), std::wstring(L"a/b")}) {
    SCOPED_TRACE(plat::toUtf8(name));
    EXPECT_EQ(myap->ExportTranslation(name), VKT_ERR_UNSUCCESSFUL);
  }
  EXPECT_FALSE(plat::exists(x(L"tools/VKT/Translation")));
}

}  // namespace
