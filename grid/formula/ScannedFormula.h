#pragma once
// A formula cut into tokens once, so that each evaluation reads the tokens instead of scanning
// the text again. What the tokens say that does not depend on the grid is worked out at the same
// time: the value of a number, the built-in function an identifier names, the cell an A1 name of
// the same grid reads as. A scanning failure becomes a last token that raises its message when
// the evaluator reaches it, so a formula fails where and how it failed when scanned as it went.
// Formulas of one shape (the same text but for where their plain references point, as filling
// down a column writes them) share one scan.
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/formula/TabrixToken.h"
#include "grid/model/TabrixCellProperties.h"
#include "platform/system/SysTypes.h"

struct TScannedToken {
  // A token kind; tokenStart for the scanning failure the formula ends in.
  TTabrixToken Kind = tokenStart;
  // A number whose text reads as one, or an A1 name of the same grid that reads as a position.
  bool Resolved = false;
  // A plain reference (up to three letters and a row number) that names no function: in a scan
  // shared by formulas of one shape it points as far away as the evaluated formula's own does.
  bool Shifts = false;
  // The identifier's index in the built-in function table, -1 when it names none.
  int16_t Function = -1;
  // Index into the formula's texts, -1 for a token whose text the evaluator never reads.
  int32_t Text = -1;
  double Number = 0;
  int32_t Col = 0;
  int32_t Row = 0;
};

class TScannedFormula {
 public:
  // Where a plain reference that shifts stands in the text, and where it points.
  struct TReferenceSlot {
    size_t Start;
    size_t End;
    int32_t Col;
    int32_t Row;
  };

  // Scans the whole (non-empty) formula with the locale's separators of now.
  static std::shared_ptr<const TScannedFormula> Scan(const WideString& Formula);

  // Whether the locale's separators are still those the formula was scanned with.
  bool FitsLocale() const;
  // Whether Formula is the scanned text with every plain reference moved by one distance, found
  // in ColShift and RowShift, so that it scans to the same tokens, those references moved.
  bool ReadsShifted(const WideString& Formula, int32_t& ColShift, int32_t& RowShift) const;

  const TScannedToken& Token(size_t Index) const { return FTokens[Index]; }
  size_t TokenCount() const { return FTokens.size(); }
  const WideString& TextOf(const TScannedToken& Token) const { return FTexts[Token.Text]; }
  // The message of the scanning failure the tokens end in.
  const AnsiString& GetFailure() const { return FFailure; }

 private:
  char FDecimalSeparator = 0;
  char FListSeparator = 0;
  std::vector<TScannedToken> FTokens;
  std::vector<WideString> FTexts;
  AnsiString FFailure;
  WideString FText;
  std::vector<TReferenceSlot> FSlots;
};

// The scan of a cell's formula, made (or shared with a formula of the same shape scanned just
// before) when the cell has none that fits the locale, and kept with the cell until its formula
// changes; no scan for a cell without a formula.
TFormulaScan ScannedFormulaOf(class TTabrixStoredCell* Cell);
