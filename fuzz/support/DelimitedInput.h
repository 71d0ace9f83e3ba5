#pragma once
// The delimited-text harness's input: one byte choosing how the text is loaded, then the text.
// Shared with the seed generator.
#include <cstdint>

struct TDelimitedLoad {
  int Mode = 0;  // kDelimitedCSV or kDelimitedTab
  int Col = 0;   // where the first field lands, after the headings
  int Row = 0;
  bool SpreadsheetHeaders = false;
};

// Bit 0 the mode, bits 1-2 the column, bits 3-4 the row, bit 5 the headings.
TDelimitedLoad DelimitedLoadOf(uint8_t Byte);
uint8_t DelimitedLoadByte(const TDelimitedLoad& Load);
