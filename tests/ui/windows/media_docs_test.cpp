// The melody and image documents in the running studio: opened from the
// workspace tree, a record added through New and the new-melody dialog,
// edits saved with Ctrl+S and read back after reopening, the build's melody
// outputs; and the new-record dialogs' lists and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/client.h"
#include "media_fixture.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/picture_files.h"
#include "ui/controls/control_of.h"
#include "ui/editors/image/vkt_new_image_dlg.h"
#include "ui/editors/image/ximage_doc.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"
#include "ui/editors/melody/xmelody_doc.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
using MediaDocsTest = MediaTest;

// One long road in which each stage rests on the files the stage before it saved. Documents are
// closed and opened again between edit and check, so the values compared come from disk and not
// from the model that was edited.
TEST_F(MediaDocsTest, MelodyAndImageEditsTravelFromTheTreeToTheItemFilesAndTheBuild) {
  openDemo();
  CXMediaDoc* doc = openFromTree(kMelody);
  ASSERT_NE(dynamic_cast<CXMelodyDoc*>(doc), nullptr);
  // The starting point for the edits below: MELODY_EXTRA is removed, MELODY_CHIME changed, and
  // RING added beside them.
  EXPECT_EQ(doc->Model().Ids(), (std::vector<std::wstring>{L"MELODY_HELLO", L"MELODY_EXTRA", L"MELODY_CHIME"}));

  // New (Ctrl+N) with the melody editor active: the new-melody dialog adds a
  // record of a file in the project's melody folder.
  const fs::path tune = demoFolder() / "default/Common_Res/melody/ring.mid";
  // The copy must exist before the dialog browses for it. Its new name matters, since the record's
  // ID is taken from it.
  fs::copy_file(demoFolder() / "default/Common_Res/melody/hello.mid", tune);
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString& folder) {
    // Compares the folders as file system entries, so a different spelling of the same path
    // passes.
    EXPECT_TRUE(fs::equivalent(plat::toUtf8(folder.ToStdWstring()), demoFolder() / "default/Common_Res/melody"));
    return wxString(plat::fromUtf8(tune.string()));
  });
  bool shot = false;
  CWSFrame::SetDialogRunner([&](wxDialog& dialog) {
    auto* dlg = dynamic_cast<CVKTNewMelodyDlg*>(&dialog);
    EXPECT_NE(dlg, nullptr);
    // Every return in this lambda must have the same type for it to be deduced, hence the cast of
    // the wxID_CANCEL enumerator to int.
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(dlg->GetTitle(), "Create a new MELODY");
    EXPECT_EQ(ControlOf<wxChoice>(*dlg, CVKTNewMelodyDlg::IDC_MELODY_TYPE)->GetCount(), 3u);
    // Calls the chooser handler above and fills the ID from the file name: ring.mid gives RING. It
    // has to run before the ID is checked and OK is pressed.
    dlg->OnBrowse();
    EXPECT_EQ(ControlOf<wxTextCtrl>(*dlg, CVKTNewMelodyDlg::IDC_MELODY_ID)->GetValue(), "RING");
    ControlOf<wxTextCtrl>(*dlg, CVKTNewMelodyDlg::IDC_MELODY_DESCRIPTION)->ChangeValue("Ring tone");
    dlg->CentreOnScreen();
    shot = saveDialogShot("new-melody-dialog.png", *dlg);
    dlg->OnOkButton();
    return dlg->GetEndCode();
  });
  // The dialog runner is called inside this call, so the record is already in the model when it
  // returns.
  ASSERT_EQ(GetAPDocManager()->NewResource(VKT_CATE_MELODY), 1);
  EXPECT_TRUE(shot);
  // This reference belongs to the open document and is used only until the documents are closed
  // below; after that doc is fetched from the tree again.
  CXMediaDocModel& melody = doc->Model();
  ASSERT_NE(melody.FindRecord(L"RING"), nullptr);
  EXPECT_TRUE(doc->IsModified());

  ASSERT_TRUE(melody.UpdateRecord(L"MELODY_CHIME", Side::Base, MEDIA_FIELD_DESCRIPTION, L"Chime anew"));
  ASSERT_TRUE(melody.UpdateRecord(L"MELODY_CHIME", Side::Base, MEDIA_FIELD_TEXT_ID, L"TXT_LIL_N_OK"));
  ASSERT_TRUE(melody.RemoveRecord(L"MELODY_EXTRA", Side::Base));
  pressCtrlS(doc);
  // A cleared modified flag shows that the key press reached the document and saved it, before
  // closing could drop the edits.
  EXPECT_FALSE(doc->IsModified());
  GetAPDocManager()->CloseDocuments(true);

  doc = openFromTree(kMelody);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Model().FindRecord(L"MELODY_EXTRA"), nullptr);
  ASSERT_NE(doc->Model().FindRecord(L"RING"), nullptr);
  EXPECT_EQ(doc->Model().FindRecord(L"RING")->base.description, L"Ring tone");
  EXPECT_EQ(doc->Model().FindRecord(L"MELODY_CHIME")->base.description, L"Chime anew");
  EXPECT_EQ(doc->Model().FindRecord(L"MELODY_CHIME")->base.textId, L"TXT_LIL_N_OK");
  // The build needs the project to know a record's text ID; Common's string
  // tables do not define it, so the text ID goes again before the build.
  ASSERT_TRUE(doc->Model().UpdateRecord(L"MELODY_CHIME", Side::Base, MEDIA_FIELD_TEXT_ID, L""));
  pressCtrlS(doc);
  EXPECT_FALSE(doc->IsModified());
  GetAPDocManager()->CloseDocuments(true);

  // The tree's Build on the project Common, in a program folder with the
  // shipped templates.
  ProgramFilesScope programFiles;
  // programFiles has to stay in scope while the build runs. On failure the message pane is
  // printed, since that is where the build says why.
  ASSERT_TRUE(buildNode(L"\\Solution\\default\\Common")) << plat::toUtf8(GetMessageWnd()->GetText());
  const fs::path header = findOutput(demoFolder(), "Common_melody_data.h", "");
  const fs::path cus = findOutput(demoFolder(), "MELODY.CUS", "Common");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(cus.empty());
  const std::string headerText = readAll(header);
  EXPECT_NE(headerText.find("RING"), std::string::npos);
  // The removed record must be absent just as the new one must be present; a header built from the
  // old item file would fail both checks.
  EXPECT_EQ(headerText.find("MELODY_EXTRA"), std::string::npos);
  EXPECT_GT(fs::file_size(cus), 0u);

  // An image edit made the same way lands in the item file.
  CXMediaDoc* image = openFromTree(kImage);
  ASSERT_NE(dynamic_cast<CXImageDoc*>(image), nullptr);
  ASSERT_TRUE(image->Model().UpdateRecord(L"IMG_LOGO", Side::Base, MEDIA_FIELD_DESCRIPTION, L"Logo anew"));
  pressCtrlS(image);
  EXPECT_FALSE(image->IsModified());
  // Read straight from the file, without reopening the document.
  EXPECT_NE(readAll(demoFolder() / "default/Common/project/image/image_list.xml").find("Logo anew"), std::string::npos);

  // Gold's image item: its disabled base record enabled, its delta's
  // description changed; both read back after reopening.
  CXMediaDoc* gold = openFromTree(kGoldImage);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->Model().GetItemKind(), kMediaItemCustomer);
  // The state before the edit: EnableRecord is expected to turn it into MEDIA_STATE_BASE, which is
  // checked after reopening.
  EXPECT_EQ(gold->Model().GetRecordState(L"IMG_BUSY"), MEDIA_STATE_DISABLED_BASE);
  ASSERT_TRUE(gold->Model().EnableRecord(L"IMG_BUSY"));
  // Side::Delta changes Gold's own values for the record, where the edits above on the default
  // project's items used Side::Base.
  ASSERT_TRUE(gold->Model().UpdateRecord(L"IMG_LOGO", Side::Delta, MEDIA_FIELD_DESCRIPTION, L"Gold logo anew"));
  pressCtrlS(gold);
  EXPECT_FALSE(gold->IsModified());
  GetAPDocManager()->CloseDocuments(true);
  gold = openFromTree(kGoldImage);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->Model().GetRecordState(L"IMG_BUSY"), MEDIA_STATE_BASE);
  EXPECT_EQ(gold->Model().FindRecord(L"IMG_LOGO")->delta.description, L"Gold logo anew");
  const std::string goldFile = readAll(demoFolder() / "Gold/Common/project/image/image_list.xml");
  EXPECT_NE(goldFile.find("Gold logo anew"), std::string::npos);
  // Holds for the whole file: enabling IMG_BUSY must take its mark away, and no other record may
  // carry one.
  EXPECT_EQ(goldFile.find("flag=\"disable\""), std::string::npos);
}

