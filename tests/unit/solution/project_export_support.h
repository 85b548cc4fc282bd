// Shared pieces of the project export tests: the example solution copied
// below <tmp>/x/sol with the program folder at <tmp>/x/tools/VKT, and a
// category kind that records what the project asks of it (it stands in for
// the image category, so the project's own steps are seen apart from the
// string table's).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/recording_cate.h"
#include "support/temp_dir.h"

namespace export_test {

namespace fs = std::filesystem;

inline void writeText(const std::wstring& file, const std::string& text) {
  plat::createDirectories(file.substr(0, file.rfind(L'/')));
  plat::writeFileAtomic(file, text);
}

inline std::string readText(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes;
}

// The one recording category (tests/support), as the image kind.
class RecordingCate : public vkt_test::RecordingCate {
 public:
  RecordingCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* context)
      : vkt_test::RecordingCate(VKT_CATE_IMAGE, fullName, context) {}
};

// The example solution with an image category added to the global project,
// in <tmp>/x/sol/demo; the program folder is <tmp>/x/tools/VKT.
class DemoExport : public ::testing::Test {
 protected:
  DemoExport() : scope_(dir.path() + L"/x/tools/VKT") {}

  void SetUp() override {
    dir.write(L"x/tools/VKT/VKT.INI", "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n");
    // The shipped templates, as beside the program (the view definitions'
    // customize item writes its studio solution from one).
    fs::copy(fs::path(VKT_SOURCE_DIR) / "resources" / "Template", plat::toUtf8(dir.path() + L"/x/tools/VKT/Template"),
             fs::copy_options::recursive);
    demo = dir.path() + L"/x/sol/demo";
    fs::create_directories(plat::toUtf8(dir.path() + L"/x/sol"));
    vkt_test::copyExampleSolution(plat::toUtf8(demo));
    const std::wstring globalFile = demo + L"/system/global/global.xml";
    std::string global = readText(globalFile);
    const std::string lang = "\t<category type=\"lang\">..\\global_Res\\lang</category>\r\n";
    const std::size_t at = global.find(lang);
    ASSERT_NE(at, std::string::npos);
    global.insert(at + lang.size(), extraCategories());
    writeText(globalFile, global);
    writeText(demo + L"/system/global_Res/image.xml", RecordingCate::kBase);
    CXCategoryFactory::Register(VKT_CATE_IMAGE, [](const wchar_t* name, _VKT_FILE_CONTEXT* context) -> CXCategory* {
      return new RecordingCate(name, context);
    });
    open();
  }
  void TearDown() override {
    solution.reset();
    CXCategoryFactory::Register(VKT_CATE_IMAGE, {});
  }

  // Category lines added after the string table of the global project.
  virtual std::string extraCategories() const {
    return "\t<category type=\"image\">..\\global_Res\\image</category>\r\n";
  }

  void open() {
    solution.reset();
    solution = std::make_unique<CXSolution>();
    ASSERT_EQ(solution->Open(demo + L"/demo.xml"), VKT_SUCCESS);
    global = dynamic_cast<CXProject*>(solution->FindNode(L"\\Solution\\system\\global"));
    ASSERT_NE(global, nullptr);
  }
  RecordingCate* image() const { return dynamic_cast<RecordingCate*>(global->GetCategory(VKT_CATE_IMAGE)); }
  std::wstring x(const std::wstring& relative) const { return dir.path() + L"/x/" + relative; }

  vkt_test::TempDir dir;
  std::wstring demo;
  std::unique_ptr<CXSolution> solution;
  CXProject* global = nullptr;

 private:
  vkt_test::ProgramDirScope scope_;
};

}  // namespace export_test
