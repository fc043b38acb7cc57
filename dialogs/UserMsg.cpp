/*
 * Keeps the message-form maker private, reached only by installing or creating.
 */
#include "dialogs/UserMsg.h"

namespace zarn {

TZARNUserMsg* ZARNUserMsg = nullptr;

namespace {
UserMsgFactory factory;
}

void InstallUserMsgFactory(UserMsgFactory f) { factory = std::move(f); }

std::unique_ptr<TZARNUserMsg> CreateUserMsg(Form& owner) {
  // Calling an empty std::function would throw, hence the test.
  return factory ? factory(owner) : nullptr;
}

}  // namespace zarn
