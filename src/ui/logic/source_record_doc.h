// The record document of the view-definition (VDF) and theme (RS) editors,
// without windows: one VDD or theme item's records copied from the model,
// their lists and states, the edits of the views as change entries, the
// edited source texts kept as raw bytes until the save writes them, and the
// save that sends the change list and the item's save command. The two
// editors share everything here; where they differ the document's kind
// decides (theme records belong to a theme, theme saves reach the customer
// groups' items of a "default" item).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/client.h"
#include "libcommon/side.h"
#include "platform/fs.h"
#include "ui/logic/multi_co_logic.h"
#include "ui/logic/ui_callback.h"

namespace vkt::ui {

enum class SourceDocKind { Vdd, Theme };

// Record states (the record list's images).
enum : int {
  SRC_STATE_BASE = 1,
  SRC_STATE_DELTA_ON_BASE = 3,
  SRC_STATE_PURE_DELTA = 5,
  SRC_STATE_DISABLED = 6,
  SRC_STATE_UNKNOWN = 7,
};

// The field changes of ChangeRecord.
enum : int {
  SRC_CHANGE_RENAME = 1,
  SRC_CHANGE_FILE = 2,
  SRC_CHANGE_HEADER = 3,
  SRC_CHANGE_ADD_OPTION = 4,
  SRC_CHANGE_REMOVE_OPTION = 5,
  SRC_CHANGE_MOVE = 6,
};

// The change entries' actions as the model applies them.
enum : std::uint32_t {
  SRC_ACT_ADD_BEFORE = 1,
  SRC_ACT_ADD_AFTER = 2,
  SRC_ACT_DELETE = 3,
  SRC_ACT_ENABLE = 4,
  SRC_ACT_DISABLE = 5,
  SRC_ACT_RENAME = 6,
  SRC_ACT_FILE = 7,
  SRC_ACT_HEADER = 8,
  SRC_ACT_MOVE = 9,
  SRC_ACT_ADD_OPTION = 10,
  SRC_ACT_REMOVE_OPTION = 11,
};

// The longest text an entry field takes: the VDD entry's texts and every ID
// hold 255 units, the theme entry's value 1,023.
inline constexpr std::size_t kSourceEntryText = 255;
inline constexpr std::size_t kThemeEntryValue = 1023;

struct SourceDocRecord {
  std::wstring id;
  bool disabled = false;
  bool modified = false;
  std::wstring baseFile, baseHeader;
  std::vector<std::wstring> baseOptions;
  std::wstring deltaFile, deltaHeader, insertAfter;
  std::vector<std::wstring> deltaOptions;
  // VDF: the studio project record a Dorlet record belongs to; theme: the
  // record's theme.
  std::wstring parent;
  std::optional<std::string> text;  // the edited source text, raw bytes
  std::int64_t fileTime = 0;        // seconds; 0: not watched
};

// One change entry; turned into the model's entry only when sent.
struct SourceChange {
  std::uint32_t action = 0;
  std::wstring s1, s2;
  std::optional<Side> side;  // none for a change of no side
  bool operator==(const SourceChange& o) const {
    return action == o.action && s1 == o.s1 && s2 == o.s2 && side == o.side;
  }
};

// One entry of a record list: the name ("theme\ID" in the theme editor,
// "project\Dorlet" for a studio project's code files) and the state.
struct SourceListEntry {
  std::wstring name;
  int state = SRC_STATE_UNKNOWN;
};

class CSourceRecordDoc {
 public:
  explicit CSourceRecordDoc(SourceDocKind kind) : kind_(kind) {}

  SourceDocKind Kind() const { return kind_; }
  bool IsTheme() const { return kind_ == SourceDocKind::Theme; }
  const std::wstring& NodePath() const { return nodePath_; }
  void SetNodePath(const std::wstring& path) { nodePath_ = path; }

