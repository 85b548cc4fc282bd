// CXProject: the gate of a customer project. A customer project shows its
// base project's categories and items; what it changes of them must land in
// its own customize files, never in the base project's files, which every
// customer project over that base reads. Every command on its way to one
// of its categories or items passes here and is decided by what the row of
// the node's command table says it changes (XChange).
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "libcommon/comm_folder_of.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xml_holders.h"
#include "model/core/xshared_file.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

// One node put in the place of the node it customizes, with the files made
// for it (handed over from their journal): a first customization is taken
// back whole when the command it was made for fails.
struct CXProject::FirstCustomization {
  struct Made {
    CXResBase* parent;
    CXResBase* fresh;
    std::unique_ptr<CXResBase> customized;
    std::vector<plat::CreationJournal::Entry> files;
  };
  std::vector<Made> made;
};

namespace {

// The node on the path to `target` (itself included) at `level`; null when
// none is.
CXResBase* nodeAtLevel(CXResBase* target, std::uint32_t level) {
  while (target != nullptr && target->GetLevel() > level) target = target->GetParent();
  return target != nullptr && target->GetLevel() == level ? target : nullptr;
}

// "Gold\Common" of "\Solution\Gold\Common\...".
std::wstring projectName(const std::wstring& fullName) {
  return CXResBase::GetPathPart(fullName, 1) + L"\\" + CXResBase::GetPathPart(fullName, 2);
}

// The base project's file a node shows when it has no customize file.
std::wstring baseFileOf(const CXResBase& node) { return plat::toNativeSeparators(node.GetFilePath(Side::Base)); }

// The command's operation as the refusals name it.
std::wstring commandText(std::uint32_t word) { return vkt::wformat(L"send the command 0x%08x", word); }

}  // namespace

VKT_RESULT CXProject::refuse(const std::wstring& text) {
  const VKT_RESULT answer =
      OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, plat::cutUtf16(text, VKT_MESSAGE_UNITS), true);
  return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXProject::refuseBaseChange(const CXResBase& target, const std::wstring& record) {
  return refuse(vkt::wformat(
      L"[Error]: Cannot change the record %s of %s on its base side: the base record is the base project's (%s, "
      L"which every customer project over it reads). A customer project changes only its customize side: "
      L"customize the record there, or change it in the base project. Nothing was changed.",
      record, target.GetFullName(), baseFileOf(target)));
}

std::wstring CXProject::unreadCustomizeFile(const CXResBase& node) const {
  const CXResBase* category = nodeAtLevel(const_cast<CXResBase*>(&node), VKT_LEVEL_CATEGORY);
  if (category == nullptr) return {};
  // A customize category file that did not load: the category shows its
  // base content only, and the project keeps the line that names it.
  const wchar_t* type = XCateTypeName(category->GetCateType());
  for (const KeptCategoryLine& line : m_keptDelta)
    if (line.unloaded && type != nullptr && line.type == type) return plat::toNativeSeparators(line.file);
  const auto* cate = dynamic_cast<const CXCategory*>(category);
  if (cate == nullptr) return {};
  // A change of the category as a whole writes its file, which lists every
  // item's customize file: one of them that did not load refuses it too.
  return plat::toNativeSeparators(&node == category ? cate->UnreadCustomizeFileBelow()
                                                    : cate->UnreadCustomizeFile(&node));
}

std::wstring CXProject::CustomerDeleteRefusal(const CXResBase& node) const {
  if (!IsCustomizeGroup()) return {};
  // What a customize file that did not load holds is not known: the delete
  // would leave that file with nothing naming it. A category goes with its
  // items, so what did not load of any of them keeps it (unreadCustomizeFile
  // asks the whole category). This comes first: a node whose customize file
  // did not load shows no customize file either, and the reason is the file,
  // not its absence.
  if (const std::wstring unread = unreadCustomizeFile(node); !unread.empty())
    return vkt::wformat(
        L"[Error]: Cannot delete %s: the customize file %s of the customer project %s did not load. Repair or "
        L"remove that file and open the solution again. Nothing was changed.",
        node.GetFullName(), unread, projectName(m_fullName));
  // A node without a customize file of its own shows its base project's:
  // deleting it would delete the base's file.
  if (!node.HasDeltaFile())
    return vkt::wformat(
        L"[Error]: Cannot delete %s: the customer project %s has no customize file of it, so it shows the base "
        L"project's (%s), which every customer project over it reads. Delete it in the base project. Nothing was "
        L"changed.",
        node.GetFullName(), projectName(m_fullName), baseFileOf(node));
  return {};
}

