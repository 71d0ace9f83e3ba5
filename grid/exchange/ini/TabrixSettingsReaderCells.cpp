// Loading merged blocks, row heights, the cell sections and, last, hidden columns and rows.
#include <algorithm>
#include <memory>
#include <utility>

#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/ini/TabrixSettingsReaderLines.h"
#include "grid/exchange/ini/TabrixSettingsSections.h"
#include "grid/model/StoredFontStyles.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
// Two hexadecimal digits a byte; an odd last digit is ignored, any other character refused.
AnsiString BytesFromHex(const AnsiString& Hex) {
  // Each pair goes through StrToInt with a "$" prefix and is read as hexadecimal: "4A6" gives one
  // byte, 0x4A, and the lone 6 is ignored.
  AnsiString bytes;
  bytes.reserve(Hex.size() / 2);
  for (size_t i = 0; i + 1 < Hex.size(); i += 2) bytes += static_cast<char>(StrToInt("$" + Hex.substr(i, 2)));
  return bytes;
}

// The graphic a picture text names by its first letter, with the letters before the data cut
// off; null for a letter that names none.
std::unique_ptr<TGraphic> GraphicFromText(AnsiString& Text) {
  const char kind = Text.empty() ? '\0' : Text[0];
  const bool transparent = Text.size() > 1 && Text[1] == '1';
  // A bitmap prefix is always ten characters: the letter, the transparency flag and eight hex
  // digits of the transparent colour. The colour digits are read only when the flag is "1".
  if (kind == 'B') {
    auto bitmap = std::make_unique<TBitmap>();
    if (transparent) {
      bitmap->SetTransparent(true);
      bitmap->SetTransparentColor(StrToInt("$" + Text.substr(2, 8)));
    }
    Text.erase(0, 10);
    return bitmap;
  }
  // A JPEG prefix is two characters, the letter and the transparency flag, and the flag's value is
  // passed on either way.
  if (kind == 'J') {
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->SetTransparent(transparent);
    Text.erase(0, 2);
    return jpeg;
  }
  // Icons and metafiles carry only their letter before the data.
  if (kind == 'I' || kind == 'M') {
    Text.erase(0, 1);
    if (kind == 'I') return std::make_unique<TIcon>();
    return std::make_unique<TMetafile>();
  }
  return nullptr;
}

// The cell an old text's section names: "c r", a column and a row of the grid in their decimal
// digits; false for any other section.
bool OldCellSection(const AnsiString& Name, int ColCount, int RowCount, int& Col, int& Row) {
  // The round trip through IntToStr refuses other spellings of a number, so "01 2", "+1 2" and "1
  // 2" are not cells. A name with a second blank, such as "1 2 3", also fails, because "2 3" is
  // not a number.
  const size_t blank = Name.find(' ');
  if (blank == AnsiString::npos) return false;
  const AnsiString col = Name.substr(0, blank);
  const AnsiString row = Name.substr(blank + 1);
  return TryStrToInt(col, Col) && TryStrToInt(row, Row) && IntToStr(Col) == col && IntToStr(Row) == row && Col >= 0 &&
         Col < ColCount && Row >= 0 && Row < RowCount;
}
}  // namespace

TTabrixCell* TTabrixSettingsReader::Cell(int Col, int Row) { return FGrid->GetAbsoluteCells(Col, Row); }

// The key is the first column; the rest of the line gives the first row, the last column and the
// last row, in that order.
void TTabrixSettingsReader::ReadUnions() {
  ForEachNumberLine("Unions", [this](int col1, TLenientNumberReader& r) {
    const int row1 = r.Next();
    const int col2 = r.Next();
    const int row2 = r.Next();
    FGrid->DoMergeAbsolute(col1, row1, row2, col2);
  });
}

// A row outside the grid's row count throws, which ends the load through the caller's clean-up.
// The result compares the base grid's height before and after the set, so setting a row to the
// height it already has reports no change.
bool TTabrixSettingsReader::SetRowHeight(int Row, int Height) {
  if (Row < 0 || Row >= FGrid->GetRowCount()) RaiseIndexOutOfRange();
  const int old = FGrid->TCustomGrid::GetRowHeights(Row);
  FGrid->TCustomGrid::SetRowHeights(Row, Height);
  return FGrid->TCustomGrid::GetRowHeights(Row) != old;
}

