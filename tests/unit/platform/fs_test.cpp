#include "platform/fs.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/process.h"
#include "platform/text.h"
#include "support/deadline.h"
#include "support/temp_dir.h"

namespace {

using vkt_test::TempDir;

std::vector<std::wstring> names(const std::wstring& folder) {
  std::vector<plat::DirEntry> entries;
  EXPECT_TRUE(plat::listDirectory(folder, entries));
  std::vector<std::wstring> out;
  for (const auto& e : entries) out.push_back(e.name);
  return out;
}

class FsTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::setWriteFaultForTesting(nullptr); }
  TempDir dir;
};

TEST_F(FsTest, FindsExistingEntriesWithoutRegardToCase) {
  dir.write(L"Res/Img/Logo.BMP", "bmp");
  dir.write(L"Res/readme.txt", "hello");
  const std::wstring root = dir.path();

  struct Case {
    std::wstring asked;
    std::optional<std::wstring> found;
  };
  const Case cases[] = {
      {root + L"/Res/Img/Logo.BMP", root + L"/Res/Img/Logo.BMP"},
      {root + L"/res/img/logo.bmp", root + L"/Res/Img/Logo.BMP"},
      {root + L"\\RES\\IMG\\LOGO.bmp", root + L"/Res/Img/Logo.BMP"},
      {root + L"/res/./img/", root + L"/Res/Img"},
      {root + L"/res/img/missing.bmp", std::nullopt},
      {root + L"/nothere/logo.bmp", std::nullopt},
      {L"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.asked));
    EXPECT_EQ(plat::findExisting(c.asked), c.found);
  }

  // Every lookup goes through the same matching.
  const std::wstring other = root + L"/RES/README.TXT";
  EXPECT_TRUE(plat::exists(other));
  EXPECT_TRUE(plat::isRegularFile(other));
  EXPECT_TRUE(plat::isDirectory(root + L"/res/IMG"));
  EXPECT_EQ(plat::fileSize(other), 5u);
  std::string bytes;
  ASSERT_TRUE(plat::readFile(other, bytes));
  EXPECT_EQ(bytes, "hello");
  EXPECT_EQ(names(root + L"/rEs"), (std::vector<std::wstring>{L"Img", L"readme.txt"}));
  EXPECT_TRUE(plat::removeFile(other));
  EXPECT_FALSE(plat::exists(root + L"/Res/readme.txt"));
}

// Inside a FolderListingScope a folder's listing is read once and kept: a
// look-up made after the folder changed must answer what a fresh listing
// answers, however it changed (the platform's own writes, a child process,
// anything else that moves the folder's stamp, a folder made anew).
TEST_F(FsTest, KeptFolderListingsFollowEveryChangeOfTheFolder) {
  const std::wstring folder = dir.path() + L"/Out";
  struct Case {
    const char* what;
    std::vector<std::wstring> before;                    // files in Out when the scope looks first
    std::function<void(const std::wstring&)> change;  // with Out's path
    std::optional<std::wstring> found;                   // what "out/result.txt" then names (in Out)
  };
  auto touchFolder = [](const std::wstring& path) {
    // A change no writer of the platform made: an outside program, say.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, plat::narrowPath(path).c_str(), times, 0), 0);
  };
  const Case cases[] = {
      {"written through the platform", {}, [](const std::wstring& out) { plat::writeFileAtomic(out + L"/Result.TXT", "x"); },
       L"Result.TXT"},
      {"copied in", {}, [&](const std::wstring& out) { plat::copyFile(dir.write(L"src.txt", "s"), out + L"/RESULT.txt", false); },
       L"RESULT.txt"},
      {"renamed in", {L"Other.txt"}, [](const std::wstring& out) { plat::renameFile(out + L"/Other.txt", out + L"/result.TXT"); },
       L"result.TXT"},
      {"renamed away", {L"Result.txt"}, [](const std::wstring& out) { plat::renameFile(out + L"/Result.txt", out + L"/kept.txt"); },
       std::nullopt},
      {"removed", {L"RESULT.TXT", L"Result.txt"}, [](const std::wstring& out) { plat::removeFile(out + L"/RESULT.TXT"); },
       L"Result.txt"},
      {"made by a child process", {},
       [](const std::wstring& out) {
         plat::ProcessOptions options;
         options.workingFolder = out;
         plat::Process child;
         ASSERT_TRUE(child.start({L"/bin/sh", L"-c", L"echo x > RESULT.Txt"}, options));
         ASSERT_TRUE(child.wait());
       },
       L"RESULT.Txt"},
      {"made behind the platform's back", {L"result.txT"},
       [&](const std::wstring& out) {
         // A second spelling that sorts first.
         std::ofstream(plat::narrowPath(out + L"/ReSuLt.txt")) << "x";
         touchFolder(out);
       },
       L"ReSuLt.txt"},
      {"the folder made anew", {L"Result.txt"},
       [](const std::wstring& out) {
         plat::removeTree(out);
         plat::createDirectories(out);
         plat::writeFileAtomic(out + L"/RESULT.TXT", "x");
       },
       L"RESULT.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::removeTree(folder);
    plat::createDirectories(folder);
    for (const std::wstring& name : c.before) dir.write(L"Out/" + name, "b");
    const plat::FolderListingScope scope;
    // Looked up once before the change (the listing is kept), then after it.
    plat::findExisting(dir.path() + L"/out/result.txt");
    c.change(folder);
    const std::optional<std::wstring> expected =
        c.found ? std::optional<std::wstring>(folder + L"/" + *c.found) : std::nullopt;
    EXPECT_EQ(plat::findExisting(dir.path() + L"/out/result.txt"), expected);
    EXPECT_EQ(plat::resolvePath(dir.path() + L"/out/result.txt"), expected.value_or(folder + L"/result.txt"));
  }
}

// A look-up whose exact spelling is missing walks the folders once and does
// not look for the whole spelling again; where the path ends in a separator
// or "." the spelling the walk joins is another question, and the exact name
// must still win over a sibling that differs only in case.
TEST_F(FsTest, ALookUpOfAMissingSpellingAnswersAsAFreshWalk) {
  dir.write(L"Twin/Both.txt", "exact");
  dir.write(L"Twin/BOTH.txt", "sibling");
  const std::wstring twin = dir.path() + L"/Twin";
  const struct {
    std::wstring given;
    std::optional<std::wstring> found;
  } cases[] = {
      {twin + L"/Both.txt", twin + L"/Both.txt"},
      {twin + L"/Both.txt/", twin + L"/Both.txt"},
      {twin + L"/Both.txt/.", twin + L"/Both.txt"},
      {dir.path() + L"/twin/Both.txt", twin + L"/Both.txt"},
      {twin + L"/both.TXT", twin + L"/BOTH.txt"},  // the first in name order
      {twin + L"/none.txt", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.given));
    EXPECT_EQ(plat::findExisting(c.given), c.found);
    const plat::FolderListingScope scope;
    EXPECT_EQ(plat::findExisting(c.given), c.found);
  }
}

// appendFile puts files together in a buffer reserved once: each file lands
// behind what the buffer held, within the room reserved (sizes and one byte),
// and a file that cannot be read leaves the buffer as it was.
TEST_F(FsTest, AppendFileAddsTheWholeFileBehindWhatTheBufferHolds) {
  const std::string big(100000, 'b');
  dir.write(L"Parts/one.cus", "one");
  dir.write(L"Parts/Big.cus", big);
  dir.write(L"Parts/empty.cus", "");
  std::string bytes = "head";
  bytes.reserve(4 + 3 + big.size() + 1);
  const char* const reserved = bytes.data();
  ASSERT_TRUE(plat::appendFile(dir.path() + L"/PARTS/One.cus", bytes));
  ASSERT_TRUE(plat::appendFile(dir.path() + L"/Parts/empty.cus", bytes));
  ASSERT_TRUE(plat::appendFile(dir.path() + L"/Parts/big.cus", bytes));
  EXPECT_EQ(bytes, "headone" + big);
  EXPECT_EQ(bytes.data(), reserved) << "the reserved room held every file";
  EXPECT_FALSE(plat::appendFile(dir.path() + L"/Parts/missing.cus", bytes));
  EXPECT_FALSE(plat::appendFile(dir.path() + L"/Parts", bytes));
  EXPECT_EQ(bytes, "headone" + big);
}

// Inside a FolderFlushScope a helper thread flushes the folders written
// into while the writer goes on. The writer must see nothing of it: every
// answer, every byte and the failed write that keeps the old file are as
// outside a scope, also for folders that are gone or made anew before their
// flush comes, for a nested scope, and for another thread writing meanwhile;
// and the scope's end must not hang on such folders.
TEST_F(FsTest, WritesInsideAFolderFlushScopeAnswerAndLandAsOutsideIt) {
  const std::wstring root = dir.path();
  dir.write(L"Kept/old.cus", "old");
  for (const wchar_t* folder : {L"/Out/A", L"/Out/B", L"/Gone", L"/Anew", L"/Other"})
    ASSERT_TRUE(plat::createDirectories(root + folder));
  std::string otherBytes;
  {
    const plat::FolderFlushScope scope;
    for (int i = 0; i < 50; ++i)
      ASSERT_TRUE(plat::writeFileAtomic(root + L"/Out/A/f" + std::to_wstring(i) + L".cus", std::to_string(i)));
    ASSERT_TRUE(plat::writeFileAtomic(root + L"/Gone/x.cus", "x"));
    plat::removeTree(root + L"/Gone");  // its flush may still be waiting
    ASSERT_TRUE(plat::writeFileAtomic(root + L"/Anew/y.cus", "y"));
    plat::removeTree(root + L"/Anew");
    ASSERT_TRUE(plat::createDirectories(root + L"/Anew"));
    ASSERT_TRUE(plat::writeFileAtomic(root + L"/Anew/y.cus", "y2"));
    {
      const plat::FolderFlushScope nested;
      ASSERT_TRUE(plat::writeFileAtomic(root + L"/Out/B/n.cus", "n"));
    }
    std::thread other([&] {
      plat::writeFileAtomic(root + L"/Other/o.cus", "o");
      plat::readFile(root + L"/Other/o.cus", otherBytes);
    });
    other.join();
    plat::setWriteFaultForTesting([](std::wstring_view path) { return path.find(L"old.cus") != std::wstring_view::npos; });
    EXPECT_FALSE(plat::writeFileAtomic(root + L"/Kept/old.cus", "new"));
    plat::setWriteFaultForTesting(nullptr);
  }
  std::string bytes;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(plat::readFile(root + L"/Out/A/f" + std::to_wstring(i) + L".cus", bytes));
    EXPECT_EQ(bytes, std::to_string(i));
  }
  EXPECT_EQ(names(root + L"/Out/A").size(), 50u) << "no temporary file is left beside the outputs";
  EXPECT_FALSE(plat::exists(root + L"/Gone"));
  ASSERT_TRUE(plat::readFile(root + L"/Anew/y.cus", bytes));
  EXPECT_EQ(bytes, "y2");
  ASSERT_TRUE(plat::readFile(root + L"/Out/B/n.cus", bytes));
  EXPECT_EQ(bytes, "n");
  EXPECT_EQ(otherBytes, "o");
  ASSERT_TRUE(plat::readFile(root + L"/Kept/old.cus", bytes));
  EXPECT_EQ(bytes, "old");
}

