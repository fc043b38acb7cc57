/*
 * Defines the program's query-dialog factory and pointer, both empty at start.
 */
#include "dialogs/UserDlg.h"

namespace zarn {

FormFactory<TQueryDialog> QueryDialogFactory;
TQueryDialog* QueryDialog = nullptr;

}  // namespace zarn
