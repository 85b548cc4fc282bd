// CXSourceItem: what the theme item and the VDD item share. Both keep
// records that name a source file ("path", "file") and a header ("hpath",
// "hfile") with compile options, in an XML file of their own; both are made
// only by loading (New refuses), renamed by their category, and handed the
// category's include lists before a build.
//
// The class holds the rename, the reading and writing of one record's value
// lines, the list replies of the commands and the stand-ins of the builds
// that are not there yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/core/xresbase.h"
#include "model/core/xresrecord.h"

struct XmlNode;

class CXSourceItem : public CXResBase {
 public:
  CXSourceItem(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);
  ~CXSourceItem() override;

  // Items are never made by command: VKT_ERR_UNSUCCESSFUL, nothing created.
  virtual VKT_RESULT New(const std::wstring& file, const std::wstring& id, const std::wstring& source,
                         const std::wstring& header);
  // Renames the base item file (never over an existing file), the node and
  // its display name, then saves the item. VKT_ERR_UNSUCCESSFUL with nothing
  // changed when the file cannot take the new name.
  VKT_RESULT Rename(const std::wstring& newName);
  // Undoes a Rename whose category could not be saved: the file and the
  // names go back (no save).
  bool UndoRename(const std::wstring& oldName, const std::wstring& oldFile);

  // The lists the category hands over before a build.
  std::vector<std::wstring>& IncludePaths() { return m_incPaths; }
  std::vector<std::wstring>& IncludeFiles() { return m_incFiles; }
  std::vector<std::wstring>& CompilerOptions() { return m_clOptions; }

  // [PAVOSTUDIO] ENABLE_PAVOSTUIDO_BUILD of VKT.INI read as a decimal number above 0.
  static bool _IsPAVOStudioBuildEnabled();

  // Builds of these items are not there yet: nothing is built, and the
  // message pane says so.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // The pane line of a build that is not there yet (VKT_SUCCESS, or the cancel).
  static VKT_RESULT _PostNotBuilt(CXResBase& node);

  VKT_RESULT Import(const std::wstring& file) override;
  VKT_RESULT _ImportBase(const std::wstring& file) override;
  VKT_RESULT _ImportDelta(const std::wstring& file) override;

  // ----- helpers of the two kinds' files and commands -------------------------------
  // The four value names of a record, in file order.
  static const wchar_t* const kValueNames[4];
  // True when the element has child nodes.
  static bool _HasChildren(XmlNode* element);
  // The text of the first child of that name; false when there is none.
  static bool _ChildText(XmlNode* element, const wchar_t* name, std::wstring& text);
  // Reads "path", "file", "hpath" and "hfile" into the side; false at the
  // first missing child (the values before it stay).
  static bool _ReadValues(XmlNode* element, CXResRecord& record, int side);
  // Adds the texts of the "option" children of the element's
  // "compile_option" child (if any) to the side; false when a child cannot be read.
  static bool _ReadOptions(XmlNode* element, CXResRecord& record, int side);
  // The lines of one record after its opening line: the ID, the four values
  // of the mode, the options of the side, and the closing line.
  static void _AppendRecordBody(std::string& text, const std::wstring& id, const std::wstring (&values)[4],
                                const std::vector<std::wstring>& options);
  // A reply of 2,048-byte text records (each cut to 1,023 units): the count
  // is written first; VKT_ERR_BUFFER_TOO_SMALL with the bytes needed when
  // the reply is too small.
  static VKT_RESULT _WriteTextList(void* reply, std::uint32_t replySize, const std::vector<std::wstring>& texts);

 protected:
  std::vector<std::wstring> m_incPaths;
  std::vector<std::wstring> m_incFiles;
  std::vector<std::wstring> m_clOptions;
};