TEST_F(FsTest, ABatchOfWritesAnswersEachFileAsItsOwnWriteWould) {
  const std::wstring root = dir.path();
  dir.write(L"Out/Kept.cus", "old");
  dir.write(L"Out/Mode.cus", "old");
  ASSERT_EQ(::chmod(plat::narrowPath(root + L"/Out/Mode.cus").c_str(), 0640), 0);
  ASSERT_TRUE(plat::createDirectories(root + L"/Out/Folder.cus"));
  ASSERT_TRUE(plat::createDirectories(root + L"/Second"));
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"Kept.cus"); });

  const plat::FolderListingScope listings;
  std::vector<std::wstring> paths;
  std::vector<std::string> bytes;
  for (int i = 0; i < 40; ++i) {
    paths.push_back(root + (i % 2 ? L"/Out/f" : L"/Second/f") + std::to_wstring(i) + L".cus");
    bytes.push_back(std::to_string(i));
  }
  // Looked up without regard to case, as a single write is.
  paths.push_back(root + L"/out/kept.cus");
  paths.push_back(root + L"/Out/mode.CUS");
  paths.push_back(root + L"/Out/Folder.cus");
  paths.push_back(root + L"/Missing/f.cus");
  for (const char* text : {"new", "mode", "folder", "missing"}) bytes.push_back(text);
  std::vector<plat::FileToWrite> files;
  for (std::size_t k = 0; k < paths.size(); ++k) files.push_back({paths[k], bytes[k]});

  const std::vector<bool> written = plat::writeFilesAtomic(files, 4);
  ASSERT_EQ(written.size(), files.size());
  for (std::size_t k = 0; k < 40; ++k) {
    EXPECT_TRUE(written[k]) << k;
    std::string read;
    ASSERT_TRUE(plat::readFile(paths[k], read));
    EXPECT_EQ(read, bytes[k]);
  }
  EXPECT_EQ(std::vector<bool>(written.begin() + 40, written.end()), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(dir.read(L"Out/Kept.cus"), "old");
  EXPECT_EQ(dir.read(L"Out/Mode.cus"), "mode");
  struct stat st {};
  ASSERT_EQ(::stat(plat::narrowPath(root + L"/Out/Mode.cus").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names(root + L"/Out").size(), 23u) << "no temporary file is left beside the outputs";
  EXPECT_EQ(names(root + L"/Second").size(), 20u);
  EXPECT_FALSE(plat::exists(root + L"/Missing"));
  // The kept listing follows the new files.
  EXPECT_EQ(plat::findExisting(root + L"/OUT/F1.CUS"), root + L"/Out/f1.cus");

  // One name twice, in two spellings: the files land in turn, the last bytes win.
  plat::setWriteFaultForTesting(nullptr);
  const std::vector<bool> twice =
      plat::writeFilesAtomic({{root + L"/Second/New.cus", "first"}, {root + L"/Second/NEW.CUS", "last"}}, 4);
  EXPECT_EQ(twice, (std::vector<bool>{true, true}));
  EXPECT_EQ(dir.read(L"Second/New.cus"), "last");
  EXPECT_EQ(names(root + L"/Second").size(), 21u);
}

TEST_F(FsTest, RemovingManyFilesRemovesWhatEachRemoveWould) {
  const std::wstring root = dir.path();
  dir.write(L"Out/Gone.cus", "g");
  dir.write(L"Out/kept.cus", "k");
  dir.write(L"Out/Blocked.cus", "b");
  dir.write(L"Other/x.h", "x");
  ASSERT_TRUE(plat::createDirectories(root + L"/Out/Folder.cus"));
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"Blocked.cus"); });
  plat::removeFiles({root + L"/out/GONE.CUS", root + L"/Out/missing.cus", root + L"/Out/Folder.cus",
                     root + L"/Out/Blocked.cus", root + L"/Missing/a.cus", root + L"/OTHER/X.H", root + L"/Out/.",
                     L""});
  EXPECT_EQ(names(root + L"/Out"), (std::vector<std::wstring>{L"Blocked.cus", L"Folder.cus", L"kept.cus"}));
  EXPECT_TRUE(names(root + L"/Other").empty());
}

