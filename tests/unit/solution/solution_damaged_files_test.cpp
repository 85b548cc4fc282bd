// A damaged file costs nothing: the example solution with one damage per
// row is opened and saved without an edit, the damage is repaired, and the
// whole tree then holds the bytes it held before the damage. Every row also
// says whether the open succeeds and what it tells the user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_lang.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/deadline.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// These paths are relative to the copied solution. The fixture's at() puts the root in front, so
// the same constant serves for damaging, reading and restoring a file.
const std::wstring kLang = L"system/global_Res/lang.xml";
const std::wstring kEnglish = L"system/global_Res/lang/ENGLISH.xml";
const std::wstring kGlobalFile = L"system/global/global.xml";
const std::wstring kSolution = L"demo.xml";

// Changes the first match alone. When the text is not found the test is marked as failed and the
// input comes back unchanged, so a row whose pattern no longer fits the example cannot pass by
// testing an undamaged file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class DamagedFiles : public ::testing::Test {
 protected:
  // VKT.INI goes into the program folder and the solution one level below it, in demo. Tree
  // comparisons start at root, so they cover the solution and leave the settings file out.
  void SetUp() override {
    dir.write(L"VKT.INI", "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n");
    root = dir.path() + L"/demo";
    vkt_test::copyExampleSolution(plat::toUtf8(root));
  }
  std::wstring at(const std::wstring& relative) const { return root + L"/" + relative; }
  // The answer of readFile is dropped, so a caller that must tell a missing file from an empty one
  // has to ask plat::isRegularFile first, as the table test does when it collects the originals.
  std::string read(const std::wstring& relative) const {
    std::string bytes;
    plat::readFile(at(relative), bytes);
    return bytes;
  }
  void write(const std::wstring& relative, const std::string& bytes) const {
    // The path may hold a folder, a fifo or a link left by a damage, so it is cleared before the
    // bytes go in. The parent folders are made as well, which lets a test add a file in a folder
    // the example does not have. The ASSERT leaves this helper but not the calling test.
    plat::removeTree(at(relative));
    plat::createDirectories(fs::path(plat::toUtf8(at(relative))).parent_path().wstring());
    ASSERT_TRUE(plat::writeFileAtomic(at(relative), bytes));
  }
  // A fifo in the file's place (no program ever writes to it), or, with
  // `link`, a link to what `link` names.
  void makeFifo(const std::wstring& relative) const {
    // mkfifo refuses a path that already exists, so the original has to go first.
    plat::removeTree(at(relative));
    ASSERT_EQ(::mkfifo(plat::narrowPath(at(relative)).c_str(), 0644), 0);
  }
  void makeLink(const std::wstring& relative, const std::string& link) const {
    // As with the fifo, creating a link over an existing path fails. A relative `link` is resolved
    // from the folder that holds the link, not from the root or the working folder.
    plat::removeTree(at(relative));
    fs::create_symlink(link, plat::narrowPath(at(relative)));
  }
  // The line of the open that refuses a file that is no regular file.
  std::wstring refusedAsNoFile(const std::wstring& relative, const std::wstring& kind) const {
    return L"Cannot read the file \"" + at(relative) + L"\": it is " + kind + L", not a regular file.";
  }
  // Opens through the client as the studio does; null when the open fails.
  CXSolutionRoot* open(VKT_RESULT& answer) {
    CXSolutionRoot* solution = Solution_create();
    answer = Solution_open(solution, at(kSolution));
    // After a failed open there is still a created solution to close. Closing it here means a
    // caller has to close just what it gets back, and a null result needs no cleanup.
    if (answer == VKT_SUCCESS) return solution;
    Solution_close(&solution);
    return nullptr;
  }

  // The order of these members matters: `scope` is built from dir.path(), so `dir` must be
  // declared before it. Destruction runs the other way round, so the scope ends while the folder
  // still exists.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::wstring root;
};

