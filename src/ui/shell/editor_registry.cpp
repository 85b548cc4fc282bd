/*
 * Keeps one process-wide table of what the editors supply, which the shell queries by category
 * type. Registering also reaches into a document manager that already exists, so the order of the
 * two does not matter for templates or new-resource dialogs. Lookups answer null both for a type
 * out of range and for one with nothing registered.
 */
#include "ui/shell/editor_registry.h"

#include <array>
#include <map>
#include <utility>

#include "ui/logic/doc_rules.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/main_frame.h"

namespace vkt::ui {

namespace {

// A template per category type and the last generic one (CAPDocManager::RegisterTemplates).
constexpr int kTemplates = static_cast<int>(VKT_CATE_LAST) + 2;

// The empty braces start each class pair as null and each factory as an empty function, which the
// lookups report as not registered.
struct Registry {
  std::array<std::pair<wxClassInfo*, wxClassInfo*>, kTemplates> editors{};
  std::array<NewResDialogFactory, kNewResSlotCount> newRes{};
  std::map<std::pair<int, NodeDialogKind>, NodeDialogRunner> nodeDialogs;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void RegisterCategoryEditor(int type, wxClassInfo* docClass, wxClassInfo* viewClass) {
  if (type < 0 || type >= kTemplates) return;
  registry().editors[static_cast<std::size_t>(type)] = {docClass, viewClass};
  // Templates made before the registration take the classes at once.
  if (CAPDocManager* manager = GetAPDocManager()) {
    if (CAPDocTemplate* t = manager->TemplateOf(type)) t->SetClasses(docClass, viewClass);
  }
}

void RegisterNewResourceDialog(int type, NewResDialogFactory factory) {
  if (type < 0 || type >= kNewResSlotCount) return;
  registry().newRes[static_cast<std::size_t>(type)] = std::move(factory);
  // A dialog the manager made with an earlier factory is dropped, so that the new factory is used
  // from now on.
  if (CAPDocManager* manager = GetAPDocManager()) manager->DropNewResourceDialog(type);
}

void RegisterNodeDialog(int type, NodeDialogKind kind, NodeDialogRunner runner) {
  // A map has no range to check, and a second registration for the same type and kind replaces the
  // first.
  registry().nodeDialogs[{type, kind}] = std::move(runner);
}

wxClassInfo* RegisteredDocClass(int type) {
  if (type < 0 || type >= kTemplates) return nullptr;
  return registry().editors[static_cast<std::size_t>(type)].first;
}

wxClassInfo* RegisteredViewClass(int type) {
  if (type < 0 || type >= kTemplates) return nullptr;
  return registry().editors[static_cast<std::size_t>(type)].second;
}

const NewResDialogFactory* RegisteredNewResourceDialog(int type) {
  if (type < 0 || type >= kNewResSlotCount) return nullptr;
  const NewResDialogFactory& f = registry().newRes[static_cast<std::size_t>(type)];
  // The pointer leads into the static registry, so it outlives the call, but a later registration
  // changes the function behind it.
  return f ? &f : nullptr;
}

const NodeDialogRunner* RegisteredNodeDialog(int type, NodeDialogKind kind) {
  auto it = registry().nodeDialogs.find({type, kind});
  return it == registry().nodeDialogs.end() || !it->second ? nullptr : &it->second;
}

}  // namespace vkt::ui
