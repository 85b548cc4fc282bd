// No kind loses data: every file a category kind owns in the example
// solution (found through the kind table, so a new kind row is covered
// without an edit here) is damaged in each way below, made by code from the
// file's own bytes. Per row: the open names the file (or the item the damage
// is about), an unchanged Save All and, after a reopen, a second one change
// no byte of the tree, and a build of the owning project fails naming what
// did not load.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/client.h"
#include "client/client_calls_media.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_calls_setting.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/kind_files.h"
#include "support/record_edits.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

using OwnedFile = vkt_test::KindFile;

// One way to damage a file; `damage` answers false when it does not apply
// to the file (then the row is left out). `expect` is the part of a message
// the open must post.
struct Damage {
  const char* name;
  std::function<bool(const OwnedFile&, std::string& bytes, std::wstring& expect)> damage;
};

std::wstring leafOf(const std::wstring& path) { return path.substr(path.find_last_of(L'/') + 1); }

// The root element of another kind's file of the same role (or the other
// kind's category root where it has no file of that role).
std::wstring foreignRoot(std::uint32_t type, XCateFile role) {
  const std::wstring own = XCateRootOf(type, role);
  for (const XCateKind& kind : XCateKinds()) {
    std::wstring other = XCateRootOf(kind.type, role);
    if (other.empty()) other = XCateRootOf(kind.type, XCateFile::Category);
    if (!other.empty() && other != own && other.rfind(own, 0) != 0 && own.rfind(other, 0) != 0) return other;
  }
  return L"xother";
}

bool replaceAll(std::string& text, const std::string& from, const std::string& to) {
  bool any = false;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    any = true;
  }
  return any;
}

// The first record of a media customize item file that is no placeholder
// (with `disable`, the first "disable" record): its bytes [open, close)
// with the line end, and its ID.
bool customizeRecord(const OwnedFile& f, const std::string& bytes, bool disable, std::size_t& open,
                     std::size_t& close, std::string& id) {
  const bool media = f.type == VKT_CATE_IMAGE || f.type == VKT_CATE_MELODY || f.type == VKT_CATE_BOOT;
  if (!media || f.role != XCateFile::CustomizeItem) return false;
  const std::string start = disable ? "\t\t<record flag=\"disable\"" : "\t\t<record flag=";
  for (open = bytes.find(start); open != std::string::npos; open = bytes.find(start, open + 1)) {
    close = bytes.find("</record>\r\n", open);
    const std::size_t from = bytes.find("<id>", open) + 4;
    if (close == std::string::npos || from > close) return false;
    close += 11;
    id = bytes.substr(from, bytes.find("</id>", from) - from);
    if (id.find("DUMMY_ID") == std::string::npos) return true;
  }
  return false;
}

// The file in the form of the other role: a customize file without its
// "xdelta", a base file with one under its root. False for bytes without a
// root start tag.
bool otherForm(std::string& bytes) {
  for (const char* form : {"<xdelta>\r\n</xdelta>\r\n", "<xdelta/>\r\n"}) {
    const std::size_t at = bytes.find(form);
    if (at == std::string::npos) continue;
    bytes.erase(at, std::strlen(form));
    return true;
  }
  std::size_t at = bytes.find('<');
  while (at != std::string::npos && at + 1 < bytes.size() && (bytes[at + 1] == '?' || bytes[at + 1] == '!'))
    at = bytes.find('<', at + 1);
  const std::size_t end = at == std::string::npos ? at : bytes.find('>', at);
  if (end == std::string::npos) return false;
  const std::size_t lineEnd = bytes.compare(end + 1, 2, "\r\n") == 0 ? end + 3 : end + 1;
  bytes.insert(lineEnd, "<xdelta>\r\n</xdelta>\r\n");
  return true;
}

// `to` as a project file's category line names it from `folder` (both
// below the solution folder, "/" separated): relative, with backslashes and
// without ".xml".
std::string categoryLineText(const std::wstring& folder, const std::wstring& to) {
  std::string text = std::filesystem::path(plat::toUtf8(to)).lexically_relative(plat::toUtf8(folder)).string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text.substr(0, text.size() - 4);
}

std::wstring folderOf(const std::wstring& relative) { return relative.substr(0, relative.find_last_of(L'/')); }