void TTabrixSettingsReader::ReadRowHeights() {
  if (FGrid->HandleAllocated()) {
    // A window settles its scroll bars as each row changes.
    ForEachNumberLine("RowHeights", [this](int row, TLenientNumberReader& r) { SetRowHeight(row, r.Next()); });
    return;
  }
  // Without a window there are no bars to settle and the scroll range follows from the sizes
  // alone, so working it out once after the last change leaves it as working it out after each.
  bool changed = false;
  {
    const TScopedValue<bool> holdBack(FGrid->FRefittingRows, true);
    // SetRowHeight is called before the || so that every row is still set once changed is true;
    // with the operands reversed, short-circuiting would skip the later rows.
    ForEachNumberLine("RowHeights",
                      [&](int row, TLenientNumberReader& r) { changed = SetRowHeight(row, r.Next()) || changed; });
  }
  if (changed) FGrid->RowHeightsChanged();
}

void TTabrixSettingsReader::ReadCellSections() {
  // Texts from 2.3 on hold formulas, values and custom data in one section each, with one line per
  // cell. Older texts hold one section per cell, read by ReadOldCellTexts.
  if (FVersion >= kSettingsVersion2_3) {
    // The cell store takes room for every cell a section names at once, not by doubling.
    FGrid->GetUsedCells()->ReserveItems(std::max(Lines("Formula").GetCount(), Lines("Value").GetCount()));
    ForEachCellLine("Formula",
                    [this](TTabrixCell* c, TLenientNumberReader& r) { c->WriteFFormula(WideText(r.Rest())); });
    ForEachCellLine("Value", [this](TTabrixCell* c, TLenientNumberReader& r) {
      if (auto value = TypedValue(r.Rest(), true)) c->StoreValue(std::move(*value));
    });
    ForEachCellLine("Cell.CustomData", [this](TTabrixCell* c, TLenientNumberReader& r) {
      if (auto value = TypedValue(r.Rest(), false)) c->WriteFCustomData(*value);
    });
    // Only 2.32 names the section "Format", and from 2.33 on it is "Cell.Format"; texts from 2.3
    // up to but not including 2.32 have no format section read at all.
    if (FVersion == kSettingsVersion2_32 || FVersion >= kSettingsVersion2_33) {
      ForEachCellLine(FVersion == kSettingsVersion2_32 ? "Format" : "Cell.Format",
                      [this](TTabrixCell* c, TLenientNumberReader& r) { c->WriteFFormat(WideText(r.Rest())); });
    }
  } else {
    ReadOldCellTexts();
  }
  ReadGraphics();
  for (const TCellColorSection& s : kCellColorSections) {
    ForEachCellLine(s.Section, [&](TTabrixCell* c, TLenientNumberReader& r) {
      const TColor color = r.Next();
      // In texts before 2.3, a colour section flagged OldRepeatsInherited skips any colour equal
      // to what the cell's GetColor returns at that point, so that colour is not written into the
      // cell's own field.
      if (FVersion < kSettingsVersion2_3 && s.OldRepeatsInherited && color == c->GetColor()) return;
      (c->*s.Write)(color);
    });
  }
  ReadTextAlignment();
  ReadStoredCellBytes();
  ForEachCellLine("Cell.Button", [](TTabrixCell* c, TLenientNumberReader& r) {
    // The value is clamped to 0 through 2: a stored 5 becomes 2 and a stored -1 becomes 0.
    c->WriteFButton(static_cast<uint8_t>(std::clamp(r.Next(), 0, 2)));
  });
  ReadCellFonts();
  ForEachCellLine("Hint", [this](TTabrixCell* c, TLenientNumberReader& r) { c->WriteFHint(Text(r.Rest())); });
  ReadBorders();
}

