// The melody item's build: record .cus files, the melody .cus file, the
// generated header, device paths, the up-to-date check and the reports.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "melody_test_support.h"
#include "support/file_stamps.h"
#include "model/solution/xsolution.h"

namespace xmelodyitem_build_test {

using namespace melody_test;

// Runs single build steps and whole builds of a melody item on a folder tree of the test's own,
// and compares the bytes, result codes and texts they leave. A test writes media and template
// files, loads the item's XML through Tree, then hands the step a Build whose context names the
// output folders. Record files go to out/cus/SEC and the link step picks them up there, so
// LinkFixture can put record files in place without building them. A tree must be loaded before
// its records are looked up or changed. The build error text and the TW3 switch are static, so
// tests that depend on them set them back.
struct Build {
  explicit Build(const Tree& tree) {
    // The context is a plain block of fixed-size fields, so zeroing it makes each field not filled
    // below read as empty or 0.
    std::memset(&context, 0, sizeof(context));
    plat::copyToField(context.projectCusFolder, 512, tree.dir.file(L"out/cus/SEC"));
    plat::copyToField(context.dataFolder, 512, tree.dir.file(L"out/data"));
    plat::copyToField(context.melodyCusName, 512, L"MELODY.CUS");
    // Made up front because some tests write into this folder, or call a single build step on it,
    // without a full GenCus first.
    plat::createDirectories(tree.dir.file(L"out/cus/SEC"));
  }
  std::wstring cus(const Tree& tree, const std::wstring& name) const { return tree.dir.file(L"out/cus/SEC/" + name); }
  _VKT_BUILD_CONTEXT context;
};

// Reads four bytes in the machine's own byte order; memcpy is used because the position need not
// be aligned. There is no range check, so the caller must know that at + 4 lies within the data.
std::uint32_t U32(const std::string& data, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, data.data() + at, 4);
  return v;
}

// The result of the read is dropped, so a file that can't be read shows only in the comparison the
// caller makes.
std::string Read(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes;
}

// The four cases pin the layout: size at 0, text ID at 4, kind at 6, media from 8, then zero
// bytes. The total fits 14 plus the media size rounded down to a multiple of 4: 3 bytes give 14, 4
// and 6 bytes give 18. Even a media file of exactly 4 bytes is therefore followed by 6 zeros. The
// upper-case .MP3 shows that the kind doesn't depend on a lower-case extension.
TEST(MelodyItemBuild, RecordCusFilesHoldTheMediaBehindItsSizeTextAndKind) {
  struct Case {
    std::wstring file;
    std::size_t mediaSize;
    std::size_t cusSize;
    std::uint16_t kind;
  } cases[] = {
      {L"a.mid", 0, 14, 11}, {L"b.mid", 3, 14, 11}, {L"c.MP3", 4, 18, 7}, {L"d.ogg", 6, 18, 0},
  };
  Tree tree;
  std::string records;
  for (const Case& c : cases) {
    tree.dir.write(L"sol/res/melody/" + c.file, std::string(c.mediaSize, 'm'));
    // The record ID is the first letter of the file name, so a.mid belongs to record a; the loop
    // below cuts the ID out the same way.
    records += Record(plat::toUtf8(c.file.substr(0, 1)), plat::toUtf8(c.file));
  }
  ASSERT_EQ(tree.Load(File(List("common", records))), VKT_SUCCESS);
  Build build(tree);
  for (const Case& c : cases) {
    const std::wstring id = c.file.substr(0, 1);
    const std::wstring path = build.cus(tree, id + L".cus");
    ASSERT_EQ(tree.item->_CreateResCus(*tree.item->GetRecord(id), build.context, path), VKT_SUCCESS_REBUILT);
    const std::string data = Read(path);
    ASSERT_EQ(data.size(), c.cusSize) << plat::toUtf8(c.file);
    EXPECT_EQ(U32(data, 0), c.mediaSize);
    EXPECT_EQ(static_cast<std::uint8_t>(data[4]), 0xFF);  // no text ID
    // The kind is put together low byte first. The cast to 16 bits drops the extra sign bits that
    // data[7] could bring in where char is signed.
    EXPECT_EQ(static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[6]) | data[7] << 8), c.kind);
    EXPECT_EQ(data.substr(8, c.mediaSize), std::string(c.mediaSize, 'm'));
    // Whatever follows the media must be zero: for b.mid that is 14 - 8 - 3 = 3 bytes.
    EXPECT_EQ(data.substr(8 + c.mediaSize), std::string(c.cusSize - 8 - c.mediaSize, '\0'));
  }
}

