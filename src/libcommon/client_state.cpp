#include "libcommon/client_state.h"

#include "libcommon/vkt_result.h"

namespace {
VKT_UI_CALLBACK g_callback = nullptr;
void* g_callbackContext = nullptr;
bool g_stopOnError = false;
}  // namespace

std::uint32_t Client_setUICallback(VKT_UI_CALLBACK callback, void* context) {
  g_callback = callback;
  g_callbackContext = context;
  return VKT_SUCCESS;
}

void Client_clearUICallback() { Client_setUICallback(nullptr, nullptr); }
VKT_UI_CALLBACK Client_getUICallback() { return g_callback; }
void* Client_getUICallbackObject() { return g_callbackContext; }

std::uint32_t Client_callUICallback(std::uint32_t kind, _VKT_UI_MESSAGE* message) {
  if (!g_callback) return 1;
  return g_callback(kind, message, g_callbackContext);
}

bool Client_isStopOnError() { return g_stopOnError; }
void Client_setStopOnError(bool on) { g_stopOnError = on; }
