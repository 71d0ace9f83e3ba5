#pragma once
// What focus and scrolling remember between messages; only their files use it.
#include <functional>

class TObject;

struct TTabrixFocusState {
  // The owner form's close query while the grid's hook stands in front of it.
  std::function<void(TObject* Sender, bool& CanClose)> SavedCloseQuery;
  // Set while the grid takes the focus back for an editor that refused to close.
  bool Refocusing = false;
  // Scroll-bar bits of the window style seen last (horizontal 1, vertical 2).
  int LastScrollBarStyle = -1;
};
