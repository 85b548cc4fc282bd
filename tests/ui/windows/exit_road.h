// The studio's own end, which the shared application of the window tests
// cannot show: a copy of this test program runs a road on the studio and then
// its real main loop, and the parent checks that the loop returned once the
// main window was closed (main() hands over to RunExitRoadChild when the
// variable kExitRoadVariable names a road).
#pragma once

namespace vkt::ui {
class CVKTApp;
}

namespace vkt_ui_test {

inline constexpr const char* kExitRoadVariable = "VKT_UI_EXIT_ROAD";
inline constexpr const char* kExitRoadSolutionVariable = "VKT_UI_EXIT_ROAD_SOLUTION";

// Runs the road named by the variable, then the main loop; 0 when the loop
// returned after the road (the line "main loop returned" is printed then).
int RunExitRoadChild(vkt::ui::CVKTApp* app);

}  // namespace vkt_ui_test