VKT_RESULT CXProject::RefuseDeleteOverUnread(const CXResBase& node) {
  if (!IsCustomizeGroup() || unreadCustomizeFile(node).empty()) return VKT_SUCCESS;
  return refuse(CustomerDeleteRefusal(node));
}

VKT_RESULT CXProject::customizeFirst(const std::wstring& path, FirstCustomization& first) {
  CXResBase* node = FindNode(path);
  auto* category = dynamic_cast<CXCategory*>(node ? nodeAtLevel(node, VKT_LEVEL_CATEGORY) : nullptr);
  if (!category) return VKT_ERR_UNSUCCESSFUL;
  if (const std::wstring unread = unreadCustomizeFile(*node); !unread.empty())
    return refuse(vkt::wformat(
        L"[Error]: Cannot change %s: the customize file %s of the customer project %s did not load, so the change "
        L"could be written neither there nor, without it, anywhere but into the base project's files. Repair or "
        L"remove that file and open the solution again. Nothing was changed.",
        node->GetFullName(), unread, projectName(m_fullName)));
  if (!XCateHasCustomize(category->GetCateType()))
    return refuse(vkt::wformat(
        L"[Error]: Cannot change %s in the customer project %s: a category of this kind has no customize files, "
        L"so the change would be written into the base project's file %s, which every customer project over it "
        L"reads. Change it in the base project. Nothing was changed.",
        node->GetFullName(), projectName(m_fullName), baseFileOf(*node)));
  if (!category->HasDeltaFile()) {
    // The category the customer project takes from its base: its
    // customize files (and every item's) are made as Add AP
    // (Customization) makes them, named after its base file.
    plat::CreationJournal made(plat::CreationJournal::Replacing::kRefused);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    std::wstring title;
    category->GetFileTitle(title);
    CXCategory* fresh = makeDeltaCategory(category->GetCateType(), title + L".xml", made, answer);
    if (!fresh) {
      made.takeBack();
      if (answer == VKT_ERR_USER_CANCEL) return answer;
      refuse(
          vkt::wformat(L"[Error]: Cannot make the customize files of %s for its first customization; nothing "
                       L"was changed.",
                       category->GetFullName()));
      return VKT_FAILED(answer) ? answer : VKT_ERR_UNSUCCESSFUL;
    }
    XSharedFile::KeepAsLoaded(*fresh);
    first.made.push_back({this, fresh, _SwapChild(category, fresh), made.handOver()});
    m_categories[fresh->GetCateType()] = fresh;
    category = fresh;
    node = FindNode(path);
    if (!node) return VKT_ERR_UNSUCCESSFUL;
  }
  if (node == category || node->HasDeltaFile()) return VKT_SUCCESS;
  // An item of a customize category without a customize file of its own:
  // a base item the customer project never customized, or whose customer
  // item was deleted.
  plat::CreationJournal made(plat::CreationJournal::Replacing::kRefused);
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  CXResBase* fresh = category->MakeCustomizeItem(*node, made, answer);
  if (!fresh) {
    made.takeBack();
    if (answer == VKT_ERR_USER_CANCEL) return answer;
    refuse(
        vkt::wformat(L"[Error]: Cannot make the customize file of %s for its first customization; nothing was "
                     L"changed.",
                     node->GetFullName()));
    return VKT_FAILED(answer) ? answer : VKT_ERR_UNSUCCESSFUL;
  }
  XSharedFile::KeepAsLoaded(*fresh);
  first.made.push_back({category, fresh, category->_SwapChild(node, fresh), made.handOver()});
  return VKT_SUCCESS;
}