TEST(MelodyItemBuild, RecordsThatCannotBeBuiltLeaveTheirTextAndNoFile) {
  Tree tree;
  tree.dir.write(L"sol/res/melody/noext", "x");
  tree.dir.write(L"sol/res/melody/t.mid", "x");
  ASSERT_EQ(tree.Load(File(List("common", Record("R", "noext") + Record("T", "t.mid") +
                                              Record("MELODY", "t.mid")))),
            VKT_SUCCESS);
  // T has a proper .mid file, so the unknown text ID is the one thing left that can make it fail.
  // It is set on the loaded record, before the build looks it up.
  tree.item->GetRecord(L"T")->SetAttribute(Side::Base, L"text_id", L"TXT_NONE");
  Build build(tree);
  // Texts are compared to the last character, including the differing prefixes and the line end
  // that the third one lacks. The ID MELODY is refused because its MELODY.cus differs from the
  // context's melodyCusName only in letter case.
  struct Case {
    std::wstring id;
    std::wstring text;
  } cases[] = {
      {L"R", L"[Melody]: [R]: Invalid media file.\r\n"},
      {L"T", L"[ring]: [T]: Can not find text ID: TXT_NONE.\r\n"},
      {L"MELODY", L"[Melody]: MELODY, invalid file name for linking record."},
  };
  for (const Case& c : cases) {
    // Reset for each case, since the text is shared by all items and one left from the case before
    // could hide a missing message.
    CXResBase::SetBuildErrorText(nullptr);
    EXPECT_EQ(tree.item->_GenResCus(*tree.item->GetRecord(c.id), build.context), VKT_ERR_UNSUCCESSFUL);
    std::wstring text;
    CXResBase::GetBuildErrorText(text);
    EXPECT_EQ(text, c.text);
    EXPECT_FALSE(plat::exists(build.cus(tree, c.id + L".cus")));
  }
}

// Common C1, C2 (disabled), C3 and theme T1, record files of 14, 18, 22, 26 bytes.
struct LinkFixture {
  // The group decides how records without a delta side are linked, which is why a test can pass
  // another one than default.
  explicit LinkFixture(const std::string& ini, const std::wstring& group = L"default")
      : tree(ini, true, L"ring", group), build(tree) {
    // EXPECT is needed here: the ASSERT macros return from the function, which a constructor
    // doesn't allow. A failed load is recorded and the test body still runs.
    EXPECT_EQ(tree.Load(File(List("common", Record("C1", "1.mid") + Record("C2", "2.mid") + Record("C3", "3.mid")),
                             List("install"), List("theme", Record("T1", "t.mid")))),
              VKT_SUCCESS);
    std::size_t size = 14;
    for (const wchar_t* id : {L"C1", L"C2", L"C3", L"T1"}) {
      // Each file is filled with the second character of its ID, so C3.cus is 22 times '3'. The
      // differing sizes make every offset in the linked file show which records come before it.
      plat::writeFileAtomic(build.cus(tree, std::wstring(id) + L".cus"), std::string(size, static_cast<char>(id[1])));
      size += 4;
    }
  }
  // Lays a delta document over the base one the constructor loaded. Its empty install and theme
  // lists take nothing away: T1 is still linked afterwards.
  void Disable(const std::string& id) {
    EXPECT_EQ(tree.Load(File(List("common", Record(id, "", "false", "\t\t<record flag=\"disable\">\r\n")),
                             List("install"), List("theme"), true),
                        L"ring_delta.xml"),
              VKT_SUCCESS);
  }
  // The number of entries stands at byte 20 and the entries follow from byte 24, four bytes each.
  // Data must be a whole linked file, as nothing checks its length.
  std::vector<std::uint32_t> Offsets(const std::string& data) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < U32(data, 20); ++i) out.push_back(U32(data, 24 + 4 * i));
    return out;
  }
  // Must stay declared before build: members are constructed in this order, and Build's
  // constructor already uses the tree's folder.
  Tree tree;
  Build build;
};

