#include "dialogs/ZarnListForm.h"

FormFactory<TZarnListForm> ZarnListFormFactory;