TEST_F(FsTest, CreatingKeepsTheGivenNameInsideTheExistingFolder) {
  dir.write(L"Res/a.txt", "a");
  EXPECT_EQ(plat::resolvePath(dir.path() + L"/res/New.txt"), dir.path() + L"/Res/New.txt");
  ASSERT_TRUE(plat::writeFileAtomic(dir.path() + L"/RES/New.txt", "n"));
  EXPECT_EQ(names(dir.path() + L"/Res"), (std::vector<std::wstring>{L"New.txt", L"a.txt"}));
  // Overwriting an existing file in another case replaces it instead of adding a sibling.
  ASSERT_TRUE(plat::writeFileAtomic(dir.path() + L"/res/A.TXT", "b"));
  EXPECT_EQ(names(dir.path() + L"/Res"), (std::vector<std::wstring>{L"New.txt", L"a.txt"}));
  EXPECT_EQ(dir.read(L"Res/a.txt"), "b");
}

TEST_F(FsTest, AFileWrittenInPiecesHoldsThemInTurn) {
  ASSERT_TRUE(plat::writeFileAtomic(dir.path() + L"/p.txt", {"ab", "", "c"}));
  EXPECT_EQ(dir.read(L"p.txt"), "abc");
  ASSERT_TRUE(plat::writeFileAtomic(dir.path() + L"/p.txt", {"", ""}));
  EXPECT_EQ(dir.read(L"p.txt"), "");
}

TEST_F(FsTest, RenameChangesCaseAndReplacesTarget) {
  dir.write(L"a.txt", "a");
  dir.write(L"b.txt", "b");
  ASSERT_TRUE(plat::renameFile(dir.path() + L"/a.txt", dir.path() + L"/A.txt"));
  EXPECT_EQ(names(dir.path()), (std::vector<std::wstring>{L"A.txt", L"b.txt"}));
  ASSERT_TRUE(plat::renameFile(dir.path() + L"/a.TXT", dir.path() + L"/B.TXT"));
  EXPECT_EQ(names(dir.path()), (std::vector<std::wstring>{L"b.txt"}));
  EXPECT_EQ(dir.read(L"b.txt"), "a");
  EXPECT_FALSE(plat::renameFile(dir.path() + L"/missing", dir.path() + L"/x"));
}

