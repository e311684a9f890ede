/*
 * Traces a content failure through log() before passing it to the one installed handler, so the
 * message is out even if the handler never returns.
 */
#include "core/failure.h"

#include "core/log.h"

namespace eng {
namespace {
std::function<void(const std::string&)>& handlerRef() {
  static std::function<void(const std::string&)> h;
  return h;
}
}  // namespace

void contentFailure(const std::string& message) {
  log("content: " + message);
  if (auto& h = handlerRef()) h(message);
}

void setContentFailureHandler(std::function<void(const std::string&)> handler) { handlerRef() = std::move(handler); }
}  // namespace eng
