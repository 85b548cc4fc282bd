#include "model/core/xload_aside.h"

#include <algorithm>
#include <utility>

#include "model/core/xresbase.h"

namespace {

thread_local XLoadAside* t_aside = nullptr;

}  // namespace

XLoadAside::XLoadAside()
    : m_capture(m_messages),
      m_logCapture(m_log),
      // No folder: every change is refused before anything is touched.
      m_refuseChanges([] { return std::vector<plat::BoundaryFolder>{}; },
                      [this](std::wstring_view, plat::WriteAction) { m_spoiled = true; }),
      m_outer(t_aside) {
  t_aside = this;
}

XLoadAside::~XLoadAside() { t_aside = m_outer; }

bool XLoadAside::Spoiled() const {
  // A progress line is the name of a file the load reads (severity 0).
  return m_spoiled || std::any_of(m_messages.begin(), m_messages.end(), [](const ClientKeptMessage& message) {
           return message.kind != VKT_MSG_LOAD || message.severity != 0;
         });
}

bool XLoadAside::Possible() { return plat::WriteBoundary::current() == nullptr; }

bool XLoadAside::HoldBackNotice() {
  if (!t_aside) return false;
  t_aside->m_spoiled = true;
  return true;
}
