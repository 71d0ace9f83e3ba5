#pragma once
// What a cell's height depends on besides its content, and the looks that the plain cells of a
// column share while all rows are fitted at once. A plain cell (no settings of its own, not
// merged) takes every one of them from its column, its band of rows and the grid, so the first
// such cell of a column and band answers for the others.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/system/SysTypes.h"

class TFont;

struct TTextLook {
  int Width;  // room for the text across the cell; nothing shows without room
  bool WordWrap;
  bool Button;
  TFont* Font;
  WideString Format;  // the format the value shows in
};

class TSharedTextLooks {
 public:
  // The bands of rows a column's plain cells share a look in: row 0 apart, as the headings.
  enum TBand { bdNormal, bdFixed, bdHeading, bdCount };

  // The look kept for absolute column Col in Band; null before the first is kept.
  const TTextLook* Find(int Col, TBand Band) const;
  void Keep(int Col, TBand Band, const TTextLook& Look);
  // The grid line below the plain cells of absolute row Row, fixed or not, as Measure finds it
  // for the first of them. Rows fitted one after another meet their cells together, so one row of
  // each kind is kept; a walk through the store meets a row's cells a column apart, and keeps the
  // lines of its rows up to Rows.
  template <class TMeasure>
  int LineBelow(int Row, bool Fixed, TMeasure Measure) {
    std::vector<int>& walked = FLinesOfWalk[Fixed ? 1 : 0];
    if (Row >= 0 && static_cast<size_t>(Row) < walked.size()) {
      int& width = walked[Row];
      if (width == kNotMeasured) width = Measure();
      return width;
    }
    TRowLine& line = FLinesBelow[Fixed ? 1 : 0];
    if (line.Row != Row) line = TRowLine{Row, Measure()};
    return line.Width;
  }
  void KeepLinesOfWalk(int Rows) {
    for (std::vector<int>& walked : FLinesOfWalk) walked.assign(static_cast<size_t>(std::max(Rows, 0)), kNotMeasured);
  }
  // Room for the text of each cell measured in turn.
  WideString& TextRoom() { return FTextRoom; }

 private:
  struct TRowLine {
    int Row = -1;
    int Width = 0;
  };
  static constexpr int kNotMeasured = -1;
  std::vector<std::optional<TTextLook>> FLooks;  // by Col * bdCount + Band
  TRowLine FLinesBelow[2];                       // of the cells outside the fixed ones, and of those
  std::vector<int> FLinesOfWalk[2];              // the same by row, kNotMeasured until measured
  WideString FTextRoom;
};
