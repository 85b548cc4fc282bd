/*
 * Gives tests temporary folders and scopes that change process-wide state (environment variables,
 * the program folder, the write fault) and undo it in their destructors, and fills folders from
 * the source tree. Since that state is shared by the whole process, scopes on the same setting
 * must end in reverse order of their making.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "libcommon/client_state.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace vkt_test {

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "vkt-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so tmpl holds the real path afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = plat::fromUtf8(tmpl);
}

TempDir::~TempDir() {
  std::error_code ec;
  // With ec a failed removal does not throw out of the destructor.
  fs::remove_all(plat::toUtf8(path_), ec);
}

std::wstring TempDir::file(const std::wstring& relative) const { return path_ + L"/" + relative; }

std::wstring TempDir::write(const std::wstring& relative, const std::string& bytes) const {
  std::wstring full = file(relative);
  fs::path p(plat::toUtf8(full));
  fs::create_directories(p.parent_path());
  // Truncating rewrites an existing file in place: its inode stays, and only the modification time
  // can tell in a FileStamp.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full;
}

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string TempDir::read(const std::wstring& relative) const {
  std::ifstream in(plat::toUtf8(file(relative)), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

EnvScope::EnvScope(const char* name) : name_(name) {
  // saved_ stays empty for an unset variable, which differs from one set to empty text; the
  // destructor needs that to choose between set and unset.
  if (const char* value = std::getenv(name)) saved_ = value;
}

EnvScope::EnvScope(const char* name, const std::string& value) : EnvScope(name) { set(value); }

EnvScope::~EnvScope() {
  if (saved_) {
    set(*saved_);
  } else {
    unset();
  }
}

void EnvScope::set(const std::string& value) const { ::setenv(name_.c_str(), value.c_str(), 1); }
void EnvScope::unset() const { ::unsetenv(name_.c_str()); }

// tmpdir_ first only saves TMPDIR; the variable is pointed at the folder once that exists.
TempDirScope::TempDirScope(const TempDir& dir, const std::wstring& relative)
    : path_(dir.file(relative)), tmpdir_("TMPDIR") {
  fs::create_directories(plat::toUtf8(path_));
  tmpdir_.set(plat::toUtf8(path_));
}

ProgramDirScope::ProgramDirScope(const std::wstring& folder) { plat::setProgramDirOverride(folder); }
// Leaves an empty override, not the one in force before, so these scopes do not nest.
ProgramDirScope::~ProgramDirScope() { plat::setProgramDirOverride(L""); }

ReadOnlyProgramDir::ReadOnlyProgramDir(const std::wstring& dataHome)
    : dataHome_("XDG_DATA_HOME", plat::toUtf8(dataHome)) {
  plat::setWriteFaultForTesting(
      [program = plat::programDir()](std::wstring_view path) { return plat::isSameOrInside(program, path); });
}

ReadOnlyProgramDir::~ReadOnlyProgramDir() { plat::setWriteFaultForTesting(nullptr); }

void copyExampleSolution(const std::filesystem::path& to) {
  // Without an overwrite option, a file already present in the target makes the copy throw.
  fs::copy(fs::path(VKT_SOURCE_DIR) / "examples" / "demo", to, fs::copy_options::recursive);
}

void copyProgramFiles(const std::filesystem::path& to) {
  const fs::path resources = fs::path(VKT_SOURCE_DIR) / "resources";
  fs::create_directories(to);
  for (const char* file : {"VKT.INI", "LangDisplayString.ini", "VKT_Language_Code.INI"})
    fs::copy_file(resources / file, to / file, fs::copy_options::overwrite_existing);
  fs::copy(resources / "Template", to / "Template", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Unlike copyProgramFiles, this does not create the target folder, so it must exist.
void copyViewDefinitionTools(const std::filesystem::path& to) {
  const fs::path resources = fs::path(VKT_SOURCE_DIR) / "resources";
  for (const char* file : {"VddGen.c", "ViewDefinitionLanguage.dtd", "id.txt"})
    fs::copy_file(resources / file, to / file, fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(VKT_TEST_TOOLS_DIR) / "quornel.sh", to / "Quornel", fs::copy_options::overwrite_existing);
}

std::wstring toolsDir() { return plat::fromUtf8(VKT_TEST_TOOLS_DIR); }
std::wstring fixturesDir() { return plat::fromUtf8(VKT_TEST_FIXTURES_DIR); }

}  // namespace vkt_test
