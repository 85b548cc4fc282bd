// The imaging kit's GIF codec (giflib). A picture is the logical screen;
// each frame is composed onto it at its offset, honouring its transparent
// index and disposal, and kept with its delay. The transparent index gives
// the transparent colour; GIF has no alpha plane.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "libcommon/imagekit_codecs.h"

namespace {

// Reads and writes GIF pictures through giflib, using memory buffers in place of files. On
// decoding, giflib pulls bytes from the caller's buffer, and each frame is drawn onto one shared
// canvas whose state is copied out as a full-screen image before disposal changes it for the next
// frame. On encoding, each image is reduced to a colour map plus indices, and giflib appends the
// result to a string. The canvas, the fill colour and the pending control values carry over
// between records, so records have to be handled strictly in stream order.
struct GifSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

// giflib's read callback. It hands out at most what is left, so pos never passes size and the
// subtraction cannot wrap. At the end of the data it returns fewer bytes than asked, which giflib
// reports as a read error.
int gifRead(GifFileType* gif, GifByteType* out, int count) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)), src->size - src->pos);
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
  return int(n);
}

// giflib's write callback. UserData is the std::string given to EGifOpen, and returning the full
// count tells giflib that the write succeeded.
int gifWrite(GifFileType* gif, const GifByteType* in, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(in), std::size_t(count));
  return count;
}

