// The DRU font item file loaded through the model: the example solution with
// the global project's DRU font item replaced by the input, opened and closed
// through the client. The open must not crash and must not write.
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  vkt_fuzz::openExampleWith(workspace, {L"system/global_Res/drufont/DRU_00.xml"}, vkt_fuzz::bytesOf(data, size));
  return 0;
}
