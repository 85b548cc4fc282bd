// The example solution copied into a temporary program folder (with the
// shipped VKT.INI, INI files and templates), opened through the client, and
// the project build command.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace media_test {

namespace fs = std::filesystem;

class DemoSolution : public ::testing::Test {
 protected:
  // The example solution and the program files are copied before the language codes are loaded.
  // The program folder itself is already set, because scope is built with the fixture.
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    LangCode_load();
  }
  void TearDown() override {
    // The pointer is still null if a test ended before creating its solution, and then there is
    // nothing to close.
    if (root) Solution_close(&root);
    LangCode_clear();
  }
  // Needs root to be set and the solution opened by the test. The build context is copied byte for
  // byte into the request's arguments, so its fields must be filled before that copy; later
  // changes would not reach the command.
  VKT_RESULT Build(const std::wstring& project) {
    auto request = std::make_unique<_VKT_CMD_REQUEST>();
    std::memset(request.get(), 0, sizeof(*request));
    request->command = 0x03000003;
    plat::copyToField(request->nodePath, 260, project);
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(context.get(), 0, sizeof(*context));
    context->buildFlag = 1;
    context->link = 1;
    plat::copyToField(context->melodyCusName, 512, L"MELODY.CUS");
    plat::copyToField(context->languageCusName, 512, L"LANGUAGE.CUS");
    std::memcpy(request->args, context.get(), sizeof(*context));
    return root->ExcueteCMD(request.get(), nullptr, 0);
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* root = nullptr;
};

}  // namespace media_test
