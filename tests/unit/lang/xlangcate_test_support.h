// Shared pieces of the string-category tests: a fixture folder copied into
// a temporary program folder, a category under the global project's path,
// and a snapshot of a folder's files to prove what a step wrote.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "lang_test_support.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "support/file_stamps.h"

namespace langcate_test {

namespace fs = std::filesystem;

// A program folder (VKT.INI from `ini` when given) holding copies of the
// fixture folders of tests/fixtures/lang/cate.
struct CateFolder : lang_test::ProgramFolder {
  explicit CateFolder(const std::string& ini = {}) : lang_test::ProgramFolder(ini) {}
  // Copies fixture folder `name` to <program folder>/<as> and answers that path.
  std::wstring Copy(const std::wstring& name, const std::wstring& as) const {
    const fs::path from = fs::path(plat::toUtf8(vkt_test::fixturesDir())) / "lang" / "cate" / plat::toUtf8(name);
    const fs::path to = fs::path(plat::toUtf8(dir.path())) / plat::toUtf8(as);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return plat::fromUtf8(to.string());
  }
  std::wstring File(const std::wstring& relative) const { return dir.file(relative); }
  // The string category of project `project` of group "G", loaded from a copy
  // of the base fixture.
  std::unique_ptr<CXLangCate> LoadProject(const std::wstring& project) const {
    const std::wstring prj = Copy(L"base", project);
    auto cate = std::make_unique<CXLangCate>((L"\\Solution\\G\\" + project + L"\\lang").c_str(), nullptr);
    EXPECT_EQ(cate->Load(prj + L"/lang.xml"), VKT_SUCCESS);
    return cate;
  }
};

inline std::unique_ptr<CXLangCate> MakeCate() {
  return std::make_unique<CXLangCate>(lang_test::kCatePath.c_str(), nullptr);
}

inline std::string ReadBytes(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes;
}

// Every regular file below the folder with its bytes.
inline std::map<std::string, std::string> Snapshot(const std::wstring& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(plat::toUtf8(folder))) {
    if (!entry.is_regular_file()) continue;
    files[entry.path().string()] = ReadBytes(plat::fromUtf8(entry.path().string()));
  }
  return files;
}

// Gives the file a stamp long past, so a later write shows.
inline fs::file_time_type Age(const std::wstring& file) { return vkt_test::makeOld(file); }

inline fs::file_time_type MTime(const std::wstring& file) { return fs::last_write_time(plat::toUtf8(file)); }

inline std::vector<std::wstring> ChildNames(const CXResBase& node) {
  std::vector<std::wstring> names;
  node.GetChildNameList(names);
  return names;
}

inline CXLangItem* Item(const CXLangCate& cate, const std::wstring& key) {
  return dynamic_cast<CXLangItem*>(cate.GetChildByName(key));
}

}  // namespace langcate_test
