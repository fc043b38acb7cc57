// The answer of a modal form: which of its buttons closed it.
#pragma once

namespace zarn {

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;

}  // namespace zarn
