// The Qt forms that every program creates at start-up but few ever show, made at first use, so
// that start-up does not wait for styles, icons and fonts it may never need.
#pragma once

#include "dialogs/LazyDialogs.h"
#include "platform/qt/QtBerthInput.h"
#include "platform/qt/QtQueryDialog.h"

class QWidget;

using LazyBerthInput = LazyBerthInputOf<QtBerthInput, QWidget*>;
using LazyQueryDialog = LazyQueryDialogOf<QtQueryDialog, QWidget*>;