// Rows of an interlaced frame in the order they are stored.
std::vector<std::uint32_t> interlacedRows(std::uint32_t height) {
  std::vector<std::uint32_t> rows;
  rows.reserve(height);
  constexpr std::uint32_t start[] = {0, 4, 2, 1};
  constexpr std::uint32_t step[] = {8, 8, 4, 2};
  // The four passes visit each row exactly once. For height 10 the order is 0, 8, then 4, then 2,
  // 6, then 1, 3, 5, 7, 9.
  for (int pass = 0; pass < 4; ++pass)
    for (std::uint32_t y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

// The logical screen as top-down rows of B, G, R bytes, the layout of an
// image row, so a frame is copied row by row.
struct Canvas {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
  // Does no bounds check: callers clip x and y to the canvas first, and pixels must already be
  // allocated.
  void put(std::size_t x, std::size_t y, VktRgb c) {
    std::uint8_t* p = pixels.data() + (y * width + x) * 3;
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
  // Clips the rectangle to the canvas, since a frame may reach past the screen. With left -2 and w
  // 5, only columns 0 to 2 are painted. The 64-bit arithmetic keeps left + w from overflowing.
  void fill(std::int64_t left, std::int64_t top, std::int64_t w, std::int64_t h, VktRgb c) {
    for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(top + h, height); ++y)
      for (std::int64_t x = std::max<std::int64_t>(left, 0); x < std::min<std::int64_t>(left + w, width); ++x)
        put(std::size_t(x), std::size_t(y), c);
  }
};

// Settings from a graphics control extension, held until the next image uses them. A transparent
// value of -1 means none, and it can never equal a pixel index because those are unsigned bytes.
struct FrameControl {
  int delay = 0;
  int transparent = -1;
  int disposal = 0;
};

// Walks the records until the terminator. A broken or cut stream still succeeds with the frames
// completed so far, and fails only if there are none. Exceeding the pixel cap fails the whole
// decode even after good frames.
bool decodeFrames(GifFileType* gif, VktImage& image) {
  const std::uint64_t sw = std::uint64_t(std::max(gif->SWidth, 0));
  const std::uint64_t sh = std::uint64_t(std::max(gif->SHeight, 0));
  if (!vktImageSizeAcceptable(sw, sh)) return false;
  Canvas canvas;
  canvas.width = std::uint32_t(sw);
  canvas.height = std::uint32_t(sh);
  FrameControl control;
  std::uint32_t frames = 0;
  std::vector<GifPixelType> line;
  std::vector<std::uint8_t> saved;
  VktRgb fill = kVktBlack;
  if (gif->SColorMap != nullptr && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
    const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
    fill = VktRgb{c.Red, c.Green, c.Blue};
  }
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return frames > 0;
    if (type == TERMINATE_RECORD_TYPE) return frames > 0;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) != GIF_OK) return frames > 0;
      // ext[0] is the block length and the data starts at ext[1]. A packed byte of 9 gives
      // disposal (9 >> 2) & 7 = 2 with the transparency bit set; delay bytes 10 and 1 give 10 +
      // 256 = 266.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext != nullptr && ext[0] >= 4) {
        control.disposal = (ext[1] >> 2) & 7;
        control.delay = ext[2] | (ext[3] << 8);
        control.transparent = (ext[1] & 1) != 0 ? ext[4] : -1;
      }
      // The remaining sub-blocks must be consumed up to the terminator, where giflib sets ext to
      // null, or the next record type would be read from the middle of the extension.
      while (ext != nullptr)
        if (DGifGetExtensionNext(gif, &ext) != GIF_OK) return frames > 0;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) return frames > 0;
    if (DGifGetImageDesc(gif) != GIF_OK) return frames > 0;
    // Every frame is kept at the screen's size: the frames together stay
    // within the kit's pixel cap.
    if ((frames + 1) * sw * sh > kVktPixelCap) return false;
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || desc.Width <= 0 || desc.Height <= 0) return frames > 0;
    if (frames == 0) {
      // The first frame's transparent colour takes precedence over the screen's background colour.
      // The chosen fill then stays the same for the whole picture and is also what disposal 2
      // paints.
      if (control.transparent >= 0 && control.transparent < map->ColorCount) {
        const GifColorType& c = map->Colors[control.transparent];
        fill = VktRgb{c.Red, c.Green, c.Blue};
      }
      canvas.pixels.assign(std::size_t(sw) * sh * 3, 0);
      if (fill != kVktBlack) canvas.fill(0, 0, sw, sh, fill);
    }
    // Disposal 3 restores what was there before this frame, so the copy has to be taken before any
    // of its pixels are drawn.
    if (control.disposal == 3) saved = canvas.pixels;
    line.resize(std::size_t(desc.Width));
    const std::vector<std::uint32_t> order =
        desc.Interlace ? interlacedRows(std::uint32_t(desc.Height)) : std::vector<std::uint32_t>();
    for (int i = 0; i < desc.Height; ++i) {
      // Each line is decoded even if it lies outside the screen, because the compressed lines
      // follow one another. A failure here drops the unfinished frame, since nothing has been
      // added to the image yet.
      if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return frames > 0;
      const std::int64_t y = std::int64_t(desc.Top) + (desc.Interlace ? order[std::size_t(i)] : i);
      if (y < 0 || y >= std::int64_t(sh)) continue;
      for (int x = 0; x < desc.Width; ++x) {
        const int index = line[std::size_t(x)];
        const std::int64_t cx = std::int64_t(desc.Left) + x;
        if (index == control.transparent || cx < 0 || cx >= std::int64_t(sw)) continue;
        // An index beyond the colour map is drawn black rather than read past the end of the map.
        const GifColorType c = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
        canvas.put(std::size_t(cx), std::size_t(y), VktRgb{c.Red, c.Green, c.Blue});
      }
    }

    VktImage frame;
    // The first frame becomes the image itself; later ones are built separately and moved into its
    // frame list.
    VktImage& target = frames == 0 ? image : frame;
    if (!VktImageAccess::Begin(target, sw, sh, vktIndexedDepth(unsigned(std::max(map->BitsPerPixel, 1)))))
      return false;
    for (std::uint32_t y = 0; y < sh; ++y)
      std::memcpy(VktImageAccess::RowFromTop(target, y), canvas.pixels.data() + std::size_t(y) * sw * 3,
                  std::size_t(sw) * 3);
    std::vector<VktRgb> palette;
    for (int i = 0; i < map->ColorCount; ++i)
      palette.push_back(VktRgb{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    VktImageAccess::SetPalette(target, std::move(palette));
    if (control.transparent >= 0 && control.transparent < map->ColorCount) {
      const GifColorType& c = map->Colors[control.transparent];
      VktImageAccess::SetTransparent(target, VktRgb{c.Red, c.Green, c.Blue});
    }
    if (frames == 0) VktImageAccess::SetFirstDelay(image, control.delay);
    else VktImageAccess::AddFrame(image, std::move(frame), control.delay);
    ++frames;

    // Disposal runs after the frame has been copied out, so it affects only what the next frame is
    // drawn on.
    if (control.disposal == 2) canvas.fill(desc.Left, desc.Top, desc.Width, desc.Height, fill);
    else if (control.disposal == 3 && saved.size() == canvas.pixels.size()) canvas.pixels = saved;
    // A graphics control applies to one image only, so a frame without its own starts from the
    // defaults.
    control = FrameControl();
  }
}