// The category line of that type in a project file's bytes: [open, close)
// of its text.
bool categoryLine(const std::string& bytes, std::uint32_t type, std::size_t& open, std::size_t& close) {
  const std::string start = "<category type=\"" + plat::toUtf8(XCateTypeName(type)) + "\">";
  open = bytes.find(start);
  if (open == std::string::npos) return false;
  open += start.size();
  close = bytes.find("</category>", open);
  return close != std::string::npos;
}

const std::vector<Damage>& damages() {
  static const std::vector<Damage> list = {
      {"foreign root",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         const std::string own = plat::toUtf8(XCateRootOf(f.type, f.role));
         const std::string other = plat::toUtf8(foreignRoot(f.type, f.role));
         if (own.empty() || !replaceAll(bytes, "<" + own + ">", "<" + other + ">")) return false;
         replaceAll(bytes, "</" + own + ">", "</" + other + ">");
         expect = L"Its root element is <" + plat::fromUtf8(other) + L">, not <" + plat::fromUtf8(own) + L">.";
         return true;
       }},
      {"cut in half",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         bytes.resize(bytes.size() / 2);
         expect = leafOf(f.relative);
         return true;
       }},
      {"empty",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         bytes.clear();
         expect = leafOf(f.relative);
         return true;
       }},
      {"an item line twice",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         if (f.role != XCateFile::Category && f.role != XCateFile::CustomizeCategory) return false;
         const std::size_t list = bytes.find("<item_list>");
         const std::size_t open = list == std::string::npos ? list : bytes.find("<item", list + 11);
         if (open == std::string::npos ||
             (bytes.compare(open, 6, "<item>") != 0 && bytes.compare(open, 6, "<item ") != 0))
           return false;
         const std::size_t lineStart = bytes.rfind('\n', open) + 1;
         const std::size_t lineEnd = bytes.find('\n', open) + 1;
         const std::string line = bytes.substr(lineStart, lineEnd - lineStart);
         const std::size_t textStart = line.find('>') + 1;
         const std::string text = line.substr(textStart, line.find('<', textStart) - textStart);
         if (text.empty()) return false;
         bytes.insert(lineEnd, line);
         expect = plat::fromUtf8(text);
         return true;
       }},
      {"a record ID twice",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         const bool records = f.type == VKT_CATE_IMAGE || f.type == VKT_CATE_MELODY || f.type == VKT_CATE_BOOT ||
                              f.type == VKT_CATE_VDD || f.type == VKT_CATE_THEME;
         if (!records || f.role != XCateFile::Item) return false;
         const std::size_t open = bytes.find("\t\t<record>");
         if (open == std::string::npos) return false;
         const std::size_t close = bytes.find("</record>\r\n", open) + 11;
         const std::string record = bytes.substr(open, close - open);
         bytes.insert(close, record);
         expect = L"Duplicate resource";
         return true;
       }},
      {"an entry of a list twice",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         // A menu node (a leaf, on a line of its own) and a soft-key function.
         struct Twice {
           std::uint32_t type;
           XCateFile role;
           const char* open;
           const wchar_t* message;
         };
         for (const Twice& t : {Twice{VKT_CATE_MENU, XCateFile::Item, "<node ", L"Duplicate menu ID"},
                                Twice{VKT_CATE_MENU, XCateFile::Category, "<skfun ", L"Duplicate soft key function"}}) {
           if (t.type != f.type || t.role != f.role) continue;
           for (std::size_t at = bytes.find(t.open); at != std::string::npos; at = bytes.find(t.open, at + 1)) {
             const std::size_t lineStart = bytes.rfind('\n', at) + 1;
             const std::size_t lineEnd = bytes.find('\n', at) + 1;
             const std::string line = bytes.substr(lineStart, lineEnd - lineStart);
             if (line.find("</") == std::string::npos) continue;
             bytes.insert(lineEnd, line);
             expect = t.message;
             return true;
           }
         }
         return false;
       }},
      {"a third local name",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         if (f.type != VKT_CATE_PLMN || f.role != XCateFile::Item) return false;
         const std::size_t at = bytes.find("\t\t\t</local_info_list>");
         if (at == std::string::npos) return false;
         bytes.insert(at, "\t\t\t\t<local_info code_iso639=\"0x01\">\r\n\t\t\t\t\t<lname_long>Third</lname_long>\r\n"
                          "\t\t\t\t\t<lname_short>3</lname_short>\r\n\t\t\t\t</local_info>\r\n");
         expect = L"more than two local names";
         return true;
       }},
      {"a customize record twice",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         std::size_t open = 0, close = 0;
         std::string id;
         if (!customizeRecord(f, bytes, false, open, close, id)) return false;
         bytes.insert(close, bytes.substr(open, close - open));
         expect = L"resource " + plat::fromUtf8(id);
         return true;
       }},
      {"a customize record whose base ID is gone",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         std::size_t open = 0, close = 0;
         std::string id;
         // The image and melody customize records may add IDs of their own:
         // only their "disable" records stay tied to a base ID.
         const bool addsIds = f.type == VKT_CATE_IMAGE || f.type == VKT_CATE_MELODY;
         if (!customizeRecord(f, bytes, true, open, close, id) &&
             (addsIds || !customizeRecord(f, bytes, false, open, close, id)))
           return false;
         const std::size_t at = bytes.find("<id>" + id + "</id>", open);
         bytes.insert(at + 4 + id.size(), "_GONE");
         expect = L"Logic error";
         return true;
       }},
      {"an entry without a required attribute",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         if (f.role != XCateFile::Category) return false;
         // A font type without its name, a vendor without its code.
         for (const auto& [open, attribute] : {std::pair<std::string, std::string>{"<type ", "name=\""},
                                               std::pair<std::string, std::string>{"<vendor ", "code=\""}}) {
           const std::size_t at = bytes.find(open);
           if (at == std::string::npos) continue;
           const std::size_t from = bytes.find(attribute, at);
           const std::size_t to = from == std::string::npos ? from : bytes.find('"', from + attribute.size());
           if (to == std::string::npos || to > bytes.find('>', at)) continue;
           bytes.erase(from, to + 1 - from);
           expect = leafOf(f.relative);
           return true;
         }
         return false;
       }},
      {"a value longer than its field",
       [](const OwnedFile& f, std::string& bytes, std::wstring& expect) {
         struct Field {
           std::uint32_t type;
           const char* open;
           std::size_t longer;  // characters added, past the field's size
           const wchar_t* message;
         };
         for (const Field& field : {Field{VKT_CATE_PLMN, "<ename_long>", 300, L"ename_long holds"},
                                    Field{VKT_CATE_3RD, "<description>", 1100, L"description holds"}}) {
           if (field.type != f.type || f.role != XCateFile::Item) continue;
           const std::size_t at = bytes.find(field.open);
           if (at == std::string::npos) continue;
           bytes.insert(at + std::strlen(field.open), std::string(field.longer, 'N'));
           expect = field.message;
           return true;
         }
         return false;
       }},
  };
  return list;
}