TEST_F(FsTest, RenameWithoutReplaceRefusesAnyExistingTarget) {
  dir.write(L"old.xml", "old");
  dir.write(L"Taken.xml", "taken");
  const std::wstring root = dir.path();
  EXPECT_FALSE(plat::renameNoReplace(root + L"/old.xml", root + L"/Taken.xml"));
  EXPECT_FALSE(plat::renameNoReplace(root + L"/old.xml", root + L"/taken.XML"));
  EXPECT_FALSE(plat::renameNoReplace(root + L"/missing.xml", root + L"/x.xml"));
  EXPECT_EQ(names(root), (std::vector<std::wstring>{L"Taken.xml", L"old.xml"}));
  EXPECT_EQ(dir.read(L"Taken.xml"), "taken");

  ASSERT_TRUE(plat::renameNoReplace(root + L"\\OLD.xml", root + L"/new.xml"));
  ASSERT_TRUE(plat::renameNoReplace(root + L"/new.xml", root + L"/New.xml"));
  EXPECT_EQ(names(root), (std::vector<std::wstring>{L"New.xml", L"Taken.xml"}));
  EXPECT_EQ(dir.read(L"New.xml"), "old");
}

TEST_F(FsTest, AtomicWriteKeepsModeAndLeavesNoTemporaryFile) {
  const std::wstring file = dir.write(L"data.bin", "old");
  ASSERT_EQ(::chmod(plat::narrowPath(file).c_str(), 0640), 0);
  ASSERT_TRUE(plat::writeFileAtomic(file, std::string("new\0bytes", 9)));
  EXPECT_EQ(dir.read(L"data.bin"), std::string("new\0bytes", 9));
  struct stat st {};
  ASSERT_EQ(::stat(plat::narrowPath(file).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names(dir.path()), std::vector<std::wstring>{L"data.bin"});
}

TEST_F(FsTest, FailedWriteKeepsTheOldFile) {
  const std::wstring file = dir.write(L"Keep.txt", "old");
  plat::setWriteFaultForTesting([](std::wstring_view p) { return p.ends_with(L"Keep.txt"); });
  EXPECT_FALSE(plat::writeFileAtomic(dir.path() + L"/keep.txt", "new"));
  EXPECT_FALSE(plat::removeFile(file));
  EXPECT_FALSE(plat::renameFile(file, dir.path() + L"/other.txt"));
  EXPECT_FALSE(plat::moveToTrash(file));
  EXPECT_EQ(dir.read(L"Keep.txt"), "old");
  EXPECT_EQ(names(dir.path()), std::vector<std::wstring>{L"Keep.txt"});

  // A file whose write bit is off is read-only, even for root.
  plat::setWriteFaultForTesting(nullptr);
  ASSERT_TRUE(plat::setReadOnly(file, true));
  EXPECT_TRUE(plat::isReadOnly(file));
  EXPECT_FALSE(plat::writeFileAtomic(file, "new"));
  ASSERT_TRUE(plat::setReadOnly(file, false));
  EXPECT_TRUE(plat::writeFileAtomic(file, "new"));
  EXPECT_EQ(dir.read(L"Keep.txt"), "new");
}

TEST_F(FsTest, WriteIfChangedKeepsModificationTime) {
  const std::wstring file = dir.write(L"gen.h", "same");
  const std::string narrow = plat::narrowPath(file);
  struct utimbuf old {1000000000, 1000000000};
  ASSERT_EQ(::utime(narrow.c_str(), &old), 0);

  bool written = true;
  ASSERT_TRUE(plat::writeFileIfChanged(file, "same", &written));
  EXPECT_FALSE(written);
  EXPECT_EQ(plat::modificationTime(file), 1000000000);

  ASSERT_TRUE(plat::writeFileIfChanged(file, "changed", &written));
  EXPECT_TRUE(written);
  EXPECT_EQ(dir.read(L"gen.h"), "changed");
  EXPECT_NE(plat::modificationTime(file), 1000000000);

  ASSERT_TRUE(plat::writeFileIfChanged(dir.path() + L"/new.h", "x", &written));
  EXPECT_TRUE(written);
}

TEST_F(FsTest, MoveToTrashKeepsBothCopiesOfTheSameName) {
  {
    const vkt_test::EnvScope dataHome("XDG_DATA_HOME", plat::narrowPath(dir.path() + L"/data"));
    const std::wstring first = dir.write(L"work/My File.txt", "one");
    ASSERT_TRUE(plat::moveToTrash(dir.path() + L"/WORK/my file.TXT"));
    dir.write(L"work/My File.txt", "two");
    ASSERT_TRUE(plat::moveToTrash(first));
    dir.write(L"work/Folder/inner.txt", "in");
    ASSERT_TRUE(plat::moveToTrash(dir.path() + L"/work/folder"));
  }

  EXPECT_EQ(names(dir.path() + L"/work"), std::vector<std::wstring>{});
  EXPECT_EQ(dir.read(L"data/Trash/files/My File.txt"), "one");
  EXPECT_EQ(dir.read(L"data/Trash/files/My File.txt.2"), "two");
  EXPECT_EQ(dir.read(L"data/Trash/files/Folder/inner.txt"), "in");
  const std::string info = dir.read(L"data/Trash/info/My File.txt.trashinfo");
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
  EXPECT_NE(info.find("/work/My%20File.txt\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\nDeletionDate="), std::string::npos) << info;
  EXPECT_FALSE(plat::moveToTrash(dir.path() + L"/work/missing"));
}

TEST(FsProgramDir, OverrideReplacesTheExecutableFolderUntilCleared) {
  const std::wstring real = plat::programDir();
  ASSERT_FALSE(real.empty());
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  EXPECT_TRUE(plat::exists(real + L"/" + plat::fromUtf8(self)));
  {
    TempDir dir;
    vkt_test::ProgramDirScope scope(dir.path());
    EXPECT_EQ(plat::programDir(), dir.path());
  }
  EXPECT_EQ(plat::programDir(), real);
}

// What the program keeps beside itself goes to the program folder while it
// can be written, else to the user's data folder; the folder is made.
TEST(FsProgramDir, WriteFolderIsTheProgramFolderUntilThatIsReadOnly) {
  TempDir dir;
  std::optional<vkt_test::ProgramDirScope> scope;
  scope.emplace(dir.path() + L"/program");
  plat::createDirectories(dir.path() + L"/program");
  const vkt_test::EnvScope home("HOME"), dataHome("XDG_DATA_HOME");
  const struct {
    bool readOnly;  // the injected fault refuses the program folder
    const char* dataHome;  // null: unset
    const char* home;
    std::wstring expected;  // below dir, or empty for the program folder
    std::wstring program = {};  // another program folder than dir/program
  } cases[] = {
      {false, "D/data", "D/home", L""},
      {true, "D/data", "D/home", L"/data/vkt"},
      {true, "relative/data", "D/home", L"/home/.local/share/vkt"},
      {true, nullptr, "D/home", L"/home/.local/share/vkt"},
      {true, nullptr, nullptr, L""},
      // Installed: read-only whoever asks.
      {false, "D/data", "D/home", L"/data/vkt", L"/usr/lib/x86_64-linux-gnu/vkt"},
      {false, "D/data", "D/home", L"/data/vkt", L"/usr"},
  };
  const auto set = [&](const vkt_test::EnvScope& variable, const char* value) {
    if (value == nullptr) {
      variable.unset();
      return;
    }
    std::string text = value;
    if (text.rfind("D/", 0) == 0) text = plat::toUtf8(dir.path()) + text.substr(1);
    variable.set(text);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.readOnly ? "read-only, " : "writable, ") + (c.dataHome ? c.dataHome : "-") + ", " +
                 (c.home ? c.home : "-"));
    set(dataHome, c.dataHome);
    set(home, c.home);
    scope.emplace(c.program.empty() ? dir.path() + L"/program" : c.program);
    plat::setWriteFaultForTesting([&](std::wstring_view path) {
      return c.readOnly && plat::isSameOrInside(dir.path() + L"/program", path);
    });
    EXPECT_EQ(plat::programDirWritable(), !c.readOnly && c.program.empty());
    const std::wstring expected = c.expected.empty() ? plat::programDir() : dir.path() + c.expected;
    EXPECT_EQ(plat::programWriteDir(), expected);
    EXPECT_TRUE(plat::isDirectory(expected));
  }
  plat::setWriteFaultForTesting(nullptr);
}

