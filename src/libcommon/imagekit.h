// VktImage: the imaging kit of the studio. One small image object that every
// part of the model uses to read, make and change pictures: the glyph renderer
// of the string layouts now, the image and font models later.
//
// Pixels are always held as 24-bit BGR, rows counted from the bottom (row 0 is
// the bottom line), as the system counts them. The source's bits per pixel and
// its palette (for sources of 8 bits or fewer) are kept beside the pixels for
// callers that need them; palette indices are converted to colours on decode.
//
// An image may carry an alpha plane (0 transparent .. 255 opaque, same rows
// as the pixels) and, separately, one transparent colour; GIF pictures keep
// every frame with its delay.
//
// BMP and the small formats (ico, tga, pcx, wbmp, pnm, ras) are read by our
// own code, the others through their canonical libraries, one source per
// codec. Decoding never trusts the file: truncated data, absurd sizes and
// offsets outside the file are refused without allocating for them, and no
// codec writes to standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Format codes of the kit (the same codes as commGetImageTypeW).
enum VktImageFormat : int {
  VKT_IMAGE_FORMAT_UNKNOWN = 0,
  VKT_IMAGE_FORMAT_BMP = 1,
  VKT_IMAGE_FORMAT_GIF = 2,
  VKT_IMAGE_FORMAT_JPG = 3,
  VKT_IMAGE_FORMAT_PNG = 4,
  VKT_IMAGE_FORMAT_MNG = 5,
  VKT_IMAGE_FORMAT_ICO = 6,
  VKT_IMAGE_FORMAT_TIF = 7,
  VKT_IMAGE_FORMAT_TGA = 8,
  VKT_IMAGE_FORMAT_PCX = 9,
  VKT_IMAGE_FORMAT_WBMP = 10,
  VKT_IMAGE_FORMAT_WMF = 11,
  VKT_IMAGE_FORMAT_J2K = 12,
  VKT_IMAGE_FORMAT_JBG = 13,
  VKT_IMAGE_FORMAT_JP2 = 14,
  VKT_IMAGE_FORMAT_JPC = 15,
  VKT_IMAGE_FORMAT_PGX = 16,
  VKT_IMAGE_FORMAT_PNM = 17,
  VKT_IMAGE_FORMAT_RAS = 18,
};

// Resampling modes.
enum VktResampleMode : int {
  VKT_RESAMPLE_SMOOTH = 0,   // bilinear over pixel centres
  VKT_RESAMPLE_NEAREST = 1,  // nearest pixel
};

// Mix operations (Mix). The numbers are the ones the callers pass.
enum VktMixOp : int {
  // Per channel the darker of destination and source. Black ink on white
  // combines as the union of both inks, the source's white background leaves
  // the destination untouched, and grey (anti-aliased) ink never lightens what
  // is already drawn, which a bitwise AND or an average would not all give.
  VKT_MIX_DARKEN = 4,
  // The source pixel replaces the destination pixel.
  VKT_MIX_COPY = 9,
};

struct VktRgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const VktRgb&, const VktRgb&) = default;
};

inline constexpr VktRgb kVktWhite{255, 255, 255};
inline constexpr VktRgb kVktBlack{0, 0, 0};

// Largest image the kit makes or decodes: each side and the pixel count.
inline constexpr std::uint32_t kVktImageMaxSide = 32767;
inline constexpr std::uint64_t kVktImageMaxPixels = 64ull * 1024 * 1024;

class VktImage {
 public:
  VktImage() = default;

  // An image of width x height cleared to `fill`. `bpp` is recorded as the
  // source bits per pixel (1, 4, 8, 16, 24 or 32). False (and an empty image)
  // for an empty or oversized request or another bpp.
  bool Create(std::uint32_t width, std::uint32_t height, std::uint32_t bpp = 24,
              VktRgb fill = kVktWhite);
  // Empties the image.
  void Destroy();

  // Decodes the file or the bytes of a whole file in the given format:
  // bmp, gif, jpg, png, ico, tif, tga, pcx, wbmp, jp2, j2k, jpc, pnm and
  // ras; the other codes answer false. On failure the image is empty.
  bool Decode(std::wstring_view file, int format);
  bool Decode(const void* data, std::size_t size, int format);

