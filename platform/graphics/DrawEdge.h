#pragma once
// Three-dimensional edges of buttons, headings and frames, in the system colours.
#include <cstdint>

#include "platform/system/Geometry.h"

class TCanvas;

constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t BDR_OUTER = 0x3;
constexpr uint32_t BDR_INNER = 0xC;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr uint32_t BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr uint32_t BF_MIDDLE = 0x800;
constexpr uint32_t BF_SOFT = 0x1000;
constexpr uint32_t BF_ADJUST = 0x2000;
constexpr uint32_t BF_FLAT = 0x4000;
constexpr uint32_t BF_MONO = 0x8000;

// Draws the outer and then the inner one-pixel ring of Edge on the sides named in Flags. A ring
// lies at the rectangle's edge, the inner one inside the outer one when both are drawn; the
// top-left colour of a ring yields the bottom-left and top-right corners to the bottom-right one.
// BF_MIDDLE fills what is left with the button face, BF_ADJUST leaves Rect as that rest.
// False without a canvas.
bool DrawEdge(TCanvas* Canvas, TRect& Rect, uint32_t Edge, uint32_t Flags);
