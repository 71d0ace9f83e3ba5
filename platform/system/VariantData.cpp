// The contents of a Variant: one of an integer, a double, a text, a wide text or an array, kept
// in a union beside the type word.
#include <new>
#include <utility>
#include <variant>

#include "platform/system/Variant.h"

Variant& Variant::AssignContents(const Variant& Other) {
  if (this == &Other) return *this;
  if (Other.FHolds == THolds::Ansi && FHolds == THolds::Ansi) {
    // Text over text reuses the room the old text had.
    FData.Ansi = Other.FData.Ansi;
  } else {
    Variant copy(Other);
    Release();
    MoveContents(copy);
  }
  FType = Other.FType;
  return *this;
}

Variant& Variant::MoveAssignContents(Variant& Other) noexcept {
  if (this != &Other) {
    Release();
    FType = Other.FType;
    MoveContents(Other);
  }
  return *this;
}

const Variant::TData& Variant::Held(THolds Kind) const {
  if (FHolds != Kind) throw std::bad_variant_access();
  return FData;
}

Variant::TData& Variant::Held(THolds Kind) {
  if (FHolds != Kind) throw std::bad_variant_access();
  return FData;
}

void Variant::Hold(AnsiString Value) {
  Release();
  new (&FData.Ansi) AnsiString(std::move(Value));
  FHolds = THolds::Ansi;
}

void Variant::Hold(WideString Value) {
  Release();
  new (&FData.Wide) WideString(std::move(Value));
  FHolds = THolds::Wide;
}

void Variant::Hold(std::shared_ptr<TVarArrayData> Value) {
  Release();
  new (&FData.Array) std::shared_ptr<TVarArrayData>(std::move(Value));
  FHolds = THolds::Array;
}

void Variant::Release() {
  switch (FHolds) {
    case THolds::Ansi: FData.Ansi.~AnsiString(); break;
    case THolds::Wide: FData.Wide.~WideString(); break;
    case THolds::Array: FData.Array.~shared_ptr(); break;
    default: break;
  }
  FData.Integer = 0;
  FHolds = THolds::Nothing;
}

// Into a Variant that holds nothing yet.
void Variant::CopyContents(const Variant& Other) {
  switch (Other.FHolds) {
    case THolds::Nothing: break;
    case THolds::Integer: FData.Integer = Other.FData.Integer; break;
    case THolds::Floating: FData.Floating = Other.FData.Floating; break;
    case THolds::Ansi: new (&FData.Ansi) AnsiString(Other.FData.Ansi); break;
    case THolds::Wide: new (&FData.Wide) WideString(Other.FData.Wide); break;
    case THolds::Array: new (&FData.Array) std::shared_ptr<TVarArrayData>(Other.FData.Array); break;
  }
  FHolds = Other.FHolds;
}

// Into a Variant that holds nothing yet.
void Variant::MoveContents(Variant& Other) noexcept {
  switch (Other.FHolds) {
    case THolds::Nothing: break;
    case THolds::Integer: FData.Integer = Other.FData.Integer; break;
    case THolds::Floating: FData.Floating = Other.FData.Floating; break;
    case THolds::Ansi: new (&FData.Ansi) AnsiString(std::move(Other.FData.Ansi)); break;
    case THolds::Wide: new (&FData.Wide) WideString(std::move(Other.FData.Wide)); break;
    case THolds::Array: new (&FData.Array) std::shared_ptr<TVarArrayData>(std::move(Other.FData.Array)); break;
  }
  // The source keeps its type and its moved-from contents, as any moved-from value does.
  FHolds = Other.FHolds;
}