// Each row runs the same steps: fresh copy, picture of the tree, damage, open and save, repair,
// reopen, compare. Because just the touched files are put back, a save that altered some other
// file shows up in the last comparison.
TEST_F(DamagedFiles, AnUnchangedSaveKeepsWhatDidNotLoadAndTheRepairedTreeIsAsBefore) {
  struct Case {
    const char* name;
    std::vector<std::wstring> touched;  // every file the damage changes or adds
    // The lambdas capture the strings below and the fixture by reference, so they have to run
    // inside this test body.
    std::function<void()> damage;
    // In these rows a damaged item file or label entry still lets the solution open without it,
    // while a solution, group, project or category file that cannot be used fails the whole open.
    bool opens;
    std::wstring message;  // part of a line the open posts
  };
  // These texts are read once, before the loop. They stay valid for each row because the loop
  // starts every row from a new copy of the same example.
  const std::string english = read(kEnglish);
  const std::string lang = read(kLang);
  const std::string global = read(kGlobalFile);
  const std::string solution = read(kSolution);
  // 70000 characters is above the limit of 65535 that the expected message states, so the string
  // is refused for its length while the file around it stays well formed.
  const std::string longText(70000, 'a');
  const std::wstring kImages = L"default/Common/project/image/image_list.xml";
  const std::vector<Case> cases = {
      {"item file a fifo", {kEnglish}, [&] { makeFifo(kEnglish); }, true, refusedAsNoFile(kEnglish, L"a fifo")},
      {"item file a link to /dev/zero",
       {kEnglish},
       [&] { makeLink(kEnglish, "/dev/zero"); },
       true,
       refusedAsNoFile(kEnglish, L"a device")},
      {"category file a fifo", {kLang}, [&] { makeFifo(kLang); }, false, refusedAsNoFile(kLang, L"a fifo")},
      {"another kind's item file a link to a fifo",
       {kImages, kImages + L".fifo"},
       [&] {
         // The fifo lies beside the link under its own name, and the link text is that bare name,
         // so it resolves within the image folder. The extra file is listed as touched so that the
         // repair removes it again.
         makeFifo(kImages + L".fifo");
         makeLink(kImages, "image_list.xml.fifo");
       },
       true,
       refusedAsNoFile(kImages, L"a fifo")},
      {"project file a fifo",
       {kGlobalFile},
       [&] { makeFifo(kGlobalFile); },
       false,
       refusedAsNoFile(kGlobalFile, L"a fifo")},
      {"solution file a link to /dev/zero",
       {kSolution},
       [&] { makeLink(kSolution, "/dev/zero"); },
       false,
       refusedAsNoFile(kSolution, L"a device")},
      {"item file cut short",
       {kEnglish},
       [&] { write(kEnglish, english.substr(0, english.size() / 2)); },
       true,
       L"ENGLISH.xml fail!"},
      {"item file empty", {kEnglish}, [&] { write(kEnglish, ""); }, true, L"ENGLISH.xml fail!"},
      {"item file missing", {kEnglish}, [&] { plat::removeFile(at(kEnglish)); }, true, L"Load item ENGLISH fail!"},
      {"item file unreadable: a folder",
       {kEnglish},
       [&] {
         // A folder cannot be created while a file has its name, so the file is removed first.
         plat::removeFile(at(kEnglish));
         plat::createDirectories(at(kEnglish));
       },
       true,
       L"Cannot read the file \"" + at(kEnglish) + L"\": it is a folder."},
      {"item file a link to a file that reads no bytes",
       {kEnglish},
       [&] { makeLink(kEnglish, "/proc/self/mem"); },
       true,
       L"Cannot read the file \"" + at(kEnglish) + L"\": it cannot be read: Input/output error."},
      {"item file of another kind",
       {kEnglish},
       [&] { write(kEnglish, replaced(replaced(english, "<xlang>", "<xlang_cate>"), "</xlang>", "</xlang_cate>")); },
       true,
       L"Its root element is <xlang_cate>, not <xlang>."},
      {"item listed with the wrong type",
       {kLang},
       [&] {
         // The pattern runs on into CHINESE so that this item's line is hit and not the first
         // common item in the list. The item's file keeps its <xlang> root while the line now asks
         // for <xlang_nt>.
         write(kLang, replaced(lang, "<item type=\"common\" native=\"false\">CHINESE",
                               "<item type=\"nt\" native=\"false\">CHINESE"));
       },
       true,
       L"Its root element is <xlang>, not <xlang_nt>."},
      {"item string longer than a string holds",
       {kEnglish},
       [&] { write(kEnglish, replaced(english, "\\x90\\x00\\x02\\x00\\x4F\\x00\\x4B", longText)); },
       true,
       L"[TXT_LIL_N_OK]: The string has 70000 characters; a string holds at most 65535."},
      {"label entry damaged: its strings have no label",
       {kLang},
       [&] { write(kLang, replaced(lang, "<id>TXT_LIL_N_OK</id>", "<id></id>")); },
       true,
       L"Invalid label ID!"},
      {"label entry duplicated: its strings have no label",
       {kLang},
       [&] { write(kLang, replaced(lang, "<id>TXT_LIL_N_OK</id>", "<id>TXT_LIL_N_HELLO</id>")); },
       true,
       L"Duplicated common label TXT_LIL_N_HELLO!"},
      {"two items in one file",
       {kLang},
       [&] {
         // The added line spells the name in lower case and the message names ENGLISH, so this row
         // holds as long as two item names that differ only in case count as the same file.
         write(kLang, replaced(lang, "<item type=\"common\" native=\"false\">CHINESE</item>",
                               "<item type=\"common\" native=\"false\">CHINESE</item>\n\t\t"
                               "<item type=\"common\" native=\"false\">english</item>"));
       },
       true,
       L"is the file of item ENGLISH!"},
      {"two no-translation items",
       {kLang, L"system/global_Res/lang/NT2.xml"},
       [&] {
         // NT2.xml is a full copy of a good no-translation item, which leaves the second "nt" line
         // as the one thing wrong. The file did not exist before, so the repair deletes it.
         write(L"system/global_Res/lang/NT2.xml", read(L"system/global_Res/lang/LANGUAGE_NT.xml"));
         write(kLang, replaced(lang, "<item type=\"nt\" native=\"false\">LANGUAGE_NT</item>",
                               "<item type=\"nt\" native=\"false\">LANGUAGE_NT</item>\n\t\t"
                               "<item type=\"nt\" native=\"false\">NT2</item>"));
       },
       false,
       L"lists more than one no-translation item!"},
      {"category file without items",
       {kLang},
       [&] {
         std::string text = lang;
         // Cuts from the first item line up to, but not including, the closing </item_list>. The
         // list stays well formed and is merely empty, so the row tests the rule on items and not
         // the XML parser.
         const std::size_t from = text.find("\t\t<item ");
         const std::size_t to = text.find("\t</item_list>");
         text.erase(from, to - from);
         write(kLang, text);
       },
       false,
       L"lists no item!"},
      {"category line holding markup",
       {kGlobalFile},
       [&] {
         // The file is still well-formed XML, but the category line now has an element inside its
         // text and so no longer gives a plain path.
         write(kGlobalFile, replaced(global, "..\\global_Res\\lang</category>", "..\\global_Res\\<b/>lang</category>"));
       },
       false,
       L"names no file!"},
      {"category line naming the project file",
       {kGlobalFile},
       [&] { write(kGlobalFile, replaced(global, "..\\global_Res\\lang</category>", ".\\global</category>")); },
       false,
       L"is the file of \\Solution\\system\\global!"},
      {"group file of another kind",
       {L"default/default.xml"},
       [&] {
         // Both the opening and the closing tag change, so the file still parses and is refused
         // for its kind.
         const std::string group = read(L"default/default.xml");
         write(L"default/default.xml", replaced(replaced(group, "<xres_group>", "<xproject>"), "</xres_group>",
                                                "</xproject>"));
       },
       false,
       L"Its root element is <xproject>, not <xres_group>."},
      {"project file a customize project over itself",
       {L"default/Common/Common.xml"},
       [&] {
         // The project turns from a base into a customize project whose <base> is its own file
         // name. The open has to refuse this loop, since following it would never reach a real
         // base.
         const std::string project = read(L"default/Common/Common.xml");
         write(L"default/Common/Common.xml",
               replaced(replaced(project, "<xbase>", "<xdelta>\r\n\t<base>Common.xml</base>"), "</xbase>",
                        "</xdelta>"));
       },
       false,
       L"Its base is the file itself."},
      {"solution file of another kind",
       {kSolution},
       [&] {
         write(kSolution, replaced(replaced(solution, "<xsolution>", "<xres_group>"), "</xsolution>", "</xres_group>"));
       },
       false,
       L"Its root element is <xres_group>, not <xsolution>."},
      {"group naming the solution file",
       {kSolution},
       [&] {
         // A group's file is its folder plus its name: "demo" in "." gives demo.xml in the root,
         // which is the solution file itself. The new line stands before Gold and the rest of the
         // list is untouched.
         write(kSolution, replaced(solution, "<res_group name=\"Gold\">", "<res_group name=\"demo\">.</res_group>\r\n"
                                                                          "\t\t\t<res_group name=\"Gold\">"));
       },
       false,
       L"which is the file of \\Solution!"},
      {"group naming a project's file",
       {kSolution},
       [&] {
         // By the same rule "global" in .\system\global gives system/global/global.xml, which is
         // already the file of a project in the system group.
         write(kSolution, replaced(solution, "<res_group name=\"Gold\">",
                                   "<res_group name=\"global\">.\\system\\global</res_group>\r\n"
                                   "\t\t\t<res_group name=\"Gold\">"));
       },
       false,
       L"which is the file of \\Solution\\system\\global!"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting over from the example keeps one row's damage, or a failed repair, from reaching the
    // next row.
    plat::removeTree(root);
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    const auto before = vkt_test::treeContents(root);
    std::map<std::wstring, std::optional<std::string>> originals;
    // An empty optional marks a path that had no regular file before the damage. The repair then
    // deletes it instead of writing an empty file there.
    for (const std::wstring& file : c.touched)
      originals[file] = plat::isRegularFile(at(file)) ? std::optional<std::string>(read(file)) : std::nullopt;
    c.damage();

    {
      // Opening a fifo that has no writer blocks, and /dev/zero never comes to an end, so a load
      // that tried to read them would hang the whole run. The deadline covers the save too, which
      // must not wait on the same files.
      vkt_test::Deadline deadline(std::string("the open and save of ") + c.name);
      vkt_test::UiMessages messages;
      VKT_RESULT answer = VKT_SUCCESS;
      CXSolutionRoot* opened = open(answer);
      EXPECT_EQ(opened != nullptr, c.opens) << std::hex << answer;
      EXPECT_TRUE(messages.Has(c.message)) << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
      // A damaged item must not make the save fail either: nothing was edited, so there is nothing
      // of it to write.
      if (opened) {
        EXPECT_EQ(Solution_saveAll(opened), VKT_SUCCESS);
        Solution_close(&opened);
      }
    }

    for (const auto& [file, bytes] : originals) {
      // removeTree is used because the damage may have left a folder here. Paths without original
      // bytes stay removed.
      plat::removeTree(at(file));
      if (bytes) write(file, *bytes);
    }
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* reopened = open(answer);
    ASSERT_NE(reopened, nullptr) << std::hex << answer;
    auto* lang = reopened->FindNode(L"\\Solution\\system\\global\\lang");
    ASSERT_NE(lang, nullptr);
    // The three are ENGLISH, CHINESE and LANGUAGE_NT. A save that had dropped the line of an item
    // that did not load would leave fewer here, even with the item's file restored.
    EXPECT_EQ(lang->GetChildren().size(), 3u);
    Solution_close(&reopened);
    // Compares the whole tree and not just the touched files, so a file that was left behind or
    // rewritten elsewhere fails the row as well.
    EXPECT_EQ(vkt_test::treeContents(root), before);
  }
}

// A customer group whose base group is missing keeps the <base> text it
// has, and an empty resource base resolves in the solution's folder.
TEST_F(DamagedFiles, UnresolvedFolderTextsAreKeptAsStored) {
  const std::string solution = read(kSolution);
  // Two separate edits: the resource base becomes empty, and the default group, which the customer
  // group Gold builds on, leaves the list.
  write(kSolution, replaced(replaced(solution, "<res_base>.</res_base>", "<res_base></res_base>"),
                            "\t\t\t<res_group name=\"default\">.\\default</res_group>\r\n", ""));
  // Gold's project line goes as well, so what is left to check in that group is its own <base>
  // text.
  write(L"Gold/Gold.xml", replaced(read(L"Gold/Gold.xml"), "\t\t\t<ap name=\"Common\">.\\Common</ap>\r\n", ""));
  // Taken after the edits, since it is this unresolved state that the save has to keep byte for
  // byte.
  const auto before = vkt_test::treeContents(root);
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* opened = open(answer);
  ASSERT_NE(opened, nullptr) << std::hex << answer;
  auto* solutionNode = dynamic_cast<CXSolution*>(opened);
  ASSERT_NE(solutionNode, nullptr);
  // The empty text resolves to the folder of demo.xml, the same as "." would.
  EXPECT_EQ(solutionNode->GetResBaseFolder(), root);
  EXPECT_EQ(Solution_saveAll(opened), VKT_SUCCESS);
  Solution_close(&opened);
  EXPECT_EQ(vkt_test::treeContents(root), before);
}

// A file that cannot be written after an edit fails the save, which still
// writes everything else.
TEST_F(DamagedFiles, SaveAllAnswersTheFirstFileItCouldNotWrite) {
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* opened = open(answer);
  ASSERT_NE(opened, nullptr);
  const std::wstring english = L"\\Solution\\system\\global\\lang\\ENGLISH";
  const std::wstring chinese = L"\\Solution\\system\\global\\lang\\CHINESE";
  // Two items are edited so that one write can fail while the other has to go through. With a
  // single edit the test could not show that the save carries on after a failure.
  ASSERT_EQ(LangItem_setStringByLabel(opened, english, L"TXT_LIL_N_OK", L"Fine"), VKT_SUCCESS);
  ASSERT_EQ(LangItem_setStringByLabel(opened, chinese, L"TXT_LIL_N_OK", L"Hao"), VKT_SUCCESS);
  const std::string englishBefore = read(kEnglish);
  // The hook matches on the end of the path, so CHINESE.xml is not affected. Until it is cleared
  // below there are only EXPECT checks: an ASSERT that left the test early would keep the hook set
  // for the tests that follow.
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"ENGLISH.xml"); });
  vkt_test::UiMessages messages;
  EXPECT_TRUE(VKT_FAILED(Solution_saveAll(opened)));
  plat::setWriteFaultForTesting({});
  // The refused write must leave the old bytes in place, neither a cut file nor an empty one.
  EXPECT_EQ(read(kEnglish), englishBefore);
  EXPECT_NE(read(L"system/global_Res/lang/CHINESE.xml").find("<string>Hao</string>"), std::string::npos);
  EXPECT_TRUE(messages.Has(L"ENGLISH.xml"));
  // Writable again, the edit is still there to be saved.
  EXPECT_EQ(Solution_saveAll(opened), VKT_SUCCESS);
  EXPECT_NE(read(kEnglish), englishBefore);
  Solution_close(&opened);
}

