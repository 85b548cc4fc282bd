// CXResRecord: one record of a category or item (a string label, a layout, a
// theme source, a view definition, a melody, an image, a boot picture), and
// the compile-option sets of a project.
//
// A record has an ID, an insert-after ID and a disabled flag, and two sides:
// the base side (read from the base file) and the delta side (read from a
// customer's delta file). Each side holds named attributes, a set of
// compile-option names and a list of files, each with its own condition text.
// Every side-dependent operation takes a mode that chooses the side:
//   1 base, 2 delta, 3 active (what "active" means differs per operation; see
//   the operations), 4 both.
// Code that loads, edits, builds and reports records only ever goes through
// these operations and never picks the side itself.
//
// Records are plain values: they touch no files and no tree. The owner
// creates, fills, copies and deletes them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/side.h"
#include "model/core/xsearch.h"

struct XmlNode;

// Ordinal order of the texts' UTF-16 code units (the order the stored files
// and the firmware tables were written in). It differs from the order of the
// UTF-32 code points only where a character above U+FFFF meets one in
// U+E000..U+FFFF. A text comes before any longer text that starts with it.
bool XUtf16Less(std::wstring_view a, std::wstring_view b);

struct CXUtf16Less {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const { return XUtf16Less(a, b); }
};

class CXResRecord {
 public:
  // Attribute name -> value, and file name -> condition, in name order.
  using AttributeMap = std::map<std::wstring, std::wstring, CXUtf16Less>;
  using OptionSet = std::set<std::wstring, CXUtf16Less>;
  using FileMap = std::map<std::wstring, std::wstring, CXUtf16Less>;
  // Files in the order they were added; a file added twice stands twice.
  using FileOrder = std::vector<std::wstring>;

  CXResRecord();
  CXResRecord(const CXResRecord& other);
  CXResRecord& operator=(const CXResRecord& other);
  virtual ~CXResRecord();

  // --- identity -------------------------------------------------------------
  std::wstring GetID() const { return m_strID; }
  // For a record that a delta file adds: the ID after which it is placed.
  const std::wstring& GetInsertAfter() const { return delta().insertAfter; }
  void SetInsertAfter(std::wstring_view text);

  // A disabled record is a base record that the delta side switched off.
  bool IsDisabled() const { return m_bDisabled; }
  void SetDisabled(bool disabled) { m_bDisabled = disabled; }

  // Not disabled, and the side holds attributes or compile options (files
  // alone do not count).
  bool HasBase() const;
  bool HasDelta() const;

  // --- attributes -----------------------------------------------------------
  // The name "id" always reads and writes the record's ID, in every mode.
  //
  // Reads: Base the base; Delta the delta, where a name missing on the delta side
  // gives the base value with `fallback`, and without it an empty value with
  // the answer true; Active the delta, else base. A disabled record answers from
  // its base side in every mode. A missing name empties the value and answers
  // false. Both and unknown modes find nothing.
  bool GetAttribute(Side mode, std::wstring_view name, std::wstring& value, bool fallback = true) const;
  // The value GetAttribute finds; empty when there is none.
  std::wstring Attribute(Side mode, std::wstring_view name) const {
    std::wstring value;
    GetAttribute(mode, name, value);
    return value;
  }
  // Writes: Base the base, Delta the delta, Active the delta when the delta side has
  // attributes, else base; other modes change nothing.
  void SetAttribute(Side mode, std::wstring_view name, std::wstring_view value);
  void RemoveAttribute(Side mode, std::wstring_view name);

  // --- compile options ------------------------------------------------------
  // Active adds to the delta set when the delta side has attributes, else to
  // the base set; it refuses (false) on a disabled record. Modes other than
  // 1-3 answer false. `value` is accepted for the callers that pass one and
  // carries no meaning: a set holds names only.
  bool AddCompileOption(Side mode, std::wstring_view option, int value = 1);
  // Adds the text of every "option" child of `element` as an option of the
  // side, in document order; false when a child or its text cannot be read
  // (the options before it stay).
  bool ReadCompileOptions(Side mode, XmlNode* element);
  // Active looks at the delta set when HasDelta, else the base set. A disabled
  // record answers only in Base (from its base set).
  bool HasCompileOption(Side mode, std::wstring_view option) const;
  // Active as HasCompileOption; Both base plus delta. A disabled record
  // counts its base set in Base and Both and nothing otherwise.
  std::size_t GetCompileOptionCount(Side mode) const;
  // Empties `list` first and answers its length. Modes 1-3 give one entry per
  // option in set order (Active as HasCompileOption). Both gives one
  // condition that holds when each side that has options has at least one of
  // them defined: "(A||B) && (C)", or one side's text alone; a disabled
  // record gives its base options one by one in Base and Both instead.
  std::size_t GetCompileOptionList(Side mode, std::vector<std::wstring>& list) const;
  // Base and Delta only.
  void RemoveCompileOption(Side mode, std::wstring_view option);
  void ClearCompileOptions(Side mode);

