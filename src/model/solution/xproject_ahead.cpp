#include "model/solution/xproject_ahead.h"

#include <set>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/core/xload_aside.h"
#include "model/core/xml_holders.h"
#include "model/solution/xcategory_factory.h"

CXProject::CategoriesAhead::CategoriesAhead(CXProject& project, XmlNodeList* lines, long count)
    : m_project(project), m_lines(lines), m_count(count) {}

CXProject::CategoriesAhead::~CategoriesAhead() = default;

XLoadAlongside::Tasks CXProject::CategoriesAhead::Plan(std::size_t position) {
  XLoadAlongside::Tasks tasks;
  if (!XLoadAside::Possible()) return tasks;
  // The types of the lines before: a later line of one of them is the
  // duplicate its turn reports.
  std::set<std::wstring> seen;
  for (long i = 0; i <= static_cast<long>(position) && i < m_count; ++i) {
    XmlNodeHolder node;
    std::wstring type;
    if (XmlDom_getListItem(m_lines, i, &node.node) && XmlDom_getAttribute(node.node, L"type", type))
      seen.insert(type);
  }
  for (long i = static_cast<long>(position) + 1; i < m_count; ++i) {
    XmlNodeHolder node;
    std::wstring type, text, file;
    if (!XmlDom_getListItem(m_lines, i, &node.node) || !XmlDom_getAttribute(node.node, L"type", type)) continue;
    const bool first = seen.insert(type).second;
    const std::uint32_t cateType = GetCateType(type);
    const XCateKind* kind = XCateKindOf(cateType);
    if (!first || !kind || !kind->loadsAside || m_project.GetChildByName(type)) continue;
    if (cateType == VKT_CATE_SETTING && !m_project.m_settingsEnabled) continue;
    // The file as the turn names it (categoryFileOf); a line the turn
    // refuses never takes what is loaded here.
    if (!XmlDom_getText(node.node, text) || text.empty() ||
        !commMakeAbsolutePathW(m_project.GetContextFolder(Side::Base), text + L".xml", file, kCommNameChars))
      continue;
    // Made here: the tasks fill their own line only.
    Loaded& line = m_loaded[static_cast<std::size_t>(i)];
    line = Loaded{cateType, m_project.m_fullName + L"\\" + type, file, nullptr, {}};
    tasks.push_back([this, &line] { LoadApart(line); });
  }
  return tasks;
}

void CXProject::CategoriesAhead::LoadApart(Loaded& line) {
  try {
    XLoadAside aside;
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    line.category = m_project._LoadBaseCategory(line.cateType, line.fullName, line.file, answer);
    if (aside.Spoiled() || answer != VKT_SUCCESS) line.category.reset();
    line.progress = aside.TakeMessages();
  } catch (...) {
    // The turn loads the line again and meets the failure itself.
    line.category.reset();
  }
}

bool CXProject::CategoriesAhead::Take(std::size_t position, std::uint32_t cateType, const std::wstring& file,
                                      std::unique_ptr<CXCategory>& category, VKT_RESULT& answer) {
  auto found = m_loaded.find(position);
  if (found == m_loaded.end()) return false;
  Loaded loaded = std::move(found->second);
  m_loaded.erase(found);
  if (!loaded.category || loaded.cateType != cateType || loaded.file != file) return false;
  std::vector<std::uint32_t> answers;
  for (const ClientKeptMessage& line : loaded.progress) {
    answers.push_back(Client_postKeptMessage(line));
    if (answers.back() != 2) continue;
    // The load reacts to the cancel where it was posted: it runs again and
    // meets the answers the lines already had.
    loaded.category.reset();
    const ClientGivenAnswers given(std::move(answers));
    category = m_project._LoadBaseCategory(cateType, loaded.fullName, file, answer);
    return true;
  }
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadBaseST", L"Category %ws loaded while the string table read its items",
          loaded.category->GetFullName());
  category = std::move(loaded.category);
  answer = VKT_SUCCESS;
  return true;
}
