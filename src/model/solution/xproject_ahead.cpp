#include "model/solution/xproject_ahead.h"

#include <functional>
#include <set>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/core/xload_aside.h"
#include "model/core/xml_holders.h"
#include "model/solution/xcategory_factory.h"

namespace {

// The most threads a project's loads apart take at once, beside the loading
// thread and a string table's readers.
constexpr unsigned kMostApartThreads = 4;

}  // namespace

CXProject::CategoriesAhead::CategoriesAhead(CXProject& project, XmlNodeList* lines, long count) : m_project(project) {
  if (plat::processorCount() < 2 || !XLoadAside::Possible()) return;
  std::vector<std::function<void()>> tasks;
  // A later line of a type an earlier line has is the duplicate its turn
  // reports.
  std::set<std::wstring> seen;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    std::wstring type, text, file;
    if (!XmlDom_getListItem(lines, i, &node.node) || !XmlDom_getAttribute(node.node, L"type", type)) continue;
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
    line = Loaded{cateType, m_project.m_fullName + L"\\" + type, file, tasks.size(), nullptr, {}, {}};
    tasks.push_back([this, &line] { LoadApart(line); });
  }
  // A project of one line gains nothing by waiting for it.
  if (tasks.empty() || count < 2) {
    m_loaded.clear();
    return;
  }
  m_apart = std::make_unique<plat::TasksApart>(std::move(tasks), kMostApartThreads);
}

CXProject::CategoriesAhead::~CategoriesAhead() {
  m_apart.reset();
  for (auto& [position, line] : m_loaded) XDropUnseen(line.category);
}

void CXProject::CategoriesAhead::LoadApart(Loaded& line) {
  try {
    XLoadAside aside;
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    line.category = m_project._LoadBaseCategory(line.cateType, line.fullName, line.file, answer);
    if (aside.Spoiled() || answer != VKT_SUCCESS) line.category.reset();
    line.progress = aside.TakeMessages();
    line.log = aside.TakeLog();
  } catch (...) {
    // The turn loads the line again and meets the failure itself.
    XDropUnseen(line.category);
  }
}

bool CXProject::CategoriesAhead::Take(std::size_t position, std::uint32_t cateType, const std::wstring& file,
                                      std::unique_ptr<CXCategory>& category, VKT_RESULT& answer) {
  auto found = m_loaded.find(position);
  if (found == m_loaded.end()) return false;
  m_apart->wait(found->second.task);
  Loaded loaded = std::move(found->second);
  m_loaded.erase(found);
  if (!loaded.category || loaded.cateType != cateType || loaded.file != file) {
    XDropUnseen(loaded.category);
    return false;
  }
  std::vector<std::uint32_t> answers;
  for (const ClientKeptMessage& line : loaded.progress) {
    answers.push_back(Client_postKeptMessage(line));
    if (answers.back() != 2) continue;
    // The load reacts to the cancel where it was posted: it runs again and
    // meets the answers the lines already had.
    XDropUnseen(loaded.category);
    const ClientGivenAnswers given(std::move(answers));
    category = m_project._LoadBaseCategory(cateType, loaded.fullName, file, answer);
    return true;
  }
  commLog_writeKept(loaded.log);
  VKT_LOG(VKT_LOG_DEBUG, L"CXProject::_LoadBaseST", L"Category %ws loaded apart, beside the lines before it",
          loaded.category->GetFullName());
  category = std::move(loaded.category);
  answer = VKT_SUCCESS;
  return true;
}
