/*
 * Runs one child process at a time and gathers what it prints. The process object hands chunks to
 * AppendOutput on its reader thread, while callers read the text through GetOutput; m_outputMutex
 * guards that shared buffer. Wait, Kill and Stop pass through to the process and do nothing when
 * there is none.
 */
#include "libcommon/redirector.h"

#include "libcommon/wformat.h"
#include "platform/text.h"

CRedirector::CRedirector() = default;

CRedirector::~CRedirector() { Stop(); }

bool CRedirector::Start(const std::wstring& commandLine) {
  return Start(plat::splitWindowsCommandLine(commandLine));
}

bool CRedirector::Start(const std::vector<std::wstring>& argv, const plat::ProcessOptions& options) {
  // The old reader must end before the buffer is cleared, or a late chunk of the previous child
  // could land in the new output.
  Stop();
  m_process.reset();
  {
    std::lock_guard<std::mutex> lock(m_outputMutex);
    m_output.clear();
  }
  auto process = std::make_unique<plat::Process>();
  if (!process->start(argv, options, [this](std::string_view chunk) { AppendOutput(chunk); })) {
    int err = process->startError();
    ReportError(vkt::wformat(L"Redirect console error: %x\r\n", err));
    return false;
  }
  // Stored only after a successful start, so after a failed one Wait answers true and GetExitCode
  // -1.
  m_process = std::move(process);
  return true;
}

bool CRedirector::Wait(std::uint32_t timeoutMs) {
  if (!m_process) return true;
  return m_process->wait(timeoutMs);
}

void CRedirector::Kill() {
  if (m_process) m_process->kill();
}

void CRedirector::Stop() {
  if (m_process) m_process->stop();
}

std::wstring CRedirector::GetOutput() const {
  std::lock_guard<std::mutex> lock(m_outputMutex);
  return plat::fromNarrow(m_output);
}

int CRedirector::GetExitCode() const { return m_process ? m_process->exitCode() : -1; }

std::wstring CRedirector::GetLastErrorText() const { return m_lastError; }

void CRedirector::AppendOutput(std::string_view chunk) {
  if (chunk.empty()) return;
  std::lock_guard<std::mutex> lock(m_outputMutex);
  m_output.append(chunk);
}

void CRedirector::ReportError(const std::wstring& text) { m_lastError = text; }
