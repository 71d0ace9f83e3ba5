#pragma once
// The printing settings the grid owns and publishes: header and footer, page margins and the
// fit-to-pages options. Printing reads them; the grid only keeps them.
#include <cstdint>
#include <memory>

#include "platform/classes/Alignment.h"
#include "platform/classes/Persistent.h"

class TFont;
class TStringList;

class TTabrixPrintHeaderFooter : public TPersistent {
 public:
  TTabrixPrintHeaderFooter();
  ~TTabrixPrintHeaderFooter() override;
  AnsiString ClassName() const override { return "TTabrixPrintHeaderFooter"; }
  void Assign(TPersistent* Source) override;

  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }
  TStringList* GetLines() const { return FLines.get(); }
  // Copies the lines into the owned list; the list object stays.
  void SetLines(TStringList* Value);
  TFont* GetFont() const { return FFont.get(); }
  // Copies the font's attributes into the owned font; the font object stays.
  void SetFont(TFont* Value);
  double GetDistance() const { return FDistance; }
  // Accepts 0 <= d < 1 (a share of the page); other values are ignored.
  void SetDistance(double Value);

 private:
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TFont> FFont;
  double FDistance = 0;
  TAlignment FAlignment = taLeftJustify;
};

// Page margins as shares of the page: left and right (top and bottom) together stay below 1.
class TTabrixPrintMargins : public TPersistent {
 public:
  AnsiString ClassName() const override { return "TTabrixPrintMargins"; }
  void Assign(TPersistent* Source) override;
  double GetLeft() const { return FLeft; }
  double GetTop() const { return FTop; }
  double GetRight() const { return FRight; }
  double GetBottom() const { return FBottom; }
  // Rejected values (negative, or making a pair reach 1) are ignored silently.
  void SetLeft(double Value);
  void SetTop(double Value);
  void SetRight(double Value);
  void SetBottom(double Value);

 private:
  double FLeft = 0;
  double FTop = 0;
  double FRight = 0;
  double FBottom = 0;
};

class TTabrixPrintToFitOptions : public TPersistent {
 public:
  AnsiString ClassName() const override { return "TTabrixPrintToFitOptions"; }
  void Assign(TPersistent* Source) override;
  uint8_t ShrinkToPagesWide = 0;
  uint8_t ShrinkToPagesTall = 0;
  uint8_t ExpandToPagesWide = 0;
  uint8_t ExpandToPagesTall = 0;
};
