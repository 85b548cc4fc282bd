// The picture control on small generated pictures.
#include "ui/controls/x_static.h"

#include "control_test_frame.h"
#include <wx/anidecod.h>
#include <wx/imaggif.h>
#include <wx/palette.h>
#include <wx/wfstream.h>

#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using namespace vkt::ui;

class XStaticTest : public vkt_test::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The base set-up can skip the test, and a skip returns only from the function that raises it.
    // Without this check the control would still be built on a frame that may not be there.
    if (IsSkipped()) return;
    wxInitAllImageHandlers();
    pic = new CxStatic(frame);
  }
  wxString file(const std::wstring& name) { return wxString(dir.file(name)); }

  vkt_test::TempDir dir;
  CxStatic* pic = nullptr;
};

TEST_F(XStaticTest, SizesToThePictureAndRefusesWhatItCannotDecode) {
  wxImage png(100, 50);
  ASSERT_TRUE(png.SaveFile(file(L"logo.PNG"), wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(pic->LoadFile(file(L"logo.PNG")));
  EXPECT_EQ(pic->GetImageWidth(), 100);
  EXPECT_EQ(pic->GetImageHeight(), 50);
  // The control is 7 pixels larger than its picture each way: 100 x 50 gives 107 x 57.
  EXPECT_EQ(pic->GetSize(), wxSize(107, 57));
  EXPECT_EQ(pic->GetDisplayImage().GetWidth(), 98);  // the first two columns are left out

  // The same good picture under another type, so it is the format that is refused and not the
  // content.
  ASSERT_TRUE(png.SaveFile(file(L"same.tiff"), wxBITMAP_TYPE_TIFF));
  EXPECT_FALSE(pic->LoadFile(file(L"same.tiff")));
  dir.write(L"broken.png", "\x89PNG\r\n\x1a\nnot a picture");
  EXPECT_FALSE(pic->LoadFile(file(L"broken.png")));
  // The length is given because the literal starts with a zero byte, which would otherwise end the
  // string at once.
  dir.write(L"pic.wbmp", std::string("\0\0\x02\x02\0", 5));  // one of its two rows
  EXPECT_FALSE(pic->LoadFile(file(L"pic.wbmp")));
  EXPECT_FALSE(pic->LoadFile(file(L"missing.png")));
  EXPECT_EQ(pic->GetImageWidth(), 100);  // the previous pictures stay
  EXPECT_TRUE(pic->GetDisplayImage().IsOk());
}

TEST_F(XStaticTest, ThreeFrameGifPlaysFramesInTurnAtItsDelay) {
  wxImageArray frames;
  // Paletted frames, so the encoder need not reduce colours.
  unsigned char shades[] = {0, 120, 250};
  const wxPalette palette(3, shades, shades, shades);
  for (unsigned char s : shades) {
    wxImage f(8, 8);
    f.SetRGB(wxRect(0, 0, 8, 8), s, s, s);
    f.SetPalette(palette);
    frames.Add(f);
  }
  {
    // The block ends the stream's life, so the file is complete and closed before LoadFile reads
    // it.
    wxFileOutputStream out(file(L"anim.gif"));
    wxGIFHandler gif;
    ASSERT_TRUE(gif.SaveAnimation(frames, &out, false, 100));
  }
  ASSERT_TRUE(pic->LoadFile(file(L"anim.gif")));
  EXPECT_EQ(pic->GetImageType(), 2);
  EXPECT_EQ(pic->GetFrameCount(), 3);
  EXPECT_EQ(pic->GetFrameInterval(), 100);
  pic->Play();
  pic->Play();
  EXPECT_TRUE(pic->IsPlaying());
  std::vector<int> shown;
  // The timer handler is called directly, so no real time has to pass. Four ticks from frame 0
  // over three frames go 1, 2, back to 0, then 1.
  for (int i = 0; i < 4; ++i) {
    pic->OnTimer(CxStatic::ANIMATION_TIMER);
    shown.push_back(pic->GetCurrentFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
  pic->Stop();
  EXPECT_FALSE(pic->IsPlaying());
  EXPECT_EQ(pic->GetCurrentFrame(), 0);
}

}  // namespace
