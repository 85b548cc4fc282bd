// How the picture control reads a file, decided from its extension (no case):
// the toolkit's decoders (bmp, gif, jpg/jpeg, png, ico, tif, tga, pcx, pnm),
// the program's image kit (wbmp, jp2, jpc, ras: undecodable until the kit
// reads them), or refused (wmf, pgx, mng, j2k, jbg and anything else). And
// the animation interval of a GIF frame delay.
#pragma once

#include <string_view>

namespace vkt::ui {

enum class PictureDecoder { Toolkit, ImageKit, Refused };

struct PictureFormat {
  PictureDecoder decoder = PictureDecoder::Refused;
  int code = 0;  // the image kit's format code (GIF 2)
};
PictureFormat PictureFormatOfPath(std::wstring_view path);

// A GIF frame delay is in hundredths of a second: delay x 10 ms; a zero
// delay plays at 100 ms rather than spinning the timer.
int GifFrameIntervalMs(int delayHundredths);

}  // namespace vkt::ui
