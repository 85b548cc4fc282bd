// The imaging kit's decoders other than BMP (which has its own harness): the
// first byte picks the format, the rest is the file. A decoded picture is
// read whole, its frames and alpha included, and a small one is encoded as
// a GIF and decoded again, so a size a decoder accepted is really there.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "libcommon/imagekit.h"

namespace {

constexpr int kFormats[] = {
    VKT_IMAGE_FORMAT_PNG, VKT_IMAGE_FORMAT_JPG,  VKT_IMAGE_FORMAT_GIF, VKT_IMAGE_FORMAT_TIF,
    VKT_IMAGE_FORMAT_JP2, VKT_IMAGE_FORMAT_J2K,  VKT_IMAGE_FORMAT_ICO, VKT_IMAGE_FORMAT_TGA,
    VKT_IMAGE_FORMAT_PCX, VKT_IMAGE_FORMAT_WBMP, VKT_IMAGE_FORMAT_PNM, VKT_IMAGE_FORMAT_RAS,
};

std::uint32_t walk(const VktImage& image) {
  std::uint32_t sum = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* row = image.GetRow(y);
    for (std::uint32_t x = 0; x < image.GetWidth() * 3; ++x) sum += row[x];
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x) sum += image.GetPixelAlpha(x, y);
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
  VktImage image;
  if (!image.Decode(data + 1, size - 1, format)) {
    if (image.IsValid()) std::abort();
    return 0;
  }
  if (!image.IsValid() || std::uint64_t(image.GetWidth()) * image.GetHeight() > kVktImageMaxPixels) std::abort();
  // Re-encoding quantizes every frame's colours: a picture of a few thousand
  // pixels shows a fault as well as a large one, at a fraction of the time.
  if (std::uint64_t(image.GetWidth()) * image.GetHeight() * image.GetFrameCount() > 16 * 1024) return 0;
  std::uint32_t sum = walk(image);
  std::vector<VktImage> frames(image.GetFrameCount());
  std::vector<int> delays;
  for (std::uint32_t i = 0; i < image.GetFrameCount(); ++i) {
    if (!image.GetFrame(i, frames[i])) std::abort();
    sum += walk(frames[i]);
    delays.push_back(image.GetFrameDelay(i));
  }
  std::string gif;
  if (!VktImage::EncodeGifFrames(frames, delays, gif)) std::abort();
  VktImage again;
  if (!again.Decode(gif.data(), gif.size(), VKT_IMAGE_FORMAT_GIF) || again.GetWidth() != image.GetWidth() ||
      again.GetFrameCount() != image.GetFrameCount())
    std::abort();
  return static_cast<int>(sum & 0);
}
