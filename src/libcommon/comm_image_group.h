// The group size of image types: how many codes one image type's range
// spans. One helper for the image item's type checks and the image-type
// dialog, so both judge alike.
#pragma once

#include <cstdint>

// VKT.INI [IMAGE] GROUP beside the program when it reads as a positive
// decimal number, else 100. Read at each call (nothing cached).
std::int64_t commImageTypeGroupSize();
