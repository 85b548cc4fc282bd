// A theme item file loaded through the model: the example solution with its
// default/Common/project/theme/rs_list.xml replaced by the input, opened, saved and closed through
// the client. The open must not crash and must not write; a second Save All after reopening
// writes what the first wrote (the records the item keeps unloaded included).
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  vkt_fuzz::openSaveAndSaveAgain(workspace, L"default/Common/project/theme/rs_list.xml", vkt_fuzz::bytesOf(data, size));
  return 0;
}
