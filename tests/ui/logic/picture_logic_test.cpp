/*
 * Checks that a file's extension alone picks the picture decoder and format code, and how a GIF
 * frame's delay becomes milliseconds.
 */
#include "ui/logic/picture_logic.h"

#include <gtest/gtest.h>

namespace {

using namespace vkt::ui;

TEST(PictureLogic, ExtensionChoosesTheDecoderWithoutRegardToCase) {
  struct Case {
    const wchar_t* path;
    PictureDecoder decoder;
    int code;
  };
  // A refused format may still have a code, as wmf does with 11. The tif and tiff spellings are
  // told apart, and a dot in a directory name is no extension, so dir.png/noext is refused.
  const Case cases[] = {
      {L"/a/logo.png", PictureDecoder::Toolkit, 4}, {L"logo.PNG", PictureDecoder::Toolkit, 4},
      {L"a.jpeg", PictureDecoder::Toolkit, 3},      {L"a.gif", PictureDecoder::Toolkit, 2},
      {L"a.tif", PictureDecoder::Toolkit, 7},       {L"a.tiff", PictureDecoder::Refused, 0},
      {L"a.wbmp", PictureDecoder::ImageKit, 10},    {L"a.ras", PictureDecoder::ImageKit, 18},
      {L"a.wmf", PictureDecoder::Refused, 11},      {L"a.j2k", PictureDecoder::Refused, 0},
      {L"a.mng", PictureDecoder::Refused, 0},       {L"dir.png/noext", PictureDecoder::Refused, 0},
  };
  for (const Case& c : cases) {
    const PictureFormat f = PictureFormatOfPath(c.path);
    EXPECT_EQ(f.decoder, c.decoder) << c.path;
    EXPECT_EQ(f.code, c.code) << c.path;
  }
}

TEST(PictureLogic, GifDelayIsHundredthsAndZeroPlaysAtATenthOfASecond) {
  EXPECT_EQ(GifFrameIntervalMs(10), 100);
  EXPECT_EQ(GifFrameIntervalMs(1), 10);
  // A delay of 0 would give an interval of 0 ms, so it plays like a delay of 10.
  EXPECT_EQ(GifFrameIntervalMs(0), 100);
}

}  // namespace
