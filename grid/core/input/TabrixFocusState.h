#pragma once
// What focus and scrolling remember between messages; only their files use it.
#include <functional>

#include "platform/grids/CustomGrid.h"

class TObject;

struct TTabrixFocusState {
  // The owner form's close query while the grid's hook stands in front of it.
  std::function<void(TObject* Sender, bool& CanClose)> SavedCloseQuery;
  // Set while the grid takes the focus back for an editor that refused to close.
  bool Refocusing = false;
  // Scroll-bar bits of the window style seen last (horizontal 1, vertical 2).
  int LastScrollBarStyle = -1;
  // The position inside a merged current cell that the arrow keys came along, while the keys
  // keep that cell current: the next arrow goes on in that row (or column), not the cell's first.
  TGridCoord ArrowCell{-1, -1};
  TGridCoord ArrowAlong{-1, -1};
};
