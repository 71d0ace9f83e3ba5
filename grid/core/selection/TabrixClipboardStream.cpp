/*
 * Turns clipboard cells into the platform's component stream and back: a signature, then a
 * component header (class name and component name), its properties as name and value pairs up to a
 * list end, then its children up to a list end. A single clipboard cell stands alone, while a
 * TTabrixClipboardCells container carries MinCol and MinRow and holds its cells as children. A
 * clipboard cell's properties come from one table, built once, of TClipProperty entries, each
 * holding a default test, a writer and a reader. Writing skips properties that hold their default;
 * reading looks each name up and range-checks integers. Unknown classes, properties or picture
 * formats, out-of-range values and misplaced children all raise EReadError.
 */
#include "grid/core/selection/TabrixClipboardStream.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/model/StoredFontStyles.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/system/Exceptions.h"

namespace {

using TClip = TTabrixClipboardCell;

// One published property: its streamed name, whether it holds its default, and its transfer.
struct TClipProperty {
  // The key written before each value and looked up when reading; it must stay unchanged for older
  // streams to read back.
  AnsiString Name;
  // True makes WriteClip leave the property out, and reading then keeps the new clipboard cell's
  // own value.
  std::function<bool(const TClip&)> IsDefault;
  std::function<void(TWriter&, const TClip&)> Write;
  std::function<void(TReader&, TClip&)> Read;
};

// The value is checked as a 64-bit integer before any narrowing, so an out-of-range number raises
// instead of wrapping into a smaller type.
int64_t ReadIntegerIn(TReader& Reader, int64_t Min, int64_t Max) {
  const int64_t value = Reader.ReadInteger();
  if (value < Min || value > Max) throw EReadError("Invalid property value");
  return value;
}

// Integers, enumerations and colours, read back within Min..Max. A property without a default
// is always written.
template <class T>
TClipProperty IntegerProperty(const char* Name, T (TClip::*Get)() const, void (TClip::*Set)(T), int64_t Min,
                              int64_t Max, bool HasDefault) {
  // The default is the value in a freshly built clipboard cell, so it follows the class's own
  // initializers, and one cell is built for each test. Without HasDefault, as for the position,
  // the value is always written.
  return TClipProperty{Name, [=](const TClip& C) { return HasDefault && (C.*Get)() == (TClip(nullptr).*Get)(); },
                       [=](TWriter& W, const TClip& C) { W.WriteInteger(static_cast<int64_t>((C.*Get)())); },
                       [=](TReader& R, TClip& C) { (C.*Set)(static_cast<T>(ReadIntegerIn(R, Min, Max))); }};
}

// Default is given here and must agree with the class initializer. Otherwise a value equal to
// Default is skipped on write and reads back as the initializer's value.
TClipProperty BooleanProperty(const char* Name, bool (TClip::*Get)() const, void (TClip::*Set)(bool), bool Default) {
  return TClipProperty{Name, [=](const TClip& C) { return (C.*Get)() == Default; },
                       [=](TWriter& W, const TClip& C) { W.WriteBoolean((C.*Get)()); },
                       [=](TReader& R, TClip& C) { (C.*Set)(R.ReadBoolean()); }};
}

TClipProperty VariantProperty(const char* Name, const Variant& (TClip::*Get)() const,
                              void (TClip::*Set)(const Variant&)) {
  // Variants, wide strings and font entries have no default and are always written, even when
  // empty.
  return TClipProperty{Name, [](const TClip&) { return false; },
                       [=](TWriter& W, const TClip& C) { W.WriteVariant((C.*Get)()); },
                       [=](TReader& R, TClip& C) { (C.*Set)(R.ReadVariant()); }};
}

TClipProperty WideProperty(const char* Name, const WideString& (TClip::*Get)() const,
                           void (TClip::*Set)(const WideString&)) {
  return TClipProperty{Name, [](const TClip&) { return false; },
                       [=](TWriter& W, const TClip& C) { W.WriteWideString((C.*Get)()); },
                       [=](TReader& R, TClip& C) { (C.*Set)(R.ReadWideString()); }};
}

TClipProperty FontProperty(const char* Name, std::function<int64_t(const TFont&)> Get,
                           std::function<void(TFont&, int64_t)> Set, int64_t Min, int64_t Max) {
  return TClipProperty{Name, [](const TClip&) { return false; },
                       [=](TWriter& W, const TClip& C) { W.WriteInteger(Get(*C.GetFont())); },
                       [=](TReader& R, TClip& C) { Set(*C.GetFont(), ReadIntegerIn(R, Min, Max)); }};
}

// An empty graphic of the class the stream names; unknown names raise EReadError.
std::unique_ptr<TGraphic> NewGraphicNamed(const AnsiString& Name) {
  // Only these four graphic classes can be read back.
  if (Name == "TBitmap") return std::make_unique<TBitmap>();
  if (Name == "TJPEGImage") return std::make_unique<TJPEGImage>();
  if (Name == "TIcon") return std::make_unique<TIcon>();
  if (Name == "TMetafile") return std::make_unique<TMetafile>();
  throw EReadError("Unknown picture format: " + Name);
}

// The picture as its graphic's class name (a short string) and the graphic's file form; only a
// picture holding a graphic is written.
TClipProperty PictureProperty() {
  // The binary block holds the graphic's class name followed by the graphic's own data. Reading
  // takes the name from the front of the same block to pick the class, then loads the rest into
  // it.
  return TClipProperty{"Picture.Data", [](const TClip& C) { return C.GetPicture()->GetGraphic() == nullptr; },
                       [](TWriter& W, const TClip& C) {
                         TGraphic* graphic = C.GetPicture()->GetGraphic();
                         TMemoryStream data;
                         TWriter(data).WriteStr(graphic->ClassName());
                         graphic->SaveToStream(&data);
                         W.WriteBinary(data.GetBytes());
                       },
                       [](TReader& R, TClip& C) {
                         TMemoryStream data;
                         data.SetBytes(R.ReadBinary());
                         std::unique_ptr<TGraphic> graphic = NewGraphicNamed(TReader(data).ReadStr());
                         try {
                           // A graphic that fails to load is reported as EReadError with its
                           // message, like the other read failures here.
                           graphic->LoadFromStream(&data);
                         } catch (const EInvalidGraphic& e) {
                           throw EReadError(e.Message);
                         }
                         // The picture takes ownership of the loaded graphic.
                         C.GetPicture()->SetOwnedGraphic(std::move(graphic));
                       }};
}

// Colours may be any signed 32-bit value.
constexpr int64_t kColorMin = INT32_MIN;
constexpr int64_t kColorMax = INT32_MAX;

// The border entries: Inner or Outer, then the width of a side or the colour of an entry.
void AddBorderProperties(std::vector<TClipProperty>& List, const char* Prefix, TClipboardBorder& (TClip::*Border)(),
                         const TClipboardBorder& (TClip::*ConstBorder)() const) {
  // The name lists follow TClipboardBorderSide and TClipboardBorderColor, so index i names the
  // same entry in both. For example, colour index 5 under the "Inner" prefix gives
  // "InnerBorderColorTopRight".
  static const char* const kSides[] = {"Left", "Top", "Right", "Bottom"};
  static const char* const kCorners[] = {"Left",    "Top",      "Right",      "Bottom",
                                         "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
  for (size_t i = 0; i < 4; ++i) {
    // A width counts as default at 0 and is read within 0..255, the range of its byte; a colour
    // counts as default when it equals kBorderColorNotSet.
    List.push_back(TClipProperty{
        AnsiString(Prefix) + "BorderWidth" + kSides[i],
        [=](const TClip& C) { return (C.*ConstBorder)().Widths[i] == 0; },
        [=](TWriter& W, const TClip& C) { W.WriteInteger((C.*ConstBorder)().Widths[i]); },
        [=](TReader& R, TClip& C) { (C.*Border)().Widths[i] = static_cast<uint8_t>(ReadIntegerIn(R, 0, 255)); }});
  }
  for (size_t i = 0; i < 8; ++i) {
    List.push_back(TClipProperty{AnsiString(Prefix) + "BorderColor" + kCorners[i],
                                 [=](const TClip& C) { return (C.*ConstBorder)().Colors[i] == kBorderColorNotSet; },
                                 [=](TWriter& W, const TClip& C) { W.WriteInteger((C.*ConstBorder)().Colors[i]); },
                                 [=](TReader& R, TClip& C) {
                                   (C.*Border)().Colors[i] =
                                       static_cast<TColor>(ReadIntegerIn(R, kColorMin, kColorMax));
                                 }});
  }
}

// The list's order is the order of writing; reading looks names up, so it accepts them in any
// order.
std::vector<TClipProperty> MakeClipProperties() {
  using C = TClip;
  std::vector<TClipProperty> list = {
      IntegerProperty<int32_t>("AbsoluteCol", &C::GetAbsoluteCol, &C::SetAbsoluteCol, INT32_MIN, INT32_MAX, false),
      IntegerProperty<int32_t>("AbsoluteRow", &C::GetAbsoluteRow, &C::SetAbsoluteRow, INT32_MIN, INT32_MAX, false),
      // Spans were once kept in one byte; each integer in the stream carries its own width, so
      // those streams read the same under the full sixteen bits.
      IntegerProperty<uint16_t>("AddCols", &C::GetAddCols, &C::SetAddCols, 0, 65535, true),
      IntegerProperty<uint16_t>("AddRows", &C::GetAddRows, &C::SetAddRows, 0, 65535, true),
      FontProperty(
          "Font.Charset", [](const TFont& F) { return F.GetCharset(); },
          [](TFont& F, int64_t V) { F.SetCharset(static_cast<TFontCharset>(V)); }, 0, 255),
      FontProperty(
          "Font.Color", [](const TFont& F) { return F.GetColor(); },
          [](TFont& F, int64_t V) { F.SetColor(static_cast<TColor>(V)); }, kColorMin, kColorMax),
      FontProperty(
          "Font.Height", [](const TFont& F) { return F.GetHeight(); },
          [](TFont& F, int64_t V) { F.SetHeight(static_cast<int>(V)); }, INT32_MIN, INT32_MAX),
      FontProperty(
          "Font.Pitch", [](const TFont& F) { return F.GetPitch(); },
          [](TFont& F, int64_t V) { F.SetPitch(static_cast<TFontPitch>(V)); }, fpDefault, fpFixed),
      FontProperty(
          "Font.Style", [](const TFont& F) { return F.GetStyle().ToMask(); },
          [](TFont& F, int64_t V) { F.SetStyle(TFontStyles::FromMask(static_cast<uint8_t>(V))); }, 0, kAllFontStyles),
      TClipProperty{"Font.Name", [](const C&) { return false; },
                    [](TWriter& W, const C& Clip) { W.WriteString(Clip.GetFont()->GetName()); },
                    [](TReader& R, C& Clip) { Clip.GetFont()->SetName(R.ReadString()); }},
      PictureProperty(),
      VariantProperty("Value", &C::GetValue, &C::SetValue),
      WideProperty("Formula", &C::GetFormula, &C::SetFormula),
      WideProperty("Format", &C::GetFormat, &C::SetFormat),
      TClipProperty{"Hint", [](const C&) { return false; },
                    [](TWriter& W, const C& Clip) { W.WriteString(Clip.GetHint()); },
                    [](TReader& R, C& Clip) { Clip.SetHint(R.ReadString()); }},
      IntegerProperty<TColor>("Color", &C::GetColor, &C::SetColor, kColorMin, kColorMax, true),
      IntegerProperty<TColor>("ButtonColor", &C::GetButtonColor, &C::SetButtonColor, kColorMin, kColorMax, true),
      IntegerProperty<TColor>("SelectedColor", &C::GetSelectedColor, &C::SetSelectedColor, kColorMin, kColorMax, true),
      IntegerProperty<TColor>("SelectedFontColor", &C::GetSelectedFontColor, &C::SetSelectedFontColor, kColorMin,
                              kColorMax, true),
      IntegerProperty<TTabrixHorizontalAlignment>("HorizontalAlignment", &C::GetHorizontalAlignment,
                                                  &C::SetHorizontalAlignment, haGeneral, haRight, true),
      IntegerProperty<TTextLayout>("TextLayout", &C::GetTextLayout, &C::SetTextLayout, tlTop, tlBottom, true),
      IntegerProperty<TAlignment>("GraphicAlignment", &C::GetGraphicAlignment, &C::SetGraphicAlignment, taLeftJustify,
                                  taCenter, true),
      IntegerProperty<TTextLayout>("GraphicLayout", &C::GetGraphicLayout, &C::SetGraphicLayout, tlTop, tlBottom, true),
      IntegerProperty<uint16_t>("MaxLength", &C::GetMaxLength, &C::SetMaxLength, 0, 65535, true),
      BooleanProperty("Enabled", &C::GetEnabled, &C::SetEnabled, true),
      BooleanProperty("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
      BooleanProperty("WordWrap", &C::GetWordWrap, &C::SetWordWrap, true),
      BooleanProperty("CheckBox", &C::GetCheckBox, &C::SetCheckBox, false),
      BooleanProperty("CheckBoxChecked", &C::GetCheckBoxChecked, &C::SetCheckBoxChecked, false),
      IntegerProperty<TAlignment>("CheckBoxAlignment", &C::GetCheckBoxAlignment, &C::SetCheckBoxAlignment,
                                  taLeftJustify, taCenter, true),
      BooleanProperty("Button", &C::GetButton, &C::SetButton, false),
  };
  // The 24 border entries follow, then CustomData last.
  AddBorderProperties(list, "Inner", &C::InnerBorder, &C::InnerBorder);
  AddBorderProperties(list, "Outer", &C::OuterBorder, &C::OuterBorder);
  list.push_back(VariantProperty("CustomData", &C::GetCustomData, &C::SetCustomData));
  return list;
}

const std::vector<TClipProperty>& ClipProperties() {
  // Built once on first use; the initialisation of a function-local static is thread-safe since
  // C++11.
  static const std::vector<TClipProperty> properties = MakeClipProperties();
  return properties;
}

// Every component starts with its class name and then its component name, which
// ReadComponentHeader reads in this order.
void WriteHeader(TWriter& Writer, const TComponent& Component) {
  Writer.WriteStr(Component.ClassName());
  Writer.WriteStr(Component.GetName());
}

void WriteClip(TWriter& Writer, const TClip& Clip) {
  WriteHeader(Writer, Clip);
  for (const TClipProperty& property : ClipProperties()) {
    if (property.IsDefault(Clip)) continue;
    Writer.WritePropName(property.Name);
    property.Write(Writer, Clip);
  }
  // The first list end closes the properties, the second the empty list of children that every
  // clipboard cell has.
  Writer.WriteListEnd();
  Writer.WriteListEnd();  // no children
}

void WriteCells(TWriter& Writer, const TTabrixClipboardCells& Cells) {
  WriteHeader(Writer, Cells);
  // The container's corner is always written, as plain integers.
  Writer.WritePropName("MinCol");
  Writer.WriteInteger(Cells.GetMinCol());
  Writer.WritePropName("MinRow");
  Writer.WriteInteger(Cells.GetMinRow());
  Writer.WriteListEnd();
  // Each cell follows as a child closed by its own two list ends, and the last list end closes the
  // container's children.
  for (int i = 0; i < Cells.GetCellCount(); ++i) WriteClip(Writer, *Cells.GetCell(i));
  Writer.WriteListEnd();
}

[[noreturn]] void RaiseNoProperty(const AnsiString& ClassName, const AnsiString& Name) {
  // The message reads, for example, "Error reading TTabrixClipboardCell.Foo: Property Foo does not
  // exist".
  throw EReadError("Error reading " + ClassName + "." + Name + ": Property " + Name + " does not exist");
}

void ReadClipProperties(TReader& Reader, TClip& Clip) {
  while (!Reader.EndOfList()) {
    const AnsiString name = Reader.ReadStr();
    const auto& properties = ClipProperties();
    // A linear search by name; a name met twice is read twice, and the later value stays.
    const auto found =
        std::find_if(properties.begin(), properties.end(), [&](const TClipProperty& P) { return name == P.Name; });
    // An unknown name raises EReadError instead of being passed over.
    if (found == properties.end()) RaiseNoProperty(Clip.ClassName(), name);
    found->Read(Reader, Clip);
  }
  Reader.ReadListEnd();
}

void ReadCellsProperties(TReader& Reader, TTabrixClipboardCells& Cells) {
  while (!Reader.EndOfList()) {
    const AnsiString name = Reader.ReadStr();
    // The value is read before the name is checked, so every container property must be an int32
    // integer.
    const auto value = static_cast<int32_t>(ReadIntegerIn(Reader, INT32_MIN, INT32_MAX));
    if (name == "MinCol") {
      Cells.SetMinCol(value);
    } else if (name == "MinRow") {
      Cells.SetMinRow(value);
    } else {
      RaiseNoProperty(Cells.ClassName(), name);
    }
  }
  Reader.ReadListEnd();
}

// A component of either class with its properties; its children are read by the caller.
std::unique_ptr<TComponent> ReadComponentHeader(TReader& Reader) {
  // Only the two clipboard classes are known; any other class name raises EReadError.
  const AnsiString className = Reader.ReadStr();
  const AnsiString name = Reader.ReadStr();
  std::unique_ptr<TComponent> component;
  if (className == "TTabrixClipboardCell") {
    auto clip = std::make_unique<TClip>(nullptr);
    ReadClipProperties(Reader, *clip);
    component = std::move(clip);
  } else if (className == "TTabrixClipboardCells") {
    auto cells = std::make_unique<TTabrixClipboardCells>(nullptr);
    ReadCellsProperties(Reader, *cells);
    component = std::move(cells);
  } else {
    throw EReadError("Class " + className + " not found");
  }
  component->SetName(name);
  return component;
}

}  // namespace

void WriteClipboardComponent(TStream& Stream, TComponent* Component) {
  TWriter writer(Stream);
  writer.WriteSignature();
  // The container is tested first. A null Component fails both casts, and the error then names it
  // "nil".
  if (auto* cells = dynamic_cast<TTabrixClipboardCells*>(Component)) {
    WriteCells(writer, *cells);
  } else if (auto* clip = dynamic_cast<TClip*>(Component)) {
    WriteClip(writer, *clip);
  } else {
    throw EWriteError("Cannot write a " + (Component ? Component->ClassName() : AnsiString("nil")) +
                      " to the clipboard");
  }
}

std::unique_ptr<TComponent> ReadClipboardComponent(TStream& Stream) {
  TReader reader(Stream);
  reader.ReadSignature();
  std::unique_ptr<TComponent> component = ReadComponentHeader(reader);
  // cells stays null when the root is a single clipboard cell, so any child found under it fails.
  auto* cells = dynamic_cast<TTabrixClipboardCells*>(component.get());
  while (!reader.EndOfList()) {
    std::unique_ptr<TComponent> child = ReadComponentHeader(reader);
    auto* clip = dynamic_cast<TClip*>(child.get());
    // A child must be a clipboard cell under a container; anything else counts as an invalid
    // stream format.
    if (cells == nullptr || clip == nullptr) throw EReadError("Invalid stream format");
    // Each child's own empty list of children is closed here, matching the second list end that
    // WriteClip writes.
    reader.ReadListEnd();  // a clipboard cell has no children
    // release gives up the unique_ptr's hold as InsertComponent adds the child to the container.
    cells->InsertComponent(child.release());
  }
  // Closes the root's list of children.
  reader.ReadListEnd();
  return component;
}