// The frame's colours as a map of at most 256 entries and one index per
// pixel, top line first.
bool frameColours(const VktImage& frame, std::vector<GifColorType>& colours, std::vector<GifPixelType>& indices) {
  const std::uint32_t w = frame.GetWidth(), h = frame.GetHeight();
  indices.resize(std::size_t(w) * h);
  std::unordered_map<std::uint32_t, GifPixelType> known;
  bool fits = true;
  for (std::uint32_t line = 0; line < h && fits; ++line) {
    const std::uint8_t* row = frame.GetRow(h - 1 - line);
    for (std::uint32_t x = 0; x < w; ++x) {
      // Packs the pixel as 0xRRGGBB, so bytes 0x10, 0x20, 0x30 in B, G, R order give the key
      // 0x302010.
      const std::uint32_t key = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
      auto it = known.find(key);
      if (it == known.end()) {
        // Exactly 256 colours still fit; it is the 257th distinct one that ends the exact attempt.
        if (colours.size() == 256) {
          fits = false;
          break;
        }
        it = known.emplace(key, GifPixelType(colours.size())).first;
        colours.push_back(GifColorType{row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
      }
      indices[std::size_t(line) * w + x] = it->second;
    }
  }
  if (fits) return true;
  // More than 256 colours: giflib's quantizer picks the map.
  std::vector<GifByteType> r(indices.size()), g(indices.size()), b(indices.size());
  for (std::uint32_t line = 0; line < h; ++line) {
    const std::uint8_t* row = frame.GetRow(h - 1 - line);
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(line) * w + x;
      b[i] = row[x * 3];
      g[i] = row[x * 3 + 1];
      r[i] = row[x * 3 + 2];
    }
  }
  int mapSize = 256;
  // Discards the exact colours gathered so far. The quantizer fills the map and rewrites every
  // index.
  colours.assign(256, GifColorType{0, 0, 0});
  if (GifQuantizeBuffer(w, h, &mapSize, r.data(), g.data(), b.data(), indices.data(), colours.data()) != GIF_OK)
    return false;
  colours.resize(std::size_t(std::clamp(mapSize, 1, 256)));
  return true;
}

// Expects at least one frame and equal sizes, which vktEncodeGif checks. No global map is written,
// so each frame carries its own.
bool encodeFrames(GifFileType* gif, const std::vector<const VktImage*>& frames, const std::vector<int>& delays) {
  const std::uint32_t w = frames[0]->GetWidth(), h = frames[0]->GetHeight();
  // GIF stores the screen's sides as 16-bit values.
  if (w > 65535 || h > 65535) return false;
  EGifSetGifVersion(gif, true);
  if (EGifPutScreenDesc(gif, int(w), int(h), 8, 0, nullptr) != GIF_OK) return false;
  if (frames.size() > 1) {
    // Loop for ever.
    static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof kApp, kApp) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK)
      return false;
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const VktImage& frame = *frames[i];
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indices;
    if (!frameColours(frame, colours, indices)) return false;
    GraphicsControlBlock control{};
    // Each frame covers the whole screen; restoring to the background keeps
    // a transparent pixel from showing the frame before it.
    control.DisposalMode = DISPOSE_BACKGROUND;
    // A frame without a matching delay gets 0, and others are limited to the 16-bit field: -5
    // becomes 0 and 70000 becomes 65535.
    control.DelayTime = i < delays.size() ? std::clamp(delays[i], 0, 65535) : 0;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    if (frame.HasTransparentColor()) {
      const VktRgb t = frame.GetTransparentColor();
      // Transparency needs an exact match in the map. If the colour is absent, for instance after
      // quantizing, the frame is written without it. Searching before the map is padded keeps
      // padding entries from matching.
      for (std::size_t c = 0; c < colours.size(); ++c)
        if (colours[c].Red == t.r && colours[c].Green == t.g && colours[c].Blue == t.b) {
          control.TransparentColor = int(c);
          break;
        }
    }
    GifByteType ext[4];
    EGifGCBToExtension(&control, ext);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK) return false;
    // GifMakeMapObject accepts only power-of-two sizes, so 5 colours are padded with black to 8
    // and a single colour to 2.
    int mapSize = 2;
    while (mapSize < int(colours.size())) mapSize *= 2;
    colours.resize(std::size_t(mapSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    if (map == nullptr) return false;
    // giflib copies the map, so ours is freed whether or not the call succeeded.
    const bool described = EGifPutImageDesc(gif, 0, 0, int(w), int(h), false, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!described) return false;
    for (std::uint32_t line = 0; line < h; ++line)
      if (EGifPutLine(gif, indices.data() + std::size_t(line) * w, int(w)) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

// The size test comes before the signature is compared. src lives on this stack frame and is read
// through gif, so gif is closed before returning, on success and failure alike.
bool vktDecodeGif(const std::uint8_t* data, std::size_t size, VktImage& image) {
  if (size < 6 || std::memcmp(data, "GIF", 3) != 0) return false;
  GifSource src{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, gifRead, &error);
  if (gif == nullptr) return false;
  const bool ok = decodeFrames(gif, image);
  DGifCloseFile(gif, &error);
  return ok;
}

bool vktEncodeGif(const std::vector<const VktImage*>& frames, const std::vector<int>& delays, std::string& bytes) {
  if (frames.empty()) return false;
  for (const VktImage* frame : frames)
    if (frame == nullptr || !frame->IsValid() || frame->GetWidth() != frames[0]->GetWidth() ||
        frame->GetHeight() != frames[0]->GetHeight())
      return false;
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gifWrite, &error);
  if (gif == nullptr) return false;
  const bool ok = encodeFrames(gif, frames, delays);
  // Closing comes first in the condition so that it happens even after a failed encode. It also
  // writes the GIF trailer, so out is complete only afterwards, and bytes is left untouched on
  // failure.
  if (EGifCloseFile(gif, &error) != GIF_OK || !ok) return false;
  bytes = std::move(out);
  return true;
}
