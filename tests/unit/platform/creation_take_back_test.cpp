// Code under test: plat::CreationJournal::handOver and plat::removeCreated:
// what a journal handed over is removed later only where it still lies
// under its very name as it was made, a folder only when empty, and only
// inside an open write boundary; and a journal of a command that makes new
// files only, which never writes over a file it finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

TEST(CreationTakeBack, WhatWasHandedOverGoesOnlyWhereItIsStillWhatWasMade) {
  vkt_test::TempDir dir;
  const std::wstring inside = dir.file(L"solution");
  const std::wstring outside = dir.file(L"outside");
  dir.write(L"solution/kept.xml", "kept");
  dir.write(L"outside/kept.txt", "kept");

  std::vector<plat::CreationJournal::Entry> made;
  {
    plat::CreationJournal journal;
    ASSERT_TRUE(plat::createDirectories(inside + L"/made/empty"));
    ASSERT_TRUE(plat::createDirectories(inside + L"/held"));
    ASSERT_TRUE(plat::writeFileAtomic(inside + L"/made/gone.xml", "made"));
    ASSERT_TRUE(plat::writeFileAtomic(inside + L"/made/renamed.xml", "made"));
    ASSERT_TRUE(plat::writeFileAtomic(inside + L"/kept.xml", "rewritten"));  // was there before
    ASSERT_TRUE(plat::writeFileAtomic(outside + L"/made.txt", "made"));
    made = journal.handOver();
    // Handed over: the journal's own take-back and its end leave it all.
    journal.takeBack();
  }
  ASSERT_EQ(dir.read(L"solution/made/gone.xml"), "made");
  // Since then: one made file has another spelling, a made folder holds
  // something the journal did not make.
  ASSERT_TRUE(plat::renameFile(inside + L"/made/renamed.xml", inside + L"/made/RENAMED.xml"));
  dir.write(L"solution/held/other.xml", "other");

  std::vector<std::wstring> refused;
  plat::WriteBoundary boundary([&] { return std::vector<plat::BoundaryFolder>{{inside}}; },
                               [&](std::wstring_view path, plat::WriteAction) { refused.emplace_back(path); });
  EXPECT_EQ(plat::removeCreated(made), 2u);  // gone.xml and the empty folder

  const struct {
    const wchar_t* path;
    bool stays;
  } expected[] = {
      {L"solution/made/gone.xml", false},    {L"solution/made/empty", false},
      {L"solution/made/RENAMED.xml", true},  {L"solution/made", true},
      {L"solution/held/other.xml", true},    {L"solution/held", true},
      {L"solution/kept.xml", true},          {L"outside/made.txt", true},
      {L"outside/kept.txt", true},
  };
  for (const auto& e : expected) EXPECT_EQ(plat::exists(dir.file(e.path)), e.stays) << plat::toUtf8(e.path);
  EXPECT_EQ(dir.read(L"solution/kept.xml"), "rewritten");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find(L"/outside/made.txt"), std::wstring::npos) << plat::toUtf8(refused[0]);
}

// Under a name the journal noted, only the file or folder it made, as it
// made it, goes: written over in place, written anew (even with the bytes it
// held), or another folder made under the name, it stays. A made file its
// own operation wrote again while the journal was open goes with its new
// bytes.
TEST(CreationTakeBack, OnlyWhatIsStillAsItWasMadeGoes) {
  vkt_test::TempDir dir;
  std::vector<plat::CreationJournal::Entry> made;
  {
    plat::CreationJournal journal;
    for (const wchar_t* name : {L"untouched.xml", L"again.xml", L"in_place.xml", L"anew.xml"})
      ASSERT_TRUE(plat::writeFileAtomic(dir.file(name), "made"));
    ASSERT_TRUE(plat::writeFileAtomic(dir.file(L"again.xml"), "made again"));
    ASSERT_TRUE(plat::createDirectory(dir.file(L"folder")));
    made = journal.handOver();
  }
  // Another program's writes.
  std::ofstream(plat::toUtf8(dir.file(L"in_place.xml")), std::ios::binary | std::ios::app) << "theirs";
  const std::wstring beside = dir.write(L"anew.xml.new", "made");
  ASSERT_EQ(std::rename(plat::toUtf8(beside).c_str(), plat::toUtf8(dir.file(L"anew.xml")).c_str()), 0);
  ASSERT_TRUE(plat::renameFile(dir.file(L"folder"), dir.file(L"aside")));
  ASSERT_TRUE(plat::createDirectory(dir.file(L"folder")));

  std::vector<std::wstring> refused;
  plat::WriteBoundary boundary([&] { return std::vector<plat::BoundaryFolder>{{dir.path()}}; },
                               [&](std::wstring_view path, plat::WriteAction) { refused.emplace_back(path); });
  EXPECT_EQ(plat::removeCreated(made), 2u);
  const struct {
    const wchar_t* path;
    bool stays;
  } expected[] = {
      {L"untouched.xml", false}, {L"again.xml", false}, {L"in_place.xml", true},
      {L"anew.xml", true},       {L"folder", true},
  };
  for (const auto& e : expected) EXPECT_EQ(plat::exists(dir.file(e.path)), e.stays) << plat::toUtf8(e.path);
  EXPECT_EQ(dir.read(L"in_place.xml"), "madetheirs");
  EXPECT_TRUE(refused.empty());
}

// A journal of a command that makes new files only: a write or a copy over a
// file it finds fails and notes the file, also from a journal opened inside
// it; a file it made may be written again.
TEST(CreationTakeBack, AJournalOfNewFilesOnlyNeverWritesOverWhatItFinds) {
  vkt_test::TempDir dir;
  const std::wstring found = dir.write(L"found.xml", "found");
  const std::wstring source = dir.write(L"source.bin", "source");
  plat::CreationJournal journal(plat::CreationJournal::Replacing::kRefused);
  EXPECT_FALSE(plat::writeFileAtomic(found, "mine"));
  EXPECT_FALSE(plat::copyFile(source, found, true));
  {
    plat::CreationJournal inner;
    EXPECT_FALSE(plat::writeFileAtomic(dir.file(L"FOUND.xml"), "inner"));  // found by its other spelling
    EXPECT_TRUE(plat::writeFileAtomic(dir.file(L"made.xml"), "made"));
  }
  EXPECT_TRUE(plat::writeFileAtomic(dir.file(L"made.xml"), "made again"));
  EXPECT_EQ(dir.read(L"found.xml"), "found");
  EXPECT_EQ(dir.read(L"made.xml"), "made again");
  EXPECT_EQ(journal.refused(), std::vector<std::wstring>(3, found));
}

}  // namespace