bool CXProject::listCustomizeCategory(const CXCategory& category) {
  if (!HasDeltaFile() || !category.HasDeltaFile()) return true;
  const std::string line = categoryLineText(category, true);
  if (line.empty()) return false;
  const std::wstring wanted = category.GetFilePath(Side::Delta);
  // Whether a category line of the project file names the category's
  // customize file, as the loader resolves it.
  const auto lists = [&](XmlDoc* doc) {
    bool found = false;
    XmlForEachNode(reinterpret_cast<XmlNode*>(doc), L"/xproject/xdata/category", [&](XmlNode* node, long) {
      std::wstring text, file;
      if (node != nullptr) XmlDom_getText(node, text);
      if (!text.empty() && commMakeAbsolutePathW(GetContextFolder(Side::Delta), text + L".xml", file, kCommNameChars) &&
          plat::isSamePath(file, wanted))
        found = true;
      return !found;
    });
    return found;
  };
  const auto edit = [&](std::string_view bytes) -> std::optional<std::string> {
    XmlDocHolder read;
    read.doc = XmlDom_loadMemory(bytes, 1, nullptr);
    if (read.doc == nullptr) return std::nullopt;
    if (lists(read.doc)) return std::string(bytes);
    std::optional<std::string> edited = XmlDom_appendLinesInPlace(bytes, "xproject/xdata", line);
    if (!edited) return edited;
    XmlDocHolder written;
    written.doc = XmlDom_loadMemory(*edited, 1, nullptr);
    if (written.doc == nullptr || !lists(written.doc)) return std::nullopt;
    return edited;
  };
  // The texts the save writes without the line and with it: the file holds
  // the second once the line is in, when it held the first.
  std::string before, after;
  const bool texts = VKT_SUCCEEDED(BuildFileText(true, before)) && [&] {
    m_listableNow.push_back(category.GetFullName());
    const bool built = VKT_SUCCEEDED(BuildFileText(true, after));
    m_listableNow.pop_back();
    return built;
  }();
  if (!texts) before = after = std::string();
  if (!_WriteOwnFileInPlace(true, before, after, edit, L"The line of the customize category " + category.GetFullName(),
                            L"project"))
    return false;
  if (auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot())) root->NewNodes().ListedChild(category.GetFullName());
  return true;
}

bool CXProject::listCustomizations(const CXResBase& saved) {
  auto* category = dynamic_cast<CXCategory*>(nodeAtLevel(const_cast<CXResBase*>(&saved), VKT_LEVEL_CATEGORY));
  if (category == nullptr) return true;
  const auto unlisted = [&](const std::wstring& node) {
    return std::find(m_unlistedCustomize.begin(), m_unlistedCustomize.end(), node) != m_unlistedCustomize.end();
  };
  if (unlisted(category->GetFullName())) {
    if (!listCustomizeCategory(*category)) return false;
    std::erase(m_unlistedCustomize, category->GetFullName());
  }
  if (&saved == category) {
    // The category's own file lists its items as they are now.
    const std::wstring below = category->GetFullName() + L"\\";
    for (const std::wstring& node : std::vector<std::wstring>(m_unlistedCustomize))
      if (node.starts_with(below)) {
        std::erase(m_unlistedCustomize, node);
        if (auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot())) root->NewNodes().ListedChild(node);
      }
    return true;
  }
  if (unlisted(saved.GetFullName())) {
    if (!category->ListCustomizeItem(saved)) return false;
    std::erase(m_unlistedCustomize, saved.GetFullName());
    if (auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot())) root->NewNodes().ListedChild(saved.GetFullName());
  }
  return true;
}

// ----- changes a base project passes on to its customer projects --------------------------------

namespace {

constexpr std::size_t kMostPassedOnEntries = 1 << 16;  // kept per node and command word
std::atomic<std::size_t> g_mostPassedOnEntries{kMostPassedOnEntries};

std::size_t entryHash(const CXResBase::ChangeSides& sides, std::size_t i) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(sides.entries + i * sides.entrySize), sides.entrySize));
}

