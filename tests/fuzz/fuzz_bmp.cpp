// The image kit's BMP decoder on any bytes; a decoded picture is read pixel
// by pixel and encoded again (small pictures only), so a size the decoder
// accepted is really there.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "libcommon/imagekit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VktImage image;
  if (!image.Decode(data, size, VKT_IMAGE_FORMAT_BMP)) return 0;
  // A few bytes of run-length data may describe a picture up to the kit's
  // pixel cap; walking and encoding one that large tells nothing new.
  if (std::uint64_t(image.GetWidth()) * image.GetHeight() > 1024 * 1024) return 0;
  std::uint32_t sum = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* row = image.GetRow(y);
    for (std::uint32_t x = 0; x < image.GetWidth() * 3; ++x) sum += row[x];
  }
  std::string bytes;
  if (!image.Encode(bytes, VKT_IMAGE_FORMAT_BMP)) std::abort();
  VktImage again;
  if (!again.Decode(bytes.data(), bytes.size(), VKT_IMAGE_FORMAT_BMP) || again.GetWidth() != image.GetWidth() ||
      again.GetHeight() != image.GetHeight())
    std::abort();
  return static_cast<int>(sum & 0);
}