TEST_F(MediaDocsTest, NewRecordDialogsListAndRefuse) {
  openDemo();
  // Without an open image editor New has nothing to add to.
  ASSERT_EQ(GetAPDocManager()->NewResource(VKT_CATE_IMAGE), 0);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Not support yet !");
  boxes.clear();

  // Opened by file and node path, without the tree, because only the document behind the dialog is
  // needed here.
  CAPDoc* opened = GetAPDocManager()->OpenResource(
      plat::fromUtf8((demoFolder() / "default/Common/project/image/image_list.xml").string()), kImage, VKT_CATE_IMAGE);
  auto* doc = dynamic_cast<CXImageDoc*>(opened);
  ASSERT_NE(doc, nullptr);
  CVKTNewImageDlg dlg(nullptr, 163, kImage);
  // The document is set before Prepare, which fills the lists checked below. The dialog is never
  // shown; its handlers are called directly.
  dlg.SetDocument(doc);
  dlg.Prepare();
  // Asserted, not just expected, because the next two lines read entries 0 and 1.
  ASSERT_EQ(ControlOf<wxChoice>(dlg, CVKTNewImageDlg::IDC_IMAGE_TYPE)->GetCount(), 2u);
  EXPECT_EQ(ControlOf<wxChoice>(dlg, CVKTNewImageDlg::IDC_IMAGE_TYPE)->GetString(0), "common");
  EXPECT_EQ(ControlOf<wxChoice>(dlg, CVKTNewImageDlg::IDC_IMAGE_TYPE)->GetString(1), "install");
  ASSERT_EQ(dlg.GetConvertList()->GetCount(), 2u);
  EXPECT_EQ(dlg.GetConvertList()->GetStringSelection(), "No convert");

  const fs::path res = demoFolder() / "default/Common_Res/image";
  // The space is in the folder name and not in a.png, so the case shows that folders are looked at
  // too.
  fs::create_directories(res / "my pics");
  std::ofstream(res / "my pics/a.png") << "x";
  std::ofstream(res / "noext") << "x";
  const std::vector<vkt_test::Rgba> palette = {{0, 0, 0}, {255, 255, 255}};
  vkt_test::GifFrameSpec frame;
  // One pixel of palette colour 1, used three times below: only the number of frames matters to
  // the refusal.
  frame.indices = {1};
  // Binary mode keeps the bytes of the GIF from being changed by newline translation.
  std::ofstream(res / "spin.gif", std::ios::binary) << vkt_test::gifFile(1, 1, palette, {frame, frame, frame});
  std::wstring answer;
  // answer is captured by reference, so one handler serves every case by giving whatever the loop
  // last stored.
  SetFileChooserHandler([&](const wxString&, const wxString&, long, const wxString&) { return wxString(answer); });

  // With convert set, the refusal must come already from browsing; without it, OK is pressed as
  // well. Either way exactly one box is expected.
  struct Case {
    std::string file;
    bool convert;
    std::wstring message;
  };
  const std::vector<Case> cases = {
      {"my pics/a.png", false, L"Error file or folder name! Remove the space!"},
      {"noext", false, L"ID can not be empty!"},
      {"spin.gif", true, L"Only support one-frame GIF to convert to raw-data."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    boxes.clear();
    // The same dialog serves all cases, so the file and the convert choice are set anew each time;
    // otherwise they would carry over from the case before.
    ControlOf<wxTextCtrl>(dlg, CVKTNewImageDlg::IDC_IMAGE_FILE)->ChangeValue(wxEmptyString);
    dlg.GetConvertList()->SetSelection(c.convert ? 1 : 0);
    answer = plat::fromUtf8((res / c.file).string());
    dlg.OnBrowse();
    if (!c.convert) dlg.OnOkButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "Error");
    // An end code of 0 means that nothing has ended the dialog yet.
    EXPECT_EQ(dlg.GetEndCode(), 0) << "the dialog stays open";
    if (c.convert) {
      // The field was emptied at the top of the loop, so an empty value here shows that browsing
      // did not fill it in.
      EXPECT_EQ(ControlOf<wxTextCtrl>(dlg, CVKTNewImageDlg::IDC_IMAGE_FILE)->GetValue(), "") << "the GIF is not taken";
    }
  }

  // The project Phone has no melody category in the example: add one.
  const std::wstring phoneMelody = L"\\Solution\\default\\Phone\\melody\\tunes";
  CVKTNewMelodyDlg melody(nullptr, 164, phoneMelody);
  melody.Prepare();
  // One type here against three for Common above: the list depends on the project named in the
  // node path.
  ASSERT_EQ(ControlOf<wxChoice>(melody, CVKTNewMelodyDlg::IDC_MELODY_TYPE)->GetCount(), 1u);
  EXPECT_EQ(ControlOf<wxChoice>(melody, CVKTNewMelodyDlg::IDC_MELODY_TYPE)->GetString(0), "System Melody");
}

}  // namespace