TEST(MelodyItemLink, EntriesFollowTheNullResourceRule) {
  {
    LinkFixture off("[BUILD]\r\nNULL_RES=0\r\n");
    off.Disable("C2");
    const std::wstring target = off.build.cus(off.tree, L"MELODY.CUS");
    ASSERT_EQ(off.tree.item->Link(&off.build.context, target), VKT_SUCCESS_REBUILT);
    const std::string data = Read(target);
    // Without null entries the disabled C2 gets no place. The first entry is 0, C1 starts at 8, C3
    // at 8 + 14 = 22 and T1 at 22 + 22 = 44.
    EXPECT_EQ(off.Offsets(data), (std::vector<std::uint32_t>{0, 8, 22, 44}));
    EXPECT_EQ(U32(data, 0), 3u);
    // Offsets count from the end of the table: 24 bytes of header plus four entries of 4 bytes put
    // C1's data at 40 + 8.
    EXPECT_EQ(data.substr(24 + 16 + 8, 14), std::string(14, '1'));
    EXPECT_EQ(data.substr(24 + 16 + 22, 22), std::string(22, '3'));
    EXPECT_EQ(data.size(), 24 + 16 + 8 + 14u + 22 + 26);
  }
  {
    LinkFixture on("[BUILD]\r\nNULL_RES=1\r\n");
    on.Disable("C2");
    const std::wstring target = on.build.cus(on.tree, L"MELODY.CUS");
    ASSERT_EQ(on.tree.item->Link(&on.build.context, target), VKT_SUCCESS_REBUILT);
    // With null entries C2 keeps its place as 0xFFFFFFFF, so the records behind it keep their
    // index. It adds no data, so C3 still starts at 22.
    EXPECT_EQ(on.Offsets(Read(target)), (std::vector<std::uint32_t>{0, 8, 0xFFFFFFFFu, 22, 44}));
  }
}

TEST(MelodyItemLink, CountsThatDisagreeFailAndKeepTheOldFile) {
  LinkFixture fixture("[BUILD]\r\nNULL_RES=0\r\n");
  const std::wstring target = fixture.build.cus(fixture.tree, L"MELODY.CUS");
  plat::writeFileAtomic(target, "old");
  // Changing the type of a loaded record, with its .cus file left as it was, is enough to make the
  // lengths in Link disagree.
  fixture.tree.item->GetRecord(L"C3")->SetBaseType(4);
  // Has to exist before Link runs, because this failure is looked for among the UI messages and
  // not in the build error text.
  vkt_test::UiMessages messages;
  EXPECT_EQ(fixture.tree.item->Link(&fixture.build.context, target), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Melody]: [ring] cus data length miss match.\r\n"));
  EXPECT_EQ(Read(target), "old");
}

