/*
 * Picks a decoder and a format code for a picture from the file name alone, without opening the
 * file, and turns a GIF frame delay into a timer interval.
 */
#include "ui/logic/picture_logic.h"

#include <cwctype>
#include <string>

namespace vkt::ui {

PictureFormat PictureFormatOfPath(std::wstring_view path) {
  const std::size_t dot = path.rfind(L'.');
  const std::size_t slash = path.find_last_of(L"/\\");
  // A dot before the last separator belongs to a folder: in "a.b/pic" the dot is at 1 and the
  // slash at 3, so the answer is the default, Refused with code 0.
  if (dot == std::wstring_view::npos || (slash != std::wstring_view::npos && dot < slash)) return {};
  std::wstring ext(path.substr(dot + 1));
  // The comparison below is exact and the table is in lower case, so "PNG" has to become "png"
  // first.
  for (auto& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  struct Row {
    const wchar_t* ext;
    PictureDecoder decoder;
    int code;
  };
  // A refused row still carries its code, unlike an extension that is not listed, which gets code
  // 0.
  static const Row kRows[] = {
      {L"bmp", PictureDecoder::Toolkit, 1},   {L"gif", PictureDecoder::Toolkit, 2},
      {L"jpg", PictureDecoder::Toolkit, 3},   {L"jpeg", PictureDecoder::Toolkit, 3},
      {L"png", PictureDecoder::Toolkit, 4},   {L"ico", PictureDecoder::Toolkit, 6},
      {L"tif", PictureDecoder::Toolkit, 7},   {L"tga", PictureDecoder::Toolkit, 8},
      {L"pcx", PictureDecoder::Toolkit, 9},   {L"wbmp", PictureDecoder::ImageKit, 10},
      {L"wmf", PictureDecoder::Refused, 11},  {L"jp2", PictureDecoder::ImageKit, 14},
      {L"jpc", PictureDecoder::ImageKit, 15}, {L"pgx", PictureDecoder::Refused, 16},
      {L"pnm", PictureDecoder::Toolkit, 17},  {L"ras", PictureDecoder::ImageKit, 18},
  };
  for (const Row& r : kRows) {
    if (ext == r.ext) return {r.decoder, r.code};
  }
  return {};
}

int GifFrameIntervalMs(int delayHundredths) { return delayHundredths > 0 ? delayHundredths * 10 : 100; }

}  // namespace vkt::ui
