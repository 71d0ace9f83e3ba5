#pragma once
// One direction of a base grid, its columns or its rows: how many lines there are, how many of
// them are fixed (the headings at the left or the top), the default size and the sizes of the
// lines. Plain data: what a change means on screen is the grid's business.
#include <vector>

class TGridLines {
 public:
  // Sizes lie in 0 .. MaxSize: larger or negative sizes are clamped.
  static constexpr int MaxSize = 0xFFFF;

  TGridLines(int Count, int FixedCount, int DefaultSize);

  int GetCount() const { return FCount; }
  // Own sizes follow the count; new lines take the default.
  void SetCount(int Value);
  int GetFixedCount() const { return FFixedCount; }
  void SetFixedCount(int Value) { FFixedCount = Value; }
  int GetDefaultSize() const { return FDefaultSize; }
  // A new default drops every own size.
  void SetDefaultSize(int Value);
  // A new default that keeps the own sizes.
  void SetDefaultSizeKeepingSizes(int Value) { FDefaultSize = Value; }
  // False while every line has the default size: no sizes are kept then.
  bool HasOwnSizes() const { return !FSizes.empty(); }
  // The default for a line outside.
  int GetSize(int Index) const;
  // Clamps the size; false when the line had it already. Raises EInvalidGridOperation for a line
  // outside.
  bool SetSize(int Index, int Value);
  // Line From's size goes to To, the ones between close up.
  void Move(int From, int To);
  // Line i's size goes to NewIndexOf[i]; nothing happens unless NewIndexOf covers the own sizes.
  void Permute(const std::vector<int>& NewIndexOf);

 private:
  int FCount;
  int FFixedCount;
  int FDefaultSize;
  std::vector<int> FSizes;
};