class CategoryKindsDamage : public vkt_test::KindFilesTest {
 protected:
  std::vector<OwnedFile> ownedFiles() { return exampleKindFiles(); }

  // What every damaged tree must give: the open posts a line holding each
  // part of `expect`; an open that fails writes nothing; else an unchanged
  // Save All writes nothing, a build of `project` fails with a line naming
  // what did not load ("did not load", or `named`), and after a reopen a
  // second Save All writes nothing either.
  void expectKeptAndRefused(const std::vector<std::wstring>& expect, const std::wstring& project,
                            const std::wstring& named) {
    const auto damaged = vkt_test::treeContents(root);
    vkt_test::UiMessages messages;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    bool posted = false;
    for (const std::wstring& line : messages.lines) {
      bool all = true;
      for (const std::wstring& part : expect) all = all && line.find(part) != std::wstring::npos;
      posted = posted || all;
    }
    EXPECT_TRUE(posted) << plat::toUtf8(expect.front())
                        << " / last: " << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    if (!solution) {
      EXPECT_EQ(vkt_test::changedContents(damaged, vkt_test::treeContents(root)), std::vector<std::string>{});
      return;
    }
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(damaged, vkt_test::treeContents(root)), std::vector<std::string>{});

    const std::size_t before = messages.lines.size();
    EXPECT_NE(Project_BuildAll(solution, vkt_test::buildContext(project)), VKT_SUCCESS);
    bool refused = false;
    for (std::size_t i = before; i < messages.lines.size(); ++i)
      refused = refused || messages.lines[i].find(L"did not load") != std::wstring::npos ||
                messages.lines[i].find(named) != std::wstring::npos;
    EXPECT_TRUE(refused) << "no build line names what did not load";
    Solution_close(&solution);

    const auto built = vkt_test::treeContents(root);
    solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    Solution_close(&solution);
    EXPECT_EQ(vkt_test::changedContents(built, vkt_test::treeContents(root)), std::vector<std::string>{});
  }
};