// The customize form: a string table in the default group's Common project
// and its customize category in the customer group Gold. The first open
// writes the customize item files and a save lists them; the tree is then
// as every later open finds it.
class DamagedCustomizeFiles : public DamagedFiles {
 protected:
  // The base SetUp has to run first because the lines below read from the example it copies. The
  // string table of the system group is then copied to the default group, giving the customize
  // category something to build on.
  void SetUp() override {
    DamagedFiles::SetUp();
    const std::wstring source = L"system/global_Res/";
    write(L"default/Common_Res/lang.xml", read(source + L"lang.xml"));
    for (const wchar_t* item : {L"ENGLISH", L"CHINESE", L"LANGUAGE_NT"})
      write(std::wstring(L"default/Common_Res/lang/") + item + L".xml",
            read(source + L"lang/" + item + L".xml"));
    // Category paths start at the folder of the project file. From default/Common,
    // "..\Common_Res\lang" reaches default/Common_Res/lang.xml; from Gold/Common, ".\project\lang"
    // below reaches Gold/Common/project/lang.xml.
    write(L"default/Common/Common.xml",
          replaced(read(L"default/Common/Common.xml"), "<xdata>\r\n",
                   "<xdata>\r\n\t<category type=\"lang\">..\\Common_Res\\lang</category>\r\n"));
    write(L"Gold/Common/Common.xml", replaced(read(L"Gold/Common/Common.xml"), "<xdata>\r\n",
                                              "<xdata>\r\n\t<category type=\"lang\">.\\project\\lang</category>\r\n"));
    // The customize category begins with an empty item list and no item files, which is what makes
    // the first open create them.
    write(kCustomize,
          "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xlang_cate>\r\n<xheader>\r\n</xheader>\r\n<xdelta>\r\n"
          "</xdelta>\r\n<xdata>\r\n\t<item_list>\r\n\t</item_list>\r\n\t<layout_list>\r\n\t</layout_list>\r\n"
          "\t<id_lists>\r\n\t\t<id_list type=\"nt\" start=\"0\">\n\t\t</id_list>\r\n"
          "\t\t<id_list type=\"common\" start=\"256\">\n\t\t</id_list>\r\n\t</id_lists>\r\n</xdata>\r\n"
          "</xlang_cate>\r\n");
  }
  // Opens, saves and closes; the answer of the open.
  VKT_RESULT openAndSave() {
    // A failed save is reported as a test failure here, so the returned answer speaks for the open
    // alone and VKT_SUCCESS does not by itself mean that the save worked.
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* opened = open(answer);
    if (!opened) return answer;
    EXPECT_EQ(Solution_saveAll(opened), VKT_SUCCESS);
    Solution_close(&opened);
    return answer;
  }
  // The item files lie in a folder named like the category file without its extension: lang.xml
  // has its items in lang/.
  const std::wstring kCustomize = L"Gold/Common/project/lang.xml";
  const std::wstring kCustomEnglish = L"Gold/Common/project/lang/ENGLISH.xml";
};

