// Loads done apart, on another thread than the open's (the categories a
// project loads beside its other lines, xproject_ahead.h). Each is loaded as
// its turn would load it, but apart (XLoadAside): it changes no file, names
// no file as Windows-1252 and keeps what it posts. A load that kept more
// than its progress lines (the file names it loads), or would have changed
// or named a file, is dropped and its turn loads it again; the turn of a
// load that is taken posts its progress lines, so every message comes in
// its order and with its answer. Its log lines are kept the same way:
// written in its turn when it is taken, never when it is dropped.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/commlog.h"
#include "platform/fs.h"

// A load apart, for as long as it lives on the thread.
class XLoadAside {
 public:
  XLoadAside();
  ~XLoadAside();
  XLoadAside(const XLoadAside&) = delete;
  XLoadAside& operator=(const XLoadAside&) = delete;

  // Loads are done apart for this thread: no write boundary is open on it
  // (a command of an open solution, which loads in turn what it loads).
  static bool Possible();
  // The load posted more than progress lines, tried to change a file or
  // held back a notice: it is not the load its turn would do.
  bool Spoiled() const;
  // The progress lines it posted, in order, for its turn to post.
  std::vector<ClientKeptMessage> TakeMessages() { return std::move(m_messages); }
  // Its log lines, in order, for its turn to write (commLog_writeKept).
  std::vector<CommLogLine> TakeLog() { return std::move(m_log); }
  // A notice that would be posted and remembered now is held back instead:
  // true while a load apart lives on this thread (which is then spoiled).
  static bool HoldBackNotice();

 private:
  std::vector<ClientKeptMessage> m_messages;
  ClientMessageCapture m_capture;
  std::vector<CommLogLine> m_log;
  CommLogCapture m_logCapture;
  plat::WriteBoundary m_refuseChanges;
  bool m_spoiled = false;
  XLoadAside* m_outer;
};

// Destroys what was loaded ahead of its turn and is not taken: nothing of
// it reaches the log or the user (its nodes were never shown).
template <typename Loaded>
void XDropUnseen(std::unique_ptr<Loaded>& loaded) {
  std::vector<CommLogLine> lines;
  const CommLogCapture quiet(lines);
  std::vector<ClientKeptMessage> messages;
  const ClientMessageCapture quietMessages(messages);
  loaded.reset();
}
