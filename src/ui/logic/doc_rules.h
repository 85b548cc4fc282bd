// The rules of the document framework and the editor frames that decide what
// a title, a caption or a key does, without a window: the "*" marker of a
// modified title, the "::" caption of an editor tab, the project part of a
// node path, the path rules of an open request, the shared editor keys and
// the offers of the File > New dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/logic/commands.h"

namespace vkt::ui {

// The title with the modified marker in step with `modified`: a "*" appended
// when missing; every "*" removed when not modified and the title ends in
// one. An empty title stays empty.
std::wstring TitleWithModifiedMark(const std::wstring& title, bool modified);

// The node path's part after its third "\" (the project of an item);
// empty when the path has fewer parts.
std::wstring ProjectNameOfNodePath(const std::wstring& nodePath);

// A node as the workspace tree shows it: "Copper > Phone > Third Party >
// THIRD_TONE" (the category by its kind's name).
std::wstring TreeNameOfNode(const std::wstring& nodePath, std::uint32_t cateType);
// The line of an editor a customer project cannot change anything in: the
// editor of a customer node of a kind without customize files (the base
// project's file would be written). It names the base project's node where
// the change is made. nullopt for every other editor.
std::optional<std::wstring> CustomerReadOnlyLine(const std::wstring& nodePath, std::uint32_t cateType,
                                                 bool kindHasCustomize);
// What the box of a failed document save names: a customer node's editor
// names the node (its file may be the base project's), any other the file.
std::wstring SavedDocumentName(const std::wstring& file, const std::wstring& nodePath, std::uint32_t cateType);

// The caption of an editor frame. The extension is the path name from its
// last "." on; without one there is no caption (nullopt). A title that holds
// the extension gives the node path with every "\" written "::", and "*"
// when the title holds one; any other title is the caption unchanged.
std::optional<std::wstring> EditorFrameCaption(const std::wstring& pathName, const std::wstring& title,
                                               const std::wstring& nodePath);

// A document's title: the file name with its extension.
std::wstring DocumentTitleOf(const std::wstring& path);

// The file path of an open request made full: one leading double quote
// skipped, at most 259 characters kept, cut at the last double quote that
// remains, made absolute (against the working folder) and, where it exists,
// with its symbolic links resolved. nullopt when it cannot be made full.
std::optional<std::wstring> OpenRequestFullPath(const std::wstring& requested);

// Two file paths name the same document (compared without regard to case,
// as the system compares paths).
bool SameDocumentPath(const std::wstring& a, const std::wstring& b);

// An open document (its file and node path) is the editor an open request
// (file and node path) asks for: the same file and the same node. A
// customer project's item over a category it takes from its base project
// reads the base item's file through a node of its own, and the two are
// different editors. A request or document without a node path matches by
// the file alone.
bool SameOpenDocument(const std::wstring& docFile, const std::wstring& docNode, const std::wstring& file,
                      const std::wstring& node);

// What a key does in a child window of an editor view. Keys are the system's
// virtual key codes (Tab 0x09, F5 0x74 ... F8 0x77, letters upper case).
enum class EditorKeyAction { None, NextWindow, Save, PostWorkspace, ToggleMessagePane, ToggleWorkspacePane };
struct EditorKey {
  EditorKeyAction action = EditorKeyAction::None;
  WorkspaceRequest request = {};  // what PostWorkspace posts
};
inline constexpr int kVkTab = 0x09;
inline constexpr int kVkF5 = 0x74;
inline constexpr int kVkF6 = 0x75;
inline constexpr int kVkF7 = 0x76;
inline constexpr int kVkF8 = 0x77;
// With Alt held a key is a system key: only Alt+M and Alt+W act then.
EditorKey EditorKeyOf(int virtualKey, bool ctrl, bool alt);

// The File > New dialog's entries, in list order: "Project", then the kinds
// whose row lists them (CategoryUi::newResource), each with its icon's colour.
struct NewResEntry {
  const wchar_t* name;
  int type;
  unsigned colour;
};
std::vector<NewResEntry> NewResEntries();
// Whether a category type can be confirmed in the full offer (no delta file
// in the global project) or the delta offer; false for a type no row lists.
bool IsNewResTypeOffered(int type, bool fullOffer);
// Whether choosing list entry `entry` enables OK: never the first entry
// ("Project") nor an entry outside the list.
bool NewResEntryEnablesOk(int entry, bool fullOffer);

// The category types that have a new-resource dialog slot (0 to the last kind).
inline constexpr int kNewResSlotCount = static_cast<int>(VKT_CATE_LAST) + 1;

}  // namespace vkt::ui
