// CXSettingItem: a setting item (level 5, category type 8) below a setting
// category. It keeps one setting tree and its list of WPB ranges in an item
// file of its own:
//
//   <xsetting>
//   <xheader>
//   </xheader>
//   <xdata>
//   <wpb>
//   \t<range_list>
//   \t\t<range start="..." end="..."/>         one per range
//   \t</range_list>
//   </wpb>
//   <node_list>
//   the tree (file elements indented by one tab)
//   </node_list>
//   </xdata>
//   </xsetting>                                 no line end after it
//
// narrow ASCII with character references, CR LF line ends, no declaration;
// an unchanged save writes nothing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/core/xresbase.h"
#include "model/setting/xsettingfile_slots.h"
#include "model/setting/xsettingstatement.h"
#include "model/setting/xsettingtree.h"

class CXSettingCate;

class CXSettingItem : public CXSettingFileSlots<CXResBase> {
 public:
  // One WPB range: start and end texts as read (at most 31 characters each).
  using Range = std::pair<std::wstring, std::wstring>;

  CXSettingItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* context, CXSettingCate* category);
  ~CXSettingItem() override;

  VKT_RESULT Load(const std::wstring& file) override;
  // Always the base file; the argument is not used.
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // The item file's text written to `file`.
  virtual VKT_RESULT _SaveActive(const std::wstring& file, const std::wstring& folder);

  // The item's builds, cleaning and export come with the settings packages.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* nameList) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT ExportBase(const std::wstring& target) override;
  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXSettingItem> Commands();
  VKT_RESULT Import(const std::wstring& file) override;
  VKT_RESULT _ImportBase(const std::wstring& file) override;
  VKT_RESULT _ImportDelta(const std::wstring& file) override;

  // The node of the item's tree with that id; null without a tree.
  CXSettingNode* GetNode(std::uint32_t id) const;
  // The node that declares the data type in the item's tree, or null.
  CXSettingNode* GetDataTypeNode(const std::wstring& name) const;
  CXSettingTree* GetTree() const { return m_tree.get(); }
  // Binds the item's values to their members, with data types of the
  // global setting category; unsuccessful (nothing bound) without one.
  VKT_RESULT InitializerValueAfterLoad();
  // ----- the settings package (xsettingitem_wpb.cpp) ---------------------------------------------
  // Generates the WPB-form files, compiles and runs the generator program
  // that writes the setting binary {out}/RAI/{name}, cuts it into RAI blocks
  // and packs them; appends each packed RAI file to `packed`.
  VKT_RESULT GenWPB(_VKT_BUILD_CONTEXT* context, std::vector<std::wstring>& packed);
  VKT_RESULT _GenSettingBin(_VKT_BUILD_CONTEXT* context);
  // The WPB-form source, the variable and its type the generator writes:
  // the tree's one file node must be a source and hold an initializer of a
  // type that is not basic (the last one wins). False with the reason.
  bool _GetNodeInfo(std::wstring& file, std::wstring& data, std::wstring& type, std::wstring& reason) const;
  // Compiles the generator `source` in the private folder `work` (the
  // settings source `settings` put before it when the generator's text
  // cannot include it by its path), and runs it to write `binary`.
  VKT_RESULT _CompilerGenSettingBin(const std::wstring& work, const std::wstring& source, const std::wstring& settings,
                                    const std::wstring& binary);
  // Copies the category's generated files into the include folder.
  VKT_RESULT _BuildPathFiles(const std::vector<std::wstring>& files, const std::wstring& folder);
  VKT_RESULT _GenRAIFile(_VKT_BUILD_CONTEXT* context, std::vector<std::wstring>& list);
  // [RAI] SIZE of VKT.INI; 10,240 when missing or not above 0.
  static long _GetRAIBlockSize();
  VKT_RESULT _GenWPBFile(const std::wstring& rai, const std::wstring& wpb, const std::wstring& base);
  VKT_RESULT _Dalvex(const std::vector<std::wstring>& files);

  // ----- commands 0x0508xxxx (xsettingitem_cmd.cpp) ------------------------------------------------
  // The element texts of a value node (+548 id, +4160 value mode).
  VKT_RESULT _getArrayValue(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // Every element to "0x00", then the first texts of the list the sender
  // owns (pointer at +552, count at +524); the reply count is the number set.
  VKT_RESULT _setArrayValue(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // A new initializer of the record's data type below the record's parent,
  // with its values; its id at reply +32. Nothing stays after a failure.
  VKT_RESULT _createInitializerCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // One value per member of the struct below `parent` (the values made
  // here are not bound). Values appended before a failure stay.
  VKT_RESULT _CreateStructInitializer(CXSettingNode* parent, CXSettingNode* structNode);
  // The elements of the array member `declarator` below `value`.
  VKT_RESULT _CreateArraytInitializer(CXSettingNode* value, CXSettingNode* declarator);

  // ----- following declaration changes (xsettingitem_sync.cpp) -----------------------------------
  // Applies a change list to the item's tree; the first failure is the answer.
  VKT_RESULT SyncCmds(const _VKT_SETTING_SYNCINFO* records, std::size_t count);
  // One change for every initializer placed directly in a top-level file.
  VKT_RESULT SyncInitializer(const _VKT_SETTING_SYNCINFO& record);
  VKT_RESULT _SyncInitializerCmd(CXSettingNode* initializer, const _VKT_SETTING_SYNCINFO& record);
  // A struct or member declarator is being deleted: the initializer's values
  // bound to it (for a struct: to the members of its type) go.
  VKT_RESULT _SyncNodeDelete(CXSettingNode* initializer, const _VKT_SETTING_SYNCINFO& record);
  // The value takes the declarator's name and array size.
  VKT_RESULT _SyncDeclaratorUpdate(CXSettingNode* value, CXSettingNode* declarator);
  // Appends the item tree's references to the declaration of that id (found
  // in the global setting category); false for a kind without references.
  bool GetReferences(std::uint32_t id, std::vector<_VKT_SETTING_REFINFO>& list) const;
  // Appends the struct members of the item's tree whose type is the name.
  VKT_RESULT GetDataTypeDeclarators(const std::wstring& typeName, std::vector<CXSettingNode*>& list) const;
  // The item's initializers follow a moved member (lookups of the global
  // setting category).
  VKT_RESULT _MoveInitializerValues(std::uint32_t moved, std::uint32_t before, std::uint32_t parent);

  // A numeric #define of the item's own tree (no further search).
  bool GetDefineValue(const std::wstring& name, std::int32_t& value) const;
  // A statement whose #define operands are those of the owning category.
  bool _CalculateStatement(const std::wstring& statement, std::int32_t& value) const;
  CXSettingCate* GetCategory() const { return m_category; }
  const std::vector<Range>& GetRanges() const { return m_ranges; }
  // The text the category lists the item with (its file title, "cfg.v2").
  const std::wstring& GetListText() const { return m_listText; }
  void SetListText(const std::wstring& text) { m_listText = text; }

  // Reads the range list; the list stays as it was when the selection fails.
  void _LoadRangeList(XmlNode* document);
  // The whole item file text; false when the tree cannot give its part.
  bool _BuildFileText(std::string& text);

 private:
  XSettingDefineLookup _CategoryDefines() const;
  // An error line of the build (channel 1, severity 3).
  VKT_RESULT _PostBuildError(const std::wstring& text);
  // Refuses (posted, naming the item, the field and its type) a build whose
  // C source would carry a value outside its type; VKT_SUCCESS otherwise.
  VKT_RESULT _RefuseValueOutsideItsType();

  std::unique_ptr<CXSettingTree> m_tree;
  CXSettingCate* m_category;  // not owned
  std::vector<Range> m_ranges;
  std::wstring m_listText;
};
