/*
 * Holds the logic behind the project settings pages: hook files and arguments, output folders,
 * input settings with layouts, and compile options. Each page reads its context in the
 * constructor, fills its fields in Open, and on a change sends the value to the model first and
 * updates its own copy only once the model took it, with ResetAppendFile as the exception. Whether
 * a delta folder exists decides much of the behaviour: which folder a file dialog starts in, which
 * fields can be edited and which side compile options go to. Refusals reach the user through the
 * prompt handed to the page.
 */
#include "ui/logic/prj_setting_logic.h"

#include <algorithm>

#include "client/client.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "platform/text.h"
#include "ui/logic/settings_steps.h"

namespace vkt::ui {

namespace {

using settings::changed;
using settings::ok;
using settings::say;

struct Context {
  std::wstring baseFolder, baseTitle, deltaFolder, deltaTitle;
};

// The numbers are the character capacities of the fixed fields, passed so that reading stops at
// the end of each field.
Context toContext(const _VKT_FILE_CONTEXT& c) {
  return {plat::fromField(c.baseFolder, 1024), plat::fromField(c.baseTitle, 260),
          plat::fromField(c.deltaFolder, 1024), plat::fromField(c.deltaTitle, 260)};
}

// The global project's context (zeroed when it cannot be read).
Context globalContext(CXResBase* root) {
  _VKT_FILE_CONTEXT c{};
  Project_getContext(root, c);
  return toContext(c);
}

// Takes the list by value, so the caller's own list keeps its order.
std::vector<std::wstring> sorted(std::vector<std::wstring> list) {
  std::sort(list.begin(), list.end());
  return list;
}

using FileGetter = VKT_RESULT (*)(CXResBase*, std::wstring_view, std::wstring&);
using FileSetter = VKT_RESULT (*)(CXResBase*, std::wstring_view, std::wstring_view);

struct HookCalls {
  FileGetter getFile, getArgs;
  FileSetter setFile, setArgs;
  const wchar_t* name;       // in the messages
  const wchar_t* title;      // of the environment viewer
  const wchar_t* filter;
};

// The position in this table is the stage number: 0 preload, 1 postload, 2 prebuild, 3 postbuild.
// The same number selects the field in the customize block and the environment text, so the rows
// cannot be reordered on their own.
const HookCalls kHooks[4] = {
    {Base_getPreloadFullFileName, Base_getPreloadArgs, Base_setPreloadFullFileName, Base_setPreloadArgs,
     L"preload", L"Setting Preload Environment Variable(s)", L"Project Preload File (*.*)|*"},
    {Base_getPostloadFullFileName, Base_getPostloadArgs, Base_setPostloadFullFileName, Base_setPostloadArgs,
     L"postload", L"Setting Postload Environment Variable(s)", L"Project Postload (*.*)|*"},
    {Base_getPrebuildFullFileName, Base_getPrebuildArgs, Base_setPrebuildFullFileName, Base_setPrebuildArgs,
     L"prebuild", L"Setting Prebuild Environment Variable(s)", L"Project Prebuild File (*.*)|*"},
    {Base_getPostbuildFullFileName, Base_getPostbuildArgs, Base_setPostbuildFullFileName, Base_setPostbuildArgs,
     L"postbuild", L"Setting Postbuild Environment Variable(s)", L"Project Postbuild File (*.*)|*"},
};

// A setting the model took; else the prompt shows `error` and the answer is
// false.
bool savedOrSaid(const SettingsPrompt& prompt, VKT_RESULT result, const std::wstring& error) {
  if (changed(result)) return true;
  say(prompt, error, L"Error");
  return false;
}

}  // namespace

// The delta file wins when there is one: folder "d" and title "t" give "d/t.xml", otherwise the
// base pair is used. `opened` may be null; it tells a caller whether the text is a real path or
// the "(N/A)" of a context that could not be read.
std::wstring SettingsFileText(CXResBase* root, std::wstring_view path, bool* opened) {
  _VKT_FILE_CONTEXT c{};
  const bool read = ok(Base_getContext(root, c, path));
  if (opened) *opened = read;
  if (!read) return L"(N/A)";
  const Context ctx = toContext(c);
  if (!ctx.deltaFolder.empty()) return ctx.deltaFolder + L"/" + ctx.deltaTitle + L".xml";
  return ctx.baseFolder + L"/" + ctx.baseTitle + L".xml";
}

bool GlobalProjectIsDelta(CXResBase* root) { return !globalContext(root).deltaFolder.empty(); }

// Saves the node first and the global project second. If the first save fails the second is not
// tried; if the second fails the answer is false although the node has already been saved.
bool SaveProjectSettings(CXResBase* root, std::wstring_view path) {
  if (!ok(Base_save(root, path))) return false;
  return ok(Base_save(root, Path_getSystemGlobal()));
}

// ===== hook pages ================================================================================

HookPageLogic::HookPageLogic(CXResBase* root, std::wstring path, Kind kind, SettingsPrompt prompt)
    : SettingsNodeLogic(root, std::move(path), std::move(prompt)), kind_(kind) {
  // This is the context of the page's own node, used for the start folders. Open asks separately
  // for the project context that decides about the base values.
  _VKT_FILE_CONTEXT c{};
  Base_getContext(root_, c, path_);
  const Context ctx = toContext(c);
  delta_ = !ctx.deltaFolder.empty();
  baseFolder_ = ctx.baseFolder;
  deltaFolder_ = ctx.deltaFolder;
}

// Reads file and arguments for the page's two hooks, then the base values. The first failed read
// ends it before ready_ is set, and EditArgs refuses changes until then.
bool HookPageLogic::Open() {
  for (int hook = 0; hook < 2; ++hook) {
    const HookCalls& calls = kHooks[Stage(hook)];
    std::wstring text;
    if (!ok(calls.getFile(root_, path_, text))) return false;
    file_[hook] = text;
    text.clear();
    if (!ok(calls.getArgs(root_, path_, text))) return false;
    args_[hook] = text;
  }
  // The load page looks at the node's own project (none for the solution or
  // a group), the build page at the global project.
  _VKT_FILE_CONTEXT c{};
  if (kind_ == Load) {
    Project_getContext(root_, c, path_);
  } else {
    Project_getContext(root_, c);
  }
  // With a delta folder, the page also shows what the base project has for its hooks.
  showBase_ = !toContext(c).deltaFolder.empty();
  if (showBase_) {
    std::vector<std::uint8_t> block;
    const VKT_RESULT r = Project_getCustomizeInformation(root_, block);
    // The block is read as fields of 1024 characters, with the stage as index: stage 2 starts at
    // character 2048. The size check asks for eight such fields, so the four stages read here lie
    // within the block; a shorter block or a failed call leaves both base values empty.
    if (VKT_SUCCEEDED(r) && block.size() >= 8 * 1024 * sizeof(WCHAR)) {
      for (int hook = 0; hook < 2; ++hook) {
        const auto* field = reinterpret_cast<const WCHAR*>(block.data()) + Stage(hook) * 1024;
        base_[hook] = plat::fromField(field, 1024);
      }
    } else {
      base_ = {};
    }
  }
  ready_ = true;
  return true;
}

std::wstring HookPageLogic::InitialFolder(int hook) const {
  // Postload, stage 1, starts in the base folder even when the node has a delta; the other stages
  // follow the delta folder.
  if (Stage(hook) == 1 || !delta_) return baseFolder_;
  return deltaFolder_;
}

bool HookPageLogic::SetFile(int hook, const std::wstring& file) {
  const HookCalls& calls = kHooks[Stage(hook)];
  if (!savedOrSaid(prompt_, calls.setFile(root_, path_, file),
                   std::wstring(L"Project ") + calls.name + L" file save error!"))
    return false;
  file_[hook] = file;
  return true;
}

bool HookPageLogic::EditArgs(int hook, const std::wstring& text) {
  // Before Open has succeeded the edit is dropped without a message, so text from a page that is
  // not filled yet cannot overwrite the stored arguments.
  if (!ready_) return false;
  const HookCalls& calls = kHooks[Stage(hook)];
  if (!savedOrSaid(prompt_, calls.setArgs(root_, path_, text),
                   std::wstring(L"Project ") + calls.name + L" argument(s) save error!"))
    return false;
  args_[hook] = text;
  return true;
}

std::wstring HookPageLogic::EnvironmentText(int hook) const {
  std::wstring text;
  Base_getEnvironmentText(root_, path_, static_cast<std::uint32_t>(Stage(hook)), text);
  return text;
}

// The mask keeps the index within the four rows: 5 becomes 1.
std::wstring HookPageLogic::EnvironmentTitle(int stage) { return kHooks[stage & 3].title; }
std::wstring HookPageLogic::FileFilter(int stage) { return kHooks[stage & 3].filter; }

// ===== output page ================================================================================

OutputPageLogic::OutputPageLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt)
    : SettingsNodeLogic(root, std::move(path), std::move(prompt)), delta_(GlobalProjectIsDelta(root)) {}

