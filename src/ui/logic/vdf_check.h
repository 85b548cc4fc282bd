// The DTD check and the preview of the VDF editor, without windows. The
// editor's text is written beside the record's source file N as the working
// copy N.vdf, its DOCTYPE made to name the program's DTD, and the copy is
// validated against {program folder}/ViewDefinitionLanguage.dtd in-process;
// the validation messages are the log N.log. A passed check leaves neither
// behind; the preview then shows N.xml, the editor's text.
#pragma once

#include <string>
#include <string_view>

#include "client/client.h"

namespace vkt::ui {

// A message box the caller shows.
struct VdfBox {
  std::wstring text, caption;
};

// {program folder}/ViewDefinitionLanguage.dtd
std::wstring VdfDtdPath(const std::wstring& programDir);

// The working copy's pre-processing: the source's DOCTYPE declaration is
// rewritten to name `dtdPath`, into `dest` or (empty `dest`) in place; a
// source without one is copied to `dest` as it is, or left alone. A failure
// answers VKT_ERR_UNSUCCESSFUL with the box to show in `box`.
VKT_RESULT VdfPreProcess(const std::wstring& source, const std::wstring& dest, const std::wstring& dtdPath,
                         VdfBox& box);

struct VdfCheckResult {
  bool passed = false;
  // The text of the log (one line per message, each ended by "\r\n"); the
  // caller posts the banner and it to the message pane when not empty.
  std::wstring log;
  // A box of the pre-processing to show before the check's own warning.
  VdfBox box;
};

// The banner posted before the log of a failed check.
inline constexpr const wchar_t* kVdfDtdBanner = L"====== DTD Checking ======\r\n";

// The check of `text` (the editor's bytes) for the record whose source file
// is `n`. In studio mode every text passes and nothing is written. A check
// that cannot run (no DTD file, a working copy that cannot be written or
// read) fails with a log line that says why.
VdfCheckResult VdfCheckDtd(const std::wstring& n, std::string_view text, const std::wstring& programDir,
                           bool pavo);

// What the preview shows after a passed check: a page of the editor's text
// written into `previewFolder` (a private folder under the system's temporary
// folder, so nothing is left beside the source; studio mode: only for a Dorlet
// record), or the program's own page {program folder}/VKTVDD.html for a studio
// project record. Empty when the page cannot be written.
std::wstring VdfPreviewTarget(const std::wstring& n, std::string_view text, const std::wstring& programDir,
                              const std::wstring& previewFolder, bool pavo, bool dorlet);

}  // namespace vkt::ui
