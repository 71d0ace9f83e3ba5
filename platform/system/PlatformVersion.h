#pragma once
// The window-system version questions the grid asks, answered once for this platform.

// True: this platform has the wide-character calls and unlimited region coordinates.
bool IsWindowsNT();
// True when the running system is version Major.Minor or lower; this platform counts as newer
// than every version the grid asks about.
bool IsWindowsVersionOrLower(int Major, int Minor);
