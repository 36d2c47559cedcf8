#pragma once
// A property that shows in the picture (a colour, a sprite, a rectangle's
// anchors). Reading it is free; assigning it (to a different value) or
// changing it in place through edit() tells its owner's scene that what is
// drawn changed, so the window draws the next frame again. An unmarked frame
// is not drawn at all, so every writer of what a canvas draws goes through
// one of these: the compiler finds them all.
//
//   Drawn<Color, Component> color{this, Color::White()};
//   image->color = Color::Red();          // marks
//   image->color.edit().a = 128;           // marks
//   Color c = image->color;                // reads
//   float a = image->color->a;             // reads

#include <concepts>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T, typename Owner>
class Drawn {
 public:
  explicit Drawn(const Owner* owner, T value = T{}) : owner_(owner), value_(std::move(value)) {}
  Drawn(const Drawn&) = delete;

  Drawn& operator=(const Drawn& other) { return *this = other.value_; }
  Drawn& operator=(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value_ == value) return *this;
    }
    value_ = std::move(value);
    owner_->MarkDrawChanged();
    return *this;
  }

  // Arithmetic on the value in place (positions, scales, amounts).
  template <typename U>
  Drawn& operator+=(const U& delta) {
    return *this = value_ + delta;
  }
  template <typename U>
  Drawn& operator-=(const U& delta) {
    return *this = value_ - delta;
  }
  template <typename U>
  Drawn& operator*=(const U& factor) {
    return *this = value_ * factor;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  // Member reads; through to the value's own -> where it has one (optional).
  decltype(auto) operator->() const {
    if constexpr (requires { value_.operator->(); }) {
      return (value_);
    } else {
      return &value_;
    }
  }
  decltype(auto) operator*() const requires requires(const T& v) { *v; }
  { return *value_; }
  explicit operator bool() const
      requires(std::is_class_v<T>&& std::is_constructible_v<bool, const T&>) {
    return bool(value_);
  }
  // Replaces the value with one the caller knows to land on exactly the
  // pixels the current one lands on (a move of a fraction of a pixel that
  // the renderer's snapping to whole pixels absorbs): nothing is marked.
  void SetDrawnAlike(T value) { value_ = std::move(value); }

  // The value to change in place; marks the owner changed.
  T& edit() {
    owner_->MarkDrawChanged();
    return value_;
  }

  // Arithmetic reads give the value's own results.
  template <typename U>
  friend auto operator+(const Drawn& a, const U& b) -> decltype(std::declval<const T&>() + b) {
    return a.value_ + b;
  }
  template <typename U>
  friend auto operator-(const Drawn& a, const U& b) -> decltype(std::declval<const T&>() - b) {
    return a.value_ - b;
  }
  template <typename U>
  friend auto operator*(const Drawn& a, const U& b) -> decltype(std::declval<const T&>() * b) {
    return a.value_ * b;
  }
  template <typename U>
  friend auto operator/(const Drawn& a, const U& b) -> decltype(std::declval<const T&>() / b) {
    return a.value_ / b;
  }
  template <typename U>
  friend auto operator+(const U& a, const Drawn& b) -> decltype(a + std::declval<const T&>()) {
    return a + b.value_;
  }
  template <typename U>
  friend auto operator-(const U& a, const Drawn& b) -> decltype(a - std::declval<const T&>()) {
    return a - b.value_;
  }
  template <typename U>
  friend auto operator*(const U& a, const Drawn& b) -> decltype(a * std::declval<const T&>()) {
    return a * b.value_;
  }
  // Comparisons with anything the value compares with (a float with an int
  // literal too), as the value itself would compare.
  template <typename U>
  requires(!std::is_same_v<U, Drawn> && requires(const T& v, const U& u) { v == u; }) friend bool
  operator==(const Drawn& a, const U& b) {
    return a.value_ == b;
  }
  friend bool operator==(const Drawn& a, const Drawn& b) requires std::equality_comparable<T> {
    return a.value_ == b.value_;
  }

 private:
  const Owner* owner_;
  T value_;
};

}  // namespace engine
