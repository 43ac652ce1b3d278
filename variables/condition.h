#pragma once

// Conditions on the device's current values, as constant data: comparisons of a variable's value
// with a number (or with a number times another variable's value, `Le("A", Times(1.1, "B"))`),
// joined by and, or and not. They are written like expressions,
//
//   inline constexpr Condition kVolumeFlowShown =
//       Eq("HMIASSIGNLINE", 3) || Eq("HMISTATELOCKING", 2);
//
// and evaluated by Evaluate(), which reads each operand afresh through the Kernel every time it
// occurs. `&&` and `||` read both sides (every operand is read, in order); AndThen() reads its
// second part only when the first holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace host {
class Kernel;
class HostClasses;
}  // namespace host

namespace variables {

enum class Compare : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

struct ConditionNode {
  enum class Kind : std::uint8_t { Compare, And, Or, Not, AndThen };
  Kind kind = Kind::Compare;
  Compare compare = Compare::Eq;
  std::uint8_t size = 1;  // nodes in the subtree that ends here, this one included
  std::string_view variable;
  double constant = 0;
  // Non-empty: the comparison is with `constant` times this variable's current value, read
  // after `variable`.
  std::string_view scaled_variable;
};

// The other side of a comparison with another variable: `factor` times its current value.
struct ScaledValue {
  double factor = 1;
  std::string_view variable;
};
constexpr ScaledValue Times(double factor, std::string_view variable) {
  return ScaledValue{factor, variable};
}

// A condition tree stored in postfix order: operands before their operator.
class Condition {
 public:
  static constexpr std::size_t kCapacity = 24;

  constexpr Condition() = default;
  constexpr Condition(std::string_view variable, Compare compare, double constant) {
    Push(ConditionNode{ConditionNode::Kind::Compare, compare, 1, variable, constant});
  }
  constexpr Condition(std::string_view variable, Compare compare, ScaledValue other) {
    Push(ConditionNode{ConditionNode::Kind::Compare, compare, 1, variable, other.factor,
                       other.variable});
  }

  constexpr std::size_t size() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }
  constexpr const ConditionNode& node(std::size_t i) const { return nodes_[i]; }

  static constexpr Condition Join(ConditionNode::Kind kind, const Condition& left,
                                  const Condition& right) {
    Condition joined = left;
    for (std::size_t i = 0; i < right.count_; ++i) joined.Push(right.nodes_[i]);
    joined.Push(ConditionNode{kind, Compare::Eq, Size(left.count_ + right.count_ + 1), {}, 0});
    return joined;
  }
  static constexpr Condition Negate(const Condition& operand) {
    Condition negated = operand;
    negated.Push(
        ConditionNode{ConditionNode::Kind::Not, Compare::Eq, Size(operand.count_ + 1), {}, 0});
    return negated;
  }

 private:
  static constexpr std::uint8_t Size(std::size_t n) {
    if (n > kCapacity) throw std::length_error("Condition: too many terms");
    return static_cast<std::uint8_t>(n);
  }
  constexpr void Push(const ConditionNode& node) {
    if (count_ >= kCapacity) throw std::length_error("Condition: too many terms");
    nodes_[count_++] = node;
  }

  std::array<ConditionNode, kCapacity> nodes_{};
  std::size_t count_ = 0;
};

constexpr Condition Eq(std::string_view variable, double constant) {
  return Condition(variable, Compare::Eq, constant);
}
constexpr Condition Ne(std::string_view variable, double constant) {
  return Condition(variable, Compare::Ne, constant);
}
constexpr Condition Lt(std::string_view variable, double constant) {
  return Condition(variable, Compare::Lt, constant);
}
constexpr Condition Le(std::string_view variable, double constant) {
  return Condition(variable, Compare::Le, constant);
}
constexpr Condition Gt(std::string_view variable, double constant) {
  return Condition(variable, Compare::Gt, constant);
}
constexpr Condition Ge(std::string_view variable, double constant) {
  return Condition(variable, Compare::Ge, constant);
}

constexpr Condition Le(std::string_view variable, ScaledValue other) {
  return Condition(variable, Compare::Le, other);
}
constexpr Condition Ge(std::string_view variable, ScaledValue other) {
  return Condition(variable, Compare::Ge, other);
}

constexpr Condition operator&&(const Condition& left, const Condition& right) {
  return Condition::Join(ConditionNode::Kind::And, left, right);
}
constexpr Condition operator||(const Condition& left, const Condition& right) {
  return Condition::Join(ConditionNode::Kind::Or, left, right);
}
constexpr Condition operator!(const Condition& operand) {
  return Condition::Negate(operand);
}

// `first`, and only when it holds, `then` as well: `then`'s operands are not read otherwise.
constexpr Condition AndThen(const Condition& first, const Condition& then) {
  return Condition::Join(ConditionNode::Kind::AndThen, first, then);
}

// Reads every operand through the Kernel (a new reference to the variable, GetVariable, Value)
// and evaluates the condition. A variable the Kernel does not know, or one without a value,
// counts as 0. An empty condition holds.
bool Evaluate(const Condition& condition, host::Kernel& kernel, host::HostClasses& classes);

}  // namespace variables
