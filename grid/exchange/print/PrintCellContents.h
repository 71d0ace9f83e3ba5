#pragma once
// What goes inside a printed cell's lines, the same on pages and in a rectangle: a spreadsheet
// heading, or the inner border with a button, a check box or the text and picture.
#include "platform/system/Geometry.h"

class TTabrix;
class TTabrixCell;
class TCanvas;

void PrintCellContents(TTabrix& Grid, TCanvas* Canvas, TRect Inner, TTabrixCell* Cell, long double ScaleX,
                       long double ScaleY);
