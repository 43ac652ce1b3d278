#include "variables/condition.h"

#include "host/item_access.h"

namespace variables {
namespace {

bool Holds(double value, Compare compare, double constant) {
  switch (compare) {
    case Compare::Eq:
      return value == constant;
    case Compare::Ne:
      return value != constant;
    case Compare::Lt:
      return value < constant;
    case Compare::Le:
      return value <= constant;
    case Compare::Gt:
      return value > constant;
    case Compare::Ge:
      return value >= constant;
  }
  return false;
}

// Evaluates the subtree that ends at node `last`.
bool EvaluateAt(const Condition& condition, std::size_t last, host::Kernel& kernel,
                host::HostClasses& classes) {
  const ConditionNode& node = condition.node(last);
  switch (node.kind) {
    case ConditionNode::Kind::Compare: {
      const double value = host::CurrentValue(node.variable, kernel, classes).ToNumber();
      const double other =
          node.scaled_variable.empty()
              ? node.constant
              : node.constant *
                    host::CurrentValue(node.scaled_variable, kernel, classes).ToNumber();
      return Holds(value, node.compare, other);
    }
    case ConditionNode::Kind::Not:
      return !EvaluateAt(condition, last - 1, kernel, classes);
    case ConditionNode::Kind::And:
    case ConditionNode::Kind::Or:
    case ConditionNode::Kind::AndThen: {
      const std::size_t right_last = last - 1;
      const std::size_t left_last = right_last - condition.node(right_last).size;
      const bool left = EvaluateAt(condition, left_last, kernel, classes);
      if (node.kind == ConditionNode::Kind::AndThen && !left) return false;
      const bool right = EvaluateAt(condition, right_last, kernel, classes);
      return node.kind == ConditionNode::Kind::Or ? (left || right) : (left && right);
    }
  }
  return false;
}

}  // namespace

bool Evaluate(const Condition& condition, host::Kernel& kernel, host::HostClasses& classes) {
  if (condition.empty()) return true;
  return EvaluateAt(condition, condition.size() - 1, kernel, classes);
}

}  // namespace variables
