/*
 * Stores a line count, a fixed count, a default size and one size per line. The per-line sizes
 * exist only once some line differs from the default. Reads outside the kept sizes fall back to
 * the default, and SetSize creates the vector on its first real change.
 */
#include "platform/grids/GridLines.h"

#include <algorithm>

#include "platform/grids/CustomGrid.h"

TGridLines::TGridLines(int Count, int FixedCount, int DefaultSize)
    : FCount(Count), FFixedCount(FixedCount), FDefaultSize(DefaultSize) {}

void TGridLines::SetCount(int Value) {
  FCount = Value;
  if (!FSizes.empty()) FSizes.resize(FCount, FDefaultSize);
}

void TGridLines::SetDefaultSize(int Value) {
  FSizes.clear();
  FDefaultSize = std::clamp(Value, 0, MaxSize);
}

int TGridLines::GetSize(int Index) const {
  if (FSizes.empty() || Index < 0 || Index >= static_cast<int>(FSizes.size())) return FDefaultSize;
  return FSizes[Index];
}

bool TGridLines::SetSize(int Index, int Value) {
  if (Index < 0 || Index >= FCount) RaiseIndexOutOfRange();
  Value = std::clamp(Value, 0, MaxSize);
  // An unchanged size returns false before any vector is created.
  if (GetSize(Index) == Value) return false;
  if (FSizes.empty()) FSizes.assign(FCount, FDefaultSize);
  FSizes[Index] = Value;
  return true;
}

void TGridLines::Move(int From, int To) {
  if (FSizes.empty()) return;
  const int size = FSizes[From];
  FSizes.erase(FSizes.begin() + From);
  FSizes.insert(FSizes.begin() + To, size);
}

void TGridLines::Permute(const std::vector<int>& NewIndexOf) {
  if (FSizes.empty() || FSizes.size() != NewIndexOf.size()) return;
  const std::vector<int> sizes = FSizes;
  for (size_t i = 0; i < sizes.size(); ++i) FSizes[NewIndexOf[i]] = sizes[i];
}
