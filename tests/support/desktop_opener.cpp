#include "support/desktop_opener.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/text.h"

namespace vkt_test {

DesktopOpenerScope::DesktopOpenerScope(const std::string& program, const std::string& error) {
  namespace fs = std::filesystem;
  const fs::path bin = fs::path(plat::toUtf8(dir_.path())) / "bin";
  fs::create_directories(bin);
  if (!program.empty()) {
    // The copy takes the name the program looks for, and the chmod makes it executable whatever
    // mode the source has.
    fs::copy_file(fs::path(plat::toUtf8(toolsDir())) / "desktop_open.sh", bin / program);
    ::chmod((bin / program).c_str(), 0755);
  }
  path_.set(bin.string());
  stubLog_.set(plat::toUtf8(dir_.file(L"opener.log")));
  if (error.empty()) {
    stubError_.unset();
  } else {
    stubError_.set(error);
  }
}

DesktopOpenerScope::~DesktopOpenerScope() = default;

std::string DesktopOpenerScope::log() const {
  return std::filesystem::exists(plat::toUtf8(dir_.file(L"opener.log"))) ? dir_.read(L"opener.log") : std::string();
}

}  // namespace vkt_test
