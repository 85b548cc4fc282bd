#include "ui/logic/media_editor_logic.h"

#include <algorithm>
#include <cwctype>

#include "client/client_comm.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/source_record_doc.h"

namespace vkt::ui {

std::optional<Side> MediaEditMode(int itemKind, int tab, int state) {
  if (itemKind == kMediaItemBase) return Side::Base;
  switch (tab) {
    case MEDIA_TAB_DEFAULT: return Side::Base;
    case MEDIA_TAB_DELTA:
      if (state == MEDIA_STATE_DISABLED_BASE) return std::nullopt;
      return Side::Delta;
    case MEDIA_TAB_ACTIVE: return state == MEDIA_STATE_BASE ? Side::Base : Side::Delta;
    default: return std::nullopt;
  }
}

int MediaListState(int tab, int entryState, int recordState) {
  return tab == MEDIA_TAB_DELTA && recordState == MEDIA_STATE_DISABLED_BASE ? MEDIA_STATE_DISABLED_BASE : entryState;
}

const wchar_t* MediaListTitle(MediaKind kind) { return kind == MediaKind::Melody ? L"MELODY" : L"IMAGE"; }

std::vector<std::wstring> MediaTypeBoxEntries(MediaKind kind) {
  if (kind == MediaKind::Melody) return {L"System Melody", L"Predefine Melody"};
  return {L"System Image", L"Predefine Image", L"Theme Image"};
}

// ---- the resource folder -------------------------------------------------------------------

std::wstring MediaExpectedFolder(const std::wstring& mediaFolder, const std::wstring& currentFile) {
  std::wstring expected = plat::toNativeSeparators(mediaFolder);
  if (!expected.empty() && expected.back() != L'/') expected += L'/';
  const std::wstring file = plat::toNativeSeparators(currentFile);
  if (file.size() <= expected.size()) return expected;
  const std::wstring rest = file.substr(expected.size());
  const std::size_t slash = rest.rfind(L'/');
  if (slash != std::wstring::npos && slash > 0) expected += rest.substr(0, slash) + L'/';
  return expected;
}

MediaRefusal MediaResourcePathRefusal(const std::wstring& expectedFolder, const std::wstring& chosen) {
  const std::wstring path = plat::toNativeSeparators(chosen);
  const std::wstring head = path.substr(0, std::min(path.size(), expectedFolder.size()));
  if (plat::equalsNoCase(head, expectedFolder)) return {};
  return {L"It is not the correct resource folder, please select a valid path in the following folder:\n\n" +
              expectedFolder,
          L"Warning"};
}

// ---- zoom ---------------------------------------------------------------------------------

int MediaZoomFit(int width, int height) {
  if (width <= 0 || height <= 0) return -1;
  const double fx = 400.0 / width;
  const double fy = 160.0 / height;
  int n = static_cast<int>(fy < fx ? fy : fx);
  return std::clamp(n, 0, kMediaZoomMost);
}

std::wstring MediaZoomWidestEntry() { return std::to_wstring(kMediaZoomMost * 100); }

MediaZoom MediaZoomOf(int n, int width, int height, int remembered) {
  MediaZoom z;
  if (n <= 0) {
    z.entries = {L"50", L"100"};
    z.selection = 0;
    z.width = width / 2;
    z.height = height / 2;
    return z;
  }
  for (int i = 1; i <= n; ++i) z.entries.push_back(std::to_wstring(i * 100));
  z.selection = std::clamp(remembered < 0 ? 0 : remembered, 0, n - 1);
  z.width = (z.selection + 1) * width;
  z.height = (z.selection + 1) * height;
  return z;
}

MediaZoomChoice MediaZoomChoose(const std::wstring& entry, int width, int height) {
  MediaZoomChoice c;
  const double f = std::wcstol(entry.c_str(), nullptr, 10) / 100.0;
  c.wide = (width > 400 || height > 220) && f >= 1;
  c.width = static_cast<int>(width * f);
  c.height = static_cast<int>(height * f);
  return c;
}

// ---- layouts ------------------------------------------------------------------------------

namespace {

MediaRect rect(int x, int y, int w, int h) { return {x, y, std::max(0, w), std::max(0, h)}; }

// The filter row above the tabs with the record list, alike in both forms
// but for the list's bottom margin.
void placeListSide(MediaLayout& l, int H, int listMargin) {
  l[MC_FILTER_LABEL] = rect(5, 10, 50, 20);
  l[MC_FILTER] = rect(55, 10, 140, 20);
  l[MC_SUBMIT] = rect(200, 10, 50, 20);
  l[MC_TABS] = rect(5, 35, 250, H - 45);
  l[MC_LIST] = rect(3, 3, 240, H - listMargin);
}

// The form's rows are 20 pixels high. Where the toolkit's choices and
// buttons are taller (a choice given less draws its text cut), the rows of
// fields take their height, `extra` pixels more. The rows are placed top
// down: each stands where the form puts it unless the row above, grown,
// reaches there; then it starts 5 pixels (the form's least gap) below it.
class RowFlow {
 public:
  explicit RowFlow(int fieldHeight) : extra_(std::max(0, fieldHeight - 20)) {}
  // The next row, at `formTop` in the form; `grows`: it takes the toolkit's
  // height (a row of labels only keeps 20 pixels). Answers the row's top.
  int row(int formTop, bool grows) {
    top_ = started_ ? std::max(formTop, bottom_ + 5) : formTop;
    started_ = true;
    height_ = 20 + (grows ? extra_ : 0);
    bottom_ = top_ + height_;
    moved_ = bottom_ - (formTop + 20);
    return top_;
  }
  int top() const { return top_; }
  int height() const { return height_; }
  // A 20-pixel label in the middle of the row.
  int labelTop() const { return top_ + (height_ - 20) / 2; }
  // How far the last row's bottom moved down from the form's: what lies
  // below the rows moves by as much.
  int moved() const { return std::max(0, moved_); }

