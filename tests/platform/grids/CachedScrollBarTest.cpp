#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <functional>

#include "platform/grids/CachedScrollBar.h"

namespace {

// A kept bar and a plain one, each on a parent of its own, set up and changed alike.
struct TBarPair {
  QWidget KeptParent, PlainParent;
  TCachedScrollBar Kept{Qt::Vertical, &KeptParent};
  QScrollBar Plain{Qt::Vertical, &PlainParent};
  void Apply(const std::function<void(QScrollBar&)>& Change) {
    Change(Kept);
    Change(Plain);
  }
};

QImage Painted(QScrollBar& Bar) {
  QImage image(Bar.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  Bar.render(&image);
  return image;
}

struct TBarChange {
  const char* What;
  std::function<void(QScrollBar&)> Change;
};

// Each change follows the ones before it; after each, the kept bar shows what a bar painting
// itself afresh shows, never its picture of before the change.
TEST(CachedScrollBar, ShowsWhatThePlainBarShowsAfterEveryChange) {
  TBarPair bars;
  bars.Apply([](QScrollBar& b) {
    b.setGeometry(0, 0, 17, 300);
    b.setRange(0, 1000);
    b.setPageStep(40);
  });
  const TBarChange changes[] = {
      {"the first paint", [](QScrollBar&) {}},
      {"the same bar again", [](QScrollBar&) {}},
      {"a new position", [](QScrollBar& b) { b.setValue(500); }},
      {"the end", [](QScrollBar& b) { b.setValue(1000); }},
      {"a longer range", [](QScrollBar& b) { b.setRange(0, 100000); }},
      {"a larger page", [](QScrollBar& b) { b.setPageStep(30000); }},
      {"a shorter bar", [](QScrollBar& b) { b.resize(17, 120); }},
      {"disabled", [](QScrollBar& b) { b.setEnabled(false); }},
      {"enabled", [](QScrollBar& b) { b.setEnabled(true); }},
      {"another palette", [](QScrollBar& b) { b.setPalette(QPalette(Qt::darkGreen)); }},
      {"upside down", [](QScrollBar& b) { b.setInvertedAppearance(true); }},
      {"horizontal",
       [](QScrollBar& b) {
         b.setOrientation(Qt::Horizontal);
         b.resize(300, 17);
       }},
  };
  for (const TBarChange& c : changes) {
    bars.Apply(c.Change);
    EXPECT_TRUE(Painted(bars.Kept) == Painted(bars.Plain)) << c.What;
  }
}

}  // namespace
