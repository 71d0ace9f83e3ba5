#pragma once
// What the application fills in before a hint window shows.
#include "platform/graphics/Colors.h"
#include "platform/system/Geometry.h"
#include "platform/system/SysTypes.h"

class TComponent;
class TControl;
class THintWindow;

// A hint window class: makes a new hint window of that class (NewHintWindow<T> in HintWindow.h).
using THintWindowClass = THintWindow* (*)(TComponent* AOwner);

struct THintInfo {
  TControl* HintControl = nullptr;
  // The class of the window the hint shows in; the application's class unless the control
  // chooses another.
  THintWindowClass HintWindowClass = nullptr;
  TPoint HintPos;
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;
  TPoint CursorPos;
  int ReshowTimeout = 0;
  int HideTimeout = 0;
  AnsiString HintStr;
};
