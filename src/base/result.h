#pragma once

#include <optional>
#include <string>
#include <utility>

namespace gw {

// Why something could not be done, in the words shown to the user.
struct Refusal {
  std::string reason;
};

inline Refusal Refuse(std::string reason) {
  return Refusal{std::move(reason)};
}

// A value, or the reason there is none. A function returns its value or `Refuse("...")`;
// the caller tests the result as a bool and reads the value with * or ->, or the reason.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Refusal refusal) : reason_(std::move(refusal.reason)) {}

  explicit operator bool() const { return value_.has_value(); }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  // Empty when there is a value.
  const std::string& reason() const { return reason_; }

 private:
  std::optional<T> value_;
  std::string reason_;
};

// Done, or the reason it was not: `return {};` or `return Refuse("...")`.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Refusal refusal) : refused_(true), reason_(std::move(refusal.reason)) {}

  explicit operator bool() const { return !refused_; }

  // Empty when done.
  const std::string& reason() const { return reason_; }

 private:
  bool refused_ = false;
  std::string reason_;
};

}  // namespace gw