// Each field is filled and enabled only after its own read succeeded. A failure on the first
// folder leaves both fields as they were, a failure on the second only the data folder. With a
// global delta project both are shown but stay disabled.
void OutputPageLogic::Open() {
  std::wstring folder;
  if (!ok(Project_getOutCUSPath(root_, path_, folder))) return;
  cus_ = folder;
  cusEnabled_ = !delta_;
  folder.clear();
  if (!ok(Project_getOutDataPath(root_, path_, folder))) return;
  data_ = folder;
  dataEnabled_ = !delta_;
}

bool OutputPageLogic::SetCusFolder(const std::wstring& folder) {
  if (!savedOrSaid(prompt_, Project_setOutCUSPath(root_, path_, folder), L"Output CUS path save error!")) return false;
  cus_ = folder;
  return true;
}

bool OutputPageLogic::SetDataFolder(const std::wstring& folder) {
  if (!savedOrSaid(prompt_, Project_setOutDataPath(root_, path_, folder), L"Output data path save error!"))
    return false;
  data_ = folder;
  return true;
}

// ===== input page ================================================================================

InputPageLogic::InputPageLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt)
    : SettingsNodeLogic(root, std::move(path), std::move(prompt)) {
  // Unlike the hook page, this one goes by the global project's context and not by that of its own
  // node.
  const Context ctx = globalContext(root_);
  delta_ = !ctx.deltaFolder.empty();
  baseFolder_ = ctx.baseFolder;
  deltaFolder_ = ctx.deltaFolder;
}