TEST(FsPathText, SeparatorsAndAbsoluteForms) {
  EXPECT_EQ(plat::toNativeSeparators(L".\\res\\a.bmp"), L"./res/a.bmp");
  EXPECT_EQ(plat::toStoredSeparators(L"./res/a.bmp"), L".\\res\\a.bmp");
  EXPECT_TRUE(plat::isAbsolutePath(L"/usr"));
  EXPECT_TRUE(plat::isAbsolutePath(L"C:\\work"));
  EXPECT_TRUE(plat::isAbsolutePath(L"d:/work"));
  EXPECT_FALSE(plat::isAbsolutePath(L"res\\a.bmp"));
  EXPECT_FALSE(plat::isAbsolutePath(L""));
  EXPECT_FALSE(plat::exists(L"C:\\Windows"));
}

TEST_F(FsTest, FoldersAndCopies) {
  EXPECT_TRUE(plat::createDirectories(dir.path() + L"/a/b/c"));
  EXPECT_TRUE(plat::createDirectories(dir.path() + L"/A/B/c"));  // exists already, any case
  EXPECT_FALSE(plat::createDirectory(dir.path() + L"/A"));
  EXPECT_TRUE(plat::createDirectory(dir.path() + L"/A/new"));
  EXPECT_EQ(names(dir.path() + L"/a"), (std::vector<std::wstring>{L"b", L"new"}));
  EXPECT_TRUE(plat::removeDirectory(dir.path() + L"/a/NEW"));

  dir.write(L"a/b/c/f.txt", "f");
  EXPECT_FALSE(plat::removeDirectory(dir.path() + L"/a/b/c"));  // not empty
  EXPECT_TRUE(plat::copyFile(dir.path() + L"/A/B/C/F.TXT", dir.path() + L"/copy.txt", false));
  EXPECT_FALSE(plat::copyFile(dir.path() + L"/a/b/c/f.txt", dir.path() + L"/COPY.txt", false));
  dir.write(L"a/b/c/f.txt", "g");
  EXPECT_TRUE(plat::copyFile(dir.path() + L"/a/b/c/f.txt", dir.path() + L"/COPY.txt", true));
  EXPECT_EQ(dir.read(L"copy.txt"), "g");
  EXPECT_TRUE(plat::removeTree(dir.path() + L"/A"));
  EXPECT_EQ(names(dir.path()), std::vector<std::wstring>{L"copy.txt"});
}

}  // namespace

