#include "support/desktop_opener.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text.h"

namespace vkt_test {

namespace {

std::optional<std::string> current(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void put(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace

DesktopOpenerScope::DesktopOpenerScope(const std::string& program, const std::string& error)
    : path_(current("PATH")), stubLog_(current("VKT_STUB_LOG")), stubError_(current("VKT_STUB_ERROR")) {
  namespace fs = std::filesystem;
  const fs::path bin = fs::path(plat::toUtf8(dir_.path())) / "bin";
  fs::create_directories(bin);
  if (!program.empty()) {
    fs::copy_file(fs::path(plat::toUtf8(toolsDir())) / "desktop_open.sh", bin / program);
    ::chmod((bin / program).c_str(), 0755);
  }
  ::setenv("PATH", bin.c_str(), 1);
  ::setenv("VKT_STUB_LOG", plat::toUtf8(dir_.file(L"opener.log")).c_str(), 1);
  put("VKT_STUB_ERROR", error.empty() ? std::nullopt : std::optional<std::string>(error));
}

DesktopOpenerScope::~DesktopOpenerScope() {
  put("PATH", path_);
  put("VKT_STUB_LOG", stubLog_);
  put("VKT_STUB_ERROR", stubError_);
}

std::string DesktopOpenerScope::log() const {
  return std::filesystem::exists(plat::toUtf8(dir_.file(L"opener.log"))) ? dir_.read(L"opener.log") : std::string();
}

}  // namespace vkt_test