std::wstring InputPageLogic::InitialFolder() const { return delta_ ? deltaFolder_ : baseFolder_; }

bool InputPageLogic::Open() {
  if (!LoadSettings()) return false;
  // Reset on each Open; SetActive is what fills it again.
  active_.clear();
  fillLayouts();
  std::wstring file;
  if (!ok(Project_getAppendDataFullFileName(root_, path_, file))) return false;
  appendFile_ = file;
  editEnabled_ = !delta_;
  return true;
}

// Shared by Open, ChooseSettingFile and Refresh. It stops at the first file name or product that
// cannot be read, and the fields set before that point keep their new values.
bool InputPageLogic::LoadSettings() {
  std::wstring text;
  if (!ok(Project_getPrjSettingFullFileName(root_, text))) return false;
  settingFile_ = text;
  text.clear();
  if (!ok(Project_getProduct(root_, text))) return false;
  section_ = text;

  // Each option list comes with the file it was read from; a named file
  // that is missing is reported and the load goes on.
  struct OptionFile {
    VKT_RESULT (*getFile)(CXResBase*, std::wstring&);
    std::wstring* file;
    std::vector<OptionRow>* rows;
    bool comments;
    const wchar_t* missing;
  } files[] = {{Project_getCOFullFileName, &coFile_, &coOptions_, false, L"Cannot find RTE file "},
               {Project_getCOReadmeFullFileName, &coReadme_, &readmeOptions_, true, L"Cannot find RTE readme file "}};
  for (const OptionFile& f : files) {
    text.clear();
    if (!ok(f.getFile(root_, text))) return false;
    *f.file = text;
    std::vector<std::wstring> names;
    const VKT_RESULT r = f.comments ? Project_getOptionMakList(root_, names) : Project_getCOBuildList(root_, names);
    // The old rows are cleared only after the new list has arrived, so a failed read leaves the
    // previous options on the page.
    if (ok(r)) {
      f.rows->clear();
      for (const std::wstring& name : sorted(names)) {
        OptionRow row{name, {}};
        std::wstring comment;
        // Only the readme list asks for comments; an option whose comment cannot be read is still
        // listed, with an empty one.
        if (f.comments && ok(Project_getCOInputComment(root_, name, comment))) row.comment = comment;
        f.rows->push_back(std::move(row));
      }
    }
    // An empty name means that no file is set and is not reported.
    if (!text.empty() && !commIsFileExistW(text)) say(prompt_, f.missing + text, L"Error");
  }

  std::uint32_t alignment = 0;
  // A failed read does not end the load: the alignment then shows as empty and the row padding as
  // "Disabled".
  alignment_ = VKT_SUCCEEDED(Project_getCUSAlignmentSize(root_, alignment)) ? std::to_wstring(alignment) : L"";
  std::uint8_t padding = 0;
  if (VKT_FAILED(Project_getImageRowPaddingFlag(root_, padding))) padding = 0;
  padding_ = padding ? L"Enabled" : L"Disabled";
  return true;
}

