/*
 * Defines the one shared factory that list forms come from.
 */
#include "dialogs/ZarnListForm.h"

namespace zarn {

FormFactory<TZarnListForm> ZarnListFormFactory;

}  // namespace zarn
