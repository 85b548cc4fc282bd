// CRedirector: one child program with its standard output and standard error
// joined in one pipe, collected by a reader thread while the child runs.
//
// Built on plat::Process: the child is started directly from an argument
// vector (no shell), its environment is this process's own plus an overlay,
// and its exit code comes from the child itself once it has ended.
//
// Life: construct, Start once, Wait, Stop, destroy. A class that overrides
// AppendOutput must call Stop in its own destructor, because AppendOutput runs
// on the reader thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

class CRedirector {
 public:
  CRedirector();
  virtual ~CRedirector();
  CRedirector(const CRedirector&) = delete;
  CRedirector& operator=(const CRedirector&) = delete;

  // Starts a one-string command line, split by the rules of a Windows
  // program's start-up code. True when the child runs.
  bool Start(const std::wstring& commandLine);
  // Starts argv[0] with argv; `options` carries the environment overlay, the
  // working folder and the folder that relative program names start from.
  // On failure ReportError receives "Redirect console error: %x\r\n" with the
  // reason (an errno value) and the answer is false.
  bool Start(const std::vector<std::wstring>& argv, const plat::ProcessOptions& options = {});

  // Waits until the child has ended and its output has been read; false when
  // the time limit ran out first. Answers true at once when nothing runs.
  bool Wait(std::uint32_t timeoutMs = plat::kWaitInfinite);
  // Kills the child and the programs it started (its process group).
  void Kill();
  // Ends the reader thread and closes the pipe. The exit code and the output
  // are kept.
  virtual void Stop();

  // All output collected so far, decoded as one narrow text (so a character
  // split between two reads stays whole).
  std::wstring GetOutput() const;
  // The child's exit code; -1 until it has ended (and when it never started).
  int GetExitCode() const;

  // The last text handed to ReportError (diagnostics only; nothing shows it).
  std::wstring GetLastErrorText() const;

 protected:
  // One chunk of the child's narrow output, on the reader thread. An empty
  // chunk is ignored.
  virtual void AppendOutput(std::string_view chunk);
  // Receives the texts of start failures. Keeps them for GetLastErrorText.
  virtual void ReportError(const std::wstring& text);

 private:
  std::unique_ptr<plat::Process> m_process;
  mutable std::mutex m_outputMutex;
  std::string m_output;  // narrow bytes as the child wrote them
  std::wstring m_lastError;
};
