/*
 * Owns a fixed run of controls of one type, addressed by indexes from lower to upper inclusive.
 * Each is named like name(3); indexing subtracts the lower bound, and at() throws
 * std::out_of_range outside the bounds.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Controls of one kind under one name, addressed by index: letter(3).
template <class T>
class ControlArray {
 public:
  ControlArray(const std::string& name, int lower, int upper) : lower_(lower) {
    for (int i = lower; i <= upper; ++i) elements_.push_back(std::make_unique<T>(name + "(" + std::to_string(i) + ")"));
  }
  T& operator()(int index) { return *elements_.at(static_cast<std::size_t>(index - lower_)); }
  const T& operator()(int index) const { return *elements_.at(static_cast<std::size_t>(index - lower_)); }
  int LBound() const { return lower_; }
  int UBound() const { return lower_ + static_cast<int>(elements_.size()) - 1; }

 private:
  int lower_;
  std::vector<std::unique_ptr<T>> elements_;
};

}  // namespace ui
