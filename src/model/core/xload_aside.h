// Loads done beside a string table's item-file read. The open hands the
// categories that follow a string table in its project to the table's load
// (XLoadAlongside), whose item files are read on several threads: each of
// those categories is loaded there too, as one more task of the read,
// instead of after it. Each is loaded as its turn would load it, but apart
// (XLoadAside): it changes no file, names no file as Windows-1252 and keeps
// what it posts. A load that kept more than its progress lines (the file
// names it loads), or would have changed or named a file, is dropped and
// its turn loads it again; the turn of a load that is taken posts its
// progress lines, so every message comes in its order and with its answer.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "libcommon/client_state.h"
#include "platform/fs.h"

// The loads the next item-file read on this thread runs beside its reads;
// given for the length of one category's load, taken once.
class XLoadAlongside {
 public:
  using Tasks = std::vector<std::function<void()>>;
  // `plan` makes the tasks when they are taken (on this thread); each task
  // runs on any thread of the read and must not throw.
  explicit XLoadAlongside(std::function<Tasks()> plan);
  ~XLoadAlongside();
  XLoadAlongside(const XLoadAlongside&) = delete;
  XLoadAlongside& operator=(const XLoadAlongside&) = delete;

  // The tasks given on this thread and not yet taken (none when none).
  static Tasks Take();

 private:
  std::function<Tasks()> m_plan;
  XLoadAlongside* m_outer;
};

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
  // A notice that would be posted and remembered now is held back instead:
  // true while a load apart lives on this thread (which is then spoiled).
  static bool HoldBackNotice();

 private:
  std::vector<ClientKeptMessage> m_messages;
  ClientMessageCapture m_capture;
  plat::WriteBoundary m_refuseChanges;
  bool m_spoiled = false;
  XLoadAside* m_outer;
};