bool followsBase(std::uint32_t mode2) { return mode2 == VKT_SYNC_FOLLOWS_BASE || mode2 == VKT_SYNC_FOLLOWS_BASE_CHECK; }

}  // namespace

void CXProject::notePassedOn(const CXResBase& node, std::uint32_t word, const ChangeSides& sides) {
  if (sides.entries == nullptr || sides.entrySize == 0) return;
  // Node names compare without case: a customer node may spell its base's
  // name in another case.
  PassedOn& kept = m_passedOn[{plat::foldCase(node.GetFullName()), word}];
  std::unordered_set<std::size_t> list;
  for (std::size_t i = 0; i < sides.entryCount; ++i) {
    const std::size_t hash = entryHash(sides, i);
    list.insert(hash);
    if (kept.entries.insert(hash).second) kept.order.push_back(hash);
  }
  // Past the bound the oldest go, but never an entry of this list, however
  // long: the customer nodes follow it next, and the base node has taken it
  // already.
  const std::size_t bound = std::max(g_mostPassedOnEntries.load(), list.size());
  while (kept.order.size() > bound) {
    const std::size_t oldest = kept.order.front();
    kept.order.pop_front();
    if (list.count(oldest) != 0)
      kept.order.push_back(oldest);
    else
      kept.entries.erase(oldest);
  }
}

void CXProject::SetPassedOnBoundForTesting(std::optional<std::size_t> bound) {
  g_mostPassedOnEntries = bound.value_or(kMostPassedOnEntries);
}

bool CXProject::passedOn(const std::wstring& node, std::uint32_t word, const ChangeSides& sides) const {
  if (sides.entries == nullptr || sides.entrySize == 0) return false;
  const auto kept = m_passedOn.find({plat::foldCase(node), word});
  if (kept == m_passedOn.end()) return false;
  for (std::size_t i = 0; i < sides.entryCount; ++i)
    if (kept->second.entries.count(entryHash(sides, i)) == 0) return false;
  return true;
}

CXProject* CXProject::baseProject() const {
  const CXResBase* group = GetParent();
  const CXResBase* solution = group != nullptr ? group->GetParent() : nullptr;
  if (solution == nullptr) return nullptr;
  for (CXResBase* other : solution->GetChildren())
    if (other != group && other->GetRole() == NodeRole::Default)
      return dynamic_cast<CXProject*>(other->GetChildByName(GetName()));
  return nullptr;
}