 private:
  int extra_;
  bool started_ = false;
  int top_ = 0, height_ = 20, bottom_ = 0, moved_ = 0;
};

// The rows of the labelled fields from the type to the description: each
// row's top as the form has it, and the description label's width.
struct MediaFieldRows {
  int type, id, file, textId, desc, descLabelWidth;
};

// The fields `width` wide (the file field leaves room for its browse button,
// `browseWidth` wide). The rows of a choice or a button take its height, and
// the other fields of the column the same, so that they stand alike.
void placeFields(MediaLayout& l, const MediaFieldRows& y, int width, int browseWidth, RowFlow& rows) {
  rows.row(y.type, true);
  l[MC_TYPE_LABEL] = rect(260, rows.labelTop(), 50, 20);
  l[MC_TYPE] = rect(330, rows.top(), width, rows.height());
  rows.row(y.id, true);  // the Rename button, where it shows
  l[MC_ID_LABEL] = rect(260, rows.labelTop(), 50, 20);
  l[MC_ID] = rect(330, rows.top(), width, rows.height());
  l[MC_RENAME] = rect(335 + l[MC_ID].width, rows.top(), 60, rows.height());
  rows.row(y.file, true);
  l[MC_FILE_LABEL] = rect(260, rows.labelTop(), 50, 20);
  l[MC_FILE] = rect(330, rows.top(), width - browseWidth, rows.height());
  l[MC_BROWSE] = rect(335 + l[MC_FILE].width, rows.top(), browseWidth, rows.height());
  rows.row(y.textId, true);
  l[MC_TEXT_ID_LABEL] = rect(260, rows.labelTop(), 50, 20);
  l[MC_TEXT_ID] = rect(330, rows.top(), width, rows.height());
  rows.row(y.desc, true);  // as tall as the fields above it
  l[MC_DESC_LABEL] = rect(260, rows.labelTop(), y.descLabelWidth, 20);
  l[MC_DESC] = rect(330, rows.top(), width, rows.height());
}

// The rows of the option lists inside the client-option group: the lists'
// labels' top, the assign and unassign buttons' tops, what the lists and the
// assigned list leave below them, the statement row's distance from the
// bottom, and the option description and result fields' left, the width they
// leave and the description's distance from the bottom.
struct MediaCoRows {
  int top, assign, unassign, availBottom, assignedBottom, statementBottom, descX, descRight, descBottom;
  // The rows moved down by `by` pixels: the lists keep their bottoms.
  MediaCoRows down(int by) const {
    MediaCoRows r = *this;
    r.top += by;
    r.assign += by;
    r.unassign += by;
    r.availBottom += by;
    r.assignedBottom += by;
    return r;
  }
};

// The two lists of options side by side, each of them `half` wide with its
// buttons, and the description and result rows under them; `dx` moves them
// all sideways.
void placeCoLists(MediaLayout& l, const MediaCoRows& y, int W, int H, int half, int buttonWidth, int dx = 0) {
  const int a = half - 60;
  l[MC_AVAIL_LABEL] = rect(285 + dx, y.top, 50, 20);
  l[MC_AVAIL] = rect(285 + dx, y.top + 25, a, H - y.availBottom);
  l[MC_STATEMENT] = rect(285 + dx, H - y.statementBottom, a, 20);
  l[MC_ARROW] = rect(290 + dx + a, H - y.statementBottom, buttonWidth, 20);
  l[MC_ASSIGN] = rect(230 + dx + half, y.assign, 40, 20);
  l[MC_UNASSIGN] = rect(230 + dx + half, y.unassign, 40, 20);
  l[MC_ASSIGNED_LABEL] = rect(275 + dx + half, y.top, 50, 20);
  l[MC_ASSIGNED] = rect(275 + dx + half, y.top + 25, half - 60, H - y.assignedBottom);
  l[MC_OPT_DESC_LABEL] = rect(285 + dx, H - 60, 85, 20);
  l[MC_OPT_DESC] = rect(y.descX + dx, H - y.descBottom, W - y.descRight, 20);
  l[MC_RESULT_LABEL] = rect(285 + dx, H - 35, 85, 20);
  l[MC_RESULT] = rect(y.descX + dx, H - 40, W - y.descRight, 20);
}

}  // namespace

int MediaControlId(MediaKind kind, MediaCtl role) {
  // Melody form 136, image form 139; 0 where the form has no such control.
  static const int melody[MC_COUNT] = {1035, 1545, 1036, 1511, 1510, 1031, 1032, 1024, 1027, 1033, 1025,
                                       1028, 1029, 1026, 1030, 1498, 1497, 1618, 1092, 1512, 1529, 1531,
                                       1502, 1801, 1533, 1534, 1530, 1532, 1621, 1499, 1622, 1623, 0,
                                       0,    0,    0,    0,    0,    0,    0,    0};
  static const int image[MC_COUNT] = {1028, 1502, 1029, 1513, 1510, 1025, 1024, 1019, 1014, 1026, 1017,
                                      1015, 1023, 1018, 1022, 1499, 1500, 1616, 1199, 1521, 1514, 1517,
                                      1799, 1800, 1518, 1520, 1515, 1519, 1507, 1501, 1508, 1503, 1797,
                                      1796, 1133, 1134, 1504, 1505, 1506, 1020, 1021};
  if (role < 0 || role >= MC_COUNT) return 0;
  return kind == MediaKind::Melody ? melody[role] : image[role];
}

int MediaRowsMoved(MediaKind kind, int fieldHeight) {
  const MediaLayout grown = kind == MediaKind::Melody ? MelodyLayout(1000, 1000, 60, 20, fieldHeight)
                                                      : ImageLayout(1000, 1000, 1000, 60, 20, fieldHeight);
  return grown.at(MC_CO_GROUP).y - (kind == MediaKind::Melody ? 175 : 235);
}

int MelodyLeastHeight(int fieldHeight) {
  // A button taller than its 20-pixel row stands centred on it.
  const int over = std::max(0, fieldHeight - 20) / 2;
  const auto fits = [&](int H) {
    const MediaLayout l = MelodyLayout(1000, H, 60, 20, fieldHeight);
    const MediaRect &arrow = l.at(MC_ARROW), &unassign = l.at(MC_UNASSIGN);
    return std::min(l.at(MC_AVAIL).height, l.at(MC_ASSIGNED).height) >= kMediaOptionListLeast &&
           arrow.y - over >= unassign.y + unassign.height + over;
  };
  // Both needs grow with the height: the first height that meets them.
  int H = 0;
  while (!fits(H)) ++H;
  return H;
}

MediaLayout MelodyLayout(int W, int H, int buttonWidth, int browseWidth, int fieldHeight) {
  const int half = (W - 290) / 2;
  RowFlow rows(fieldHeight);
  MediaLayout l;
  placeListSide(l, H, 75);
  placeFields(l, {10, 35, 60, 85, 110, 70}, W - 335, browseWidth, rows);
  // Play stands beside "Enable Client Mode", clear of the description
  // above it and of the group below it when the toolkit's buttons are
  // taller than the form's 20 pixels.
  rows.row(142, true);
  l[MC_CLIENT] = rect(260, rows.labelTop(), 150, 20);
  l[MC_PLAY] = rect(410, rows.top(), buttonWidth, rows.height());
  const int down = rows.moved();
  l[MC_CO_GROUP] = rect(260, 175 + down, W - 265, H - 185 - down);
  placeCoLists(l, MediaCoRows{200, 275, 325, 330, 300, 100, 375, 450, 70}.down(down), W, H, half, buttonWidth);
  return l;
}

namespace {
// How far the image form's rows below the fields move down with fields
// `fieldHeight` high, the convert choice, client mode and size rows placed
// into `l` (when given) on the way.
int imageRowsMoved(int W, int fieldHeight, int browseWidth, MediaLayout* l) {
  MediaLayout scratch;
  MediaLayout& out = l != nullptr ? *l : scratch;
  RowFlow rows(fieldHeight);
  placeFields(out, {10, 47, 72, 103, 135, 60}, W - 760, browseWidth, rows);
  rows.row(164, true);
  out[MC_CONVERT_LABEL] = rect(260, rows.labelTop() + 3, 80, 20);
  out[MC_CONVERT] = rect(350, rows.top(), W - 778, rows.height());
  rows.row(192, false);
  out[MC_CLIENT] = rect(260, rows.labelTop(), 120, 20);
  rows.row(217, false);
  out[MC_SIZE_LABEL] = rect(260, rows.labelTop(), 30, 20);
  out[MC_SIZE] = rect(290, rows.labelTop(), 50, 20);
  return rows.moved();
}

// The preview's place: 390 wide below the zoom row, in a group that ends
// where the compile options start.
constexpr int kPreviewAreaWidth = 390;
constexpr int kPreviewTop = 70;
constexpr int kPreviewGroupBottom = 235;
// The wide preview's option lists are kept as wide as their column: the form
// is at least this much wider than its preview column.
constexpr int kWideOptionsLeast = 685 + 2 * (kMediaOptionColumn + 60);

// The image form's fields narrowed by `extra` (the fields and the zoom row
// above the compile options, which start `down` pixels lower than the
// form's); answers `down`.
int placeImageTop(MediaLayout& l, int W, int H, int extra, int fieldHeight, int browseWidth, int zoomWidth) {
  placeListSide(l, H, 85);
  const int down = imageRowsMoved(W - extra, fieldHeight, browseWidth, &l);
  // The zoom row stands above the picture, which starts 70 pixels down: a
  // taller row starts higher.
  RowFlow zoom(fieldHeight);
  zoom.row(std::min(30, 45 - std::max(0, fieldHeight - 20)), true);
  l[MC_ZOOM_LABEL] = rect(W - 400, zoom.labelTop() + 5, 40, 20);
  l[MC_ZOOM] = rect(W - 360, zoom.top(), zoomWidth, zoom.height());
  const int after = W - 360 + zoomWidth;
  l[MC_PERCENT] = rect(after + 5, zoom.labelTop() + 5, 20, 20);
  l[MC_PLAY] = rect(after + 25, zoom.top(), 50, zoom.height());
  return down;
}

const MediaCoRows kImageCoRows{260, 310, 335, 385, 355, 95, 370, 435, 65};
}  // namespace

MediaLayout ImageLayout(int W, int H, int outer, int buttonWidth, int browseWidth, int fieldHeight, int zoomWidth) {
  MediaLayout l;
  const int down = placeImageTop(l, W, H, 0, fieldHeight, browseWidth, zoomWidth);
  l[MC_CO_GROUP] = rect(260, kPreviewGroupBottom + down, W - 275, H - 250 - down);
  placeCoLists(l, kImageCoRows.down(down), W, H, (W - 275) / 2, buttonWidth);
  l[MC_PREVIEW_GROUP] = rect(outer - 425, 10, kPreviewAreaWidth + 10, kPreviewGroupBottom - 10);
  l[MC_PREVIEW] = rect(outer - 410, kPreviewTop, kPreviewAreaWidth, 210);
  return l;
}

MediaLayout ImageWideLayout(int W, int H, int outer, int previewWidth, int previewHeight, int buttonWidth,
                            int browseWidth, int fieldHeight, int zoomWidth) {
  // A tall preview column on the right, moved left by what the picture is
  // wider than the form's preview; the compile options beside it, from the
  // form's left edge to the column, their rows as in the form.
  const int extra = std::max(0, previewWidth - kPreviewAreaWidth);
  MediaLayout l;
  const int down = placeImageTop(l, W, H, extra, fieldHeight, browseWidth, zoomWidth);
  const int options = W - 410 - extra;  // the form width the compile options take
  l[MC_CO_GROUP] = rect(255, kPreviewGroupBottom + down, options - 275, H - 250 - down);
  placeCoLists(l, kImageCoRows.down(down), options, H, (options - 275) / 2, buttonWidth, -5);
  l[MC_PREVIEW_GROUP] = rect(outer - 425 - extra, 10, kPreviewAreaWidth + 10 + extra, H - 25);
  l[MC_PREVIEW] = rect(outer - 410 - extra, kPreviewTop, previewWidth, previewHeight);
  return l;
}

MediaGrowth ImageWideLeast(int previewWidth, int previewHeight) {
  const int extra = std::max(0, previewWidth - kPreviewAreaWidth);
  // The picture inside its group, which ends 15 pixels above the bottom.
  return {kWideOptionsLeast + extra, kPreviewTop + previewHeight + 20};
}

// ---- record-list operations ------------------------------------------------------------------

std::wstring MediaDeleteQuestion(MediaKind kind, std::size_t count, const std::vector<std::wstring>& files) {
  const std::wstring n = std::to_wstring(count);
  std::wstring question = kind == MediaKind::Melody ? L"Delete " + n + L" ?" : L"Delete the " + n + L" item(s)?";
  if (files.empty()) return question;
  question += files.size() == 1 ? L"\n\nThis file of the customization is deleted with it, unless another record "
                                  L"still names it:"
                                : L"\n\nThese files of the customizations are deleted with them, unless another "
                                  L"record still names them:";
  for (const std::wstring& file : files) question += L"\n" + file;
  return question;
}

std::vector<std::wstring> MediaActionNames(int itemKind, const std::vector<std::wstring>& selected,
                                           const std::function<int(const std::wstring&)>& activeState) {
  std::vector<std::wstring> out;
  for (const std::wstring& name : selected) {
    if (itemKind != kMediaItemBase) {
      const int state = activeState ? activeState(name) : 0;
      if (state != MEDIA_STATE_DELTA_ON_BASE && state != MEDIA_STATE_PURE_DELTA) continue;
    }
    out.push_back(name);
  }
  return out;
}

MediaDropOutcome MediaCheckDrop(const MediaDropInput& in) {
  if (in.itemKind != kMediaItemBase && in.tab != MEDIA_TAB_ACTIVE) {
    return {MediaDrop::Refuse, L"Can not drag and drop on Base and Delta."};
  }
  if (plat::equalsNoCase(in.target, in.title)) return {};
  if (in.itemKind != kMediaItemBase && in.draggedState != MEDIA_STATE_PURE_DELTA) {
    return {MediaDrop::Refuse, L"Can not drag and drop the record based on Base."};
  }
  auto folderOf = [](const std::wstring& path) {
    const std::size_t at = path.rfind(L'\\');
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at);
  };
  if (folderOf(in.draggedPath) != folderOf(in.targetPath)) {
    return {MediaDrop::Refuse, L"Can not drag and drop to different folder."};
  }
  // A record dropped on itself or on a folder keeps its place.
  if (in.dragged == in.target || in.targetIsFolder) return {};
  return {MediaDrop::Move, {}};
}

