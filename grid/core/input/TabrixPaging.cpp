// Screen paging: the scrolling columns (rows) laid out in pages of the room the fixed ones leave,
// so that the scroll thumbs follow the real widths (heights) instead of the counts.
#include <cmath>
#include <functional>

#include "grid/core/Tabrix.h"

namespace {

constexpr double kNoRoomPages = 1.7e+308;
constexpr int kBaseScrollRangeMax = 127;

struct TPagingAxis {
  int Fixed;
  int Count;
  int Room;  // the page size: client extent less the fixed cells
  std::function<int(int)> Size;
};

int CanonicalPage(const TPagingAxis& A, int Item, int& Pos, int& First, int& Count) {
  Item = std::min(Item, A.Count - 1);
  Pos = -1;
  First = A.Fixed;
  Count = 0;
  int sum = 0;
  int page = 0;
  for (int c = A.Fixed; c <= Item; ++c) {
    sum += A.Size(c);
    if (sum <= A.Room) {
      ++Pos;
      ++Count;
      continue;
    }
    ++page;
    if (A.Size(c) < A.Room) {
      // The new page starts with the previous item again.
      First = c - 1;
      Pos = 1;
      Count = 2;
      sum = A.Size(c) + (c > 0 ? A.Size(c - 1) : 0);
    } else {
      // At least a page wide: a page of its own.
      Pos = 0;
      First = c;
      Count = 1;
      if (c == Item) return page;
      // The next page begins after it.
      sum = 0;
      Pos = -1;
      First = c + 1;
      Count = 0;
      ++page;
    }
  }
  int running = sum;
  for (int c = Item + 1; c < A.Count; ++c) {
    running += A.Size(c);
    if (running > A.Room) break;
    ++Count;
  }
  if (Item == A.Count - 1 || sum + A.Size(Item + 1) <= A.Room) return page;
  // The item is the last that fits: it opens the next page.
  Pos = 0;
  First = Item;
  Count = 1;
  int next = A.Size(Item);
  for (int c = Item + 1; c < A.Count; ++c) {
    next += A.Size(c);
    if (next > A.Room) break;
    ++Count;
  }
  return page + 1;
}

double Pages(const TPagingAxis& A) {
  if (A.Room <= 0) return kNoRoomPages;
  int pos = 0, first = 0, count = 0;
  const int page = CanonicalPage(A, A.Count - 1, pos, first, count);
  double rest = 0;
  for (int c = std::max(first, A.Fixed); c < A.Count; ++c) rest += A.Size(c);
  return page + rest / A.Room;
}

TPagingAxis ColumnPaging(const TTabrix& G) {
  auto width = [&G](int c) { return G.TCustomGrid::GetColWidths(c); };
  int room = G.GetClientWidth();
  for (int c = 0; c < G.GetFixedCols(); ++c) room -= width(c);
  return TPagingAxis{G.GetFixedCols(), G.GetColCount(), room, width};
}

TPagingAxis RowPaging(const TTabrix& G) {
  auto height = [&G](int r) { return G.TCustomGrid::GetRowHeights(r); };
  const int fixed = G.TCustomGrid::GetFixedRows();
  int room = G.GetClientHeight();
  for (int r = 0; r < fixed; ++r) room -= height(r);
  return TPagingAxis{fixed, G.GetRowCount(), room, height};
}

}  // namespace

int TTabrix::CanonicalPageOfColumn(int ACol, int& Pos, int& First, int& Count) const {
  return CanonicalPage(ColumnPaging(*this), ACol, Pos, First, Count);
}

int TTabrix::CanonicalPageOfRow(int ARow, int& Pos, int& First, int& Count) const {
  return CanonicalPage(RowPaging(*this), ARow, Pos, First, Count);
}

double TTabrix::HorzPages() const { return Pages(ColumnPaging(*this)); }

double TTabrix::VertPages() const { return Pages(RowPaging(*this)); }

bool TTabrix::IsLastHorzPage() const { return TCustomGrid::GetVisibleColCount() + GetLeftCol() >= GetColCount(); }

bool TTabrix::IsLastVertPage() const {
  return TCustomGrid::GetVisibleRowCount() + TCustomGrid::GetTopRow() >= GetRowCount();
}

void TTabrix::UpdateScrollRange() {
  TCustomGrid::UpdateScrollRange();
  if (GetScrollBars() == ssNone || !HandleAllocated() || !GetShowing()) return;
  auto fitThumb = [this](TScrollBarKind kind, double pages) {
    TScrollInfo info = GetScrollInfo(kind);
    if (info.Max != kBaseScrollRangeMax || !(pages > 0)) return;
    const int page = static_cast<int>(std::lround((info.Max - info.Min + 1) / pages));
    if (page == info.Page) return;
    info.Page = page;
    SetScrollInfo(kind, info);
  };
  fitThumb(sbHorizontal, HorzPages());
  fitThumb(sbVertical, VertPages());
}