  // 1 base project, 2 delta project.
  Side GetProjectMode() const { return projectMode_; }
  void SetProjectMode(Side mode) { projectMode_ = mode; }
  bool IsPavoMode() const { return pavo_; }
  void SetPavoMode(bool on) { pavo_ = on; }
  // The document's modes: the project mode from the item's own project
  // (ReadModeFromNodePath); a VDF document's studio mode from VKT.INI.
  void ReadModes();
  // The project mode from the node path: 1 in the base groups, 2 in a
  // customer project.
  void ReadModeFromNodePath();
  // A customer project's document changes the customize side only: the base
  // records are its base project's, read-only here.
  bool baseIsReadOnly(Side side) const { return projectMode_ == Side::Delta && side == Side::Base; }
  const std::wstring& ThemeName() const { return theme_; }

  // ---- records ----------------------------------------------------------------
  bool LoadRecords(CXResBase* root);
  void ClearRecords();
  const std::vector<SourceDocRecord>& Records() const { return records_; }
  const SourceDocRecord* Find(const std::wstring& id) const;
  int GetRecordState(const std::wstring& id) const;
  // The side a record's text is kept on; none for an unknown record.
  std::optional<Side> GetTextSide(const std::wstring& id) const;
  bool IsRecordModified(const std::wstring& id) const;
  bool GetRecord(const std::wstring& id, SourceDocRecord& out) const;
  bool GetRecordCOs(const std::wstring& id, Side side, std::vector<std::wstring>& out) const;
  // Kind Side::Base, Delta or Active; filter "*" the modified records, any
  // other text a containment in upper case, empty all.
  bool ListRecords(Side kind, const std::wstring& filter, std::vector<SourceListEntry>& out) const;
  // The record ID of a list entry's name (the part after the last "\").
  static std::wstring IdOfEntry(const std::wstring& name);

  // ---- values that lead out of their folder ----------------------------------
  // The folders a side's record files and header files are stored relative
  // to (the model turns the picked absolute names into names below them);
  // LoadRecords learns them from the model, an empty folder checks nothing.
  void SetValueFolders(Side side, const std::wstring& fileFolder, const std::wstring& headerFolder);
  // A theme item of a customer project: its own folder, which the customize
  // side's files and headers may also lie in (the item stores them relative
  // to its base folder and its build resolves them from its own folder
  // first, which lies as deep below the solution).
  void SetCustomerFolder(const std::wstring& folder);
  // The refusal text for a value the user is about to set on a record of
  // the side: an ID (SRC_CHANGE_RENAME) that would not name one file in its
  // folder, a file (SRC_CHANGE_FILE) or header (SRC_CHANGE_HEADER) that
  // would be stored as a name leading out of its folder — what the item
  // would refuse when it loads the record again. Empty when it stays inside.
  std::wstring ValueFault(int kind, Side side, const std::wstring& value) const;
  // A view-definition item's resource folder of the side, as the item
  // resolves its records' files ("vdf" below it); empty when unknown.
  const std::wstring& MediaFolder(Side side) const;
  // The first such refusal of a new record's ID, file and header.
  std::wstring NewRecordFault(Side side, const std::wstring& id, const std::wstring& file,
                              const std::wstring& header) const;

  // ---- changes (they do not touch the modified flag: the caller sets it) -------
  // `error` (optional) receives the refusal's message text when a value
  // leads out of its folder (ValueFault); nothing changes then.
  bool AddRecord(const std::wstring& anchor, Side side, const SourceDocRecord& info, std::wstring* error = nullptr);
  bool DeleteRecord(const std::wstring& id, Side side);
  bool DisableBase(const std::wstring& id);
  bool EnableBase(const std::wstring& id);
  // `error` (optional) receives the refusal's message text when the value
  // does not fit its entry, leads out of its folder or the new ID is in use.
  bool ChangeRecord(const std::wstring& id, Side side, int kind, const std::wstring& value, bool nested = false,
                    std::wstring* error = nullptr);
  // A record added since the last save and deleted again leaves no entry
  // (see added_record_changes.h).
  const std::vector<SourceChange>& Changes() const { return changes_; }
  void ClearChanges() {
    changes_.clear();
    sentEntries_ = 0;
  }