// ---- compile options of many records ----------------------------------------------------------

namespace {

MultiCOLookup mediaLookup(const CXMediaDocModel& doc) {
  return [&doc](const std::wstring& id, MultiCORecordOptions& out) {
    const VKT_MEDIA_DOCRECORD* r = doc.FindRecord(id);
    if (r == nullptr) return false;
    out.base.assign(r->base.compileOptions.begin(), r->base.compileOptions.end());
    out.delta.assign(r->delta.compileOptions.begin(), r->delta.compileOptions.end());
    return true;
  };
}

}  // namespace

bool MediaBuildMultiCOUnits(const CXMediaDocModel& doc, const std::vector<std::wstring>& projectOptions,
                            const std::deque<std::wstring>& ids,
                            const std::function<std::wstring(const std::wstring&)>& comment, MultiCOUnitMap& units) {
  MultiCOUnitMap built;
  if (!BuildMultiCOUnits(MultiCOModeOf(doc.EditSide()), projectOptions, ids, mediaLookup(doc), comment, built, true))
    return false;
  units = std::move(built);
  return true;
}

std::vector<MediaOptionChange> MediaMultiCOChanges(const CXMediaDocModel& doc, const MultiCOUnitMap& units,
                                                   const std::deque<std::wstring>& ids, bool keepOriginal,
                                                   bool* missing) {
  bool gone = false;
  std::vector<MediaOptionChange> out;
  for (const MultiCOChange& c :
       MultiCOChanges(MultiCOModeOf(doc.EditSide()), units, ids, keepOriginal, mediaLookup(doc), &gone)) {
    out.push_back({c.id, c.add ? MEDIA_FIELD_ADD_OPTION : MEDIA_FIELD_REMOVE_OPTION, c.option});
  }
  if (missing != nullptr) *missing = gone;
  return out;
}