  // Encodes as a 24-bit bottom-up BMP file or a one-frame GIF. False for an
  // empty image or another format.
  bool Encode(std::string& bytes, int format) const;
  // Encodes the frames as one animated GIF of the first frame's size, each
  // frame with its delay (hundredths of a second). A frame of at most 256
  // colours keeps exactly its colours; a larger one is quantized. False for
  // no frames, an empty frame or a frame of another size.
  static bool EncodeGifFrames(const std::vector<VktImage>& frames, const std::vector<int>& delays,
                              std::string& bytes);
  // Encode, then write the file whole (temporary file renamed over it).
  bool Save(std::wstring_view file, int format) const;

  bool IsValid() const { return m_width != 0 && m_height != 0; }
  std::uint32_t GetWidth() const { return m_width; }
  std::uint32_t GetHeight() const { return m_height; }
  // Bits per pixel of the source (24 for images made by Create by default).
  std::uint32_t GetBpp() const { return m_bpp; }
  // Format code of the decoded source; 0 for an image made here.
  int GetType() const { return m_type; }
  // The source palette (empty for sources above 8 bits per pixel).
  const std::vector<VktRgb>& GetPalette() const { return m_palette; }

  // The alpha plane: present only when the source has one (or AlphaCreate
  // made it). GetPixelAlpha reads 0 without a plane or outside the image.
  bool HasAlpha() const { return !m_alpha.empty(); }
  // Makes an alpha plane in which every pixel is opaque (255).
  bool AlphaCreate();
  std::uint8_t GetPixelAlpha(std::int64_t x, std::int64_t y) const;
  // The colour that stands for "transparent" (a GIF's transparent index, a
  // PNG's colour key).
  bool HasTransparentColor() const { return m_hasTransparent; }
  VktRgb GetTransparentColor() const { return m_transparent; }

  // GIF frames: 1 for every other valid image. The delay is in hundredths
  // of a second as stored (0 outside the frames). GetFrame copies frame i
  // (composed onto the logical screen) into `out`; false outside the frames.
  std::uint32_t GetFrameCount() const;
  int GetFrameDelay(std::uint32_t index) const;
  bool GetFrame(std::uint32_t index, VktImage& out) const;

  bool IsInside(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
  }
  // Colour of the pixel at column x, row y counted from the bottom; black
  // for a pixel outside the image.
  VktRgb GetPixelColor(std::int64_t x, std::int64_t y) const;
  // Sets a pixel (x, y from the bottom); outside the image nothing happens.
  void SetPixelColor(std::int64_t x, std::int64_t y, VktRgb color);
  // Row y (from the bottom): width x 3 bytes, B, G, R per pixel.
  const std::uint8_t* GetRow(std::uint32_t y) const { return m_pixels.data() + std::size_t(y) * m_width * 3; }

  // Copies the rectangle [left, right) x [top, bottom), counted from the top
  // line, into `out` (which may be this image). False when the rectangle is
  // empty or not wholly inside the image.
  bool Crop(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            VktImage& out) const;

  // Resamples in place to the new size. False for an empty image or size.
  bool Resample(std::uint32_t newWidth, std::uint32_t newHeight,
                int mode = VKT_RESAMPLE_NEAREST);

  // Mixes `src` into this image with its bottom-left pixel at column
  // xOffset, row yOffset (from the bottom) of this image: source pixel (x, y)
  // meets destination pixel (x + xOffset, y + yOffset). Pixels that fall
  // outside this image are dropped. False for an empty image or an unknown op.
  bool Mix(const VktImage& src, int op, std::int64_t xOffset = 0, std::int64_t yOffset = 0);

 private:
  friend struct VktImageAccess;  // the codecs fill the image through it

  bool DecodeBmp(const std::uint8_t* data, std::size_t size);
  // The pixel format, palette and transparency into `out`.
  void CopyFormatTo(VktImage& out) const;

  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
  std::uint32_t m_bpp = 0;
  int m_type = VKT_IMAGE_FORMAT_UNKNOWN;
  std::vector<VktRgb> m_palette;
  std::vector<std::uint8_t> m_pixels;  // bottom-up rows of width x 3 bytes, BGR
  std::vector<std::uint8_t> m_alpha;   // empty, or bottom-up rows of width bytes
  bool m_hasTransparent = false;
  VktRgb m_transparent;
  std::vector<VktImage> m_frames;      // GIF frames after the first (the image itself)
  std::vector<int> m_delays;           // GIF: one delay per frame, the first included
};
