// The Qt forms that every program creates at start-up but few ever show, made at first use, so
// that start-up does not wait for styles, icons and fonts it may never need.
#pragma once

#include "dialogs/LazyDialogs.h"
#include "platform/linux/ui/QtBerthInput.h"
#include "platform/linux/ui/QtQueryDialog.h"

class QWidget;

namespace zarn {

using LazyBerthInput = LazyBerthInputOf<QtBerthInput, QWidget*>;
using LazyQueryDialog = LazyQueryDialogOf<QtQueryDialog, QWidget*>;

}  // namespace zarn