namespace {

// Working folders (the VDF preview's page, ID Enum's copy, the settings
// packer's input) are made in $TMPDIR, or in /tmp when $TMPDIR names no
// folder, and only their owner may enter them.
TEST(FsTempFolder, APrivateFolderIsMadeInTheTemporaryFolderOfTheMoment) {
  TempDir dir;
  const vkt_test::EnvScope tmpdir("TMPDIR");
  plat::writeFileAtomic(dir.path() + L"/plain", "x");
  const struct {
    std::string tmpdir;
    std::string expectedDir;
  } cases[] = {
      {plat::toUtf8(dir.path()), plat::toUtf8(dir.path())},
      {plat::toUtf8(dir.path()) + "/plain", "/tmp"},
      {plat::toUtf8(dir.path()) + "/missing", "/tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpdir);
    tmpdir.set(c.tmpdir);
    EXPECT_EQ(plat::tempDir(), c.expectedDir);
    const std::wstring folder = plat::makePrivateTempFolder("vkt-test-");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(plat::toUtf8(folder).rfind(c.expectedDir + "/vkt-test-", 0), 0u) << plat::toUtf8(folder);
    struct stat info {};
    ASSERT_EQ(::stat(plat::toUtf8(folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(plat::removeTree(folder));
  }
}

// The readers and writers take regular files only, and a file that must
// not be written over is never written over, even when another program
// makes it while the write lands. A fifo, a device or a link to one is
// refused at once by every reader and writer (the open of a fifo waits for
// a writer, /dev/zero reads without end), and stays as it was; a file
// larger than any reader takes is refused unread. A file made where none
// was found, by a write that may not replace one, lands only where nothing
// is: a file another program makes there just before it lands stays byte
// for byte, the write fails (noted by the journal that refuses it) and
// leaves no temporary file.

// The type of the entry itself and where a link leads: what must not change.
std::string entryState(const std::wstring& path) {
  const std::string narrow = plat::narrowPath(path);
  struct stat st {};
  if (::lstat(narrow.c_str(), &st) != 0) return "missing";
  if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(narrow).string();
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISREG(st.st_mode)) return "file";
  return "other";
}

TEST(RegularFiles, EveryReaderAndWriterRefusesAFifoOrADeviceAtOnceAndLeavesIt) {
  struct Entry {
    const char* what;
    std::function<void(const std::string& path)> make;
    const wchar_t* kind;
  };
  const std::vector<Entry> entries = {
      {"a fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, L"a fifo"},
      {"a link to a fifo",
       [](const std::string& path) {
         ASSERT_EQ(::mkfifo((path + ".fifo").c_str(), 0644), 0);
         std::filesystem::create_symlink(std::filesystem::path(path + ".fifo").filename(), path);
       },
       L"a fifo"},
      {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       L"a device"},
      {"a link to /dev/null", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); },
       L"a device"},
  };
  struct Road {
    const char* what;
    // Answers whether the road took the entry (it must not).
    std::function<bool(const std::wstring& entry, const std::wstring& folder)> run;
  };
  // A reader into a string that refuses leaves what the string held.
  const auto intoString = [](bool (*read)(std::wstring_view, std::string&)) {
    return [read](const std::wstring& entry, const std::wstring&) {
      std::string bytes = "kept";
      const bool took = read(entry, bytes);
      EXPECT_EQ(bytes, "kept");
      return took;
    };
  };
  const std::vector<Road> roads = {
      {"readFile", intoString(&plat::readFile)},
      {"appendFile", intoString(&plat::appendFile)},
      {"readFile into a buffer",
       [](const std::wstring& entry, const std::wstring&) {
         plat::ReadBuffer buffer;
         const bool read = plat::readFile(entry, buffer);
         EXPECT_EQ(buffer.size, 0u);
         return read;
       }},
      {"writeFileIfChanged",
       [](const std::wstring& entry, const std::wstring&) { return plat::writeFileIfChanged(entry, "bytes"); }},
      {"writeFileAtomic",
       [](const std::wstring& entry, const std::wstring&) { return plat::writeFileAtomic(entry, "bytes"); }},
      {"copyFile from it", [](const std::wstring& entry,
                              const std::wstring& folder) { return plat::copyFile(entry, folder + L"/copy", true); }},
      {"copyFile over it", [](const std::wstring& entry,
                              const std::wstring& folder) { return plat::copyFile(folder + L"/source", entry, true); }},
  };
  for (const Entry& e : entries) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(e.what) + ", " + road.what);
      vkt_test::TempDir dir;
      dir.write(L"source", "source");
      const std::wstring entry = dir.file(L"entry");
      e.make(plat::narrowPath(entry));
      const std::vector<std::wstring> before = names(dir.path());
      const std::string state = entryState(entry);
      EXPECT_EQ(plat::specialFileKind(entry), e.kind);
      {
        vkt_test::Deadline deadline(std::string(e.what) + ", " + road.what);
        EXPECT_FALSE(road.run(entry, dir.path()));
      }
      EXPECT_EQ(entryState(entry), state);
      EXPECT_EQ(names(dir.path()), before);  // no copy, no temporary file
    }
  }
  vkt_test::TempDir dir;
  EXPECT_EQ(plat::specialFileKind(dir.write(L"plain", "plain")), L"");
  EXPECT_EQ(plat::specialFileKind(dir.path()), L"");
  EXPECT_EQ(plat::specialFileKind(dir.file(L"missing")), L"");
}

// A sparse file: no disk holds its bytes, and no reader allocates for them.
TEST(RegularFiles, AFileLargerThanAnyReaderTakesIsRefusedUnread) {
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"huge.xml", "<x/>");
  ASSERT_EQ(::truncate(plat::narrowPath(file).c_str(), static_cast<off_t>(plat::kMaxReadBytes) + 1), 0);
  std::string bytes = "kept";
  EXPECT_FALSE(plat::readFile(file, bytes));
  EXPECT_FALSE(plat::appendFile(file, bytes));
  EXPECT_EQ(bytes, "kept");
  plat::ReadBuffer buffer;
  EXPECT_FALSE(plat::readFile(file, buffer));
  EXPECT_EQ(buffer.capacity, 0u);
  EXPECT_EQ(plat::specialFileKind(file), L"");
}

class NoReplaceLanding : public ::testing::Test {
 protected:
  void TearDown() override {
    plat::setBeforeLandingForTesting(nullptr);
    plat::setClaimMadeForTesting(nullptr);
    plat::setLandingRefusalsForTesting({});
  }
};

// The file systems a landing meets: one that takes rename flags, one that
// takes only hard links, and one that takes neither (some FUSE mounts).
const std::pair<plat::LandingRefusals, const char*> kFileSystems[] = {
    {{}, ""},
    {{.renameFlags = true}, ", rename flags refused"},
    {{.renameFlags = true, .links = true}, ", rename flags and links refused"},
};