VKT_RESULT CXProject::followBase(CXResBase& answering, const ChangeSides& sides, std::uint32_t word, bool check) {
  // What the customer project shows of its base follows the base's change;
  // its customize files keep what they hold. Without them (a file that did
  // not load) what it shows could not follow without losing them.
  if (const std::wstring unread = unreadCustomizeFile(answering); !unread.empty())
    return refuse(vkt::wformat(
        L"[Error]: Cannot pass the base project's change on to %s: the customize file %s of the customer project %s "
        L"did not load, so what it shows of its base cannot follow without its customizations. Repair or remove that "
        L"file and open the solution again. Nothing was changed.",
        answering.GetFullName(), unread, projectName(m_fullName)));
  if (!sides.refusal.empty()) return refuse(sides.refusal);
  if (check) return VKT_SUCCESS;
  // Only what the same node of the base project took follows: the mark is
  // no way for a customer's own change to reach its base side.
  CXProject* base = baseProject();
  const std::wstring counterpart =
      base != nullptr ? base->GetFullName() + answering.GetFullName().substr(m_fullName.size()) : std::wstring();
  if (base == nullptr || !base->passedOn(counterpart, word, sides))
    return refuse(vkt::wformat(
        L"[Error]: Cannot change %s as its base project's change: the base project's %s did not take that change, "
        L"and only the base project's own saves pass their changes on. Customize it here, or change it in the base "
        L"project. Nothing was changed.",
        answering.GetFullName(), counterpart.empty() ? std::wstring(L"node") : counterpart));
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_RouteToChild(CXResBase& child, _VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const auto pass = [&] { return CXResBase::_RouteToChild(child, request, reply, replySize); };
  if (request == nullptr) return pass();
  const std::wstring path = plat::fromField(request->nodePath, 260);
  if (!IsCustomizeGroup()) {
    // A change list a base project's node takes is kept for the customer
    // nodes over it to follow; its check changes nothing here.
    CXResBase* target = FindNode(path);
    CXResBase* answering = target != nullptr ? nodeAtLevel(target, VKT_CMD_LEVEL(request->command)) : nullptr;
    if (answering == nullptr || answering == this || answering->GetLevel() < VKT_LEVEL_CATEGORY) return pass();
    const std::optional<XCommandInfo> row = answering->CommandChange(VKT_CMD_CODE(request->command));
    if (!row || row->change != XChange::kRecords) return pass();
    if (request->mode2 == VKT_SYNC_FOLLOWS_BASE_CHECK) return VKT_SUCCESS;
    const ChangeSides sides = answering->SidesOfChange(*request);
    const std::wstring taker = answering->GetFullName();
    const VKT_RESULT answer = pass();
    if (VKT_SUCCEEDED(answer)) {
      if (const CXResBase* node = FindNode(taker)) notePassedOn(*node, request->command, sides);
    }
    return answer;
  }
  CXResBase* target = FindNode(path);
  // A handler acts on what its path says (a delete on its last name, a
  // category's command past an item that is not there): a path that names
  // no node of the tree exactly would be decided as another node's.
  if (target == nullptr || target->GetFullName() != path)
    return refuse(
        vkt::wformat(L"[Error]: Cannot send the command 0x%08x to %s: no node of the customer project %s "
                     L"has that path. Nothing was changed.",
                     request->command, path, projectName(m_fullName)));
  // The node that answers the word: the one of its level on the path.
  CXResBase* answering = nodeAtLevel(target, VKT_CMD_LEVEL(request->command));
  if (answering == nullptr || answering == this || answering->GetLevel() < VKT_LEVEL_CATEGORY) return pass();
  const std::uint32_t op = VKT_CMD_CODE(request->command);
  const std::optional<XCommandInfo> row = answering->CommandChange(op);
  if (!row)
    return refuse(
        vkt::wformat(L"[Error]: Cannot %s to %s: it is a node of the customer project %s, which changes only its own "
                     L"customize files, and nothing tells that this command changes only those. Nothing was changed.",
                     commandText(request->command), answering->GetFullName(), projectName(m_fullName)));

  FirstCustomization first;
  const std::wstring what = row->what != nullptr ? row->what : commandText(request->command);
  switch (row->change) {
    case XChange::kNothing: return pass();
    case XChange::kNotKept:
      return refuse(vkt::wformat(
          L"[Error]: Cannot change the hook settings of %s: no file of a category or an item keeps them, so the "
          L"change would be lost. Set hooks on the project, its group or the solution. Nothing was changed.",
          answering->GetFullName()));
    case XChange::kBaseOnly:
      return refuse(vkt::wformat(
          L"[Error]: Cannot %s in %s of the customer project %s: that changes what only the base project's file %s "
          L"holds, which every customer project over it reads. A customer project changes only its customize "
          L"files: do it in the base project. Nothing was changed.",
          what, answering->GetFullName(), projectName(m_fullName), baseFileOf(*answering)));
    case XChange::kDelete: {
      // A delete word of a category or an item removes the child its path
      // ends with: a path that names the answering node itself names no
      // child, and its last name would be looked up among the node's
      // children (an item may carry the category's name).
      if (target == answering)
        return refuse(vkt::wformat(
            L"[Error]: Cannot delete %s: the command deletes an item of %s, and its path names %s itself, not one "
            L"of its items. Nothing was changed.",
            target->GetFullName(), answering->GetFullName(), answering->GetFullName()));
      if (const std::wstring refusal = CustomerDeleteRefusal(*target); !refusal.empty()) return refuse(refusal);
      return pass();
    }
    case XChange::kSave: {
      const std::wstring saved = answering->GetFullName();
      const VKT_RESULT answer = pass();
      if (VKT_FAILED(answer)) return answer;
      // The save wrote the node's files: what lists them is written now.
      CXResBase* node = FindNode(saved);
      return node != nullptr && !listCustomizations(*node) ? VKT_ERR_UNSUCCESSFUL : answer;
    }
    case XChange::kRecords: {
      // A kind without customize files has no side of the customer's.
      if (!XCateHasCustomize(answering->GetCateType())) break;
      // The list is the answering node's, whatever node the path names.
      const ChangeSides sides = answering->SidesOfChange(*request);
      // The base project's change passed on reaches what the customer node
      // shows of its base; a customer's own change never does.
      if (followsBase(request->mode2)) {
        const bool check = request->mode2 == VKT_SYNC_FOLLOWS_BASE_CHECK;
        const VKT_RESULT decided = followBase(*answering, sides, request->command, check);
        if (VKT_FAILED(decided) || check) return decided;
      } else if (sides.baseRecord) {
        return refuseBaseChange(*answering, *sides.baseRecord);
      }
      if (!sides.refusal.empty()) return refuse(sides.refusal);
      if (!sides.customize) return pass();
      break;
    }
    case XChange::kCustomize: break;
  }

  // What the command changes lands in customize files of the node's own,
  // made now when it has none yet. When it does not take, what its first
  // customization made goes, and the nodes it customized are back in their
  // places.
  const auto takeBack = [&] {
    for (auto it = first.made.rbegin(); it != first.made.rend(); ++it) {
      CXResBase* customized = it->customized.release();
      it->parent->_SwapChild(it->fresh, customized).reset();
      if (it->parent == this) m_categories[customized->GetCateType()] = static_cast<CXCategory*>(customized);
      // What the command wrote into them goes with them: nothing lists them.
      std::vector<plat::CreationJournal::Entry> files;
      for (const plat::CreationJournal::Entry& entry : it->files) files.push_back(plat::asItIsNow(entry));
      plat::removeCreated(files);
      // The pane was told of the files made: it is told that they went.
      for (const plat::CreationJournal::Entry& entry : files) {
        const std::wstring path = plat::fromUtf8(entry.path);
        if (!entry.folder && !entry.adopted && !plat::exists(path))
          customized->OutputMessage(
              VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
              vkt::wformat(L": The file %s made for this change is removed again: the change did not take.\r\n", path),
              true);
      }
    }
  };
  const std::wstring customized = answering->GetFullName();
  if (const VKT_RESULT made = customizeFirst(customized, first); VKT_FAILED(made)) {
    takeBack();
    return made;
  }
  // The category the path passes may be a new one now.
  CXResBase* route = GetChildByName(child.GetName());
  if (route == nullptr) route = &child;
  // What the command itself makes (a picture copied into the customer's
  // folder) is its first customization's, and goes with it.
  std::optional<plat::CreationJournal> routed;
  if (!first.made.empty()) routed.emplace();
  const VKT_RESULT answer = CXResBase::_RouteToChild(*route, request, reply, replySize);
  if (routed) {
    std::vector<plat::CreationJournal::Entry> files = routed->handOver();
    first.made.back().files.insert(first.made.back().files.end(), files.begin(), files.end());
  }
  if (VKT_FAILED(answer)) {
    takeBack();
    return answer;
  }
  // The command took: the new nodes are listed by the next save, and taken
  // back, with their files, when the solution closes without one.
  auto* root = dynamic_cast<CXSolutionRoot*>(GetRoot());
  for (FirstCustomization::Made& made : first.made) {
    made.customized.reset();
    if (root != nullptr) root->NewNodes().Note(*made.parent, *made.fresh, std::move(made.files), true);
    m_unlistedCustomize.push_back(made.fresh->GetFullName());
  }
  // The new nodes take the links of the ones they stand for (a string
  // table's items and their users).
  if (!first.made.empty()) GetRoot()->LinkDependencies();
  return answer;
}
