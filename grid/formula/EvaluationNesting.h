#pragma once
// What every evaluation in progress shares, across formula objects and grids: the cells being
// evaluated right now (a reference to one of them is a cycle, wherever the cycle started) and
// the nesting depth of parsing, which is capped so that a deeply nested formula fails with a
// message instead of exhausting the stack. Referenced cells do not nest: the work list
// evaluates them one after the other.
#include "platform/system/SysTypes.h"

class TTabrixStoredCell;
class TTabrixExpression;

// The message of a formula nested beyond the cap.
extern const char* const kNestingTooDeepMessage;

// Marks a cell as being evaluated for the lifetime of the scope.
class TCellEvaluationScope {
 public:
  explicit TCellEvaluationScope(TTabrixStoredCell* Cell);
  ~TCellEvaluationScope();
  TCellEvaluationScope(const TCellEvaluationScope&) = delete;
  TCellEvaluationScope& operator=(const TCellEvaluationScope&) = delete;

 private:
  TTabrixStoredCell* FCell;
};

bool IsCellInEvaluation(const TTabrixStoredCell* Cell);

// The nesting depth of the parsing in progress on this thread; entered and left by every level
// of every formula, so kept where the levels can be inlined.
inline thread_local int gParseNesting = 0;
// Each level costs a handful of stack frames; the cap keeps the deepest nesting far inside the
// main thread's stack, sanitizers included.
constexpr int kMaximumNesting = 400;

[[noreturn]] void RaiseNestingTooDeep(TTabrixExpression& Expression);

// One level of parser recursion; beyond the cap the expression object raises an expression error.
class TNestingLevel {
 public:
  explicit TNestingLevel(TTabrixExpression& Expression) {
    if (gParseNesting >= kMaximumNesting) RaiseNestingTooDeep(Expression);
    ++gParseNesting;
  }
  ~TNestingLevel() { --gParseNesting; }
  TNestingLevel(const TNestingLevel&) = delete;
  TNestingLevel& operator=(const TNestingLevel&) = delete;
};