// If the label list cannot be read, the current layouts stay. A label whose size cannot be read
// still gets its row, with width and height empty.
void InputPageLogic::fillLayouts() {
  std::vector<std::wstring> names;
  if (!ok(Project_getActiveMResLabelList(root_, names))) return;
  layouts_.clear();
  for (const std::wstring& name : sorted(names)) {
    Layout layout{name, {}, {}};
    std::wstring width, height;
    if (ok(Project_getMResLabelAttr(root_, name, width, height))) {
      layout.width = width;
      layout.height = height;
    }
    layouts_.push_back(std::move(layout));
  }
}

bool InputPageLogic::ChooseSettingFile(const std::wstring& file) {
  if (!savedOrSaid(prompt_, Project_setPrjSettingFullFileName(root_, file), L"Project setting file save error!"))
    return false;
  // The report is generated after the new file name is set and before LoadSettings reads the
  // options back. If it fails, the model already has the new name while the page still shows the
  // old values.
  if (!ok(Project_genReport(root_))) {
    say(prompt_, L"Reload compile option error!", L"Error");
    return false;
  }
  return LoadSettings();
}

bool InputPageLogic::Refresh() {
  // Sends the unchanged file name again and then takes the same steps as ChooseSettingFile, but
  // also tells the user when the final load fails.
  if (!savedOrSaid(prompt_, Project_setPrjSettingFullFileName(root_, settingFile_),
                   L"Refresh project setting file fail!"))
    return false;
  if (!ok(Project_genReport(root_))) {
    say(prompt_, L"Reload compile option fail!", L"Error");
    return false;
  }
  if (!LoadSettings()) {
    say(prompt_, L"Refresh project setting fail!", L"Error");
    return false;
  }
  return true;
}

bool InputPageLogic::AddLayout(const std::wstring& name, const std::wstring& width, const std::wstring& height) {
  // The name becomes two folder names: refuse what cannot be one before
  // anything is sent.
  if (!XIsValidNodeName(name)) {
    say(prompt_, L"Invalid characters in Layout Name.", L"Warning");
    return false;
  }
  if (!changed(Project_addMResLabel(root_, name, width, height))) {
    say(prompt_, L"The layout existed already", L"Warning");
    return false;
  }
  // Makes the layout's folders under the base resource directory: for a layout "L1" these are
  // image/L1 and vdf/L1. If the directory cannot be found out the layout is still added, without
  // folders.
  std::wstring relative, absolute;
  if (ok(Project_getResBaseDirectory(root_, Side::Base, relative, 512)) &&
      commMakeAbsolutePathW(baseFolder_, relative, absolute, 512)) {
    commCreateDirectoryW(absolute + L"/image/" + name + L"/");
    commCreateDirectoryW(absolute + L"/vdf/" + name + L"/");
  }
  // Goes to the end of the list; the sorted order comes back with the next fillLayouts.
  layouts_.push_back({name, width, height});
  return true;
}

// Common check of DeleteLayout and SetActive. A row out of range or without a name is refused
// silently, the active one with the given warning. The pointer leads into layouts_ and is valid
// only until that list changes.
const std::wstring* InputPageLogic::layoutNotActive(int row, const wchar_t* activeWarning) const {
  if (row < 0 || row >= static_cast<int>(layouts_.size()) || layouts_[row].name.empty()) return nullptr;
  const std::wstring& name = layouts_[row].name;
  if (!active_.empty() && name == active_) {
    say(prompt_, activeWarning, L"Warning");
    return nullptr;
  }
  return &name;
}

bool InputPageLogic::DeleteLayout(int row) {
  const std::wstring* found = layoutNotActive(row, L"Can not delete the active layout!");
  if (found == nullptr) return false;
  // Copied because the name is still needed while the prompt runs, and erasing the row would leave
  // the pointer dangling.
  const std::wstring name = *found;
  // Without a prompt there is nobody to confirm, so nothing is deleted.
  if (!prompt_ || !prompt_(L"Delete " + name + L"?", L"Confirm", true)) return false;
  if (!changed(Project_deleteMResLabel(root_, name))) return false;
  layouts_.erase(layouts_.begin() + row);
  return true;
}

bool InputPageLogic::SetActive(int row) {
  const std::wstring* found = layoutNotActive(row, L"It is an active layout!");
  if (found == nullptr) return false;
  const std::wstring name = *found;
  if (!changed(Project_setActiveMResLabel(root_, name))) return false;
  active_ = name;
  return true;
}

