// The program's growable array with bounds-checked access. Elements are held
// by value; GetAt returns a copy, ElementAt a reference that the next change
// of the array may end.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "common/exception_wrong_index.h"

namespace qv {

template <typename T>
class CCheckedVector {
 public:
  int GetCount() const { return static_cast<int>(items_.size()); }

  T GetAt(int index) const { return items_[Checked(index)]; }
  const T& ElementAt(int index) const { return items_[Checked(index)]; }

  void SetAt(int index, const T& value) { items_[Checked(index)] = value; }

  void Add(const T& value) { items_.push_back(value); }
  void Add(T&& value) { items_.push_back(std::move(value)); }

  void RemoveAt(int index) {
    // Moved down one by one: GCC 12 misjudges vector::erase under -O2 here.
    for (size_t i = Checked(index) + 1; i < items_.size(); ++i) items_[i - 1] = std::move(items_[i]);
    items_.pop_back();
  }

  void RemoveAll() { items_.clear(); }
  // Room for count elements, so that adding up to them moves none.
  void Reserve(int count) { items_.reserve(count > 0 ? static_cast<size_t>(count) : 0); }

 private:
  size_t Checked(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) throw CExceptionWrongIndex{};
    return static_cast<size_t>(index);
  }

  std::vector<T> items_;
};

}  // namespace qv