void TTabrixSettingsReader::ReadOldCellTexts() {
  // One section per cell, named "c r", whose lines are the text's lines after their "=". Only the
  // cells the text holds are read: a grid of many cells holds few of them.
  FIni->ReadSections(&FScratch);
  for (int s = 0; s < FScratch.GetCount(); ++s) {
    const AnsiString& name = FScratch.Get(s);
    int c = 0;
    int r = 0;
    if (!OldCellSection(name, FGrid->GetColCount(), FGrid->GetRowCount(), c, r)) continue;
    const TIniSectionLines& lines = Lines(name);
    // A section with no lines is skipped, so the two characters cut below always exist.
    if (lines.GetCount() == 0) continue;
    AnsiString text;
    for (int i = 0; i < lines.GetCount(); ++i) {
      const std::string_view line = lines.Line(i);
      const size_t equals = line.find('=');
      // A line without "=" adds only its line break. The lines "0=ab" and "1=cd" give "ab\r\ncd"
      // once the last break is cut.
      if (equals != std::string_view::npos) text += line.substr(equals + 1);
      text += "\r\n";
    }
    text.resize(text.size() - 2);
    TTabrixCell* cell = Cell(c, r);
    // A leading "=" marks a formula, which is stored without it: "=A1+1" becomes the formula
    // "A1+1". Any other text becomes a string value.
    if (!text.empty() && text[0] == '=') {
      cell->WriteFFormula(AnsiToWide(text.substr(1)));
    } else {
      cell->StoreValue(Variant(text));
    }
  }
}

void TTabrixSettingsReader::ReadGraphics() {
  ForEachCellLine("Graphic", [](TTabrixCell* c, TLenientNumberReader& r) {
    // The cell gets a new empty picture before the text is parsed. So an unknown letter still
    // leaves it an empty picture, and a failing hex or stream read throws with that empty picture
    // in place.
    c->WriteFPicture(nullptr);
    auto picture = std::make_unique<TPicture>();
    TPicture* held = picture.get();
    c->WriteFPicture(std::move(picture));
    AnsiString text = r.Rest();
    std::unique_ptr<TGraphic> graphic = GraphicFromText(text);
    if (!graphic) return;
    TStringStream stream(BytesFromHex(text));
    graphic->LoadFromStream(&stream);
    held->SetOwnedGraphic(std::move(graphic));
  });
}

void TTabrixSettingsReader::ReadTextAlignment() {
  // Texts before 3.43 store one alignment, and from 2.3 on it is stored one above its ordinal. A
  // value outside taLeftJustify through taCenter after the shift is ignored.
  if (FVersion < kSettingsVersion3_43) {
    const int shift = FVersion >= kSettingsVersion2_3 ? 1 : 0;
    ForEachCellLine("Cell.TextAlignment", [shift](TTabrixCell* c, TLenientNumberReader& r) {
      const int value = r.Next() - shift;
      if (value >= taLeftJustify && value <= taCenter) c->SetTextAlignment(static_cast<TAlignment>(value));
    });
  } else {
    ForEachCellLine("Cell.HorizontalAlignment", [](TTabrixCell* c, TLenientNumberReader& r) {
      // From 3.43 the horizontal alignment is clamped to 0 through one past haRight, so no value
      // is ignored.
      c->WriteFHorizontalAlignment(static_cast<uint8_t>(std::clamp(r.Next(), 0, haRight + 1)));
    });
  }
}

void TTabrixSettingsReader::ReadStoredCellBytes() {
  const bool old = FVersion < kSettingsVersion2_3;
  ForEachCellLine("Cell.MaxLength", [old](TTabrixCell* c, TLenientNumberReader& r) {
    // For texts before 2.3, one is added to the stored length before it is cut to sixteen bits.
    c->WriteFMaxLength(static_cast<uint16_t>(r.Next() + (old ? 1 : 0)));
  });
  for (const TCellByteSection& s : kCellByteSections) {
    // A section newer than the text's version is not read, so those cells keep whatever the newly
    // created store gives them.
    if (FVersion < s.Since) continue;
    ForEachCellLine(s.Section, [&](TTabrixCell* c, TLenientNumberReader& r) {
      // Old texts are shifted only for sections flagged OldShift, and each value is then clamped
      // to 0 through the section's Max.
      const int value = r.Next() + (old && s.OldShift ? 1 : 0);
      (c->*s.Write)(static_cast<uint8_t>(std::clamp(value, 0, s.Max)));
    });
  }
  if (old) ReadOldCheckBoxes();
}