TEST_F(NoReplaceLanding, AFileMadeThereJustBeforeTheWriteLandsStays) {
  struct Road {
    const char* what;
    // Runs the write to `target` (`folder` holds "source" and "moved");
    // answers whether it landed; `refused` gets what a journal noted.
    std::function<bool(const std::wstring& folder, const std::wstring& target, std::vector<std::wstring>& refused)> run;
    bool lands;  // a write that may replace what it finds writes over it
    bool noted;  // a journal that refuses the file names it
  };
  using Refused = std::vector<std::wstring>;
  const std::vector<Road> roads = {
      {"a write of a command that makes new files only",
       [](const std::wstring&, const std::wstring& target, Refused& refused) {
         plat::CreationJournal journal(plat::CreationJournal::Replacing::kRefused);
         const bool written = plat::writeFileAtomic(target, "ours");
         refused = journal.refused();
         return written;
       },
       false, true},
      {"a batch of such writes",
       [](const std::wstring& folder, const std::wstring& target, Refused& refused) {
         plat::CreationJournal journal(plat::CreationJournal::Replacing::kRefused);
         const std::wstring other = folder + L"/other";
         const std::vector<bool> written = plat::writeFilesAtomic({{target, "ours"}, {other, "ours"}}, 2);
         EXPECT_EQ(written, (std::vector<bool>{false, true}));
         refused = journal.refused();
         return written[0];
       },
       false, true},
      {"a copy that never replaces",
       [](const std::wstring& folder, const std::wstring& target, Refused&) {
         return plat::copyFile(folder + L"/source", target, false);
       },
       false, false},
      {"a copy of a command that makes new files only",
       [](const std::wstring& folder, const std::wstring& target, Refused& refused) {
         plat::CreationJournal journal(plat::CreationJournal::Replacing::kRefused);
         const bool copied = plat::copyFile(folder + L"/source", target, true);
         refused = journal.refused();
         return copied;
       },
       false, true},
      {"a rename that never replaces",
       [](const std::wstring& folder, const std::wstring& target, Refused&) {
         return plat::renameNoReplace(folder + L"/moved", target);
       },
       false, false},
      {"a write that may replace (a save)",
       [](const std::wstring&, const std::wstring& target, Refused&) { return plat::writeFileAtomic(target, "ours"); },
       true, false},
  };
  for (const auto& [refusals, system] : kFileSystems)
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(road.what) + system);
      plat::setLandingRefusalsForTesting(refusals);
      vkt_test::TempDir dir;
      dir.write(L"source", "ours");
      dir.write(L"moved", "ours");
      const std::wstring target = dir.file(L"target.xml");
      const std::vector<std::wstring> before = names(dir.path());
      // Another program makes the file at the very moment, as it would:
      // not through the writer under test.
      int made = 0;
      plat::setBeforeLandingForTesting([&](std::wstring_view landing) {
        if (!plat::isSamePath(landing, target) || plat::exists(target)) return;
        std::ofstream(plat::narrowPath(target), std::ios::binary) << "theirs";
        ++made;
      });
      std::vector<std::wstring> refused;
      EXPECT_EQ(road.run(dir.path(), target, refused), road.lands);
      plat::setBeforeLandingForTesting(nullptr);
      EXPECT_EQ(made, 1);
      EXPECT_EQ(dir.read(L"target.xml"), road.lands ? "ours" : "theirs");
      EXPECT_EQ(refused.size(), road.noted ? 1u : 0u);
      for (const std::wstring& file : refused) EXPECT_TRUE(plat::isSamePath(file, target)) << plat::toUtf8(file);
      // Nothing else: no temporary file; what was to be moved or copied stays.
      std::vector<std::wstring> after = names(dir.path());
      after.erase(std::remove(after.begin(), after.end(), L"other"), after.end());
      std::vector<std::wstring> expected = before;
      expected.push_back(L"target.xml");
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(after, expected);
    }
}

// The roads that land a file or folder only where nothing is, as a command
// that makes new files takes them; each lands "ours" at `target` (`folder`
// holds "source", "moved" and the folder "box").
struct NoReplaceRoad {
  const char* what;
  std::function<bool(const std::wstring& folder, const std::wstring& target, std::wstring& why)> run;
  bool folder = false;  // what lands is a folder
};
const NoReplaceRoad kNoReplaceRoads[] = {
    {"a write of a command that makes new files only",
     [](const std::wstring&, const std::wstring& target, std::wstring& why) {
       plat::CreationJournal journal(plat::CreationJournal::Replacing::kRefused);
       return plat::writeFileAtomic(target, "ours", &why);
     }},
    {"a copy that never replaces",
     [](const std::wstring& folder, const std::wstring& target, std::wstring& why) {
       return plat::copyFile(folder + L"/source", target, false, &why);
     }},
    {"a rename that never replaces",
     [](const std::wstring& folder, const std::wstring& target, std::wstring& why) {
       return plat::renameNoReplace(folder + L"/moved", target, &why);
     }},
    {"a folder renamed, never replacing",
     [](const std::wstring& folder, const std::wstring& target, std::wstring& why) {
       return plat::renameNoReplace(folder + L"/box", target, &why);
     },
     true},
};

void fillLandingFolder(const TempDir& dir) {
  dir.write(L"source", "ours");
  dir.write(L"moved", "ours");
  dir.write(L"box/inside", "ours");
}

TEST_F(NoReplaceLanding, EveryFileSystemLandsWhereNothingIsAndAFailureSaysWhy) {
  for (const auto& [refusals, system] : kFileSystems) {
    for (const NoReplaceRoad& road : kNoReplaceRoads) {
      SCOPED_TRACE(std::string(road.what) + system);
      vkt_test::TempDir dir;
      fillLandingFolder(dir);
      const std::wstring target = dir.file(L"target.xml");
      plat::setLandingRefusalsForTesting(refusals);
      std::wstring why;
      ASSERT_TRUE(road.run(dir.path(), target, why)) << plat::toUtf8(why);
      EXPECT_EQ(dir.read(road.folder ? L"target.xml/inside" : L"target.xml"), "ours");

      // Where something is now, it stays and the reason says so.
      fillLandingFolder(dir);
      std::filesystem::remove_all(plat::narrowPath(target));
      dir.write(L"target.xml", "theirs");
      why.clear();
      EXPECT_FALSE(road.run(dir.path(), target, why));
      EXPECT_EQ(dir.read(L"target.xml"), "theirs");
      EXPECT_EQ(why, L"Something of its name exists already and is not overwritten.");

      // A file system that takes none of the roads: nothing lands, nothing
      // is left, and the failure says why in the system's words.
      std::filesystem::remove(plat::narrowPath(target));
      plat::setLandingRefusalsForTesting({.renameFlags = true, .links = true, .claims = true});
      const std::vector<std::wstring> before = names(dir.path());
      why.clear();
      EXPECT_FALSE(road.run(dir.path(), target, why));
      EXPECT_EQ(why, L"Operation not permitted.");
      EXPECT_EQ(names(dir.path()), before);
      plat::setLandingRefusalsForTesting({});
    }
  }
}

