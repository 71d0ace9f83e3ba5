#pragma once
// A grid with content of every kind a user gives it, from which the seed generator has the
// program's writers make seeds, and from which the workbook-parts harness makes the workbook it
// fuzzes the parts of.
class TTabrix;
class TBitmap;

// Spreadsheet headings on; texts (with line breaks and non-ASCII), numbers, a date, a boolean,
// currency, formulas, formats, a hint, colours and fonts, a check box, a button, a merged block,
// inner and outer borders, a picture, a wider column, a taller row, a hidden row and column.
void FillSampleGrid(TTabrix& Grid);
// A small picture with a little of everything drawn on it.
void DrawSamplePicture(TBitmap& Bitmap);
