#pragma once
// The spreadsheet the formula harness types into, shared with the seed generator so that seeds
// name the cells the harness fills: spreadsheet headings on, row 1 holding one value of every
// kind in A1 to G1, and the formulas of an input going into A2 to G6, row by row.
#include <vector>

#include "platform/grids/CustomGrid.h"

class TTabrix;

void PrepareFormulaGrid(TTabrix& Grid);
// The cells, in the order the lines of an input fill them.
std::vector<TGridCoord> FormulaCells();
