/*
 * Creates both dialogs for one owner form and sets the global pointers, later clearing just those
 * still pointing here.
 */
#include "app/StartupDialogs.h"

using namespace zarn;

StartupDialogs::~StartupDialogs() {
  if (QueryDialog == query_.get()) QueryDialog = nullptr;
  if (BerthInput == berth_.get()) BerthInput = nullptr;
}

void StartupDialogs::Create(Form& owner) {
  query_ = QueryDialogFactory.Create(&owner);
  QueryDialog = query_.get();
  berth_ = BerthInputFactory.Create(&owner);
  BerthInput = berth_.get();
}