// ---- multiple add -------------------------------------------------------------------------

bool MediaExtensionQualifies(const std::wstring& fileName, const std::wstring& extensions) {
  const std::size_t dot = fileName.rfind(L'.');
  std::wstring ext = dot == std::wstring::npos ? fileName : fileName.substr(dot + 1);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towupper(c));
  return extensions.find(ext) != std::wstring::npos;
}

namespace {

void scan(const std::wstring& folder, const std::wstring& relFolder, const std::wstring& extensions,
          std::vector<DeltaListRecord>& entries, std::vector<_MULTIADD_UNIT>& units) {
  std::vector<plat::DirEntry> list;
  if (!plat::listDirectory(folder, list)) return;
  for (const plat::DirEntry& e : list) {
    const std::wstring path = folder + L"/" + e.name;
    if (e.isDirectory) {
      scan(path, relFolder.empty() ? e.name : relFolder + L"\\" + e.name, extensions, entries, units);
      continue;
    }
    if (!MediaExtensionQualifies(e.name, extensions)) continue;
    const std::wstring relative = relFolder.empty() ? e.name : relFolder + L"\\" + e.name;
    entries.push_back({relative, 1});
    const std::size_t dot = e.name.find(L'.');
    units.push_back({dot == std::wstring::npos ? std::wstring() : e.name.substr(0, dot), path, relative, e.name, 0});
  }
}

}  // namespace

