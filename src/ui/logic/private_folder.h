#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::ui {

// A private folder under the system's temporary folder ("<temp>/vkt-<tag>-XXXXXX"),
// removed with its files when the object goes; path() is empty when it could
// not be made.
class PrivateFolder {
 public:
  explicit PrivateFolder(const char* tag) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = (error ? std::string("/tmp") : base.string()) + "/vkt-" + tag + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = plat::fromUtf8(pattern);
  }
  ~PrivateFolder() {
    if (!path_.empty()) plat::removeTree(path_);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

}  // namespace vkt::ui
