#pragma once
// Installs the formula engine as the grid's formula services. Every program that gives its grids
// formulas calls it once at its start, before it makes a grid; a grid asked to evaluate or move
// formulas with no engine installed raises EInvalidOperation.
void InstallFormulaEngine();
