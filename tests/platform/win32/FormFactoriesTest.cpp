// The makers the program installs: each form over its owner; the query dialog and the berth
// input, which every program creates at start-up, made at their first use.
#include <gtest/gtest.h>

#include "platform/win32/ui/Win32Forms.h"
#include "platform/win32/ui/Win32LazyForms.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32ZarnListForm.h"

using namespace zarn;

namespace {

// The owner is declared first, so it is destroyed last and outlives the forms created over it.
TEST(Win32FormFactories, MakeEachFormOverItsOwnerAndTheDialogsAtFirstUse) {
  Win32MainWindow owner;
  InstallWin32FormFactories();
  const auto query = QueryDialogFactory.Create(&owner);
  const auto list = ZarnListFormFactory.Create(&owner);
  // A cast to another class gives null, so the assertions end the test before a wrong form is
  // dereferenced.
  auto* lazyQuery = dynamic_cast<Win32LazyQueryDialog*>(query.get());
  auto* listForm = dynamic_cast<Win32ZarnListForm*>(list.get());
  ASSERT_NE(lazyQuery, nullptr);
  ASSERT_NE(listForm, nullptr);
  EXPECT_EQ(GetWindow(listForm->Handle(), GW_OWNER), owner.Handle());

  // Create returned only the wrapper. SetClientSize is the first call that needs the dialog, and
  // Dialog() is asked for only after it, to show that the owner given to Create reached the
  // late-made window.
  EXPECT_FALSE(lazyQuery->Made());
  query->SetClientSize(200, 120);
  EXPECT_TRUE(lazyQuery->Made());
  EXPECT_EQ(query->ClientWidth(), 200);
  EXPECT_EQ(GetWindow(lazyQuery->Dialog().Handle(), GW_OWNER), owner.Handle());

  const auto berth = BerthInputFactory.Create(&owner);
  auto* lazyBerth = dynamic_cast<Win32LazyBerthInput*>(berth.get());
  ASSERT_NE(lazyBerth, nullptr);
  EXPECT_FALSE(lazyBerth->Made());
  // Given out of order, the items are read back sorted: B01, A12 becomes A12, B01.
  berth->SetItems({"B01", "A12"});
  EXPECT_TRUE(lazyBerth->Made());
  EXPECT_EQ(berth->Items(), (std::vector<std::string>{"A12", "B01"}));

  RemoveWin32FormFactories();
  EXPECT_EQ(QueryDialogFactory.Create(&owner), nullptr);
  EXPECT_EQ(BerthInputFactory.Create(&owner), nullptr);
  EXPECT_EQ(ZarnListFormFactory.Create(&owner), nullptr);
}

}  // namespace