bool InputPageLogic::ChooseAppendFile(const std::wstring& file) {
  if (!savedOrSaid(prompt_, Project_setAppendDataFullFileName(root_, path_, file),
                   L"Project append data file save error!"))
    return false;
  appendFile_ = file;
  return true;
}

void InputPageLogic::ResetAppendFile() {
  // Clears the shown name before the call and whatever its result, and shows no message, unlike
  // ChooseAppendFile.
  appendFile_.clear();
  changed(Project_setAppendDataFullFileName(root_, path_, L""));
}

// ===== compile option page ======================================================================

CompileOptionLogic::CompileOptionLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt)
    : CompileOptionPanelLogic(CompileOptionHost::Project), SettingsNodeLogic(root, std::move(path), std::move(prompt)) {
  _VKT_FILE_CONTEXT c{};
  Project_getContext(root_, c, path_);
  // The side is fixed here for the life of the page: with a delta folder at the node, options are
  // added to and removed from Delta, otherwise Base.
  mode_ = toContext(c).deltaFolder.empty() ? Side::Base : Side::Delta;
  CompileOptionHooks hooks;
  // The hooks capture `this`, so they must not be called once this object is gone, and a copy of
  // them would still act on this one.
  hooks.describe = [this](const std::wstring& option) { return comment(option); };
  hooks.take = [this](const std::wstring& entry) { return send(true, entry) ? OptionTake::Taken : OptionTake::Refused; };
  hooks.giveUp = [this](const std::wstring& entry) {
    return send(false, entry) ? OptionGiveUp::Removed : OptionGiveUp::Refused;
  };
  hooks.warn = [this](const CompileOptionRefusal& r) { say(prompt_, r.text, r.caption); };
  SetHooks(std::move(hooks));
}

// The reads are independent: a side that cannot be read counts as empty, and the available options
// are replaced only when their list arrived. The flag given to MergeRows says whether the page
// edits the delta side.
void CompileOptionLogic::Open() {
  std::vector<std::wstring> list, base, delta;
  if (VKT_SUCCEEDED(Project_getOptionMakList(root_, list))) SetAvailable(sorted(list));
  list.clear();
  if (VKT_SUCCEEDED(Project_GetCompileOptions(root_, path_, Side::Base, list))) base = sorted(list);
  list.clear();
  if (VKT_SUCCEEDED(Project_GetCompileOptions(root_, path_, Side::Delta, list))) delta = sorted(list);
  SetAssigned(MergeRows(base, delta, mode_ == Side::Delta));
}

std::wstring CompileOptionLogic::comment(const std::wstring& option) const {
  std::wstring text;
  if (!ok(Project_getCOInputComment(root_, option, text))) text.clear();
  return text;
}

// Sends one option to the node on the page's side. Only after the model took it is the solution
// marked as modified and, for a base change, the change repeated in the customer projects; a delta
// change stays with its own node.
bool CompileOptionLogic::send(bool add, const std::wstring& entry) {
  const VKT_RESULT r = add ? Project_AddCompileOption(root_, path_, mode_, entry)
                           : Project_DeleteCompileOption(root_, path_, mode_, entry);
  if (VKT_FAILED(r)) return false;
  Solution_setModified(1);
  if (mode_ == Side::Base) followCustomers(add, entry);
  return true;
}

// Repeats a base change in the projects of the same name in the other groups. For project "P1" and
// group "cusA" the path is \Solution\cusA\P1, and the entry goes to that project's Base side. The
// groups "system" and "default" are left out.
void CompileOptionLogic::followCustomers(bool add, const std::wstring& entry) {
  std::wstring project;
  commGetFileNameW(path_, project, 260);
  std::vector<std::wstring> groups;
  if (!ok(Solution_getChildrenName(root_, groups))) return;
  for (const std::wstring& group : groups) {
    if (group == L"system" || group == L"default") continue;
    const std::wstring path = L"\\Solution\\" + group + L"\\" + project;
    _VKT_NODE_INFO info{};
    // A group whose project information cannot be read is passed over, so not every group needs a
    // project of this name.
    if (VKT_FAILED(Project_getInfo(root_, info, path))) continue;
    if (add) {
      // The results here are not looked at: one customer project that refuses does not stop the
      // others, and send still reports success for the page's own node.
      Project_AddCompileOption(root_, path, Side::Base, entry);
    } else {
      Project_DeleteCompileOption(root_, path, Side::Base, entry);
    }
  }
}

}  // namespace vkt::ui
