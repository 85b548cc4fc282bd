// A setting item file loaded through the model: the example solution with its
// setting item (WPB ranges, declarations, initializers and values) replaced by
// the input, opened (loaded and bound against the category), saved and closed
// through the client. The open must not crash and must not write; a second
// Save All after reopening writes what the first wrote.
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  vkt_fuzz::openSaveAndSaveAgain(workspace, L"system/global_Res/setting/demo.xml", vkt_fuzz::bytesOf(data, size));
  return 0;
}
