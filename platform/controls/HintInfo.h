#pragma once
// What the application fills in before a hint window shows.
#include "platform/graphics/Colors.h"
#include "platform/system/Geometry.h"
#include "platform/system/SysTypes.h"

class TControl;

struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;
  TPoint CursorPos;
  int ReshowTimeout = 0;
  int HideTimeout = 0;
  AnsiString HintStr;
};