TEST_F(DamagedCustomizeFiles, AFailedWriteAtOpenTakesBackTheFilesItWrote) {
  // The suffix includes project/lang so that it fits the customize file and not
  // default/Common_Res/lang/ENGLISH.xml, which has the same file name.
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"project/lang/ENGLISH.xml"); });
  vkt_test::UiMessages messages;
  const auto before = vkt_test::treeContents(root);
  // Losing the customize category is reported but does not fail the open, so the save runs too and
  // must not list items that have no files.
  EXPECT_EQ(openAndSave(), VKT_SUCCESS);
  plat::setWriteFaultForTesting({});
  EXPECT_TRUE(messages.Has(L"Write customize item file " + at(kCustomEnglish) + L" fail."));
  EXPECT_TRUE(messages.Has(L"Load customize lang category fail!"));
  // Nothing of the customize items was left behind, and nothing lists them.
  auto after = vkt_test::treeContents(root);
  // The empty folder made for the items may remain, so its entry is left out. A file still inside
  // it would have an entry of its own and fail the comparison.
  after.erase("Gold/Common/project/lang/");
  EXPECT_EQ(after, before);

  // Once the files can be written, the open makes them.
  EXPECT_EQ(openAndSave(), VKT_SUCCESS);
  for (const wchar_t* item : {L"ENGLISH", L"CHINESE", L"LANGUAGE_NT"})
    EXPECT_TRUE(plat::isRegularFile(at(std::wstring(L"Gold/Common/project/lang/") + item + L".xml")));
  EXPECT_NE(read(kCustomize).find(">ENGLISH</item>"), std::string::npos);
}