void TTabrixSettingsReader::ReadOldCheckBoxes() {
  // "c r=XY", X "1" when checked, Y the alignment's digit.
  ForEachCellLine("CheckBox", [](TTabrixCell* c, TLenientNumberReader& r) {
    const AnsiString& flags = r.Rest();
    // Every listed cell gets check box value 2, and "1" as X gives checked value 2, anything else
    // 1. For example, "13" gives checked value 2 and alignment digit 3, stored as 4 after the
    // shift and clamped to one past taCenter.
    c->WriteFCheckBox(2);
    c->WriteFCheckBoxChecked(!flags.empty() && flags[0] == '1' ? 2 : 1);
    const int alignment = StrToInt(flags.size() > 1 ? flags.substr(1, 1) : AnsiString());
    c->WriteFCheckBoxAlignment(static_cast<uint8_t>(std::clamp(alignment + 1, 0, taCenter + 1)));
  });
}

void TTabrixSettingsReader::ReadCellFonts() {
  // Each font attribute has its own section, so a cell may name only some of them; the others stay
  // as the cell's font has them.
  ForEachCellLine("Cell.Font.Name",
                  [this](TTabrixCell* c, TLenientNumberReader& r) { c->GetFont()->SetName(Text(r.Rest())); });
  ForEachCellLine("Cell.Font.Pitch", [](TTabrixCell* c, TLenientNumberReader& r) {
    const int pitch = StrToInt(r.Rest());
    c->GetFont()->SetPitch(pitch >= fpDefault && pitch <= fpFixed ? static_cast<TFontPitch>(pitch) : fpDefault);
  });
  ForEachCellLine("Cell.Font.Charset", [](TTabrixCell* c, TLenientNumberReader& r) {
    c->GetFont()->SetCharset(static_cast<TFontCharset>(StrToInt(r.Rest())));
  });
  ForEachCellLine("Cell.Font.Size",
                  [](TTabrixCell* c, TLenientNumberReader& r) { c->GetFont()->SetSize(StrToInt(r.Rest())); });
  ForEachCellLine("Cell.Font.Style", [](TTabrixCell* c, TLenientNumberReader& r) {
    c->GetFont()->SetStyle(StoredFontStyles(StrToInt(r.Rest())));
  });
  ForEachCellLine("Cell.Font.Color",
                  [](TTabrixCell* c, TLenientNumberReader& r) { c->GetFont()->SetColor(StrToInt(r.Rest())); });
}

void TTabrixSettingsReader::ReadBorders() {
  // Both kinds are written through TTabrixCellInnerBorder's setters, with the outer border reached
  // through a cast to that type.
  for (bool outer : {true, false}) {
    ForEachCellLine(outer ? "OuterBorders" : "InnerBorders", [&](TTabrixCell* c, TLenientNumberReader& r) {
      TTabrixCellInnerBorder* border =
          outer ? static_cast<TTabrixCellInnerBorder*>(c->GetOuterBorder()) : c->GetInnerBorder();
      // Before 2.33, one colour and one width cover the whole border.
      if (FVersion < kSettingsVersion2_33) {
        // "colour, one separator, width"
        border->SetColor(r.Next());
        border->SetWidth(static_cast<uint8_t>(StrToInt(r.Rest())));
        return;
      }
      // From 2.33 a line holds four widths, then eight colours: the four sides, then the four
      // corners, in the order read here.
      border->SetWidthLeft(static_cast<uint8_t>(r.Next()));
      border->SetWidthTop(static_cast<uint8_t>(r.Next()));
      border->SetWidthRight(static_cast<uint8_t>(r.Next()));
      border->SetWidthBottom(static_cast<uint8_t>(r.Next()));
      border->SetColorLeft(r.Next());
      border->SetColorTop(r.Next());
      border->SetColorRight(r.Next());
      border->SetColorBottom(r.Next());
      border->SetColorTopLeft(r.Next());
      border->SetColorTopRight(r.Next());
      border->SetColorBottomLeft(r.Next());
      border->SetColorBottomRight(r.Next());
    });
  }
}

void TTabrixSettingsReader::ReadVisibility() {
  // Only the listed columns and rows are hidden; any not listed keep their visibility.
  ForEachFlag("Col.Visible", [this](int c) { Column(c)->SetVisible(false); });
  ForEachFlag("Row.Visible", [this](int r) {
    // Rows are checked against the absolute row count, and a row outside it throws and ends the
    // load.
    if (r < 0 || r >= FGrid->GetAbsoluteRowCount()) RaiseIndexOutOfRange();
    FGrid->GetAbsoluteRows(r)->SetVisible(false);
  });
}
