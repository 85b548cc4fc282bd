#include "libcommon/comm_paths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fs.h"
#include "support/temp_dir.h"

namespace {

// --- path parts ------------------------------------------------------------------

TEST(CommPathParts, GetPathPart) {
  struct Case {
    const wchar_t* path;
    int index;
    bool ok;
    const wchar_t* part;
  } cases[] = {
      {L"\\Solution\\default\\AP1", 0, true, L""},
      {L"\\Solution\\default\\AP1", 1, true, L"Solution"},
      {L"\\Solution\\default\\AP1", 2, true, L"default"},
      {L"\\Solution\\default\\AP1", 3, true, L"AP1"},
      {L"\\Solution\\default\\AP1", 4, false, nullptr},
      {L"\\Solution\\default\\AP1", 5, false, nullptr},
      {L"a\\b", 0, true, L"a"},
      {L"a\\", 1, true, L""},
  };
  for (const auto& c : cases) {
    std::wstring out = L"untouched";
    EXPECT_EQ(commGetPathPartW(c.path, c.index, out), c.ok) << c.path << " " << c.index;
    EXPECT_EQ(out, c.ok ? c.part : L"untouched") << c.path << " " << c.index;
  }
}

TEST(CommPathParts, NodePathPieces) {
  std::wstring out;
  commCopyFirstPathPartW(L"Solution\\system\\global", out);
  EXPECT_EQ(out, L"Solution");
  commCopyFirstPathPartW(L"nosep", out);
  EXPECT_EQ(out, L"nosep");

  struct Case {
    const wchar_t* path;
    std::size_t size;
    const wchar_t* parent;
    const wchar_t* name;
  } cases[] = {
      {L"\\Solution\\system\\global", 1024, L"\\Solution\\system", L"global"},
      {L"\\Solution", 1024, L"", L"Solution"},
      {L"plain", 1024, L"plain", L"plain"},
      {L"a/b\\c", 1024, L"a/b", L"c"},              // node paths split at "\" only
      {L"\\Solution\\system\\global", 12, L"\\Solution", L"global"},  // cut to 11, then parent
      {L"\\Solution\\system\\global", 4, L"", L"glo"},
  };
  for (const auto& c : cases) {
    commGetParentPathW(c.path, out, c.size);
    EXPECT_EQ(out, c.parent) << c.path;
    commGetFileNameW(c.path, out, c.size);
    EXPECT_EQ(out, c.name) << c.path;
  }
}

TEST(CommPathParts, FileSpecTitleAndBaseName) {
  std::wstring p = L"/data/prj/res/a.bmp";
  commRemoveFileSpecW(p);
  EXPECT_EQ(p, L"/data/prj/res");
  p = L"C:\\w\\a.bmp";
  commRemoveFileSpecW(p);
  EXPECT_EQ(p, L"C:\\w");
  p = L"name";
  commRemoveFileSpecW(p);
  EXPECT_EQ(p, L"name");

  struct Case {
    std::wstring path;
    std::wstring title, pathAfter;
  } titles[] = {
      {L"/d/lang/Lang_01.xml", L"Lang_01", L"/d/lang/Lang_01"},
      {L"C:\\d\\a.b.xml", L"a.b", L"C:\\d\\a.b"},
      {L"/d.v2/noext", L"noext", L"/d.v2/noext"},  // a dotted folder is not an extension
      {L"a.xml", L"", L"a.xml"},                   // no separator: nothing, unchanged
  };
  for (auto c : titles) {
    EXPECT_EQ(commGetFileTitleW(c.path), c.title);
    EXPECT_EQ(c.path, c.pathAfter);
  }

  Case bases[] = {
      {L"/d/lang/Lang_01.xml", L"Lang_01", L"/d/lang/Lang_01"},
      {L"a.xml", L"a", L"a"},
      {L"x\\y/z.tar.gz", L"z.tar", L"x\\y/z.tar"},
  };
  for (auto c : bases) {
    EXPECT_EQ(commGetBaseNameW(c.path), c.title);
    EXPECT_EQ(c.path, c.pathAfter);
  }
}

TEST(CommPathParts, IsBaseGroupPath) {
  struct Case {
    const wchar_t* path;
    bool base;
  } cases[] = {
      {L"\\Solution\\system\\global\\lang\\Lang_01", true},
      {L"\\solution\\DEFAULT\\AP\\img\\logo", true},
      {L"\\Solution\\Cust\\AP\\lang\\Lang_01", false},
      {L"\\Solution\\Cust\\lang\\Lang_01", true},  // four levels deep below \Solution
      {L"\\Solution\\system\\global\\lang", true},  // likewise
      {L"\\Solution\\system\\global", false},
      {L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(commIsBaseGroupPath(c.path), c.base) << c.path;
}

// --- absolute and relative paths ----------------------------------------------------

TEST(CommPaths, MakeAbsolute) {
  struct Case {
    const wchar_t* base;
    const wchar_t* rel;
    bool ok;
    const wchar_t* out;
  } cases[] = {
      {L"/data/prj", L".\\res\\a.bmp", true, L"/data/prj/res/a.bmp"},
      {L"/data/prj", L"..\\res", true, L"/data/res"},
      {L"/data/prj", L"res/img/", true, L"/data/prj/res/img"},
      {L"/data/prj/", L"..\\..\\x", true, L"/x"},
      {L"\\data\\prj", L"a.bmp", true, L"/data/prj/a.bmp"},
      {L"/data/prj", L"res\\..\\img", true, L"/data/prj/img"},
      {L"/data/prj", L"res\\.git\\a", true, L"/data/prj/res/.git/a"},
      {L"/data/prj", L"..a\\b", true, L"/data/prj/..a/b"},
      {L"/data/prj", L".", true, L"/data/prj"},
      {L"/data", L"..\\..\\..", true, L"/"},
      // Already absolute: answered as written.
      {L"/data/prj", L"/opt/a.bmp", true, L"/opt/a.bmp"},
      {L"/data/prj", L"D:\\x", true, L"D:\\x"},
      // Refused.
      {L"/data/prj", L"", false, nullptr},
      {L"", L"a.bmp", false, nullptr},
  };
  for (const auto& c : cases) {
    std::wstring out = L"untouched";
    EXPECT_EQ(commMakeAbsolutePathW(c.base, c.rel, out, 1024), c.ok) << c.base << " " << c.rel;
    EXPECT_EQ(out, c.ok ? c.out : L"untouched") << c.base << " " << c.rel;
  }
}

TEST(CommPaths, MakeAbsoluteTooLongLeavesOutAlone) {
  std::wstring out = L"untouched";
  // "/data/prj/res/a.bmp" is 19 characters: it needs a size of 20.
  EXPECT_FALSE(commMakeAbsolutePathW(L"/data/prj", L"res\\a.bmp", out, 19));
  EXPECT_EQ(out, L"untouched");
  EXPECT_TRUE(commMakeAbsolutePathW(L"/data/prj", L"res\\a.bmp", out, 20));
  EXPECT_EQ(out, L"/data/prj/res/a.bmp");
  out = L"untouched";
  EXPECT_FALSE(commMakeAbsolutePathW(L"/data/prj", L"/opt/a.bmp", out, 5));
  EXPECT_EQ(out, L"untouched");
}

TEST(CommPaths, MakeRelative) {
  struct Case {
    const wchar_t* base;
    const wchar_t* path;
    const wchar_t* out;
  } cases[] = {
      {L"/data/prj", L"/data/prj/res/a.bmp", L".\\res\\a.bmp"},
      {L"/data/prj", L"/data/other/b.bmp", L"..\\other\\b.bmp"},
      {L"/data/prj", L"/x/b.bmp", L"..\\..\\x\\b.bmp"},
      {L"/data/prj", L"/data/prj2/a", L"..\\prj2\\a"},      // whole parts only
      {L"/data/prj", L"/data/Prj/a", L"..\\Prj\\a"},        // with case
      {L"/data/prj", L"/data/prj", L"."},
      {L"/data/prj", L"/data", L".."},
      {L"/data/prj", L"\\data\\prj\\a", L".\\a"},  // "\\" read as "/"
      {L"/data/prj", L"rel\\a.bmp", L"rel\\a.bmp"},   // not absolute: unchanged
      {L"/data/prj", L"D:\\b.bmp", L"D:\\b.bmp"},            // other root: unchanged
      {L"C:\\work\\prj", L"c:\\work\\prj\\res\\a.bmp", L".\\res\\a.bmp"},
      {L"C:\\work\\prj", L"C:\\work\\other\\b.bmp", L"..\\other\\b.bmp"},
      {L"C:\\work\\prj", L"D:\\b.bmp", L"D:\\b.bmp"},
      {L"/data/prj", L"", L""},
  };
  for (const auto& c : cases) {
    std::wstring out = L"untouched";
    EXPECT_TRUE(commMakeRelativePathW(c.base, c.path, out, 1024)) << c.base << " " << c.path;
    EXPECT_EQ(out, c.out) << c.base << " " << c.path;
  }
  std::wstring out = L"untouched";
  EXPECT_FALSE(commMakeRelativePathW(L"/data/prj", L"/data/prj/res/a.bmp", out, 11));
  EXPECT_EQ(out, L"untouched");
}

TEST(CommPaths, RelativeAndAbsoluteRoundTrip) {
  for (const wchar_t* path : {L"/data/prj/res/a.bmp", L"/data/other/b.bmp", L"/x/y/z"}) {
    std::wstring rel, abs;
    ASSERT_TRUE(commMakeRelativePathW(L"/data/prj", path, rel, 1024));
    ASSERT_TRUE(commMakeAbsolutePathW(L"/data/prj", rel, abs, 1024));
    EXPECT_EQ(abs, path);
  }
}

// --- folders -------------------------------------------------------------------------

class CommFolders : public ::testing::Test {
 protected:
  vkt_test::TempDir tmp;

  std::wstring at(const std::wstring& rel) const { return tmp.file(rel); }
  bool isDir(const std::wstring& rel) const { return plat::isDirectory(at(rel)); }
  bool exists(const std::wstring& rel) const { return plat::exists(at(rel)); }
  // Sorted names of a folder.
  std::vector<std::wstring> names(const std::wstring& rel) const {
    std::vector<plat::DirEntry> entries;
    plat::listDirectory(at(rel), entries);
    std::vector<std::wstring> out;
    for (const auto& e : entries) out.push_back(e.name);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(CommFolders, CreateDirectory) {
  EXPECT_TRUE(commCreateDirectoryW(at(L"a/b/c/file.txt")));
  EXPECT_TRUE(isDir(L"a/b/c"));
  EXPECT_FALSE(exists(L"a/b/c/file.txt"));  // the last part only with a separator at its end

  EXPECT_TRUE(commCreateDirectoryW(at(L"a\\x\\y\\")));  // "\" read as "/", existing parts fine
  EXPECT_TRUE(isDir(L"a/x/y"));

  EXPECT_FALSE(commCreateDirectoryW(L"rel/dir/"));
  EXPECT_FALSE(commCreateDirectoryW(L"C:\\dir\\"));
  std::wstring longPath = at(L"") + L"/" + std::wstring(1100, L'n') + L"/";
  EXPECT_FALSE(commCreateDirectoryW(longPath));
}

TEST_F(CommFolders, CopyFolderIsRecursive) {
  tmp.write(L"src/a.txt", "A");
  tmp.write(L"src/.hidden", "H");
  tmp.write(L"src/sub/b.txt", "B");
  tmp.write(L"src/sub/deeper/c.txt", "C");
  plat::createDirectory(at(L"src/empty"));
  plat::createDirectory(at(L"dst"));
  tmp.write(L"dst/a.txt", "old");

  EXPECT_TRUE(commCopyFolderW(at(L"src/"), at(L"dst")));
  EXPECT_EQ(tmp.read(L"dst/a.txt"), "A");  // overwritten
  EXPECT_EQ(tmp.read(L"dst/.hidden"), "H");
  EXPECT_EQ(tmp.read(L"dst/sub/b.txt"), "B");
  EXPECT_EQ(tmp.read(L"dst/sub/deeper/c.txt"), "C");
  EXPECT_TRUE(isDir(L"dst/empty"));
  EXPECT_EQ(tmp.read(L"src/sub/deeper/c.txt"), "C");  // the source stays
}

TEST_F(CommFolders, CopyFilesByExtension) {
  tmp.write(L"src/a.bmp", "1");
  tmp.write(L"src/b.BMP", "2");
  tmp.write(L"src/c.png", "3");
  tmp.write(L"src/sub/d.bmp", "4");
  plat::createDirectory(at(L"dst"));
  EXPECT_TRUE(commCopyFilesW(at(L"src"), at(L"dst/"), L"bmp"));
  EXPECT_EQ(names(L"dst"), (std::vector<std::wstring>{L"a.bmp", L"b.BMP"}));

  plat::createDirectory(at(L"all"));
  EXPECT_TRUE(commCopyFilesW(at(L"src"), at(L"all")));
  EXPECT_EQ(names(L"all"), (std::vector<std::wstring>{L"a.bmp", L"b.BMP", L"c.png"}));
}

TEST_F(CommFolders, RemoveAndDeleteFolder) {
  tmp.write(L"r/a.txt", "A");
  tmp.write(L"r/.dot", "D");
  tmp.write(L"r/s/t/b.txt", "B");
  EXPECT_TRUE(commRemoveFolderW(at(L"r/")));
  EXPECT_FALSE(exists(L"r"));

  tmp.write(L"d/s/b.txt", "B");
  EXPECT_TRUE(commDeleteFolderW(at(L"d"), true));
  EXPECT_FALSE(exists(L"d"));
  EXPECT_TRUE(commDeleteFolderW(at(L"missing"), true));
}

TEST_F(CommFolders, RemoveEmptyTreeKeepsThePathToAFile) {
  // The first listed entry is a real folder like any other: it must go too.
  for (const wchar_t* dir : {L"t/a", L"t/a/a1", L"t/b/b1/b2", L"t/c", L"t/keep/k1/leaf"}) {
    plat::createDirectories(at(dir));
  }
  tmp.write(L"t/keep/k1/leaf/file.txt", "x");

  EXPECT_TRUE(RemoveEmptyDirectoryTree(at(L"t"), true));
  EXPECT_EQ(names(L"t"), (std::vector<std::wstring>{L"keep"}));
  EXPECT_EQ(names(L"t/keep"), (std::vector<std::wstring>{L"k1"}));
  EXPECT_EQ(names(L"t/keep/k1"), (std::vector<std::wstring>{L"leaf"}));
  EXPECT_EQ(tmp.read(L"t/keep/k1/leaf/file.txt"), "x");
}

TEST_F(CommFolders, RemoveEmptyTreeNonRecursive) {
  plat::createDirectories(at(L"n/sub"));
  EXPECT_TRUE(RemoveEmptyDirectoryTree(at(L"n/"), false));
  EXPECT_TRUE(isDir(L"n/sub"));  // not walked, so n is not empty and stays
  EXPECT_TRUE(RemoveEmptyDirectoryTree(at(L"n/sub"), false));
  EXPECT_TRUE(RemoveEmptyDirectoryTree(at(L"n"), false));
  EXPECT_FALSE(exists(L"n"));
}

TEST_F(CommFolders, MoveTreeMovesEveryEntry) {
  tmp.write(L"src/.a_dot", "dot");  // sorts first
  tmp.write(L"src/a.txt", "A");
  tmp.write(L"src/sub/.hidden", "H");
  tmp.write(L"src/sub/b.txt", "B");
  tmp.write(L"dst/a.txt", "old");

  EXPECT_TRUE(MoveDirectoryTree(at(L"src/"), at(L"dst"), true));
  EXPECT_FALSE(exists(L"src"));
  EXPECT_EQ(tmp.read(L"dst/.a_dot"), "dot");
  EXPECT_EQ(tmp.read(L"dst/a.txt"), "A");
  EXPECT_EQ(tmp.read(L"dst/sub/.hidden"), "H");
  EXPECT_EQ(tmp.read(L"dst/sub/b.txt"), "B");
}

TEST_F(CommFolders, MoveTreeNonRecursiveLeavesFolders) {
  tmp.write(L"src/a.txt", "A");
  tmp.write(L"src/sub/b.txt", "B");
  EXPECT_TRUE(MoveDirectoryTree(at(L"src"), at(L"dst"), false));
  EXPECT_EQ(tmp.read(L"dst/a.txt"), "A");
  EXPECT_FALSE(exists(L"dst/sub"));
  EXPECT_EQ(names(L"src"), (std::vector<std::wstring>{L"sub"}));
  EXPECT_EQ(tmp.read(L"src/sub/b.txt"), "B");
}

TEST(CommJoinBuildName, AbsoluteNamesStandRelativeOnesJoinTheFolder) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* file;
  } cases[] = {
      {L"/out/sec/global", L"LANGUAGE.CUS", L"/out/sec/global/LANGUAGE.CUS"},
      // A name made absolute before it reached the model is not joined again.
      {L"/out/sec/global", L"/sol/system/global/LANGUAGE.CUS", L"/sol/system/global/LANGUAGE.CUS"},
      {L"/out/sec/global", L"C:\\res\\LANGUAGE.CUS", L"C:/res/LANGUAGE.CUS"},
      {L"/out/sec/global", L"", L""},
      {L"/out/sec/global", L"../shared/LANGUAGE.CUS", L"/out/sec/shared/LANGUAGE.CUS"},
      {L"/out/sec/global", L"sub\\LANGUAGE.CUS", L"/out/sec/global/sub/LANGUAGE.CUS"},
      {L"", L"LANGUAGE.CUS", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(commJoinBuildName(c.folder, c.name), c.file) << c.folder << " + " << c.name;
}

}  // namespace