  // False when the delta side already has options; otherwise copies the base
  // options to the delta side.
  bool CopyBaseOptionsToDelta();
  // Empties the delta attributes and options and clears the disabled flag;
  // the delta files stay. Always true.
  bool ResetDelta();

  // --- files ----------------------------------------------------------------
  // Sets the file's condition on the chosen side (Active as
  // AddCompileOption) and appends the file to that side's order, also when it
  // is there already.
  bool AddFile(Side mode, std::wstring_view file, std::wstring_view condition);
  // Base side only (Base): the new file takes the place of the first
  // occurrence of the old one, with an empty condition. False when the old
  // file is not a base file. Any other mode changes nothing and answers true.
  bool RenameFile(Side mode, std::wstring_view oldFile, std::wstring_view newFile);
  // The same operation under the names some callers use.
  bool RemoveFile(Side mode, std::wstring_view oldFile, std::wstring_view newFile) {
    return RenameFile(mode, oldFile, newFile);
  }
  bool ReplaceFile(Side mode, std::wstring_view oldFile, std::wstring_view newFile) {
    return RenameFile(mode, oldFile, newFile);
  }
  // Empties the files of one side (Base and Delta only), as when a delta
  // side is dropped whole: a customization made again names only its own.
  void ClearFiles(Side mode);
  // Empties `list` first and answers its length. Active takes the delta order
  // when the delta side has attributes or files, else the base order. A
  // disabled record gives its base order in Base and Both, nothing otherwise.
  std::size_t GetFileList(Side mode, std::vector<std::wstring>& list) const;
  // Base the base; Delta and Active the delta, else base. False (condition emptied)
  // when no side looked at has the file.
  bool GetFileCondition(Side mode, std::wstring_view file, std::wstring& condition) const;

  // --- search ---------------------------------------------------------------
  // Reports the ID ("Object name = ID") when it matches, then every matching
  // attribute ("name = value") and compile option ("Compile option: X") of
  // the delta side when HasDelta, else of the base side. Every report names
  // the record's ID as its object. Files are not searched; depth is unused.
  // Answers the number of reports (counted also when `output` is null).
  virtual int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                     bool wholeWord, int depth);

  // --- direct access for loaders, writers and tests -------------------------
  // The attributes of one side: Delta the delta side, any other the base.
  const AttributeMap& GetAttributes(Side mode) const { return mode == Side::Delta ? delta().attrs : m_base.attrs; }
  // Empties the attributes of one side (Base and Delta only), as when a delta
  // side is dropped whole.
  void ClearAttributes(Side mode);

 private:
  // The compile options and files of a side.
  struct SideRest {
    OptionSet options;
    FileMap files;
    FileOrder order;
  };
  // What one side holds: its attributes, and the rest when it was first
  // written (the records of a large table mostly have attributes alone).
  struct SideData {
    AttributeMap attrs;
    std::unique_ptr<SideRest> rest;

    SideData() = default;
    SideData(const SideData& other);
    SideData& operator=(const SideData& other);
    // The rest, empty when it was never written.
    const SideRest& Read() const;
    SideRest& Write();
  };

  // The delta side, with the place a record the delta file adds takes.
  struct DeltaData : SideData {
    std::wstring insertAfter;
  };

  std::wstring m_strID;
  bool m_bDisabled = false;
  SideData m_base;
  // Made when the delta side is first written: most records of a large
  // table never have one, and an empty side costs as much as the rest of
  // the record.
  std::unique_ptr<DeltaData> m_delta;

  // The delta side, empty when it was never written.
  const DeltaData& delta() const;
  DeltaData& deltaForWrite();
  // The side a write of the given mode reaches (Active: delta when the delta
  // side has attributes); null for modes that write nothing.
  AttributeMap* attrsForWrite(Side mode);
  OptionSet* optionsForAdd(Side mode);
  const OptionSet* optionsForRead(Side mode) const;
};
