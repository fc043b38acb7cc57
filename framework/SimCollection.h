// TSimCollection: an ordered list that owns its items and frees them with itself.
// Null items may be stored; they are skipped by ForEach and FirstMatch.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/Exceptions.h"

namespace zarn {

template <typename T>
class TSimCollection {
 public:
  explicit TSimCollection(std::size_t capacity = 0) { items_.reserve(capacity); }
  // Frees the items in index order.
  ~TSimCollection() {
    for (auto& item : items_) item.reset();
  }
  TSimCollection(const TSimCollection&) = delete;
  TSimCollection& operator=(const TSimCollection&) = delete;

  // Takes ownership; returns the item's index.
  std::size_t Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.size() - 1;
  }
  std::size_t Count() const { return items_.size(); }
  // EZarnError for an index past the last item.
  T* Items(std::size_t index) const {
    if (index >= items_.size())
      throw EZarnError("TSimCollection: no item " + std::to_string(index) + " among " + std::to_string(items_.size()));
    return items_[index].get();
  }

  // Calls proc for each item in index order; items added meanwhile are not visited.
  template <typename Proc>
  void ForEach(Proc&& proc) const {
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (items_[i]) proc(*items_[i]);
  }

  // The first item for which predicate holds, or null; later items are not tried.
  template <typename Predicate>
  T* FirstMatch(Predicate&& predicate) const {
    for (const auto& item : items_)
      if (item && predicate(*item)) return item.get();
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace zarn
