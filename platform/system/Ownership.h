#pragma once
// Who frees what. Most objects live in a std::unique_ptr. The class library's objects are freed
// by an owner instead: a component frees the components it owns, a collection its items, a
// control and a Qt object their children. `gsl::owner<T*>` marks the raw pointers that own, so
// the ownership check of clang-tidy follows them; `MakeOwned` makes an object for such an owner.
#include <utility>

namespace gsl {
template <class T>
using owner = T;
}  // namespace gsl

// Makes a T for an owner that frees it: one among Args (a component's Owner, a collection, a Qt
// parent), or the control a widget is made for, which takes it at once. The pointer handed back
// does not own.
template <class T, class... TArgs>
T* MakeOwned(TArgs&&... Args) {
  return new T(std::forward<TArgs>(Args)...);  // NOLINT(cppcoreguidelines-owning-memory): the owner frees it
}
