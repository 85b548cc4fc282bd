// No kind loses data: every file a category kind owns in the example
// solution (found through the kind table, so a new kind row is covered
// without an edit here) is damaged in each way below, made by code from the
// file's own bytes. Per row: the open names the file (or the item the damage
// is about), an unchanged Save All and, after a reopen, a second one change
// no byte of the tree, and a build of the owning project fails naming what
// did not load.
#include <gtest/gtest.h>

#include <cctype>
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
#include "support/kept_entry_edits.h"
#include "support/kind_files.h"
#include "support/record_edits.h"
#include "support/saved_text_limits.h"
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

// A damage prints as its name (in test listings).
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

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

// One case a damage, each walking every kind's files: an entry of its own
// (the whole walk is long under the sanitizers).
class CategoryKindsDamageOf : public CategoryKindsDamage, public ::testing::WithParamInterface<Damage> {};

TEST_P(CategoryKindsDamageOf, EveryKindKeepsEveryByteOfADamagedFileAndRefusesToBuildOverIt) {
  const Damage& d = GetParam();
  const std::vector<OwnedFile> files = ownedFiles();
  // Every kind with a file in the example takes part.
  std::set<std::uint32_t> kinds;
  for (const OwnedFile& f : files) kinds.insert(f.type);
  for (const XCateKind& kind : XCateKinds())
    EXPECT_TRUE(kinds.count(kind.type)) << plat::toUtf8(kind.name) << " has no file in the example";

  for (const OwnedFile& f : files) {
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

// The damage's name as a test name: letters and digits, words joined by "_".
std::string damageName(const ::testing::TestParamInfo<Damage>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, CategoryKindsDamageOf, ::testing::ValuesIn(damages()), damageName);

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
// writes nothing either. An entity that stands for nearly as much as a
// saved file holds in one text, in a theme record's text and a menu node's
// attribute, is written out so and loads again; one that stands for more
// than a saved file holds in one text or one start tag is refused at the
// open, naming the file (here under a small limit; the plain build takes
// those at the library's, tests/near_limit).
TEST_F(CategoryKindsDamage, AnEditBesideAKeptEntryKeepsItsBytes) {
  vkt_test::SavedTextLimitsScope small(vkt_test::kSmallSavedTextLimits);
  vkt_test::editBesideKeptEntries(root, false);
}

// A loaded field whose text the reader joins from two parts (parted by a
// comment, a processing instruction, a CDATA section or an element, written
// out or through entities), each within one text of a saved file and
// together past it, used to load, and the next save of an edit wrote it as
// one text: the file never loaded again. The open names the file and why,
// and the save of an edit (of the item, through a customer group sharing
// its file, of the solution) is refused by name, the file byte for byte.
// Here under a small limit; the plain build takes a few of its rows at the
// library's (tests/near_limit).
TEST_F(CategoryKindsDamage, AFieldReadFromPartsTooLongForOneTextIsNeverSavedAsOne) {
  vkt_test::SavedTextLimitsScope small(vkt_test::kSmallSavedTextLimits);
  vkt_test::editFieldsReadFromParts(root, true);
}

}  // namespace
