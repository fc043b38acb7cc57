/*
 * Connects three framework factories to Qt: each gets a lambda that turns the owner form into a
 * parent widget and returns a new dialog through its framework interface.
 */
#include "platform/linux/ui/QtForms.h"

#include "framework/Form.h"
#include "platform/linux/ui/LazyForms.h"
#include "platform/linux/ui/QtZarnListForm.h"

namespace zarn {

namespace {

// A null owner, or one that is not a widget, gives nullptr, and the dialog then has no parent.
QWidget* OwnerWidget(Form* owner) { return dynamic_cast<QWidget*>(owner); }

}  // namespace

void InstallQtFormFactories() {
  BerthInputFactory.Install([](Form* owner) -> std::unique_ptr<TBerthInput> {
    return std::make_unique<LazyBerthInput>(OwnerWidget(owner));
  });
  QueryDialogFactory.Install([](Form* owner) -> std::unique_ptr<TQueryDialog> {
    return std::make_unique<LazyQueryDialog>(OwnerWidget(owner));
  });
  ZarnListFormFactory.Install([](Form* owner) -> std::unique_ptr<TZarnListForm> {
    return std::make_unique<QtZarnListForm>(OwnerWidget(owner));
  });
}

void RemoveQtFormFactories() {
  BerthInputFactory.Install(nullptr);
  QueryDialogFactory.Install(nullptr);
  ZarnListFormFactory.Install(nullptr);
}

}  // namespace zarn
