/*
 * Derives and checks the data of a new melody or image record: an ID from the file name, the type
 * and filter texts, the folder the file belongs in, and the refusals. MediaResourceFolderOf must
 * succeed first, since MediaFolderRefusal compares a path with the folder it fills in. Refusals
 * come back as values, and an empty text means the step passes. No state is kept between calls;
 * project data is read through the solution root or the caller's callbacks.
 */
#include "ui/logic/media_new_record.h"

#include <cwctype>
#include <fstream>
#include <filesystem>

#include "client/client.h"
#include "client/client_comm.h"
#include "libcommon/imagekit.h"
#include "platform/text.h"

namespace vkt::ui {

// The last dot ends the ID, so "a/b.c.mid" gives "B.C". A name such as ".mid" gives an empty ID,
// which MediaCheckNewRecord refuses.
std::wstring MediaIdFromFile(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return {};
  std::wstring id = name.substr(0, dot);
  for (wchar_t& c : id) c = static_cast<wchar_t>(std::towupper(c));
  return id;
}

std::vector<std::wstring> MelodyTypeEntries(const std::wstring& itemNodePath) {
  std::vector<std::wstring> entries = {L"System Melody"};
  std::wstring project;
  commGetPathPartW(itemNodePath, 3, project);
  if (plat::equalsNoCase(project, L"Common")) {
    entries.push_back(L"Predefine Melody");
    entries.push_back(L"Theme Melody");
  }
  return entries;
}

std::wstring MediaFileFilter(MediaKind kind, const std::wstring& extensions) {
  const std::wstring title = kind == MediaKind::Melody ? L"Melody Files (" : L"Image Files (";
  return title + extensions + L";)|" + extensions;
}

bool MediaIsGifPath(const std::wstring& path) {
  return path.find(L".gif") != std::wstring::npos || path.find(L".GIF") != std::wstring::npos;
}

// The open test comes first, so an unreadable file gets its own message. The frame count is asked
// only after a successful decode.
MediaRefusal MediaGifRefusal(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(plat::toUtf8(path)), std::ios::binary);
  if (!in) return {L"Open file " + path + L" fail.", L"Error"};
  VktImage image;
  if (image.Decode(path, VKT_IMAGE_FORMAT_GIF) && image.GetFrameCount() > 1) return {kMediaOneFrameGif, L"Error"};
  return {};
}

// An empty delta folder selects the base side, and that one choice also picks the root against
// which the relative directory is resolved. On false, `out` may already hold a new folderKind, so
// use it only after true.
bool MediaResourceFolderOf(CXSolutionRoot* root, MediaKind kind, const std::wstring& itemNodePath,
                           MediaResourceFolder& out) {
  CXResBase* node = Solution_rootNode(root);
  _VKT_FILE_CONTEXT context{};
  if (VKT_FAILED(Project_getContext(node, context, itemNodePath))) return false;
  const std::wstring delta = plat::fromField(context.deltaFolder, 1024);
  out.folderKind = delta.empty() ? Side::Base : Side::Delta;
  std::wstring relative;
  if (VKT_FAILED(Project_getResBaseDirectory(node, out.folderKind, relative, 1024, itemNodePath))) {
    return false;
  }
  const std::wstring base = out.folderKind == Side::Base ? plat::fromField(context.baseFolder, 1024) : delta;
  std::wstring absolute;
  if (!commMakeAbsolutePathW(base, relative, absolute, 1024)) return false;
  // The kind's sub-folder is appended directly, so "/p/res" must become "/p/res/" to give
  // "/p/res/melody/".
  if (!absolute.empty() && absolute.back() != L'/') absolute += L'/';
  out.folder = absolute + (kind == MediaKind::Melody ? L"melody/" : L"image/");
  Project_makeResFolder(node, itemNodePath, out.folder);
  return true;
}

std::wstring MediaImageScanRoot(CXSolutionRoot* root, const std::wstring& itemNodePath) {
  CXResBase* node = Solution_rootNode(root);
  std::wstring category;
  commGetParentPathW(itemNodePath, category);
  _VKT_FILE_CONTEXT context{};
  if (VKT_FAILED(Project_getContext(node, context, category))) return {};
  const std::wstring delta = plat::fromField(context.deltaFolder, 1024);
  if (!delta.empty()) return delta;
  const std::wstring title = plat::fromField(context.baseTitle, 260);
  std::wstring project = category;
  // Cuts the category just behind the project title: "S\Common\Image" with title "Common" matches
  // at 1, and 1 + 1 + 6 keeps "S\Common". An empty title would match the first bare separator, so
  // it skips the search and the whole category stays.
  if (const std::size_t at = title.empty() ? std::wstring::npos : category.find(L"\\" + title);
      at != std::wstring::npos) {
    project = category.substr(0, at + 1 + title.size());
  }
  std::wstring folder;
  if (VKT_FAILED(Base_getFolder(node, project, folder))) return {};
  return folder;
}

MediaRefusal MediaFolderRefusal(const MediaResourceFolder& folder, const std::wstring& path, int addMode) {
  if (folder.folderKind == Side::Delta && addMode != MEDIA_ADD_PURE_DELTA) return {};
  // The folder from MediaResourceFolderOf ends in "/", so a sibling such as "image2/" does not
  // pass for "image/". A path shorter than the folder is compared whole and is refused.
  const std::wstring head = path.substr(0, std::min(path.size(), folder.folder.size()));
  if (plat::foldCase(head) == plat::foldCase(folder.folder)) return {};
  return {L"It is not the correct resource folder, please select a valid path in the following folder:\n\n" +
              folder.folder,
          L"Warning"};
}

// The first failing check returns, so the order decides which message the user sees. Test
// `refusal` before using `resultName`, which can already be set when the type check refuses.
MediaOkOutcome MediaCheckNewRecord(const MediaOkInput& in) {
  MediaOkOutcome out;
  const bool melody = in.kind == MediaKind::Melody;
  // Without a callback the ID counts as having no record.
  auto mode = [&] { return in.recordMode ? in.recordMode(in.id) : std::nullopt; };
  if (in.id.empty()) {
    out.refusal = {L"ID can not be empty!", L"Error"};
    return out;
  }
  if (in.itemKind == kMediaItemBase) {
    if (mode().has_value() || (in.existsInGroups && in.existsInGroups(in.id))) {
      out.refusal = {L"ID existed!", L"Warning"};
      return out;
    }
  } else if (mode() == Side::Delta) {
    out.refusal = {L"ID existed in Delta, or disabled in Base!", L"Warning"};
    return out;
  }
  if (in.file.find(L' ') != std::wstring::npos) {
    out.refusal = {kMediaBlankInPath, L"Error"};
    return out;
  }
  if (in.file.empty()) {
    out.refusal = {melody ? L"Melody file can not be empty!" : L"Image file can not be empty!", L"Error"};
    return out;
  }
  if (in.itemKind != kMediaItemBase) {
    const bool checkId = melody ? in.idEditEnabled : in.addMode == MEDIA_ADD_PURE_DELTA;
    if (checkId) {
      // A delta record was refused above, so a mode found here means a base record. It blocks a
      // delta-only ID, while the other branch accepts it and returns the ID as the result.
      if (mode().has_value()) {
        out.refusal = {L"ID existed!", L"Warning"};
        return out;
      }
    } else {
      out.resultName = in.id;
    }
  }
  if (!in.typeSelected) {
    out.refusal = {melody ? L"Please select a melody type!" : L"Please select an image type!", L"Message"};
    return out;
  }
  return out;
}

}  // namespace vkt::ui