// An open that fails after the customize string table wrote its item files
// takes them back, whether its own project or a later group fails.
TEST_F(DamagedCustomizeFiles, AnOpenThatFailsLaterTakesBackTheFilesItWrote) {
  const std::string project = read(L"Gold/Common/Common.xml");
  const std::string solution = read(kSolution);
  const std::string langLine = "<category type=\"lang\">.\\project\\lang</category>\r\n";
  struct Case {
    const char* name;
    std::wstring file;
    std::string damaged;
    std::wstring message;
  };
  // Both damages sit behind the string table in load order, so its item files are already written
  // when the open fails. The image line follows the lang line, and "Lost" comes after "Gold" by
  // name as well as in the list.
  const std::vector<Case> cases = {
      {"a later line of the customer project names no file", L"Gold/Common/Common.xml",
       replaced(project, langLine, langLine + "\t<category type=\"image\"></category>\r\n"), L"names no file"},
      {"a later group's file is missing", kSolution,
       replaced(solution, "<res_group name=\"Gold\">.\\Gold</res_group>",
                "<res_group name=\"Gold\">.\\Gold</res_group>\r\n\t\t\t<res_group name=\"Lost\">.\\Lost</res_group>"),
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.file, c.damaged);
    // The picture includes the damage just written, so the comparison after the failed open shows
    // exactly what the open itself left behind.
    const auto before = vkt_test::treeContents(root);
    vkt_test::UiMessages messages;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* opened = open(answer);
    EXPECT_EQ(opened, nullptr);
    Solution_close(&opened);
    EXPECT_TRUE(messages.Has(c.message));
    EXPECT_EQ(vkt_test::treeContents(root), before);
    // Both files are put back whichever one the row changed, which keeps the rows independent
    // without a fresh copy of the tree.
    write(L"Gold/Common/Common.xml", project);
    write(kSolution, solution);
  }
  // Undamaged, the open makes them.
  EXPECT_EQ(openAndSave(), VKT_SUCCESS);
  EXPECT_TRUE(plat::isRegularFile(at(kCustomEnglish)));
}

