#pragma once
// Guards that undo a temporary change of state when their scope ends, also when it ends by an
// exception, so that a raise half-way through never leaves the change behind. Each can also be
// ended early, for the callers that must undo the change before their scope ends.
#include <utility>

// Gives a variable a value for the length of a scope and puts the earlier value back.
template <class T>
class TScopedValue {
 public:
  TScopedValue(T& Variable, T Value) : FVariable(&Variable), FSaved(std::exchange(Variable, std::move(Value))) {}
  ~TScopedValue() { Restore(); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

  void Restore() {
    if (FVariable != nullptr) *std::exchange(FVariable, nullptr) = std::move(FSaved);
  }

 private:
  T* FVariable;
  T FSaved;
};

// Raises a flag for the length of a scope and lowers it at the end, whatever it was before: a
// nested scope on the same flag lowers it for the enclosing one too.
class TFlagScope {
 public:
  explicit TFlagScope(bool& Flag) : FFlag(&Flag) { Flag = true; }
  ~TFlagScope() { Lower(); }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

  void Lower() {
    if (FFlag != nullptr) *std::exchange(FFlag, nullptr) = false;
  }

 private:
  bool* FFlag;
};
