#include "dialogs/UserDlg.h"

FormFactory<TQueryDialog> QueryDialogFactory;
TQueryDialog* QueryDialog = nullptr;