TEST_F(CategoryKindsDamage, EveryKindKeepsEveryByteOfADamagedFileAndRefusesToBuildOverIt) {
  const std::vector<OwnedFile> files = ownedFiles();
  // Every kind with a file in the example takes part.
  std::set<std::uint32_t> kinds;
  for (const OwnedFile& f : files) kinds.insert(f.type);
  for (const XCateKind& kind : XCateKinds())
    EXPECT_TRUE(kinds.count(kind.type)) << plat::toUtf8(kind.name) << " has no file in the example";

  for (const OwnedFile& f : files) {
    for (const Damage& d : damages()) {
      freshCopy();
      std::string bytes;
      ASSERT_TRUE(plat::readFile(at(f.relative), bytes));
      std::wstring expect;
      if (!d.damage(f, bytes, expect)) continue;
      SCOPED_TRACE(plat::toUtf8(f.relative) + ": " + d.name);
      ASSERT_TRUE(plat::writeFileAtomic(at(f.relative), bytes));
      expectKeptAndRefused({expect}, f.project, leafOf(f.relative));
    }
  }
}

// A file in the form of the other role (a base file with "xdelta", a
// customize file without it) and a customize category line that names a
// file another node holds (the base project's category file, another
// customer project's customize file) are refused by name; nothing is laid
// over them and no save writes around them. They used to be read in the
// form they had, and the unchanged save rewrote the customer project
// around them (its line gone, or pointed at the base file, or the base
// file's records turned into customize records).
TEST_F(CategoryKindsDamage, EveryKindRefusesAFileInTheOtherRoleByNameAndKeepsItsLine) {
  const std::vector<OwnedFile> files = ownedFiles();
  for (const OwnedFile& f : files) {
    freshCopy();
    std::string bytes;
    ASSERT_TRUE(plat::readFile(at(f.relative), bytes));
    if (!otherForm(bytes)) continue;
    SCOPED_TRACE(plat::toUtf8(f.relative) + ": in the other role's form");
    ASSERT_TRUE(plat::writeFileAtomic(at(f.relative), bytes));
    expectKeptAndRefused({L"fail! It is read as the", leafOf(f.relative)}, f.project, leafOf(f.relative));
  }

  int lines = 0;
  for (const OwnedFile& f : files) {
    if (f.role != XCateFile::CustomizeCategory) continue;
    ++lines;
    const std::wstring kind = std::wstring(L"The customize ") + XCateTypeName(f.type) + L" category file";
    {
      SCOPED_TRACE(plat::toUtf8(f.relative) + ": the customize line names the base file");
      freshCopy();
      std::string project;
      ASSERT_TRUE(plat::readFile(at(f.projectFile), project));
      std::size_t open = 0, close = 0;
      ASSERT_TRUE(categoryLine(project, f.type, open, close));
      project.replace(open, close - open, categoryLineText(folderOf(f.projectFile), f.base));
      ASSERT_TRUE(plat::writeFileAtomic(at(f.projectFile), project));
      expectKeptAndRefused({kind, leafOf(f.base), L"not a customize file of its own"}, f.project, L"did not load");
    }
    {
      SCOPED_TRACE(plat::toUtf8(f.relative) + ": another customer project's line names it");
      freshCopy();
      // A second project of the group, loaded after the owner, whose only
      // category line names the owner's customize file.
      const std::wstring owner = leafOf(folderOf(f.projectFile));
      const std::wstring otherFile = folderOf(folderOf(f.projectFile)) + L"/RoleOther/RoleOther.xml";
      std::string project;
      ASSERT_TRUE(plat::readFile(at(f.projectFile), project));
      std::size_t open = 0, close = 0;
      ASSERT_TRUE(categoryLine(project, f.type, open, close));
      const std::size_t lineStart = project.rfind('\n', open) + 1;
      const std::size_t data = project.find("<xdata>\r\n") + 9;
      const std::string line = project.substr(lineStart, open - lineStart) +
                               categoryLineText(folderOf(otherFile), f.relative) + "</category>\r\n";
      ASSERT_TRUE(plat::createDirectories(at(folderOf(otherFile))));
      ASSERT_TRUE(plat::writeFileAtomic(at(otherFile), project.substr(0, data) + line + "</xdata>\r\n</xproject>\r\n"));
      std::string group;
      ASSERT_TRUE(plat::readFile(at(f.groupFile), group));
      const std::string apName = "<ap name=\"" + plat::toUtf8(owner) + "\">";
      const std::size_t ap = group.find(apName);
      ASSERT_NE(ap, std::string::npos);
      const std::size_t apStart = group.rfind('\n', ap) + 1;
      const std::size_t apEnd = group.find('\n', ap) + 1;
      std::string apLine = group.substr(apStart, apEnd - apStart);
      replaceAll(apLine, plat::toUtf8(owner), "RoleOther");
      group.insert(apEnd, apLine);
      ASSERT_TRUE(plat::writeFileAtomic(at(f.groupFile), group));
      expectKeptAndRefused({kind, L"RoleOther.xml", L"not a customize file of its own"},
                           f.project.substr(0, f.project.rfind(L'\\') + 1) + L"RoleOther", L"did not load");
    }
  }
  EXPECT_GT(lines, 0) << "the example has no customize category line";
}