TEST_F(DamagedCustomizeFiles, AnUnchangedSaveKeepsWhatDidNotLoadAndTheRepairedTreeIsAsBefore) {
  // This first round creates the customize item files and lists them. Without it there would be no
  // ENGLISH.xml to read or damage, and the trees compared below would differ by the new files.
  ASSERT_EQ(openAndSave(), VKT_SUCCESS);
  const std::string english = read(kCustomEnglish);
  struct Case {
    const char* name;
    std::wstring file;
    std::function<void()> damage;
    std::wstring message;
  };
  const std::vector<Case> cases = {
      {"customize item file cut short", kCustomEnglish,
       [&] { write(kCustomEnglish, english.substr(0, english.size() / 2)); }, L"ENGLISH.xml fail!"},
      {"customize item file missing", kCustomEnglish, [&] { plat::removeFile(at(kCustomEnglish)); },
       L"Load customize lang category fail!"},
      {"customize item file without its customize part", kCustomEnglish,
       [&] { write(kCustomEnglish, replaced(english, "<xdelta>\r\n</xdelta>\r\n", "")); },
       L"Invalid document type! Fail to load customize item file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tree is not copied anew for each row here. Each row restores its file at the end, and
    // the picture is taken again before the next damage.
    const auto before = vkt_test::treeContents(root);
    const std::string original = read(c.file);
    c.damage();
    {
      vkt_test::UiMessages messages;
      EXPECT_EQ(openAndSave(), VKT_SUCCESS);
      EXPECT_TRUE(messages.Has(c.message))
          << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    }
    // The file is restored before the reopen, so the comparison that follows covers both the
    // earlier save and this second open, neither of which may have changed the tree.
    write(c.file, original);
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* reopened = open(answer);
    EXPECT_NE(reopened, nullptr) << std::hex << answer;
    Solution_close(&reopened);
    EXPECT_EQ(vkt_test::treeContents(root), before);
  }
}

// A label entry the load cannot take stays in the file, in its place and
// with its bytes, through every unchanged save (so nothing is written), and
// the next open says the same: an entry whose ID is damaged (the user can
// repair it by hand), and a second entry of an ID, in the other list or the
// same one. The second entry of an ID held in both lists used to be dropped
// by the save, ID and description.
TEST_F(DamagedFiles, ALabelEntryTheLoadCannotTakeIsKeptInItsPlaceByEveryUnchangedSave) {
  struct Case {
    const char* name;
    std::string to;  // the damage: the entry of TXT_LIL_N_OK replaced
    std::wstring message;
    // The labels as the string editor lists them afterwards: ID, then the
    // description, in list order (the first definition of an ID stays).
    std::vector<std::wstring> nt, common;
  };
  // The pattern covers the ID and the description together, so a row replaces the whole content of
  // the entry and leaves the tags around it alone.
  const std::string ok = "<id>TXT_LIL_N_OK</id>\r\n\t\t\t\t<description>Softkey OK</description>";
  // The labels expected in each row. TXT_LIL_N_OK is missing because its entry is the damaged one,
  // and TXT_LIL_N_HELLO keeps its first description even when a second entry repeats the ID.
  const std::vector<std::wstring> nt = {L"TXT_LIL_N_NT_VERSION", L"Version text shown untranslated"};
  const std::vector<std::wstring> common = {L"TXT_LIL_N_HELLO", L"Greeting on the idle screen", L"TXT_LIL_N_FEATURE",
                                            L"Shown when the firmware has DEMO_FEATURE", L"TXT_LIL_N_EXTRA",
                                            L"Shown only with DEMO_EXTRA, which the demo does not define"};
  // The first row's description holds &#233; and &amp;, so an entry that was decoded and written
  // out again in another form would be noticed by its bytes.
  const std::vector<Case> cases = {
      {"an entry without an ID", "<id></id>\r\n\t\t\t\t<description>Softkey &#233;&amp; OK</description>",
       L"Invalid label ID!", nt, common},
      {"an ID of the no-translation list in the common list",
       "<id>TXT_LIL_N_NT_VERSION</id>\r\n\t\t\t\t<description>Version, common</description>",
       L"[Warning]: Duplicated common label TXT_LIL_N_NT_VERSION!", nt, common},
      {"an ID twice in the common list", "<id>TXT_LIL_N_HELLO</id>\r\n\t\t\t\t<description>Second hello</description>",
       L"[Warning]: Duplicated common label TXT_LIL_N_HELLO!", nt, common},
  };
  // Flattens the list to ID, description, ID, description, so that one vector comparison checks
  // texts and order together. The texts are copied out before the label list is freed.
  auto listed = [](CXSolutionRoot* opened, bool ntList) {
    std::vector<_VKT_LANG_LABELINFO> labels;
    const VKT_RESULT answer = ntList ? LangCate_getLabelNTAll(opened, VKT_PATH_GLOBAL_LANG, labels)
                                     : LangCate_getLabelCommonAll(opened, VKT_PATH_GLOBAL_LANG, labels);
    EXPECT_EQ(answer, VKT_SUCCESS);
    std::vector<std::wstring> texts;
    for (const _VKT_LANG_LABELINFO& label : labels) {
      texts.push_back(plat::fromField(label.id, 256));
      texts.push_back(plat::fromField(label.baseDescription, 256));
    }
    LangCate_freeLabelList(labels);
    return texts;
  };
  const std::string lang = read(kLang);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(kLang, replaced(lang, ok, c.to));
    const auto damaged = vkt_test::treeContents(root);
    // Equal contents alone would not reveal a file rewritten with the same bytes, so a snapshot is
    // kept next to them to show that the save wrote nothing.
    const auto stamps = vkt_test::snapshot(root);
    // The second round opens what the first save left. If that save had dropped or repaired the
    // entry, the message would not come again.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      vkt_test::UiMessages messages;
      VKT_RESULT answer = VKT_SUCCESS;
      CXSolutionRoot* opened = open(answer);
      ASSERT_NE(opened, nullptr) << std::hex << answer;
      EXPECT_TRUE(messages.Has(c.message));
      EXPECT_EQ(listed(opened, true), c.nt);
      EXPECT_EQ(listed(opened, false), c.common);
      EXPECT_EQ(Solution_saveAll(opened), VKT_SUCCESS);
      Solution_close(&opened);
      EXPECT_EQ(vkt_test::treeContents(root), damaged);
      EXPECT_TRUE(vkt_test::changedFiles(stamps, vkt_test::snapshot(root)).empty());
    }
  }
}

