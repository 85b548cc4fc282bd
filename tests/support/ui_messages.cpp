/*
 * Records each message the callback receives and picks its answer; the object's own address is the
 * callback context, so it must stay in place while registered.
 */
#include "support/ui_messages.h"

#include "libcommon/client_state.h"
#include "platform/text.h"

namespace vkt_test {

namespace {
std::uint32_t recordUiMessage(std::uint32_t kind, _VKT_UI_MESSAGE* message, void* context) {
  auto* self = static_cast<UiMessages*>(context);
  std::wstring text = plat::fromField(message->text, 16384);
  if (self->onText) self->onText(text);
  self->entries.push_back({kind, message->severity, text});
  self->lines.push_back(std::move(text));
  // The size already counts this message: with cancelFrom 1 the first gets answer, the second 2.
  return self->lines.size() > self->cancelFrom ? 2 : self->answer;
}
}  // namespace

UiMessages::UiMessages() { Client_setUICallback(&recordUiMessage, this); }
UiMessages::~UiMessages() { Client_clearUICallback(); }

bool UiMessages::Has(const std::wstring& part) const {
  for (const auto& line : lines)
    if (line.find(part) != std::wstring::npos) return true;
  return false;
}

}  // namespace vkt_test
