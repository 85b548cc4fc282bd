// The studio proper is a library of its own, loaded by the program `vkt`
// (src/ui/main.cpp) from the program folder once the heap is settled: the
// program's second start for the heap's huge pages (platform/heap.h) then
// starts only the small program again, not the toolkit's libraries. The
// library shows this one function and nothing else.
#pragma once

// The studio with the program's arguments, as wxEntry takes them; its exit
// status.
extern "C" int vkt_studio_main(int argc, char** argv);

namespace vkt::ui {
// The entry's name, for dlsym.
inline constexpr const char* kStudioEntryName = "vkt_studio_main";
}  // namespace vkt::ui