void MediaScanFolder(const std::wstring& root, const std::wstring& extensions, std::vector<DeltaListRecord>& entries,
                     std::vector<_MULTIADD_UNIT>& units) {
  std::wstring folder = plat::toNativeSeparators(root);
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  if (folder.empty()) return;
  scan(folder, {}, extensions, entries, units);
}

std::set<std::wstring> MediaDuplicateIds(const std::vector<_MULTIADD_UNIT>& units) {
  std::set<std::wstring> out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!units[i].selected) continue;
    for (std::size_t j = 0; j < units.size(); ++j) {
      if (i != j && units[j].selected && units[j].id == units[i].id && units[j].path != units[i].path) {
        out.insert(units[i].id);
      }
    }
  }
  return out;
}

std::wstring MediaResultText(const std::wstring& head, std::vector<std::wstring> lines) {
  std::sort(lines.begin(), lines.end());
  std::wstring text = head + std::to_wstring(lines.size()) + L"\r\n";
  for (const std::wstring& line : lines) {
    if (text.size() + 1024 >= 65536) {
      text += L"Too many items...";
      break;
    }
    // A line that alone would overrun the text is cut to what fits.
    text += line.substr(0, 65536 - 1024 - 2) + L"\r\n";
  }
  return text;
}

std::wstring MediaFolderOfFile(const std::wstring& file) {
  const std::wstring path = plat::toNativeSeparators(file);
  const std::size_t at = path.rfind(L'/');
  return at == std::wstring::npos ? std::wstring() : path.substr(0, at);
}

}  // namespace vkt::ui
