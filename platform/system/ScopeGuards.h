#pragma once
// Guards that undo a temporary change of state when their scope ends, also when it ends by an
// exception, so that a raise half-way through never leaves the change behind. Each can also be
// ended early, for the callers that must undo the change before their scope ends.
#include <exception>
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

// Ends a guard whose end can raise (it runs handlers) from the guard's destructor. A fault in the
// end propagates as it would from a change written out; when the scope already ends by an
// exception, that one goes on and a second fault in the end is dropped instead of aborting.
template <class TEnd>
void EndGuard(int UncaughtAtStart, TEnd&& End) {
  if (std::uncaught_exceptions() <= UncaughtAtStart) {
    End();
    return;
  }
  try {
    End();
  } catch (...) {  // NOLINT(bugprone-empty-catch): the exception on its way says what went wrong
  }
}

// Holds a list's change notices for the length of a scope: BeginUpdate when made, EndUpdate at
// its end, so that the list's watchers hear of the whole change once.
template <class TList>
class TUpdateScope {
 public:
  explicit TUpdateScope(TList& List) : FList(List) { List.BeginUpdate(); }
  // NOLINTNEXTLINE(bugprone-exception-escape): the list's own fault passes on unless one is on its way
  ~TUpdateScope() noexcept(false) {
    EndGuard(FUncaught, [this] { FList.EndUpdate(); });
  }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  TList& FList;
  int FUncaught = std::uncaught_exceptions();
};
