// The contents of a Variant: one of an integer, a double, a text or an array, kept in eight bytes
// beside the type word.
#include <utility>
#include <variant>

#include "platform/system/Variant.h"
#include "platform/system/VariantText.h"

Variant& Variant::AssignContents(const Variant& Other) {
  if (this == &Other) return *this;
  Variant copy(Other);
  Release();
  MoveContents(copy);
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

std::string_view Variant::RawAnsiView() const { return TVariantText::Bytes(Held(THolds::Ansi).Text); }

std::size_t Variant::TextLength() const {
  return TVariantText::Length(Held(FHolds == THolds::Wide ? THolds::Wide : THolds::Ansi).Text);
}

void Variant::Hold(THolds Kind, TVariantText* Text) {
  Release();
  FData.Text = Text;
  FHolds = Kind;
}

void Variant::Hold(std::shared_ptr<TVarArrayData> Value) {
  auto* array = new std::shared_ptr<TVarArrayData>(std::move(Value));  // NOLINT(cppcoreguidelines-owning-memory)
  Release();
  FData.Array = array;
  FHolds = THolds::Array;
}

void Variant::Release() {
  switch (FHolds) {
    case THolds::Ansi:
    case THolds::Wide: TVariantText::Free(FData.Text); break;
    case THolds::Array: delete FData.Array; break;  // NOLINT(cppcoreguidelines-owning-memory)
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
    case THolds::Ansi:
    case THolds::Wide: FData.Text = TVariantText::Copy(Other.FData.Text); break;
    case THolds::Array:
      // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the union owns it; Release frees it
      FData.Array = new std::shared_ptr<TVarArrayData>(*Other.FData.Array);
      break;
  }
  FHolds = Other.FHolds;
}

// Into a Variant that holds nothing yet. The source keeps its type with empty contents, as any
// moved-from value does: empty text, or no array at all.
void Variant::MoveContents(Variant& Other) noexcept {
  FData = Other.FData;
  FHolds = Other.FHolds;
  if (FHolds == THolds::Ansi || FHolds == THolds::Wide) Other.FData.Text = nullptr;
  if (FHolds == THolds::Array) {
    Other.FData.Integer = 0;
    Other.FHolds = THolds::Nothing;
  }
}