// An edit of the loaded part of an item beside a record kept unloaded: the
// save writes the edit and the kept record's bytes as they were read.
TEST_F(CategoryKindsDamage, AnEditBesideAKeptRecordKeepsItsBytes) {
  freshCopy();
  const std::wstring file = L"default/Common/project/image/image_list.xml";
  std::string bytes;
  ASSERT_TRUE(plat::readFile(at(file), bytes));
  const std::size_t first = bytes.find("\t\t<record>");
  const std::size_t close = bytes.find("</record>\r\n", first) + 11;
  // The second IMG_LOGO, with a description of its own, follows the first.
  std::string kept = bytes.substr(first, close - first);
  kept.replace(kept.find("Start-up logo"), 13, "Kept &amp; <![CDATA[as read]]>");
  bytes.insert(close, kept);
  ASSERT_TRUE(plat::writeFileAtomic(at(file), bytes));

  vkt_test::UiMessages messages;
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* solution = open(answer);
  ASSERT_NE(solution, nullptr) << std::hex << answer;
  EXPECT_TRUE(messages.Has(L"Duplicate resource IMG_LOGO"));
  const std::wstring item = L"\\Solution\\default\\Common\\image\\image_list";
  _VKT_IMAGE_SYNCINFO change{};
  change.action = 10;
  plat::copyToField(change.id, 256, L"IMG_SETUP");
  plat::copyToField(change.text1, 256, L"Edited picture");
  plat::copyToField(change.text3, 256, L"1");  // the base side
  ASSERT_EQ(ImageItem_syncRecord(solution, item, std::vector{change}), VKT_SUCCESS);
  EXPECT_EQ(ImageItem_save(solution, item), VKT_SUCCESS);
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  Solution_close(&solution);

  std::string saved;
  ASSERT_TRUE(plat::readFile(at(file), saved));
  std::string expected = bytes;
  expected.replace(expected.find("Installed picture"), 17, "Edited picture");
  EXPECT_EQ(saved, expected);
}