  // ---- texts --------------------------------------------------------------------
  // The record's source text: the cached edit unless `fromDisk`, else the
  // whole file (a missing or empty file reads as empty text). Reading the
  // watched file makes the record watched.
  bool LoadText(const std::wstring& id, Side side, std::string& out, bool fromDisk);
  bool StoreText(const std::wstring& id, Side side, const std::string& text);
  // Writes every cached text that differs from its file. False when one
  // could not be written: `failedFile` names it; its text stays cached.
  bool WriteTexts(std::wstring* failedFile = nullptr);
  void DropTexts();
  // The file the monitor watches for the record.
  std::wstring WatchedFile(const SourceDocRecord& r) const;

  // ---- save ---------------------------------------------------------------------
  // Texts, then the change list and the item's save; for a theme item of the
  // "default" group then the customer groups' items of that name. False
  // with `error` set (a message for the user, empty when the model failed
  // silently); what was not accepted stays for the next save.
  bool Save(CXResBase* root, std::wstring* error = nullptr);
  // The customer items that still have to take the current change list.
  bool HasPendingCustomerItems() const { return !pendingCustomers_.empty(); }

  // ---- files made for a customization -----------------------------------------------------
  // A copy of a base record's source the New Record dialog made for a
  // customization (`made`: what its copies created, folders included).
  // Until a save takes the change list, a refused save removes what is
  // still as it was made, and the next save makes the copies again; a
  // close without a save removes them (TakeBackMadeCopies).
  struct MadeCopy {
    std::wstring source, target;
  };
  void NoteMadeCopies(const std::vector<MadeCopy>& copies, const std::vector<plat::CreationJournal::Entry>& made);
  void TakeBackMadeCopies();
  void ClearMarks();

  // Studio projects: the code files a project file lists ("ItemGroup" >
  // "Compile" with SubType "Code"), joined to the project's folder.
  static int ParsePavoProject(const std::wstring& file, std::vector<std::wstring>& out);

  // The theme view's reading of the same record in another theme item.
  static bool GetModelRecord(CXResBase* root, const std::wstring& itemPath, const std::wstring& id,
                             SourceDocRecord& out, std::vector<std::wstring>& options);

  // Customer items that took a theme save are told here (the shell re-reads
  // their open editors).
  std::function<void(const std::wstring& itemPath, const std::vector<SourceChange>& changes)> onCustomerSynced;

 private:
  bool setBaseDisabled(const std::wstring& id, bool disabled);
  // The entries of a record added since the last save, deleted now, leave
  // the list; false when it was not such a record.
  bool dropAddedRecord(const std::wstring& id, Side side);
  SourceDocRecord* find(const std::wstring& id);
  std::size_t indexOf(const std::wstring& id, bool ignoreCase) const;
  void placeSorted(SourceDocRecord record);
  void addEntry(std::uint32_t action, const std::wstring& s1, const std::wstring& s2, std::optional<Side> side);
  bool fits(const std::wstring& value, bool isValue) const;
  void addDorletRecords(const SourceDocRecord& record);
  void removeDorletRecords(const std::wstring& parent);
  bool loadVdd(CXResBase* root);
  bool loadTheme(CXResBase* root);
  // `check`: a customer item only says whether it would follow.
  bool sendChanges(CXResBase* root, const std::wstring& path, bool check = false);
  // The same theme item of the same project of every customer group, where
  // this is a base project's item of the default group that passes its
  // changes on (none otherwise); none at all when the groups cannot be read.
  std::optional<std::vector<std::wstring>> customerThemeItems(CXResBase* root) const;
  // The copies a refused save took back, made again; false with `error`.
  bool remakeCopies(std::wstring* error);
  bool syncCustomers(CXResBase* root, std::wstring* error);
  void learnValueFolders(CXResBase* root);
  // A customization of a base view definition that keeps the base record's
  // header: nothing of its own to check or send.
  bool keepsBaseHeader(Side side, const std::wstring& id, const std::wstring& header) const;

