#pragma once
// Standard controls drawn in place: check boxes and push buttons, in the system colours.
#include <cstdint>

#include "platform/system/Geometry.h"

class TCanvas;

constexpr uint32_t DFC_BUTTON = 4;

constexpr uint32_t DFCS_BUTTONCHECK = 0x0;
constexpr uint32_t DFCS_BUTTONRADIO = 0x4;
constexpr uint32_t DFCS_BUTTON3STATE = 0x8;
constexpr uint32_t DFCS_BUTTONPUSH = 0x10;
constexpr uint32_t DFCS_INACTIVE = 0x100;
constexpr uint32_t DFCS_PUSHED = 0x200;
constexpr uint32_t DFCS_CHECKED = 0x400;
constexpr uint32_t DFCS_FLAT = 0x4000;
constexpr uint32_t DFCS_MONO = 0x8000;

// Check boxes (also three-state) are a sunken square as large as the rectangle's shorter side,
// centred in it, white inside (button face when pushed or inactive), with a check mark when
// checked (grey for the third state or an inactive box) that grows with the box. Push buttons are raised, or sunken
// when pushed, and filled with the button face. DFCS_FLAT draws one flat frame instead of the 3-D edges. False (nothing
// drawn) for any other kind of control.
bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State);