// An edit through the client calls beside what an item or a list kept
// unloaded: a menu node, a setting item line, an operator row, a theme or
// view-definition record whose file or header name holds a line break or a
// double quote (which would put lines of its own into the generated
// program: the project is not built, and nothing it writes holds them), and
// a record (or menu node) that uses an entity of the file's document type,
// declared in one, two or three levels (an entity whose text holds
// references to others). An unchanged Save All writes nothing, and the open
// names the document type, which a save of the file will not keep; the save
// of the edit writes it, and the kept part as it was read (an entity as the
// text it stands for, to every depth: the document type is not written
// again), so a reopen loads the file again and an unchanged Save All then
// writes nothing either. An entity that stands for nearly ten million bytes
// in a theme record's text and a menu node's attribute is written out so
// and loads again; one that stands for more than a saved file holds in one
// text or one start tag is refused at the open, naming the file.
TEST_F(CategoryKindsDamage, AnEditBesideAKeptEntryKeepsItsBytes) {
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
    bool atLimit = false;  // p also stands for texts at a saved file's limit
    std::wstring named = {};    // a part of a line the open posts
    std::wstring project = {};  // a project whose build is refused
  };
  // The declarations of p in one, two and three levels, and its text; near
  // and past the limit of one text (or one start tag) of a saved file.
  struct Level {
    const char* what;
    std::string declarations, text;
    bool atLimit = false;
    bool loads = true;
  };
  const std::string million = "<!ENTITY a \"" + std::string(1000000, 'x') + "\">";
  std::string nineTimes;
  for (int i = 0; i < 9; ++i) nineTimes += "&a;";
  const std::vector<Level> levels = {
      {"p declared alone", "<!ENTITY p \"rs\">", "rs"},
      {"p made of another entity", "<!ENTITY a \"nest\"><!ENTITY p \"&a;-&a;\">", "nest-nest"},
      {"p made of an entity made of another",
       "<!ENTITY a \"nest\"><!ENTITY b \"&a;-&a;\"><!ENTITY p \"[&b;]\">", "[nest-nest]"},
      {"p of 9,900,000 bytes", million + "<!ENTITY p \"" + nineTimes + std::string(900000, 'x') + "\">",
       std::string(9900000, 'x'), true},
      {"p of 10,000,001 bytes", million + "<!ENTITY p \"" + nineTimes + "&a;x\">", "", true, false},
  };
  const std::wstring global = L"\\Solution\\system\\global\\";
  const std::wstring common = L"\\Solution\\default\\Common\\";
  const std::string leaf =
      "\t<node name=\"Phone Book\" skl=\"SK_OK\" skm=\"SK_OK\" skr=\"SK_BACK\" textid=\"TXT_PHONE_BOOK\" ap=\"MAIN\" "
      "lock=\"false\" lockinfo=\"\"></node>\r\n";
  const std::string localName =
      "\t\t\t\t<local_info code_iso639=\"0x01\">\r\n\t\t\t\t\t<lname_long>Third</lname_long>\r\n"
      "\t\t\t\t\t<lname_short>3</lname_short>\r\n\t\t\t\t</local_info>\r\n";
  auto renamed = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // A second record of the ID (kept as read) whose folder is given by the
  // entity, or a record of its own ID whose file or header name is given.
  auto sourceRecord = [](const std::string& id, const std::string& path = ".\\&p;",
                         const std::string& file = "demo_main.rs", const std::string& hfile = "demo_main_rs.h") {
    return "\t\t<record>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<path>" + path + "</path>\r\n\t\t\t<file>" + file +
           "</file>\r\n\t\t\t<hpath>.\\rs</hpath>\r\n\t\t\t<hfile>" + hfile +
           "</hfile>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  };
  const std::string injected = "\"\r\n#include \"/etc/hostname";
  auto mediaRecord = [](const std::string& id) {
    return "\t\t<record>\r\n\t\t\t<id>" + id +
           "</id>\r\n\t\t\t<file_list>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id></text_id>\r\n"
           "\t\t\t<description>&p;</description>\r\n\t\t\t<ec>false</ec>\r\n\t\t\t<compile_option>\r\n"
           "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  };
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
    vkt_test::addBaseOption(solution, path, id, option);
    EXPECT_EQ(item.rfind(L"theme", 0) == 0 ? ThemeItem_save(solution, path) : VDDItem_save(solution, path),
              VKT_SUCCESS);
  };
  // The base side of a media record given another description, and the item saved.
  auto describe = [&](CXSolutionRoot* solution, const std::wstring& item, const wchar_t* id, const wchar_t* text) {
    const std::wstring path = common + item;
    vkt_test::describeBase(solution, path, id, text);
    EXPECT_EQ(item.rfind(L"image", 0) == 0 ? ImageItem_save(solution, path) : MelodyItem_save(solution, path),
              VKT_SUCCESS);
  };
  // The options the theme and view-definition cases add to the first record.
  const std::string themeOptions = "\t\t\t<compile_option>\r\n";
  const std::string themeEdited = themeOptions + "\t\t\t\t<option>OPT_EDITED</option>\r\n";
  const std::string vddOptions = "\t\t\t\t<option>VKT_DEMO_VDF_PARSER";
  const std::string vddEdited = "\t\t\t\t<option>A_EDITED</option>\r\n" + vddOptions;
  // A second record of its own ID in the example's theme or view-definition
  // item whose file or header name is given, the first record given an
  // option: the open names it, and the project is not built.
  auto namedRecord = [&](const char* what, bool theme, const std::string& file, const std::string& hfile,
                         const std::wstring& named) {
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
  const std::vector<Case> cases = {
      {"a menu node twice, another node's left soft key changed",
       L"system/global_Res/menu/main_menu.xml", leaf, leaf + leaf, L"system/global_Res/menu/main_menu.xml",
       [&](CXSolutionRoot* solution) { menuUpdate(solution, false); },
       "name=\"Camera\" skl=\"SK_OK\"", "name=\"Camera\" skl=\"SK_EDITED\""},
      {"a setting item line without its file, the listed item given an initializer",
       L"system/global_Res/setting.xml", "<item>demo</item>\r\n", "<item>demo</item>\r\n<item>lost</item>\r\n",
       L"system/global_Res/setting/demo.xml",
       [&](CXSolutionRoot* solution) {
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
  for (const Case& c : cases) {
    for (const Level& level : levels) {
      if (c.doctype.empty() && &level != &levels.front()) continue;
      if (level.atLimit && !c.atLimit) continue;
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(level.what);
      freshCopy();
      std::string bytes;
      ASSERT_TRUE(plat::readFile(at(c.damaged), bytes));
      ASSERT_NE(bytes.find(c.from), std::string::npos);
      bytes.replace(bytes.find(c.from), c.from.size(), c.to);
      const std::size_t prolog = bytes.rfind("<?xml", 0) == 0 ? bytes.find("?>\r\n") + 4 : 0;
      const std::string doctype =
          c.doctype.empty() ? std::string() : "<!DOCTYPE " + c.doctype + " [" + level.declarations + "]>\r\n";
      bytes.insert(prolog, doctype);
      ASSERT_TRUE(plat::writeFileAtomic(at(c.damaged), bytes));
      std::string edited;
      ASSERT_TRUE(plat::readFile(at(c.edited), edited));

      VKT_RESULT answer = VKT_SUCCESS;
      CXSolutionRoot* solution = nullptr;
      {
        vkt_test::UiMessages opening;
        solution = open(answer);
        ASSERT_NE(solution, nullptr) << std::hex << answer;
        const std::wstring leafName = leafOf(c.damaged);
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
      const auto damaged = vkt_test::treeContents(root);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_EQ(vkt_test::changedContents(damaged, vkt_test::treeContents(root)), std::vector<std::string>{})
          << "an unchanged save wrote";
      if (!level.loads) {
        Solution_close(&solution);
        continue;
      }
      c.edit(solution);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      if (!c.project.empty()) {
        // The build is refused, and nothing it writes holds the lines the name would have put in.
        vkt_test::UiMessages building;
        EXPECT_NE(Project_BuildAll(solution, vkt_test::buildContext(c.project)), VKT_SUCCESS);
        EXPECT_TRUE(building.Has(L"did not load"))
            << plat::toUtf8(building.lines.empty() ? L"" : building.lines.back());
        for (const auto& [file, content] : vkt_test::treeContents(root)) {
          if (plat::fromUtf8(file) != c.damaged) {
            EXPECT_EQ(content.find("/etc/hostname"), std::string::npos) << file;
          }
        }
      }
      Solution_close(&solution);

      // The edit's save writes no document type and the entity as its text.
      if (!doctype.empty()) {
        edited.erase(edited.find(doctype), doctype.size());
        for (std::size_t at = edited.find("&p;"); at != std::string::npos; at = edited.find("&p;", at))
          edited.replace(at, 3, level.text);
      }
      ASSERT_NE(edited.find(c.before), std::string::npos);
      edited.replace(edited.find(c.before), c.before.size(), c.after);
      std::string saved;
      ASSERT_TRUE(plat::readFile(at(c.edited), saved));
      if (level.atLimit) {
        EXPECT_TRUE(saved == edited) << "the saved file of " << saved.size() << " bytes differs";
      } else if (c.damaged == c.edited) {
        EXPECT_EQ(saved, edited);
      } else {
        EXPECT_NE(saved.find(c.after), std::string::npos);
        std::string kept;
        ASSERT_TRUE(plat::readFile(at(c.damaged), kept));
        EXPECT_EQ(kept, bytes);
      }

      // Opened again, the file loads, and what it holds is kept as it is.
      vkt_test::UiMessages messages;
      const auto written = vkt_test::treeContents(root);
      solution = open(answer);
      ASSERT_NE(solution, nullptr) << std::hex << answer;
      for (const std::wstring& line : messages.lines)
        EXPECT_EQ(line.find(L"Entity"), std::wstring::npos) << plat::toUtf8(line);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      Solution_close(&solution);
      EXPECT_EQ(vkt_test::changedContents(written, vkt_test::treeContents(root)), std::vector<std::string>{});
    }
  }
}

}  // namespace
