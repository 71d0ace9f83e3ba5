#pragma once
// A cell as the store keeps it, keyed by absolute column (ID) and absolute row (ID2): its spans,
// its value as it stands and its attribute record with the raw fields, and what the record owns.
// A cell exists only once something was stored in it; a merged cell covers AddCols further
// columns and AddRows further rows. Everything beyond position, spans and value lives in the
// record, which exists only while some field is set. What a cell means on screen (attributes in
// effect, inherited from its column and the grid, repainting, events) is the grid's cell,
// TTabrixCell, built on this one.
#include <cstdint>
#include <memory>
#include <utility>

#include "grid/model/TabrixCellProperties.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixModelOwner.h"
#include "platform/system/Variant.h"

class TGraphic;
class TTabrixCellInnerBorder;

class TTabrixStoredCell : public TTabrixDualCollectionItem {
 public:
  explicit TTabrixStoredCell(TTabrixDualCollection* ACollection) : TTabrixDualCollectionItem(ACollection) {}
  ~TTabrixStoredCell() override;
  // How many cells have been freed so far, in any grid. Whoever holds cells across a call that
  // may free some (an event handler may reset or reload a grid, or delete its rows) tells by a
  // change whether those it holds may be gone.
  static uint64_t GetFreedCount() { return FFreedCount; }

  int GetAbsoluteCol() const { return GetID(); }
  int GetAbsoluteRow() const { return GetID2(); }
  uint16_t GetAddCols() const { return GetSpan1(); }
  uint16_t GetAddRows() const { return GetSpan2(); }
  bool GetMerged() const { return GetSpan1() > 0 || GetSpan2() > 0; }

  const Variant& GetValue() const { return FValue; }
  // Stores the value as it stands: no event, repaint or recalculation, and the formula stays.
  // For formula results and for loading, clearing, replacing, pasting and the editor, which each
  // do what has to follow themselves.
  void StoreValue(Variant Value) { FValue = std::move(Value); }

  // ------------------------------------------------------------ attribute record
  const TTabrixCellProperties* GetProperties() const { return Record(); }
  void CreateProperties();
  // Releases the record when every field is back at its not-set value.
  void CheckProperties();

  // Raw fields: readers give the not-set value without a record; writers of a not-set value
  // release the record when nothing else is set. The font, picture and borders are the cell's
  // own: their writers free the object they replace, so writing nullptr frees it. The
  // application's Object is only stored.
  Variant ReadFCustomData() const;
  void WriteFCustomData(const Variant& Value);
  const WideString& ReadFFormula() const;
  void WriteFFormula(const WideString& Value);
  // The formula services' scan of the formula, null until they make one; writing the formula
  // drops it, and a cell without a record keeps none.
  const TFormulaScan& ReadFScannedFormula() const;
  void WriteFScannedFormula(TFormulaScan Value);
  WideString ReadFFormat() const;
  void WriteFFormat(const WideString& Value);
  AnsiString ReadFHint() const;
  void WriteFHint(const AnsiString& Value);
  TFont* ReadFFont() const;
  void WriteFFont(std::unique_ptr<TFont> Value);
  TPicture* ReadFPicture() const;
  void WriteFPicture(std::unique_ptr<TPicture> Value);
  TTabrixCellInnerBorder* ReadFInnerBorder() const;
  void WriteFInnerBorder(std::unique_ptr<TTabrixCellInnerBorder> Value);
  TTabrixCellOuterBorder* ReadFOuterBorder() const;
  void WriteFOuterBorder(std::unique_ptr<TTabrixCellOuterBorder> Value);
  TObject* ReadFObject() const;
  void WriteFObject(TObject* Value);
  int32_t ReadFTag() const;
  void WriteFTag(int32_t Value);
  // Colours at this interface: clDefault for "not set", black as 0.
  TColor ReadFColor() const;
  void WriteFColor(TColor Value);
  TColor ReadFSelectedColor() const;
  void WriteFSelectedColor(TColor Value);
  TColor ReadFSelectedFontColor() const;
  void WriteFSelectedFontColor(TColor Value);
  TColor ReadFButtonColor() const;
  void WriteFButtonColor(TColor Value);
  // The stored forms: length + 1 and value + 1, 0 = inherit.
  uint16_t ReadFMaxLength() const;
  void WriteFMaxLength(uint16_t Value);
  uint8_t ReadFReadOnly() const;
  void WriteFReadOnly(uint8_t Value);
  uint8_t ReadFEnabled() const;
  void WriteFEnabled(uint8_t Value);
  uint8_t ReadFWordWrap() const;
  void WriteFWordWrap(uint8_t Value);
  uint8_t ReadFCheckBox() const;
  void WriteFCheckBox(uint8_t Value);
  uint8_t ReadFCheckBoxAlignment() const;
  void WriteFCheckBoxAlignment(uint8_t Value);
  uint8_t ReadFCheckBoxChecked() const;
  void WriteFCheckBoxChecked(uint8_t Value);
  uint8_t ReadFButton() const;
  void WriteFButton(uint8_t Value);
  uint8_t ReadFHorizontalAlignment() const;
  void WriteFHorizontalAlignment(uint8_t Value);
  uint8_t ReadFTextLayout() const;
  void WriteFTextLayout(uint8_t Value);
  uint8_t ReadFGraphicAlignment() const;
  void WriteFGraphicAlignment(uint8_t Value);
  uint8_t ReadFGraphicLayout() const;
  void WriteFGraphicLayout(uint8_t Value);
  bool ReadFFontUsed() const;
  void WriteFFontUsed(bool Value);
  bool ReadFButtonPushed() const;
  void WriteFButtonPushed(bool Value);
  bool ReadFError() const;
  void WriteFError(bool Value);
  bool ReadFCalculated() const;
  void WriteFCalculated(bool Value);