// An item of an item-list category (here the PLMN table) whose file does not
// load keeps its line in the category file through a save, so restoring the
// file brings the item back.
TEST_F(DamagedFiles, AnItemListItemThatDidNotLoadKeepsItsLine) {
  const std::wstring table = L"system/global_Res/plmn/PLMN_00.xml";
  const std::wstring category = L"system/global_Res/plmn.xml";
  const std::string good = read(table);
  const std::string listed = read(category);
  // Half of the file cannot be well-formed XML, so the item fails to load while its line in
  // plmn.xml is still good.
  write(table, good.substr(0, good.size() / 2));
  {
    vkt_test::UiMessages messages;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* opened = open(answer);
    ASSERT_NE(opened, nullptr) << std::hex << answer;
    EXPECT_TRUE(messages.Has(L"Load item PLMN_00 fail!"));
    // The item is absent from the tree, so a save that built the list from the loaded nodes alone
    // would lose its line; the comparison after the block rules that out.
    EXPECT_EQ(opened->FindNode(L"\\Solution\\system\\global\\plmn\\PLMN_00"), nullptr);
    EXPECT_EQ(Solution_saveAll(opened), VKT_SUCCESS);
    Solution_close(&opened);
  }
  EXPECT_EQ(read(category), listed);
  write(table, good);
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* reopened = open(answer);
  ASSERT_NE(reopened, nullptr) << std::hex << answer;
  EXPECT_NE(reopened->FindNode(L"\\Solution\\system\\global\\plmn\\PLMN_00"), nullptr);
  Solution_close(&reopened);
}

}  // namespace
