// The rules of the new-melody and new-image dialogs without windows: the
// record ID a chosen file gives, the melody type entries of a project, the
// file chooser's filter, the resource folder and its check, the one-frame GIF
// rule and the OK checks in their order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/logic/media_doc_model.h"

class CXSolutionRoot;

namespace vkt::ui {

// Add modes of the new-record dialogs.
enum MediaAddMode : int {
  MEDIA_ADD_BASE = 0,
  MEDIA_ADD_PURE_DELTA = 1,
  MEDIA_ADD_DELTA_ON_BASE = 2,
};

// A refusal: the message and its caption; an empty text lets the step pass.
struct MediaRefusal {
  std::wstring text;
  std::wstring caption;
  explicit operator bool() const { return !text.empty(); }
};

inline constexpr const wchar_t* kMediaNoConvert = L"No convert";
inline constexpr const wchar_t* kMediaConvertRgb565A8 = L"RGB565_A8";
inline constexpr const wchar_t* kMediaOneFrameGif = L"Only support one-frame GIF to convert to raw-data.";
inline constexpr const wchar_t* kMediaBlankInPath = L"Error file or folder name! Remove the space!";

// The file name (after the last "/" or "\") up to its last ".", in upper case;
// empty when the name has no ".".
std::wstring MediaIdFromFile(const std::wstring& path);
// "System Melody", and in the project "Common" (any case) also "Predefine
// Melody" and "Theme Melody".
std::vector<std::wstring> MelodyTypeEntries(const std::wstring& itemNodePath);
// The chooser's filter ("Melody Files (<ext>;)|<ext>") over the project's
// extension list.
std::wstring MediaFileFilter(MediaKind kind, const std::wstring& extensions);
// Whether the path names a GIF for the conversion rule (".gif" or ".GIF").
bool MediaIsGifPath(const std::wstring& path);
// The conversion refusal of a GIF: cannot be read, or more than one frame.
MediaRefusal MediaGifRefusal(const std::wstring& path);

// The project's resource folder for the kind ("<res>/melody/"), made when
// missing (Project_makeResFolder: for a new project no saved file lists, it
// goes again with it at a close without that save); false when the
// project's context or folder cannot be read.
struct MediaResourceFolder {
  Side folderKind = Side::Base;  // Delta when the project has a delta folder
  std::wstring folder;
};
bool MediaResourceFolderOf(CXSolutionRoot* root, MediaKind kind, const std::wstring& itemNodePath,
                           MediaResourceFolder& out);
// The folder the image multiple add scans when no file is preset: the
// delta folder of the item's context when it has one, else the folder of the
// item's project (its resource folder "<project>_Res", with every folder
// below it, the image folder among them); empty when the context cannot be
// read.
std::wstring MediaImageScanRoot(CXSolutionRoot* root, const std::wstring& itemNodePath);
// The folder refusal of a chosen file: checked for a project without delta
// folder always, with one only for a delta-only record.
MediaRefusal MediaFolderRefusal(const MediaResourceFolder& folder, const std::wstring& path, int addMode);

// What OK checks, in order.
struct MediaOkInput {
  MediaKind kind = MediaKind::Melody;
  int itemKind = kMediaItemBase;
  int addMode = MEDIA_ADD_BASE;
  bool idEditEnabled = true;  // melody: no preset ID
  std::wstring id;
  std::wstring file;
  bool typeSelected = true;
  std::function<std::optional<Side>(const std::wstring&)> recordMode;  // the document's GetRecordMode
  std::function<bool(const std::wstring&)> existsInGroups;  // a base group holds the ID
};
struct MediaOkOutcome {
  MediaRefusal refusal;
  std::wstring resultName;  // the ID for a delta over a base record
};
MediaOkOutcome MediaCheckNewRecord(const MediaOkInput& in);

}  // namespace vkt::ui