  // The application's object; not owned unless the grid frees cell objects.
  TObject* GetObject() const { return ReadFObject(); }
  void SetObject(TObject* Value) { WriteFObject(Value); }
  int32_t GetTag() const { return ReadFTag(); }
  void SetTag(int32_t Value) { WriteFTag(Value); }
  Variant GetCustomData() const { return ReadFCustomData(); }
  void SetCustomData(const Variant& Value) { WriteFCustomData(Value); }

  // Empties the cell for a cut: value, record and its owned objects go; spans stay.
  void Cleanup();
  // True when nothing is shown: no value, no formula and no picture with a graphic.
  bool IsEmpty() const;
  // Pictures: the cell's picture, made empty on first access; ReadFPicture only looks.
  TPicture* GetPicture();
  // The picture's graphic; null without a picture or graphic.
  TGraphic* GetGraphic() const;

  // ---- the borders, as the store's owner shows them (TTabrixModelOwner)
  // Tells the owner of a border's change that shows: Trailing for a change at the right or bottom
  // (or of all sides), WidthChanged for a width.
  void BorderChanged(const TTabrixCellInnerBorder& Border, bool Trailing, bool WidthChanged);
  // The grid-line colour along a side of the cell's area, which a border without a colour shows.
  TColor GridLineColor(TCellSide Side) const;

 protected:
  // Frees the record and the objects it owns; the application's Object only when FreeObject.
  void FreeOwnedObjects(bool FreeObject);
  bool HasGraphic() const;
  // The attribute record, null while none is kept.
  TTabrixCellProperties* Record() const { return FRecord == 0 ? nullptr : Records().At(FRecord); }

  // The record's number fills the room the value leaves after its type word: with the 4-byte keys
  // before them, a cell takes 40 bytes.
  [[no_unique_address]] Variant FValue;
  uint32_t FRecord = 0;

 private:
  template <class T>
  T ReadField(T TTabrixCellProperties::*Field) const;
  template <class T>
  T* ReadOwnedField(std::unique_ptr<T> TTabrixCellProperties::*Field) const;
  template <class T>
  void WriteField(T TTabrixCellProperties::*Field, T Value);
  TTabrixDualCollection& Store() const { return *static_cast<TTabrixDualCollection*>(GetHomeCollection()); }
  TTabrixCellRecords& Records() const { return Store().GetCellRecords(); }

  inline static uint64_t FFreedCount = 0;
};
