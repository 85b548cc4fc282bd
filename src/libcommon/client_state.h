// Process-wide client state that the model and libcommon use: the registered
// user-interface callback, the stop-on-error flag and the one-line INI access.
// It lives here so that lower layers never depend on the client interface,
// which re-exports it.
//
// These are plain globals without locks: the model is used by one thread at a
// time. A load that reads files on helper threads has their messages kept
// (ClientMessageCapture) and posts them itself, in order, afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

#pragma pack(push, 4)
// The record handed to the UI callback by CXResBase::OutputMessage and by
// commExecuteExternalProcess.
struct _VKT_UI_MESSAGE {
  std::uint32_t severity;  // 1 status, 2 information, 3 error
  std::uint32_t reserved;
  WCHAR text[16384];
};
#pragma pack(pop)
static_assert(sizeof(_VKT_UI_MESSAGE) == 8 + 16384 * 2);

// Characters of a posted message that fit its text with the terminator.
inline constexpr std::size_t VKT_MESSAGE_UNITS = 16383;

// Answers 2 to cancel the running operation.
using VKT_UI_CALLBACK = std::uint32_t (*)(std::uint32_t kind, _VKT_UI_MESSAGE* message, void* context);

std::uint32_t Client_setUICallback(VKT_UI_CALLBACK callback, void* context);
void Client_clearUICallback();
VKT_UI_CALLBACK Client_getUICallback();
void* Client_getUICallbackObject();
// The registered callback's answer; 1 (go on) when none is registered.
// While a ClientMessageCapture lives on the calling thread, the message is
// kept there instead and the answer is 1.
std::uint32_t Client_callUICallback(std::uint32_t kind, _VKT_UI_MESSAGE* message);

// A question to the user: the message kind whose text asks it (Yes does
// what the text names), and the callback's answer that means Yes. Every
// other answer is No (0, 1 when no callback is registered, 2 cancel), so a
// client that cannot ask never lets the model do what it asked about.
inline constexpr std::uint32_t VKT_MSG_QUESTION = 6;
inline constexpr std::uint32_t VKT_ANSWER_YES = 6;
inline constexpr std::uint32_t VKT_ANSWER_NO = 7;

// Asks `text` through the registered callback, or while none is registered
// through the idle question callback; true for Yes. A question is never
// kept by a ClientMessageCapture (work whose messages wait for later cannot
// wait for an answer): under one it is answered No at once, unasked.
bool Client_askYesNo(std::wstring_view text);
// The callback that answers the questions asked while no callback is
// registered (the studio's, for model calls on its UI thread outside any
// worker); it sees questions only. Null, the default, answers No.
void Client_setIdleQuestionCallback(VKT_UI_CALLBACK callback, void* context);

// A message kept by a ClientMessageCapture: its channel, severity and text.
struct ClientKeptMessage {
  std::uint32_t kind = 0;
  std::uint32_t severity = 0;
  std::basic_string<WCHAR> text;
};

// Keeps every message the thread posts while it lives (work done on a helper
// thread, whose messages the thread that owns the callback posts later).
// A capture made while another lives keeps the messages until it goes; the
// outer one keeps them again after.
class ClientMessageCapture {
 public:
  explicit ClientMessageCapture(std::vector<ClientKeptMessage>& into);
  ~ClientMessageCapture();
  ClientMessageCapture(const ClientMessageCapture&) = delete;
  ClientMessageCapture& operator=(const ClientMessageCapture&) = delete;

 private:
  std::vector<ClientKeptMessage>* m_outer;
};

// The answers the user already gave to the first messages a piece of work
// posts on this thread, when the work is done again after they were posted
// (to give those answers their effect): while it lives, each of those
// messages takes its answer without reaching the callback a second time;
// the messages after them reach it as usual.
class ClientGivenAnswers {
 public:
  explicit ClientGivenAnswers(std::vector<std::uint32_t> answers);
  ~ClientGivenAnswers();
  ClientGivenAnswers(const ClientGivenAnswers&) = delete;
  ClientGivenAnswers& operator=(const ClientGivenAnswers&) = delete;
  // The next given answer, if one is left.
  bool Next(std::uint32_t& answer);

 private:
  std::vector<std::uint32_t> m_answers;
  std::size_t m_next = 0;
  ClientGivenAnswers* m_outer;
};

// Posts a kept message to the registered callback: its answer (2 cancels).
std::uint32_t Client_postKeptMessage(const ClientKeptMessage& message);

// The model-wide stop-on-error flag (set once by Client_init).
bool Client_isStopOnError();
void Client_setStopOnError(bool on);

// One-line INI access (the profile semantics of platform/ini.h).
// `size` is the buffer size in characters: the value read is cut to size - 1.
// Non-zero when a non-empty value was read.
int Ini_getString(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                  std::wstring& out, std::uint32_t* size);
// Non-zero on success.
int Ini_setString(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                  const std::wstring& value);
