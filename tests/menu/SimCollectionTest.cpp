// The owning list: visiting order, early stop, and freeing with the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SimCollection.h"

using namespace zarn;

namespace {

// Appends its id to the shared vector when destroyed, which makes the order of freeing visible; a
// null Freed turns that off.
struct Item {
  Item(int id, std::vector<int>* freed) : Id(id), Freed(freed) {}
  ~Item() {
    if (Freed) Freed->push_back(Id);
  }
  int Id;
  std::vector<int>* Freed;
};

TEST(SimCollection, AnEmptyListVisitsNothing) {
  TSimCollection<Item> list(20);
  int calls = 0;
  list.ForEach([&](Item&) { ++calls; });
  // The callback would accept anything, so a null result together with zero calls shows that it
  // was never asked.
  EXPECT_EQ(list.FirstMatch([&](Item&) { ++calls; return true; }), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(list.Count(), 0u);
}

TEST(SimCollection, ForEachVisitsOnlyTheItemsPresentAtItsStart) {
  TSimCollection<Item> list;
  for (int id : {1, 2, 3}) list.Add(std::make_unique<Item>(id, nullptr));
  std::vector<int> seen;
  list.ForEach([&](Item& item) {
    seen.push_back(item.Id);
    // Adding while visiting takes the list from 3 to 6 items. If the end were not fixed at the
    // start, 11, 12 and 13 would be visited too and the loop would never finish.
    list.Add(std::make_unique<Item>(item.Id + 10, nullptr));
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.Count(), 6u);
}

TEST(SimCollection, FirstMatchStopsAtTheFirstHit) {
  TSimCollection<Item> list;
  for (int id : {1, 2, 3, 4}) list.Add(std::make_unique<Item>(id, nullptr));
  // The search for an id above 9 finds no hit and so runs on to this empty slot, which must be
  // passed over because the callback takes a reference.
  list.Add(nullptr);
  std::vector<int> tried;
  Item* found = list.FirstMatch([&](Item& item) {
    tried.push_back(item.Id);
    return item.Id % 2 == 0;
  });
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Id, 2);
  EXPECT_EQ(tried, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.FirstMatch([](Item& item) { return item.Id > 9; }), nullptr);
}

TEST(SimCollection, FreesItsItemsInIndexOrderWithItself) {
  // Declared outside the block so that it outlives the list, whose items write to it as they are
  // destroyed.
  std::vector<int> freed;
  {
    TSimCollection<Item> list;
    list.Add(std::make_unique<Item>(1, &freed));
    list.Add(nullptr);
    list.Add(std::make_unique<Item>(3, &freed));
    EXPECT_TRUE(freed.empty());
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 3}));
}

}  // namespace
