#pragma once
// The thickness of a grid's scroll bars, for code that sizes a grid to show all its cells.

// The thickness of a scroll bar in pixels.
int ScrollBarExtent();