// Where neither rename flags nor links are taken, the landing claims the
// name first. Until the rename the claim must still be its own: one another
// program replaced meanwhile stays with what that program put there, and the
// landing is refused as over any found file. A claim whose rename cannot be
// done (what was to land went meanwhile) is removed: nothing of the landing
// is left.
TEST_F(NoReplaceLanding, AClaimNoLongerItsOwnStaysAndOneThatCannotBeFinishedGoes) {
  struct AtTheClaim {
    const char* what;
    // Runs when the claim of `target` is made; `made` are the names of the
    // folder before the landing.
    std::function<void(const std::wstring& target, const std::vector<std::wstring>& made, TempDir& dir)> act;
    bool theirsThere;  // another program's file lies at the target after
  };
  const AtTheClaim happenings[] = {
      {"another program puts its own file in the claim's place",
       [](const std::wstring& target, const std::vector<std::wstring>&, TempDir& dir) {
         std::filesystem::remove(plat::narrowPath(target));
         dir.write(L"target.xml", "theirs");
       },
       true},
      {"what was to land is taken away",
       [](const std::wstring& target, const std::vector<std::wstring>& made, TempDir& dir) {
         // The temporary file of a write or a copy, or the source of a rename.
         for (const std::wstring& name : names(dir.path()))
           if (dir.file(name) != target &&
               (name == L"moved" || name == L"box" || std::find(made.begin(), made.end(), name) == made.end()))
             std::filesystem::remove_all(plat::narrowPath(dir.file(name)));
       },
       false},
  };
  plat::setLandingRefusalsForTesting({.renameFlags = true, .links = true});
  for (const AtTheClaim& happening : happenings)
    for (const NoReplaceRoad& road : kNoReplaceRoads) {
      SCOPED_TRACE(std::string(road.what) + ", " + happening.what);
      TempDir dir;
      fillLandingFolder(dir);
      const std::wstring target = dir.file(L"target.xml");
      const std::vector<std::wstring> before = names(dir.path());
      int claims = 0;
      plat::setClaimMadeForTesting([&](std::wstring_view claimed) {
        if (!plat::isSamePath(claimed, target)) return;
        ++claims;
        happening.act(target, before, dir);
      });
      std::wstring why;
      EXPECT_FALSE(road.run(dir.path(), target, why));
      plat::setClaimMadeForTesting(nullptr);
      EXPECT_EQ(claims, 1);
      std::vector<std::wstring> expected;
      for (const std::wstring& name : before)
        if (happening.theirsThere || (name != L"moved" && name != L"box")) expected.push_back(name);
      if (happening.theirsThere) {
        EXPECT_EQ(why, L"Something of its name exists already and is not overwritten.");
        EXPECT_EQ(dir.read(L"target.xml"), "theirs");
        expected.push_back(L"target.xml");
        std::sort(expected.begin(), expected.end());
      } else {
        EXPECT_NE(why, L"");
      }
      EXPECT_EQ(names(dir.path()), expected);
    }
}

// A landing killed between its claim and the rename leaves the claim. Every
// later look-up finds nothing there and every later landing lands over it,
// whatever road it takes; a file that is not that claim (a user's empty
// file, a file holding a claim's bytes at another inode) is found and
// stays, byte for byte.
TEST_F(NoReplaceLanding, AClaimLeftByAKilledLandingIsNothingThereButAnyOtherFileStays) {
  // A landing that claims the target and is killed there.
  const auto killedAtTheClaim = [](const std::wstring& target) {
    const pid_t child = ::fork();
    if (child == 0) {
      plat::setLandingRefusalsForTesting({.renameFlags = true, .links = true});
      plat::setClaimMadeForTesting([](std::wstring_view) { std::_Exit(0); });
      plat::CreationJournal journal(plat::CreationJournal::Replacing::kRefused);
      plat::writeFileAtomic(target, "killed");
      std::_Exit(1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  struct There {
    const char* what;
    // Puts it at `target`, where a killed landing left its claim.
    std::function<void(TempDir& dir, const std::wstring& target)> put;
    bool lands;
  };
  const There theres[] = {
      {"the claim a killed landing left", [](TempDir&, const std::wstring&) {}, true},
      {"a user's empty file",
       [](TempDir& dir, const std::wstring& target) {
         std::filesystem::remove(plat::narrowPath(target));
         dir.write(L"target.xml", "");
       },
       false},
      {"a file holding a left claim's bytes, copied there",
       [](TempDir& dir, const std::wstring& target) {
         // Made while the claim is there, so it is another file for sure.
         const std::wstring copy = dir.write(L"copy", dir.read(L"target.xml"));
         std::filesystem::rename(plat::narrowPath(copy), plat::narrowPath(target));
       },
       false},
  };
  for (const auto& [refusals, system] : kFileSystems)
    for (const There& there : theres)
      for (const NoReplaceRoad& road : kNoReplaceRoads) {
        SCOPED_TRACE(std::string(road.what) + ", over " + there.what + system);
        TempDir dir;
        fillLandingFolder(dir);
        const std::wstring target = dir.file(L"target.xml");
        ASSERT_TRUE(killedAtTheClaim(target));
        ASSERT_TRUE(std::filesystem::is_regular_file(plat::narrowPath(target)));
        there.put(dir, target);
        const std::string held = dir.read(L"target.xml");
        EXPECT_EQ(plat::exists(target), !there.lands);
        plat::setLandingRefusalsForTesting(refusals);
        std::wstring why;
        EXPECT_EQ(road.run(dir.path(), target, why), there.lands) << plat::toUtf8(why);
        plat::setLandingRefusalsForTesting({});
        if (there.lands) {
          EXPECT_EQ(dir.read(road.folder ? L"target.xml/inside" : L"target.xml"), "ours");
        } else {
          EXPECT_EQ(why, L"Something of its name exists already and is not overwritten.");
          EXPECT_EQ(dir.read(L"target.xml"), held);
        }
      }
}

}  // namespace
