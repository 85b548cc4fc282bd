// What the project setting dialog and its pages decide, without their
// windows: what opening reads and in which order, what each control sends,
// the validation of typed names, the Assigned Result and the customer
// projects that follow a base project's compile options. Each class takes the
// root handle it sends to; the windows only show what it holds and pass the
// user's input on. Every change the model accepts marks the solution
// modified, so it is not lost at exit without a question.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/logic/compile_option_panel_logic.h"
#include "libcommon/side.h"

class CXResBase;

namespace vkt::ui {

// A message the logic shows: with `yesNo` a question (answers true for Yes),
// else a box with an OK button (the answer is not used).
using SettingsPrompt = std::function<bool(const std::wstring& text, const std::wstring& caption, bool yesNo)>;

// The text of a settings dialog's file box: the delta folder and title when
// the node has a delta file, else the base ones, joined with "/" and followed
// by ".xml"; "(N/A)" (and *ok false) when the node's context cannot be read.
std::wstring SettingsFileText(CXResBase* root, std::wstring_view path, bool* ok = nullptr);

// True when the global project has a delta folder (the pages' delta mode).
bool GlobalProjectIsDelta(CXResBase* root);

// The project setting dialog's OK: saves the node, then the global project.
// False when either save failed (the dialog then asks before closing).
bool SaveProjectSettings(CXResBase* root, std::wstring_view path);

// What the logic of a settings page or dialog keeps of where it sends and
// how it speaks: the root handle, the node path and the prompt of its
// messages.
class SettingsNodeLogic {
 protected:
  SettingsNodeLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt)
      : root_(root), path_(std::move(path)), prompt_(std::move(prompt)) {}

  CXResBase* root_;
  std::wstring path_;
  SettingsPrompt prompt_;
};

// A settings dialog with a file box over its node.
class SettingsFileBoxLogic : protected SettingsNodeLogic {
 public:
  bool Opened() const { return opened_; }
  const std::wstring& FileText() const { return fileText_; }

 protected:
  using SettingsNodeLogic::SettingsNodeLogic;
  // Reads the file box's text (SettingsFileText); false when the node's
  // context cannot be read.
  bool openFileBox() {
    fileText_ = SettingsFileText(root_, path_, &opened_);
    return opened_;
  }

  bool opened_ = false;
  std::wstring fileText_;
};

// The "Load Process" and "Build Process" pages: two hooks each (preload and
// postload, or prebuild and postbuild), a command file and an argument text.
class HookPageLogic : private SettingsNodeLogic {
 public:
  enum Kind { Load = 0, Build = 1 };
  HookPageLogic(CXResBase* root, std::wstring path, Kind kind, SettingsPrompt prompt);

  // Reads both hooks, then the base commands. False when a hook getter
  // failed: the argument boxes then never send.
  bool Open();
  bool Ready() const { return ready_; }
  Kind GetKind() const { return kind_; }
  // The hook's stage: 0 preload, 1 postload, 2 prebuild, 3 postbuild.
  int Stage(int hook) const { return kind_ * 2 + hook; }
  const std::wstring& File(int hook) const { return file_[hook]; }
  const std::wstring& Args(int hook) const { return args_[hook]; }
  // The "Base command:" rows are shown when the relevant project has a delta
  // folder (the node's own project for the load page, the global project for
  // the build page); their texts come from the global project's hooks.
  bool ShowBaseRows() const { return showBase_; }
  const std::wstring& BaseCommand(int hook) const { return base_[hook]; }
  // The folder a file chooser starts in (postload: always the base folder).
  std::wstring InitialFolder(int hook) const;

  // A chosen command file, sent at once; false (with the error shown) when
  // the model refuses it.
  bool SetFile(int hook, const std::wstring& file);
  // "Reset": the file setter with an empty text.
  bool ResetFile(int hook) { return SetFile(hook, std::wstring()); }
  // An edit of the argument box: sent only once the opening succeeded.
  bool EditArgs(int hook, const std::wstring& text);
  // The model's environment text for the hook (empty when it fails).
  std::wstring EnvironmentText(int hook) const;

  static std::wstring EnvironmentTitle(int stage);
  static std::wstring FileFilter(int stage);

