/*
 * Damages a fresh copy of the example solution row by row, opens it, saves it unchanged, edits an
 * item, saves again and compares the files with what they should hold. One function covers entries
 * the model does not take in but must keep in the file; the other covers fields whose parts
 * together pass the limit of a saved text, where the save itself must be refused. Both build
 * tables of cases first and then run one loop over them, and the share decides which rows this
 * call runs. Each row starts from a new copy, so rows do not depend on one another.
 */
#include "support/kept_entry_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_media.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_calls_setting.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "libcommon/xmldom.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/example_solution.h"
#include "support/record_edits.h"
#include "support/saved_text_limits.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace vkt_test {

namespace {

// Without a slash find_last_of answers npos, and npos + 1 is 0, so a bare file name comes back
// whole.
std::wstring leafOfFile(const std::wstring& path) { return path.substr(path.find_last_of(L'/') + 1); }

}  // namespace

// Runs each case at the levels that suit it: damage the file, open, save unchanged, edit, save,
// and compare with a text derived from the damaged file. The folder root is removed and copied
// anew for each row, so whatever stood in it is lost. A failed ASSERT in the loop ends the
// function and with it the rows that follow; a failed EXPECT lets the row go on.
void editBesideKeptEntries(const std::wstring& root, bool limitLevelsOnly, RowShare share) {
  auto at = [&](const std::wstring& relative) { return exampleCopyFile(root, relative); };
  auto freshCopy = [&] { freshExampleCopy(root); };
  auto open = [&](VKT_RESULT& answer) { return openExampleCopy(root, answer); };

  struct Case {
    const char* what;
    std::wstring damaged;  // the file a kept entry stands in
    std::string from, to;  // the damage: `from` (found first) becomes `to`
    std::wstring edited;   // the file the edit goes to
    std::function<void(CXSolutionRoot*)> edit;
    std::string before, after;  // in `edited`: the first `before` becomes `after`
    // The root element of the damaged file, whose document type declares
    // the entity p that `to` uses; empty for none.
    std::string doctype = {};
    bool atLimit = false;       // p also stands for texts at a saved file's limit
    std::wstring named = {};    // a part of a line the open posts
    std::wstring project = {};  // a project whose build is refused
  };
  // The declarations of p in one, two and three levels, and its text; near
  // and past the limit of one text (or one start tag) of a saved file (at
  // the library's limit: 9,900,000 and 10,000,001 bytes).
  struct Level {
    const char* what;
    std::string declarations, text;
    bool atLimit = false;
    bool loads = true;
  };
  // With a limit of 10,000,000, tenth is 1,000,000 and near is 9,900,000. Nine references to a
  // give 9,000,000 bytes and 900,000 more x make up near; ten references and one x give
  // 10,000,001. The sums come out this way for a limit that is a multiple of 100: other values can
  // leave the last level short of the limit or make near smaller than nine tenths.
  const std::size_t limit = XmlDom_savedTextLimits().text, tenth = limit / 10, near = limit / 100 * 99;
  const std::string part = "<!ENTITY a \"" + std::string(tenth, 'x') + "\">";
  const std::string nineTimes = repeated("&a;", 9);
  // The row loop treats the first level as the plain one: cases without a document type run with
  // it alone. The last level has no text because its file does not load, so nothing is ever
  // compared with it.
  const std::vector<Level> levels = {
      {"p declared alone", "<!ENTITY p \"rs\">", "rs"},
      {"p made of another entity", "<!ENTITY a \"nest\"><!ENTITY p \"&a;-&a;\">", "nest-nest"},
      {"p made of an entity made of another", "<!ENTITY a \"nest\"><!ENTITY b \"&a;-&a;\"><!ENTITY p \"[&b;]\">",
       "[nest-nest]"},
      {"p of 99% of the limit", part + "<!ENTITY p \"" + nineTimes + std::string(near - 9 * tenth, 'x') + "\">",
       std::string(near, 'x'), true},
      {"p of the limit and one byte", part + "<!ENTITY p \"" + nineTimes + "&a;x\">", "", true, false},
  };
  const std::wstring global = L"\\Solution\\system\\global\\";
  const std::wstring common = L"\\Solution\\default\\Common\\";
  // Must match the example's menu file byte for byte, tabs and \r\n included, since it is also the
  // text the damage looks for.
  const std::string leaf =
      "\t<node name=\"Phone Book\" skl=\"SK_OK\" skm=\"SK_OK\" skr=\"SK_BACK\" textid=\"TXT_PHONE_BOOK\" ap=\"MAIN\" "
      "lock=\"false\" lockinfo=\"\"></node>\r\n";
  const std::string localName =
      "\t\t\t\t<local_info code_iso639=\"0x01\">\r\n\t\t\t\t\t<lname_long>Third</lname_long>\r\n"
      "\t\t\t\t\t<lname_short>3</lname_short>\r\n\t\t\t\t</local_info>\r\n";
  // The text must hold `from`: on npos the replace throws out_of_range.
  auto renamed = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // A second record of the ID (kept as read) whose folder is given by the
  // entity, or a record of its own ID whose file or header name is given.
  auto sourceRecord = [](const std::string& id, const std::string& path = ".\\&p;",
                         const std::string& file = "demo_main.rs", const std::string& hfile = "demo_main_rs.h") {
    // With the default path and p standing for "rs", the record's folder reads ".\rs". Callers
    // that pass a path of their own get a record without any entity, which then needs no document
    // type.
    return "\t\t<record>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<path>" + path + "</path>\r\n\t\t\t<file>" + file +
           "</file>\r\n\t\t\t<hpath>.\\rs</hpath>\r\n\t\t\t<hfile>" + hfile +
           "</hfile>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  };
  // Closes a quoted name, breaks the line and begins an include line whose own quote stays open,
  // so that a writer putting the name between quotes would complete it. The build check below
  // looks for its path in the files.
  const std::string injected = "\"\r\n#include \"/etc/hostname";
  auto mediaRecord = [](const std::string& id) {
    return "\t\t<record>\r\n\t\t\t<id>" + id +
           "</id>\r\n\t\t\t<file_list>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id></text_id>\r\n"
           "\t\t\t<description>&p;</description>\r\n\t\t\t<ec>false</ec>\r\n\t\t\t<compile_option>\r\n"
           "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  };
  // Changes the second top node, the one the cases know as Camera, and saves the item. The count
  // of two is checked with the damage already in the file. A failed ASSERT leaves only this
  // lambda; the row goes on and its file comparison then fails as well.
  auto menuUpdate = [&](CXSolutionRoot* solution, bool name) {
    const std::wstring item = global + L"menu\\main_menu";
    std::uint32_t root = 0;
    ASSERT_EQ(MenuItem_getRoot(solution, item, root), VKT_SUCCESS);
    std::vector<std::uint32_t> top;
    ASSERT_EQ(MenuItem_getChildrenList(solution, item, root, top), VKT_SUCCESS);
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(name ? MenuItem_UpdateName(solution, item, top[1], L"Camera 2")
                   : MenuItem_UpdateSKL(solution, item, top[1], L"SK_EDITED"),
              VKT_SUCCESS);
    EXPECT_EQ(MenuItem_Save(solution, item), VKT_SUCCESS);
  };
  // An option added to the base side of a theme or view-definition record,
  // and the item saved.
  auto addOption = [&](CXSolutionRoot* solution, const std::wstring& item, const wchar_t* id, const wchar_t* option) {
    const std::wstring path = common + item;
    addBaseOption(solution, path, id, option);
    // rfind with position 0 tests for a prefix: "theme\rs_list" goes to ThemeItem_save,
    // "vdd\vdf_list" to VDDItem_save. An item of another kind would land in the second call.
    EXPECT_EQ(item.rfind(L"theme", 0) == 0 ? ThemeItem_save(solution, path) : VDDItem_save(solution, path),
              VKT_SUCCESS);
  };
  // The base side of a media record given another description, and the item saved.
  auto describe = [&](CXSolutionRoot* solution, const std::wstring& item, const wchar_t* id, const wchar_t* text) {
    const std::wstring path = common + item;
    describeBase(solution, path, id, text);
    EXPECT_EQ(item.rfind(L"image", 0) == 0 ? ImageItem_save(solution, path) : MelodyItem_save(solution, path),
              VKT_SUCCESS);
  };
  // The options the theme and view-definition cases add to the first record.
  const std::string themeOptions = "\t\t\t<compile_option>\r\n";
  // Both expected texts put the new option ahead of those the record had: OPT_EDITED directly
  // below the opening tag, A_EDITED in front of VKT_DEMO_VDF_PARSER. An option written further
  // down would fail the byte comparison.
  const std::string themeEdited = themeOptions + "\t\t\t\t<option>OPT_EDITED</option>\r\n";
  const std::string vddOptions = "\t\t\t\t<option>VKT_DEMO_VDF_PARSER";
  const std::string vddEdited = "\t\t\t\t<option>A_EDITED</option>\r\n" + vddOptions;
  // A second record of its own ID in the example's theme or view-definition
  // item whose file or header name is given, the first record given an
  // option: the open names it, and the project is not built.
  auto namedRecord = [&](const char* what, bool theme, const std::string& file, const std::string& hfile,
                         const std::wstring& named) {
    // The edit's lambda outlives this call, so it holds theme by value; addOption is a local of
    // the outer function that lives as long as the cases, so a reference is enough. The empty
    // document type keeps such a case to one level, and the project makes the loop try a build.
    const std::wstring item =
        theme ? L"default/Common/project/theme/rs_list.xml" : L"default/Common/project/vdd/vdf_list.xml";
    return Case{what,
                item,
                "\t\t</record>\r\n",
                "\t\t</record>\r\n" + sourceRecord(theme ? "RS_DEMO_SECOND" : "VDD_DEMO_SECOND", ".\\rs", file, hfile),
                item,
                [&addOption, theme](CXSolutionRoot* solution) {
                  if (theme)
                    addOption(solution, L"theme\\rs_list", L"RS_DEMO_MAIN", L"OPT_EDITED");
                  else
                    addOption(solution, L"vdd\\vdf_list", L"VDD_DEMO_MAIN", L"A_EDITED");
                },
                theme ? themeOptions : vddOptions,
                theme ? themeEdited : vddEdited,
                "",
                false,
                named,
                L"\\Solution\\default\\Common"};
  };
  // Seven cases have no document type and run once each; the five others run at three levels,
  // which makes 22 rows. The menu and the theme case marked atLimit add two levels each, so a full
  // call has 26 rows and a call with limitLevelsOnly has 4.
  const std::vector<Case> cases = {
      {"a menu node twice, another node's left soft key changed", L"system/global_Res/menu/main_menu.xml", leaf,
       leaf + leaf, L"system/global_Res/menu/main_menu.xml",
       [&](CXSolutionRoot* solution) { menuUpdate(solution, false); }, "name=\"Camera\" skl=\"SK_OK\"",
       "name=\"Camera\" skl=\"SK_EDITED\""},
      {"a setting item line without its file, the listed item given an initializer", L"system/global_Res/setting.xml",
       "<item>demo</item>\r\n", "<item>demo</item>\r\n<item>lost</item>\r\n", L"system/global_Res/setting/demo.xml",
       [&](CXSolutionRoot* solution) {
         // Damage and edit go to different files here: the lost line stands in setting.xml, the
         // initializer in setting/demo.xml. The loop therefore only looks for the new name in the
         // saved file and checks that setting.xml kept its damaged bytes.
         const std::wstring item = global + L"setting\\demo";
         std::vector<_VKT_SETTING_NODEDATA> files;
         ASSERT_TRUE(SettingItem_getChildren(solution, item, SettingItem_getRoot(solution, item), files));
         ASSERT_FALSE(files.empty());
         _VKT_SETTING_INITIALIZERINFO info{};
         info.node = files[0].id;  // demo_cfg.c
         plat::copyToField(info.data.type, 260, L"demo_cfg_struct");
         plat::copyToField(info.data.name, 260, L"demo_spare");
         ASSERT_NE(SettingItem_createInitializer(solution, item, info), 0u);
         EXPECT_EQ(SettingItem_save(solution, item), VKT_SUCCESS);
       },
       "\t</node>\r\n</node_list>", "name=\"demo_spare\""},
      {"an operator row with a third local name, the other row's short name changed",
       L"system/global_Res/plmn/PLMN_00.xml", "\t\t\t</local_info_list>", localName + "\t\t\t</local_info_list>",
       L"system/global_Res/plmn/PLMN_00.xml",
       [&](CXSolutionRoot* solution) {
         const std::wstring item = global + L"plmn\\PLMN_00";
         std::vector<_VKT_PLMN_ITEMINFO> rows;
         ASSERT_EQ(PLMNItem_getItemAll(solution, item, rows), VKT_SUCCESS);
         // One row is listed although the damage left another in the file: the row with three
         // local names stays out of the list. It is thus not handed to setItemAll either, and only
         // the comparison of the whole file shows that the save still wrote it.
         ASSERT_EQ(rows.size(), 1u);
         plat::copyToField(rows[0].ename_short, 32, L"CHT2");
         ASSERT_EQ(PLMNItem_setItemAll(solution, item, rows), VKT_SUCCESS);
         EXPECT_EQ(PLMNItem_save(solution, item), VKT_SUCCESS);
       },
       "<ename_short>CHT</ename_short>", "<ename_short>CHT2</ename_short>"},
      {"a menu node of a taken text ID named by an entity, another node renamed",
       L"system/global_Res/menu/main_menu.xml", leaf, leaf + renamed(leaf, "Phone Book", "&p;"),
       L"system/global_Res/menu/main_menu.xml", [&](CXSolutionRoot* solution) { menuUpdate(solution, true); },
       "name=\"Camera\"", "name=\"Camera 2\"", "xmenu", true},
      {"a theme record of a taken ID whose folder is an entity, the first record given an option",
       L"default/Common/project/theme/rs_list.xml", "\t\t</record>\r\n",
       "\t\t</record>\r\n" + sourceRecord("RS_DEMO_MAIN"), L"default/Common/project/theme/rs_list.xml",
       [&](CXSolutionRoot* solution) { addOption(solution, L"theme\\rs_list", L"RS_DEMO_MAIN", L"OPT_EDITED"); },
       themeOptions, themeEdited, "xtheme", true},
      namedRecord("a theme record whose header name holds a line break", true, "demo_main.rs",
                  "demo_main_rs.h" + injected, L"Record RS_DEMO_SECOND of "),
      namedRecord("a theme record whose file name holds a double quote", true, "demo\"main.rs", "demo_main_rs.h",
                  L"its file \"demo\"main.rs\" holds a double quote"),
      namedRecord("a view definition whose header name holds a line break", false, "demo_main.vdf",
                  "demo_main_vdf.h" + injected, L"Record VDD_DEMO_SECOND of "),
      namedRecord("a view definition whose file name holds a double quote", false, "demo\"main.vdf", "demo_main_vdf.h",
                  L"its file \"demo\"main.vdf\" holds a double quote"),
      {"a view definition of a taken ID whose folder is an entity, the first record given an option",
       L"default/Common/project/vdd/vdf_list.xml", "\t\t</record>\r\n",
       "\t\t</record>\r\n" + sourceRecord("VDD_DEMO_MAIN"), L"default/Common/project/vdd/vdf_list.xml",
       [&](CXSolutionRoot* solution) { addOption(solution, L"vdd\\vdf_list", L"VDD_DEMO_MAIN", L"A_EDITED"); },
       vddOptions, vddEdited, "xvdd"},
      {"an image of a taken ID described by an entity, another image described anew",
       L"default/Common/project/image/image_list.xml", "\t\t</record>\r\n",
       "\t\t</record>\r\n" + mediaRecord("IMG_LOGO"), L"default/Common/project/image/image_list.xml",
       [&](CXSolutionRoot* solution) { describe(solution, L"image\\image_list", L"IMG_SETUP", L"Edited picture"); },
       "Installed picture", "Edited picture", "ximage"},
      {"a melody of a taken ID described by an entity, another melody described anew",
       L"default/Common/project/melody/melody_list.xml", "\t\t</record>\r\n",
       "\t\t</record>\r\n" + mediaRecord("MELODY_HELLO"), L"default/Common/project/melody/melody_list.xml",
       [&](CXSolutionRoot* solution) { describe(solution, L"melody\\melody_list", L"MELODY_EXTRA", L"Edited tunes"); },
       "Only with the extra tunes", "Edited tunes", "xmelody"},
  };
  std::size_t row = 0;
  for (const Case& c : cases) {
    for (const Level& level : levels) {
      // Compares addresses, not contents: the first element of levels is the one level a case
      // without a document type runs with.
      if (c.doctype.empty() && &level != &levels.front()) continue;
      // A level at the limit needs a case that allows it; an ordinary level runs unless only the
      // limit levels are wanted.
      if (level.atLimit ? !c.atLimit : limitLevelsOnly) continue;
      // The number advances for rows not taken too, but not for those filtered out above. Calls
      // that divide the rows among them must therefore pass the same limitLevelsOnly, or the same
      // number would mean different rows.
      if (!share.takes(row++)) continue;
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(level.what);
      freshCopy();
      std::string bytes;
      ASSERT_TRUE(plat::readFile(at(c.damaged), bytes));
      ASSERT_NE(bytes.find(c.from), std::string::npos);
      bytes.replace(bytes.find(c.from), c.from.size(), c.to);
      // XML wants the document type after the declaration and before the root element. The + 4
      // steps over "?>" and the line end, so a declaration has to end with \r\n; a file without
      // one takes the document type at its start.
      const std::size_t prolog = bytes.rfind("<?xml", 0) == 0 ? bytes.find("?>\r\n") + 4 : 0;
      const std::string doctype =
          c.doctype.empty() ? std::string() : "<!DOCTYPE " + c.doctype + " [" + level.declarations + "]>\r\n";
      bytes.insert(prolog, doctype);
      ASSERT_TRUE(plat::writeFileAtomic(at(c.damaged), bytes));
      // Read after the damage is written, so where both files are the same the expected text
      // starts out with the kept entry and the document type in it.
      std::string edited;
      ASSERT_TRUE(plat::readFile(at(c.edited), edited));

      VKT_RESULT answer = VKT_SUCCESS;
      CXSolutionRoot* solution = nullptr;
      {
        UiMessages opening;
        solution = open(answer);
        ASSERT_NE(solution, nullptr) << std::hex << answer;
        const std::wstring leafName = leafOfFile(c.damaged);
        // A case with no line to look for counts as told from the start. The other two flags are
        // compared for equality below, so a message that comes when it should not fails the row
        // just as a missing one does.
        bool named = false, refused = false, told = c.named.empty();
        for (const std::wstring& line : opening.lines) {
          named = named || (line.find(L"!DOCTYPE") != std::wstring::npos &&
                            line.find(L"will not be kept when the file is saved") != std::wstring::npos);
          refused = refused || (line.find(leafName) != std::wstring::npos &&
                                line.find(L"The entity references in") != std::wstring::npos);
          told = told || line.find(c.named) != std::wstring::npos;
        }
        EXPECT_EQ(named, !doctype.empty() && level.loads) << "the open names the document type a save drops";
        EXPECT_EQ(refused, !level.loads) << "the open names the file whose entities stand for too much";
        EXPECT_TRUE(told) << plat::toUtf8(c.named);
      }
      // Taken after the open, so the comparison shows what the save alone wrote. Nothing was
      // edited yet, and even a damaged file must stay as it is.
      const auto damaged = treeContents(root);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_EQ(changedContents(damaged, treeContents(root)), std::vector<std::string>{}) << "an unchanged save wrote";
      // The solution opens although this file was refused, but its item offers nothing to edit.
      // The row ends here and has to close the solution itself.
      if (!level.loads) {
        Solution_close(&solution);
        continue;
      }
      c.edit(solution);
      // The edit has saved its own item by now; saving everything afterwards must succeed too and
      // must not disturb the kept entry.
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      if (!c.project.empty()) {
        // The build is refused, and nothing it writes holds the lines the name would have put in.
        UiMessages building;
        EXPECT_NE(Project_BuildAll(solution, buildContext(c.project)), VKT_SUCCESS);
        EXPECT_TRUE(building.Has(L"did not load"))
            << plat::toUtf8(building.lines.empty() ? L"" : building.lines.back());
        // The damaged file is left out because it rightly holds the path, in the record's header
        // name. In any other file below the root the path could only have come through that name.
        for (const auto& [file, content] : treeContents(root)) {
          if (plat::fromUtf8(file) != c.damaged) {
            EXPECT_EQ(content.find("/etc/hostname"), std::string::npos) << file;
          }
        }
      }
      Solution_close(&solution);

      // The edit's save writes no document type and the entity as its text.
      if (!doctype.empty()) {
        // Builds the expected file from the damaged one. The document type is found by its full
        // text, which works because the cases that have one damage and edit the same file.
        edited.erase(edited.find(doctype), doctype.size());
        // Searches again from the place just replaced, which ends only because no level's text
        // contains "&p;". For p as "nest-nest" a description "&p;" becomes "nest-nest", and the
        // folder ".\&p;" becomes ".\nest-nest".
        for (std::size_t at = edited.find("&p;"); at != std::string::npos; at = edited.find("&p;", at))
          edited.replace(at, 3, level.text);
      }
      ASSERT_NE(edited.find(c.before), std::string::npos);
      edited.replace(edited.find(c.before), c.before.size(), c.after);
      std::string saved;
      ASSERT_TRUE(plat::readFile(at(c.edited), saved));
      // EXPECT_EQ would print both texts on a failure, millions of bytes each; this gives the size
      // instead.
      if (level.atLimit) {
        EXPECT_TRUE(saved == edited) << "the saved file of " << saved.size() << " bytes differs";
      } else if (c.damaged == c.edited) {
        EXPECT_EQ(saved, edited);
      } else {
        // The saved file is not compared whole here, so `after` need only be a fragment of it,
        // such as name="demo_spare". The damaged file must still match the bytes written at the
        // start, as the edit was not its own.
        EXPECT_NE(saved.find(c.after), std::string::npos);
        std::string kept;
        ASSERT_TRUE(plat::readFile(at(c.damaged), kept));
        EXPECT_EQ(kept, bytes);
      }

      // Opened again, the file loads, and what it holds is kept as it is.
      UiMessages messages;
      // Taken before the open this time, so neither opening nor saving the written files may
      // change them.
      const auto written = treeContents(root);
      solution = open(answer);
      ASSERT_NE(solution, nullptr) << std::hex << answer;
      for (const std::wstring& line : messages.lines)
        EXPECT_EQ(line.find(L"Entity"), std::wstring::npos) << plat::toUtf8(line);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      Solution_close(&solution);
      EXPECT_EQ(changedContents(written, treeContents(root)), std::vector<std::string>{});
    }
  }
}

// Each row splits one field into two parts that fit singly but not once joined. The open must
// succeed with a warning, the edit's save or the export must be refused with the same reason, and
// the files must stay byte for byte as they were. With everyRow false only the rows marked few
// run.
void editFieldsReadFromParts(const std::wstring& root, bool everyRow, RowShare share) {
  const std::size_t limit = XmlDom_savedTextLimits().text;
  // Two parts within one text of a saved file, together two bytes past it.
  const std::string first(limit / 2 + 1, 'a'), second(limit / 2 + 1, 'b');
  // For a limit of 10,000,000 each part has 5,000,001 bytes, and this is "10000002", the length
  // the messages must state. The text carries no separators, so the messages are matched without
  // any.
  const std::wstring joined = std::to_wstring(2 * (limit / 2 + 1));
  // What parts the field: written out, or through the entities p and q of
  // the file's document type (a CDATA section holds its part as it stands).
  struct Parting {
    const char* what;
    std::string before, after;  // around the second part
    bool entities = false;
  };
  // Only the CDATA section has something after the second part. The loop tells it from the others
  // by that, so another parting with a closing text would have its second part written out as
  // well.
  const Parting comment{"a comment", "<!--c-->", ""}, instruction{"a processing instruction", "<?pi x?>", ""},
      cdata{"a CDATA section", "<![CDATA[", "]]>"}, element{"an element", "<b/>", ""};
  auto withEntities = [](Parting parting) {
    parting.entities = true;
    return parting;
  };
  const std::wstring common = L"\\Solution\\default\\Common\\";
  // A field of the example's files and an edit of its item beside it.
  struct Field {
    const char* what;
    std::wstring file;     // the field's file, below the solution folder
    std::string from, to;  // `from` (found first) becomes `to`, the field's text in place of "%"
    std::string doctype;   // the file's root element
    std::wstring element;  // the field's element
    std::wstring record;   // the ID of the record that holds it
    std::function<VKT_RESULT(CXSolutionRoot*)> edit;  // the edit and its item's save
    // Instead: an export of the field's project (into `exported`), which
    // leaves the solution unchanged.
    bool exports = false;
  };
  // A folder beside root rather than in it, so the comparisons of root's tree do not see what an
  // export writes. It is cut at the last slash, so root must hold one and not end with one.
  const std::wstring exported = root.substr(0, root.find_last_of(L'/')) + L"/exported";
  const std::wstring themeFile = L"default/Common/project/theme/rs_list.xml";
  const std::string themeOptions = "\t\t\t<compile_option>\r\n";
  auto themeEdit = [](const std::wstring& item) {
    // Holds the item by value: the path it is made from is a temporary that is gone when the edit
    // runs.
    return [item](CXSolutionRoot* solution) {
      addBaseOption(solution, item, L"RS_DEMO_MAIN", L"OPT_EDITED");
      return ThemeItem_save(solution, item);
    };
  };
  const Field theme{"a theme record's compile option, another option added",
                    themeFile,
                    themeOptions,
                    themeOptions + "\t\t\t\t<option>%</option>\r\n",
                    "xtheme",
                    L"option",
                    L"RS_DEMO_MAIN",
                    themeEdit(common + L"theme\\rs_list")};
  const Field image{"an image's description, another image described anew",
                    L"default/Common/project/image/image_list.xml",
                    "Start-up logo",
                    "%",
                    "ximage",
                    L"description",
                    L"IMG_LOGO",
                    [&](CXSolutionRoot* solution) {
                      // The edit goes to IMG_SETUP while the long text stands in IMG_LOGO: the
                      // save is refused for a record the edit never touched, because both are
                      // written to one file.
                      const std::wstring item = common + L"image\\image_list";
                      describeBase(solution, item, L"IMG_SETUP", L"Edited picture");
                      return ImageItem_save(solution, item);
                    }};
  const Field exportedView{
      "a view definition's compile option, the global project exported",
      L"system/global_Res/vdd/vdf_list.xml",
      "VKT_DEMO_VDF_PARSER",
      "%",
      "xvdd",
      L"option",
      L"VDD_DEMO_MAIN",
      [&](CXSolutionRoot* solution) { return Project_exportBaseProject(solution, exported + L"/Cust1"); },
      true};
  // `few`: one of the rows that take each parting, each field and either
  // form once.
  struct Row {
    const Field* field;
    Parting parting;
    bool few = false;
  };
  // Of these 13 rows, 4 are marked few. The rows point to the fields above, which live until the
  // function returns.
  const std::vector<Row> rows = {
      {&theme, comment, true},
      {&theme, instruction},
      {&theme, cdata},
      {&theme, element},
      {&theme, withEntities(comment)},
      {&theme, withEntities(instruction), true},
      {&theme, withEntities(cdata)},
      {&theme, withEntities(element)},
      {&image, instruction},
      {&image, withEntities(cdata)},
      {&image, withEntities(element), true},
      {&exportedView, comment},
      {&exportedView, withEntities(instruction), true},
  };
  // Counts after the filter for few, so calls that share the rows must agree on everyRow.
  std::size_t taken = 0;
  for (const auto& [field, parting, few] : rows) {
    if (!everyRow && !few) continue;
    if (!share.takes(taken++)) continue;
    SCOPED_TRACE(field->what);
    SCOPED_TRACE(std::string("parted by ") + parting.what + (parting.entities ? " between entities" : ""));
    freshExampleCopy(root);
    const std::wstring file = exampleCopyFile(root, field->file);
    std::string bytes;
    ASSERT_TRUE(plat::readFile(file, bytes));
    // A comment gives "aaa<!--c-->bbb", or "&p;<!--c-->&q;" between entities. In a CDATA section a
    // reference would stand as plain characters, so there the second part is written out even in
    // the entity form: "&p;<![CDATA[bbb]]>".
    const std::string text = (parting.entities ? "&p;" : first) + parting.before +
                             (parting.entities && parting.after.empty() ? "&q;" : second) + parting.after;
    std::string to = field->to;
    // Only the first "%" is replaced, so a field's `to` holds exactly one place for its text.
    to.replace(to.find('%'), 1, text);
    ASSERT_NE(bytes.find(field->from), std::string::npos);
    bytes.replace(bytes.find(field->from), field->from.size(), to);
    if (parting.entities) {
      const std::size_t prolog = bytes.find("?>\r\n") + 4;
      bytes.insert(prolog, "<!DOCTYPE " + field->doctype + " [<!ENTITY p \"" + first + "\"><!ENTITY q \"" + second +
                               "\">]>\r\n");
    }
    ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
    // Taken before the open, and compared with after the unchanged save and again after the
    // refused one, so a write by any step in between shows.
    const auto damaged = treeContents(root);
    const std::wstring fault =
        L"A text in <" + field->element + L"> of the record " + field->record + L" would be " + joined + L" bytes long";
    // The file and why its save would not load again, on one line.
    const std::wstring leaf = leafOfFile(field->file);
    // One line must hold the start, the file's name and the whole reason; the three spread over
    // several lines do not count.
    auto named = [&](const UiMessages& messages, const std::wstring& start) {
      for (const std::wstring& line : messages.lines)
        if (line.find(start) != std::wstring::npos && line.find(leaf) != std::wstring::npos &&
            line.find(fault) != std::wstring::npos)
          return true;
      return false;
    };

    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = nullptr;
    {
      UiMessages opening;
      solution = openExampleCopy(root, answer);
      ASSERT_NE(solution, nullptr) << std::hex << answer;
      EXPECT_TRUE(named(opening, L"[Warning]: ")) << "the open names the file no save could write";
    }
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(changedContents(damaged, treeContents(root)), std::vector<std::string>{}) << "an unchanged save wrote";
    {
      UiMessages saving;
      EXPECT_NE(field->edit(solution), VKT_SUCCESS);
      EXPECT_TRUE(named(saving, field->exports ? L"[Error]: Write file " : L"[Error]: Save file "))
          << "the save names the file and why";
      // The edit stays unsaved; an export changed nothing to save.
      EXPECT_EQ(Solution_saveAll(solution) == VKT_SUCCESS, field->exports);
    }
    Solution_close(&solution);
    EXPECT_EQ(changedContents(damaged, treeContents(root)), std::vector<std::string>{}) << "a refused save wrote";
    if (field->exports) {
      // The export may leave other files behind, but none whose path holds the refused file's
      // name. The folder is removed afterwards, so the next export row does not find this one's
      // files.
      for (const auto& [written, content] : treeContents(exported)) {
        EXPECT_EQ(plat::fromUtf8(written).find(leaf), std::wstring::npos) << "the export wrote " << written;
      }
      plat::removeTree(exported);
    }

    // The file loads again (no error names it), named again.
    UiMessages reopening;
    // A text too long to save is still no reason to refuse the file on opening: the warning comes
    // again, and no line that names the file may be an error.
    solution = openExampleCopy(root, answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    EXPECT_TRUE(named(reopening, L"[Warning]: "));
    for (const std::wstring& line : reopening.lines)
      if (line.find(leaf) != std::wstring::npos) {
        EXPECT_EQ(line.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(line);
      }
    Solution_close(&solution);
  }
}

}  // namespace vkt_test
