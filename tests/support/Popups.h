#pragma once
// After a popup menu: what a desktop's window manager does that the offscreen platform may not.
class QWidget;

// Gives the activation back to the window a popup menu was shown over, as a window manager does
// once the popup closes; the offscreen platform may leave no window active instead. The window's
// focus then returns to the widget that had it. False when the window does not become active.
bool ReactivateAfterPopup(QWidget* Window);
