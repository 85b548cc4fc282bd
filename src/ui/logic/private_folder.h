#pragma once

#include <string>

#include "platform/fs.h"

namespace vkt::ui {

// A private folder under the system's temporary folder ("<temp>/vkt-<tag>-XXXXXX"),
// removed with its files when the object goes; path() is empty when it could
// not be made.
class PrivateFolder {
 public:
  explicit PrivateFolder(const char* tag) : path_(plat::makePrivateTempFolder(std::string("vkt-") + tag + "-")) {}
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