 private:
  Kind kind_;
  bool delta_ = false;
  std::wstring baseFolder_, deltaFolder_;
  bool ready_ = false;
  bool showBase_ = true;
  std::array<std::wstring, 2> file_, args_, base_;
};

// The "Output" page: the project's CUS and data folders.
class OutputPageLogic : private SettingsNodeLogic {
 public:
  OutputPageLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt);
  void Open();
  bool Delta() const { return delta_; }
  const std::wstring& CusFolder() const { return cus_; }
  const std::wstring& DataFolder() const { return data_; }
  bool CusButtonEnabled() const { return cusEnabled_; }
  bool DataButtonEnabled() const { return dataEnabled_; }
  bool SetCusFolder(const std::wstring& folder);
  bool SetDataFolder(const std::wstring& folder);

 private:
  bool delta_;
  std::wstring cus_, data_;
  bool cusEnabled_ = true, dataEnabled_ = true;
};

// The "Input" page: the global project's setting file and compile-option
// files with their option lists, its layouts, and the append data file of
// the dialog's own project.
class InputPageLogic : private SettingsNodeLogic {
 public:
  struct Layout {
    std::wstring name, width, height;
  };
  struct OptionRow {
    std::wstring option, comment;
  };

  InputPageLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt);
  bool Delta() const { return delta_; }
  // Settings load, layout list, append data file. False when a step failed
  // (the buttons then keep their enabled state, also in delta mode).
  bool Open();
  bool LoadSettings();

  const std::wstring& SettingFile() const { return settingFile_; }
  const std::wstring& Section() const { return section_; }
  const std::wstring& COFile() const { return coFile_; }
  const std::wstring& COReadme() const { return coReadme_; }
  const std::wstring& Alignment() const { return alignment_; }
  const std::wstring& Padding() const { return padding_; }
  const std::vector<OptionRow>& COOptions() const { return coOptions_; }
  const std::vector<OptionRow>& ReadmeOptions() const { return readmeOptions_; }
  const std::vector<Layout>& Layouts() const { return layouts_; }
  const std::wstring& ActiveLayout() const { return active_; }
  const std::wstring& AppendFile() const { return appendFile_; }
  bool EditButtonsEnabled() const { return editEnabled_; }
  std::wstring InitialFolder() const;

  bool ChooseSettingFile(const std::wstring& file);
  bool Refresh();
  // Add layout with what the layout dialog gave.
  bool AddLayout(const std::wstring& name, const std::wstring& width, const std::wstring& height);
  bool DeleteLayout(int row);
  bool SetActive(int row);
  bool ChooseAppendFile(const std::wstring& file);
  void ResetAppendFile();

 private:
  void fillLayouts();
  // The name of the layout in `row`; null for no layout there, and with the
  // warning shown when it is the active one.
  const std::wstring* layoutNotActive(int row, const wchar_t* activeWarning) const;

  bool delta_;
  std::wstring baseFolder_, deltaFolder_;
  std::wstring settingFile_, section_, coFile_, coReadme_, alignment_, padding_, appendFile_, active_;
  std::vector<OptionRow> coOptions_, readmeOptions_;
  std::vector<Layout> layouts_;
  bool editEnabled_ = true;
};

// The "Compile Option" page: the shared panel logic over the project's
// options. Its entries go to the project at once (`Project_AddCompileOption`,
// `Project_DeleteCompileOption` with the page's mode) and, from a base
// project, to the same-named projects of the customer groups. Base rows of a
// delta project are grey and fixed; the Assigned Result stays empty until
// the first change.
class CompileOptionLogic : public CompileOptionPanelLogic, private SettingsNodeLogic {
 public:
  CompileOptionLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt);
  // Reads the available options and the project's base (and delta) options.
  void Open();
  Side Mode() const { return mode_; }

 private:
  std::wstring comment(const std::wstring& option) const;
  // The entry added to (removed from) the project at the page's mode, and
  // from a base project to the customer groups'; false when the project refused.
  bool send(bool add, const std::wstring& entry);
  void followCustomers(bool add, const std::wstring& entry);

  Side mode_ = Side::Base;
};

}  // namespace vkt::ui
