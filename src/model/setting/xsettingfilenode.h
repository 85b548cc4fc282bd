// CXSettingFileNode: one generated C header or source file of a setting
// tree ("filename" required, "path" a folder relative to the solution
// folder, "wrapper" a file that is never written).
//
// A header is a file whose extension (after the last "." of the file name)
// begins with a lower-case "h": it takes setting_header.tmp, gets a guard
// and its children in the order include, text, define, enum, typedef,
// struct, then the rest. Every other file takes setting_source.tmp and keeps
// document order; in a settings-package (WPB) build it is written under its
// ".w" name (WpbFileName). The target is replaced only when its bytes
// change, and each replacement is reported.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingFileNode : public CXSettingNode {
 public:
  CXSettingFileNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  // _VKT_SETTING_FILE_NODEVALUE: GetFullPath with wpb 0.
  bool GetData(void* record) override;
  // Takes the full path apart (relative to the solution folder) and the
  // wrapper flag.
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  bool WriteFile(_VKT_BUILD_CONTEXT* context, bool wpb) override;
  bool DeleteBackup(_VKT_BUILD_CONTEXT* context) override;

  // The whole C text of the file.
  std::wstring GenChildrenCode(bool flag, bool wpb);
  bool GetFullPath(_VKT_SETTING_FILE_NODEVALUE& record, bool wpb) const;
  bool WriteFileDefault(_VKT_BUILD_CONTEXT* context);
  // The path (or ".") + "\" + the file name, as stored.
  bool GetRelativePath(std::wstring& out) const;

  // The settings-package name of a source file: the character after the
  // last "." of the name becomes "w" ("cfg.c" -> "cfg.w"); a name without
  // "." gets ".w".
  static std::wstring WpbFileName(const std::wstring& fileName);
  // True when the extension after the last "." begins with a lower-case "h".
  static bool IsHeaderName(const std::wstring& fileName);
  // "__" + the name with its last "." as "__", other characters that are no
  // letter, digit or "_" as "_", letters upper-cased, + "__".
  static std::wstring GuardName(const std::wstring& fileName);

  const std::wstring& GetFileName() const { return m_fileName; }
  bool IsWrapper() const { return m_wrapper; }

 private:
  // The resolved output folder ("/" path); false when it cannot be resolved.
  bool _Folder(std::wstring& folder) const;
  // False (with an error line) for a file name that could leave its folder.
  bool _CheckFileName() const;
  void _ReportError(const std::wstring& text) const;

  std::wstring m_fileName;
  std::wstring m_path;
  bool m_wrapper = false;
};
