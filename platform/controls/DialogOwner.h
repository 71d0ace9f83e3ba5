#pragma once
// The window a dialog or a message box stands over, centred on it: the active window, else the
// main form while it shows. Right after another window has gone (a progress window hidden, a box
// answered) none is active until the window system hands the activation back, and a dialog
// without an owner would open wherever the window system puts new windows.
class QWidget;

QWidget* DialogOwnerWindow();
