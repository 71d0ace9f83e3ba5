/*
 * Packs the delimited-text load choice into one byte and back. Each field is masked to its bits,
 * so DelimitedLoadByte(DelimitedLoadOf(b)) equals b & 0x3F.
 */
#include "fuzz/support/DelimitedInput.h"

TDelimitedLoad DelimitedLoadOf(uint8_t Byte) {
  return TDelimitedLoad{Byte & 1, (Byte >> 1) & 3, (Byte >> 3) & 3, (Byte & 0x20) != 0};
}

uint8_t DelimitedLoadByte(const TDelimitedLoad& Load) {
  return static_cast<uint8_t>((Load.Mode & 1) | (Load.Col & 3) << 1 | (Load.Row & 3) << 3 |
                              (Load.SpreadsheetHeaders ? 0x20 : 0));
}