TEST(MelodyItemLink, CustomerGroupBaseOnlyRecordsKeepAnEmptyEntry) {
  LinkFixture fixture("[BUILD]\r\nNULL_RES=0\r\n", L"Gold");
  ASSERT_EQ(fixture.tree.Load(File(List("common", Record("C1", "d.mid", "false", "\t\t<record flag=\"delta\">\r\n")),
                                   List("install"), List("theme"), true),
                              L"ring_delta.xml"),
            VKT_SUCCESS);
  const std::wstring target = fixture.build.cus(fixture.tree, L"MELODY.CUS");
  ASSERT_EQ(fixture.tree.item->Link(&fixture.build.context, target), VKT_SUCCESS_REBUILT);
  // Only C1 has a delta side. The other three keep an empty entry even though NULL_RES is 0,
  // unlike a disabled record in the default group, which gets none.
  EXPECT_EQ(fixture.Offsets(Read(target)), (std::vector<std::uint32_t>{0, 8, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
}

// The install define is followed by a lone comma, so an empty replacement can be seen in the
// result, and ###AP### stands twice to show that each occurrence is replaced.
const std::string kTemplate =
    "I=####VKT_LOC_MELODY_INSTALL_BASE####;T=####VKT_LOC_MELODY_THEME_BASE####\r\n####VKT_NORMALFILEENNM####"
    "####VKT_INSTALLFILEENNM########VKT_THEMEFILEENNM####"
    "####VKT_INSTALLFILEDEFINE####,\r\n####HEADER_FILE_NAME#### ####VKT_VERSION####:####VKT_FILE_GENTIME####:"
    "###AP### ###AP###\r\n";

struct HeaderFixture {
  explicit HeaderFixture(const std::string& ini) : tree(ini), build(tree) {
    tree.dir.write(L"Template/melody_data_H.tmp", kTemplate);
    // The title becomes the front of the header's file name, Common_melody_data.h; a build without
    // a title writes _melody_data.h.
    plat::copyToField(tree.context.baseTitle, 260, L"Common");
    // The theme list starts at 7. The media files are not written here, as the ID lines and device
    // paths come from the records alone.
    EXPECT_EQ(tree.Load(File(List("common"), List("install"),
                             List("theme",
                                  Record("T1", "t.mid") + Record("T2", "t.wav") + Record("T3", "t.wav") +
                                      Record("T4", "t.mid"),
                                  7))),
              VKT_SUCCESS);
    // T1 and T4 are switched off (so they stay active under their guards,
    // T4's options "A" and ""), T2 is guarded by an undefined option.
    tree.item->GetRecord(L"T1")->AddCompileOption(Side::Base, L"A");
    tree.item->GetRecord(L"T1")->SetDisabled(true);
    tree.item->GetRecord(L"T2")->AddCompileOption(Side::Base, L"B");
    tree.item->GetRecord(L"T4")->AddCompileOption(Side::Base, L"A");
    // The empty option must not reach the guard as a second term; the search for " || " below
    // would find it.
    tree.item->GetRecord(L"T4")->AddCompileOption(Side::Base, L"");
    tree.item->GetRecord(L"T4")->SetDisabled(true);
  }
  std::string Header() { return Read(build.cus(tree, L"Common_melody_data.h")); }
  Tree tree;
  Build build;
};

TEST(MelodyItemHeader, IdLinesNumbersGuardsAndPlaceholders) {
  HeaderFixture on("[BUILD]\r\nNULL_RES=1\r\n");
  ASSERT_EQ(on.tree.item->GenHeader(&on.build.context, nullptr), VKT_SUCCESS);
  const std::string header = on.Header();
  // With NULL_RES=1 the four records take 7 to 10 in list order. The disabled T1 gets a real #if,
  // while the guard of the enabled T2 is written as a comment.
  EXPECT_NE(header.find("#if defined(A)\r\nT1=(AP_ID_COMMON << 16) + (FORMAT_MELODY << 12) + 7, \r\n#endif\r\n"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("/* #if defined(B) */\r\nT2=(AP_ID_COMMON << 16) + (FORMAT_MELODY << 12) + 8, \r\n"
                        "/* #endif */\r\n"),
            std::string::npos)
      << header;
  EXPECT_EQ(header.find(" || "), std::string::npos);
  EXPECT_NE(header.find("+ 10  \r\n"), std::string::npos) << header;  // the last line's comma blanked
  // The generation time is replaced by a single blank, so it brings no changing text into the
  // header, and ###AP### becomes the title in capitals.
  EXPECT_NE(header.find("\r\n,\r\nmelody_data.h 0.5.6.9a: :COMMON COMMON\r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("I=0;T=7\r\n"), std::string::npos);
  EXPECT_EQ(Read(on.tree.dir.file(L"out/data/Common_melody_data.h")), header);

  // A device path counts the enabled records before it in its list.
  std::wstring url;
  // T2 is 7 here but 8 in the header: the disabled T1 before it isn't counted, so 7 + 0. The
  // return value is the length of the path, 15 characters, and 0 for a disabled record.
  EXPECT_EQ(on.tree.item->GetMelodyURL(L"T2", url), 15u);
  EXPECT_EQ(url, L"ad:/SOUND/7.wav");
  EXPECT_EQ(on.tree.item->GetMelodyURL(L"T1", url), 0u);

  HeaderFixture off("[BUILD]\r\nNULL_RES=0\r\n");
  ASSERT_EQ(off.tree.item->GenHeader(&off.build.context, nullptr), VKT_SUCCESS);
  const std::string short_ = off.Header();
  EXPECT_EQ(short_.find("T2="), std::string::npos);
  // With NULL_RES=0 neither T1 nor T2 takes a number, so T3 gets 7 and, as the last line, has its
  // comma blanked.
  EXPECT_NE(short_.find("T3=(AP_ID_COMMON << 16) + (FORMAT_MELODY << 12) + 7  \r\n"), std::string::npos) << short_;

  // A template that cannot be read fails and keeps the old header.
  plat::removeFile(off.tree.dir.file(L"Template/melody_data_H.tmp"));
  EXPECT_EQ(off.tree.item->GenHeader(&off.build.context, nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(off.Header(), short_);
}

TEST(MelodyItemBuild, ASecondBuildRewritesNothingAndATouchedMediaFileRebuildsEveryRecord) {
  Tree tree;
  tree.dir.write(L"Template/melody_data_H.tmp", kTemplate);
  tree.dir.write(L"sol/res/melody/a.mid", "aaaa");
  tree.dir.write(L"sol/res/melody/b.mid", "bb");
  ASSERT_EQ(tree.Load(File(List("common", Record("A", "a.mid") + Record("B", "b.mid")))), VKT_SUCCESS);
  Build build(tree);
  ASSERT_EQ(tree.item->GenCus(&build.context, nullptr, nullptr), VKT_SUCCESS_REBUILT);
  ASSERT_TRUE(plat::isRegularFile(build.cus(tree, L"MELODY.CUS")));
  const auto stamp = [&](const std::wstring& name) { return plat::modificationTime(build.cus(tree, name)); };
  // The sources long past and the outputs an hour later: the second build
  // finds nothing to do, and the changed source and the rebuild show in the
  // stamps however fast the machine is.
  vkt_test::makeOld(tree.dir.path());
  // Must follow the call above, which also ages the out folder because it lies inside the tree.
  vkt_test::makeOld(tree.dir.file(L"out"), std::chrono::hours(1));
  ASSERT_EQ(tree.item->GenCus(&build.context, nullptr, nullptr), VKT_SUCCESS);
  const auto a = stamp(L"A.cus");
  const auto cus = stamp(L"MELODY.CUS");
  tree.dir.write(L"sol/res/melody/b.mid", "bbb");
  ASSERT_EQ(tree.item->GenCus(&build.context, nullptr, nullptr), VKT_SUCCESS_REBUILT);
  // Only b.mid was changed, yet A.cus is written anew: the check covers the whole item, not single
  // records.
  EXPECT_NE(stamp(L"A.cus"), a);
  EXPECT_NE(stamp(L"MELODY.CUS"), cus);

  // TW3 mode: no header, and the clean keeps the headers.
  plat::removeFile(build.cus(tree, L"_melody_data.h"));
  // The switch holds for the whole process and is turned off again below. The checks in between
  // are EXPECTs, so a failing one can't skip that.
  CXSolution::SetTW3Mode(true);
  // A changed source forces a real rebuild, so the missing header isn't just the result of a build
  // with nothing to do.
  tree.dir.write(L"sol/res/melody/a.mid", "aaaaa");
  tree.item->GenCus(&build.context, nullptr, nullptr);
  EXPECT_FALSE(plat::exists(build.cus(tree, L"_melody_data.h")));
  tree.dir.write(L"out/cus/SEC/_melody_data.h", "h");
  EXPECT_EQ(tree.item->CleanCus(&build.context), VKT_SUCCESS);
  CXSolution::SetTW3Mode(false);
  EXPECT_TRUE(plat::exists(build.cus(tree, L"_melody_data.h")));
  EXPECT_FALSE(plat::exists(build.cus(tree, L"MELODY.CUS")));
}

// The record files are written in batches, side by side: the messages must
// still come record by record, and a file that cannot be written must stop
// the build where it stands, as when the files were written one by one.
TEST(MelodyItemBuild, RecordFilesAreReportedInRecordOrderAndAFailedWriteStopsTheBuild) {
  Tree tree;
  tree.dir.write(L"Template/melody_data_H.tmp", kTemplate);
  std::string records;
  std::vector<std::wstring> ids;
  // 150 records make two full batches of 64 and a part of a third. The numbers from 100 keep all
  // IDs the same length, and the media sizes run from 1 to 5 bytes.
  for (int i = 0; i < 150; ++i) {
    const std::string id = "R" + std::to_string(100 + i);
    tree.dir.write(L"sol/res/melody/" + plat::fromUtf8(id) + L".mid", std::string(1 + i % 5, 'm'));
    records += Record(id, id + ".mid");
    ids.push_back(plat::fromUtf8(id));
  }
  ASSERT_EQ(tree.Load(File(List("common", records))), VKT_SUCCESS);
  Build build(tree);
  // Picks the record IDs out of the UI messages in the order they came. The lower-case .cus ending
  // passes over MELODY.CUS, and the 5 taken off the length is the slash plus the ending:
  // "/R100.cus" gives R100.
  const auto reported = [&](const vkt_test::UiMessages& messages) {
    std::vector<std::wstring> out;
    for (std::wstring line : messages.lines) {
      while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
      const std::size_t at = line.find(L": Generate cus file ");
      if (at != std::wstring::npos && line.ends_with(L".cus"))
        out.push_back(line.substr(line.rfind(L'/') + 1, line.size() - line.rfind(L'/') - 5));
    }
    return out;
  };
  {
    vkt_test::UiMessages messages;
    ASSERT_EQ(tree.item->GenCus(&build.context, nullptr, nullptr), VKT_SUCCESS_REBUILT);
    EXPECT_EQ(reported(messages), ids);
    // The first and last record, and the two on either side of the border between the first and
    // second batch.
    for (int i : {0, 63, 64, 149})
      EXPECT_EQ(Read(build.cus(tree, ids[i] + L".cus")).substr(8, 1 + i % 5), std::string(1 + i % 5, 'm'));
  }
  // The second batch's first record cannot be written.
  ASSERT_TRUE(plat::removeFile(build.cus(tree, L"MELODY.CUS")));
  // The fault stays in force for every later write until it is cleared, so it is cleared right
  // after the build, before anything is checked.
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"R164.cus"); });
  CXResBase::SetBuildErrorText(nullptr);
  vkt_test::UiMessages messages;
  EXPECT_EQ(tree.item->GenCus(&build.context, nullptr, nullptr), VKT_ERR_UNSUCCESSFUL);
  plat::setWriteFaultForTesting(nullptr);
  // Just the first batch is reported. Records after R164 share its batch and may have been written
  // beside it, but they must not be announced.
  EXPECT_EQ(reported(messages), std::vector<std::wstring>(ids.begin(), ids.begin() + 64));
  std::wstring text;
  CXResBase::GetBuildErrorText(text);
  EXPECT_EQ(text, L"[Melody]: R164, can't write file " + build.cus(tree, L"R164.cus") + L".");
  EXPECT_FALSE(plat::exists(build.cus(tree, L"MELODY.CUS")));
}

TEST(MelodyItemReports, PageAndSizeRowsListWhatTakesPart) {
  Tree tree({}, true, L"ring", L"Gold");
  tree.dir.write(L"sol/res/melody/a.mid", "a");
  tree.dir.write(L"sol/dres/melody/d.mid", "d");
  // The ID is a<b once the XML is read, so the page has to escape it again.
  ASSERT_EQ(tree.Load(File(List("common", Record("a&lt;b", "a.mid") + Record("B", "a.mid")))), VKT_SUCCESS);
  ASSERT_EQ(tree.Load(File(List("common", Record("B", "d.mid", "false", "\t\t<record flag=\"delta\">\r\n")),
                           List("install"), List("theme"), true),
                      L"ring_delta.xml"),
            VKT_SUCCESS);
  plat::createDirectories(tree.dir.file(L"sol/dprj"));
  std::wstring page;
  ASSERT_EQ(tree.item->GenReport(page), VKT_SUCCESS);
  const std::string html = Read(page);
  EXPECT_NE(html.find("<td>Common</td>\n<td>a&lt;b</td>\n"), std::string::npos) << html;
  EXPECT_NE(html.find("<td><a href=\"file://" + plat::toUtf8(tree.deltaMedia(L"d.mid")) + "\">d.mid</a></td>\n"),
            std::string::npos)
      << html;

  // A customer group lists its delta records only; a missing .cus is 0.
  std::ostringstream rows;
  // The size in the row is that of the .cus file, 14 here, and not that of the one-byte media
  // file.
  tree.dir.write(L"cus/B.cus", std::string(14, 'b'));
  ASSERT_EQ(tree.item->GenReportCusSize(rows, tree.dir.file(L"cus")), VKT_SUCCESS);
  EXPECT_EQ(rows.str(), "Gold,Common,!!!melody,B,14\n");
  plat::removeFile(tree.dir.file(L"cus/B.cus"));
  rows.str({});
  tree.item->GenReportCusSize(rows, tree.dir.file(L"cus"));
  EXPECT_EQ(rows.str(), "Gold,Common,!!!melody,B,0\n");

  // A media file that cannot be located ends the page with a failure.
  plat::removeFile(tree.media(L"a.mid"));
  // The page also lists the base-only record a<b, which needs a.mid; B has its own d.mid on the
  // delta side.
  EXPECT_EQ(tree.item->GenReport(page), VKT_ERR_UNSUCCESSFUL);
}

}  // namespace xmelodyitem_build_test