  SourceDocKind kind_;
  std::wstring nodePath_;
  Side projectMode_ = Side::Base;
  bool pavo_ = false;
  std::wstring theme_ = L"default";
  std::vector<SourceDocRecord> records_;
  std::vector<SourceChange> changes_;
  // Theme saves: the customer items still to take the list (filled when the
  // own item took it).
  std::vector<std::wstring> pendingCustomers_;
  bool ownItemTookList_ = false;
  // How many entries of the list the own item took: they are the model's
  // now and stay in the list.
  std::size_t sentEntries_ = 0;
  // Per side (base, delta): the folder of the record files, of the headers.
  std::pair<std::wstring, std::wstring> valueFolders_[2];
  std::wstring customerFolder_;
  // View definitions, per side: the folder the item's "vdf" media folder
  // lies in.
  std::wstring mediaFolders_[2];
  // The copies made for customizations no save has taken yet, and what
  // their making created (empty once taken back).
  std::vector<MadeCopy> madeCopies_;
  std::vector<plat::CreationJournal::Entry> madeEntries_;
};

// The global project's resource folder of the side (none takes the delta
// side when the project has a delta folder, else the base), made absolute,
// with "/vdf/" appended when `vdf`; `usedSide` receives the side taken.
// False when the context cannot be read.
bool GlobalResourceFolder(CXResBase* root, std::optional<Side> side, bool vdf, std::wstring& folder,
                          Side* usedSide = nullptr);
// Where the RS dialog's pickers start: the global project's base folder up
// to and including its first "proj/sc" (either separator), when that folder
// exists, followed by "/application/mmi/app"; empty (no start folder) when
// the context cannot be read, the base folder has no "proj/sc" or it does
// not exist.
std::wstring RsPickerStartFolder(CXResBase* root);
// The refusal of a record added on the customize side of a theme item: its
// customize file only changes the records of its base file.
std::wstring ThemeCustomizeAddRefusal(const std::wstring& id);
// Whether `path` lies in `folder`, separators made one form and case ignored.
bool IsInFolderNoCase(const std::wstring& folder, const std::wstring& path);
// Whether `path` ends in `suffix` without regard to case.
bool EndsWithNoCase(const std::wstring& path, const std::wstring& suffix);

// ---- the source-file monitor, one pass ------------------------------------------------
// The pass over the watched records: a record whose watched file changed
// outside (modification time differs in whole seconds) stops being watched
// and the question is asked; Yes drops its cached text and tells `reload`.
struct MonitorHooks {
  std::function<std::optional<std::int64_t>(const std::wstring& path)> stat;
  std::function<bool(const std::wstring& id, const std::wstring& file)> ask;
  std::function<void(const std::wstring& id)> reload;
};
void MonitorPass(CSourceRecordDoc& doc, const MonitorHooks& hooks);
// The question's text.
std::wstring MonitorQuestion(const std::wstring& id, const std::wstring& file);

// ---- compile options --------------------------------------------------------------------
// The units of the multiple editor over the records `ids`: the project's
// options, then each record's base and delta options, without repeats.
void BuildMultiEditUnits(const CSourceRecordDoc& doc, const std::vector<std::wstring>& projectOptions,
                         const std::deque<std::wstring>& ids,
                         const std::function<std::wstring(const std::wstring&)>& comment, MultiCOUnitMap& units);
// The changes the multiple editor's answer makes: (record, 4 add or 5
// remove, option) in unit order.
struct MultiEditChange {
  std::wstring id;
  int kind;
  std::wstring option;
};
std::vector<MultiEditChange> MultiEditChanges(const CSourceRecordDoc& doc, const MultiCOUnitMap& units,
                                              const std::deque<std::wstring>& ids, bool keepOriginal);

// ---- building one record ---------------------------------------------------------------
// The context of "Single Build": 1 at bytes 0 and 4, the VDF .cus name,
// the record's ID; no node path.
void FillBuildOneContext(_VKT_BUILD_CONTEXT& context, const std::wstring& vdfCusName, const std::wstring& id);
struct BuildOneTexts {
  const wchar_t* title;
  const wchar_t* banner;
  const wchar_t* failed;
  const wchar_t* succeeded;
};
const BuildOneTexts& BuildOneTextsOf(SourceDocKind kind);
// The worker of the single build: the banner and "Generating ...", the build
// command to the global project, the result line; 1 to the progress window.
// Answers 0 when the build succeeded, -1 otherwise. The theme item has no
// build of one record: it reports the failure without sending anything.
int BuildOneWorker(ProgressThreadParam* param, SourceDocKind kind, const _VKT_BUILD_CONTEXT& context);

}  // namespace vkt::ui
