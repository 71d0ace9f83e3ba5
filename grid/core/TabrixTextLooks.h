#pragma once
// What a cell's height depends on besides its content, and the looks that the plain cells of a
// column share while all rows are fitted at once. A plain cell (no settings of its own, not
// merged) takes every one of them from its column, its band of rows and the grid, so the first
// such cell of a column and band answers for the others.
#include <optional>
#include <vector>

class TFont;

struct TTextLook {
  int Width;  // room for the text across the cell; nothing shows without room
  bool WordWrap;
  bool Button;
  TFont* Font;
};

class TSharedTextLooks {
 public:
  // The bands of rows a column's plain cells share a look in: row 0 apart, as the headings.
  enum TBand { bdNormal, bdFixed, bdHeading, bdCount };

  // The look kept for absolute column Col in Band; null before the first is kept.
  const TTextLook* Find(int Col, TBand Band) const;
  void Keep(int Col, TBand Band, const TTextLook& Look);

 private:
  std::vector<std::optional<TTextLook>> FLooks;  // by Col * bdCount + Band
};
