/*
 * Puts typed values on the component stream and takes them off again: each value is one tag byte
 * followed by its payload, stored as the bytes of the value in memory. The reader checks every tag
 * and every length against what is left of the stream, and raises EReadError for anything that
 * does not fit. A variant travels as a list holding its type code, its payload and an end marker;
 * arrays write their bounds and then each element as a nested variant. ReadVariantNested mirrors
 * WriteVariant step by step and limits how deeply arrays may nest.
 */
#include "platform/classes/Filer.h"

#include <cstring>
#include <limits>

#include "platform/system/Exceptions.h"

namespace {

const char kSignature[4] = {'T', 'P', 'F', '0'};
// Arrays nested deeper than this are taken for a damaged stream rather than followed.
constexpr int kMaxArrayNesting = 16;

[[noreturn]] void RaiseInvalidProperty() { throw EReadError("Invalid property value"); }

// The variant of the given type made from a stored integer.
Variant IntegerVariant(uint16_t Type, int64_t Raw) {
  switch (Type) {
    case varSmallint: return Variant(static_cast<short>(Raw));
    case varInteger: return Variant(static_cast<int>(Raw));
    case varShortInt: return Variant(static_cast<signed char>(Raw));
    case varByte: return Variant(static_cast<unsigned char>(Raw));
    case varWord: return Variant(static_cast<unsigned short>(Raw));
    case varLongWord: return Variant(static_cast<unsigned int>(Raw));
    case varInt64: return Variant(static_cast<long long>(Raw));
    case varBoolean: return Variant(Raw != 0);
    case varError: return Variant::FromError(static_cast<uint32_t>(Raw));
    case varCurrency: return Variant(Currency::FromScaled(Raw));
    default: RaiseInvalidProperty();
  }
}

bool IsIntegerStored(uint16_t Type) {
  // The types whose payload is a single stored integer; currency travels as its scaled integer.
  return VarTypeIsInteger(Type) || Type == varBoolean || Type == varError || Type == varCurrency;
}

// Declared ahead because ReadVariant, defined among the reader methods, calls it.
Variant ReadVariantNested(TReader& Reader, int Depth);

}  // namespace

// ---------------------------------------------------------------- writing

void TWriter::WriteSignature() { Write(kSignature, sizeof kSignature); }

void TWriter::WriteStr(const AnsiString& Value) {
  // The length must fit in one byte; a 256-byte string raises before anything is written.
  if (Value.size() > 255) throw EWriteError("Stream write error");
  const auto length = static_cast<uint8_t>(Value.size());
  Write(&length, 1);
  Write(Value.data(), length);
}

void TWriter::WriteInteger(int64_t Value) {
  // The tag follows the value's range: 100 takes vaInt8 and one byte, 200 takes vaInt16, 70000
  // takes vaInt32 and 3000000000 takes vaInt64.
  if (Value >= std::numeric_limits<int8_t>::min() && Value <= std::numeric_limits<int8_t>::max()) {
    const auto v = static_cast<int8_t>(Value);
    WriteValue(vaInt8);
    Write(&v, sizeof v);
  } else if (Value >= std::numeric_limits<int16_t>::min() && Value <= std::numeric_limits<int16_t>::max()) {
    const auto v = static_cast<int16_t>(Value);
    WriteValue(vaInt16);
    Write(&v, sizeof v);
  } else if (Value >= std::numeric_limits<int32_t>::min() && Value <= std::numeric_limits<int32_t>::max()) {
    const auto v = static_cast<int32_t>(Value);
    WriteValue(vaInt32);
    Write(&v, sizeof v);
  } else {
    WriteValue(vaInt64);
    Write(&Value, sizeof Value);
  }
}

void TWriter::WriteDouble(double Value) {
  WriteValue(vaDouble);
  Write(&Value, sizeof Value);
}

void TWriter::WriteString(const AnsiString& Value) {
  const auto length = static_cast<int32_t>(Value.size());
  WriteValue(vaUTF8String);
  Write(&length, sizeof length);
  Write(Value.data(), length);
}

void TWriter::WriteWideString(const WideString& Value) {
  const auto length = static_cast<int32_t>(Value.size());
  WriteValue(vaWString);
  Write(&length, sizeof length);
  // The length counts two-byte units, so the byte count is doubled, in 64 bits.
  Write(Value.data(), static_cast<int64_t>(length) * 2);
}

void TWriter::WriteBinary(const std::vector<uint8_t>& Bytes) {
  const auto length = static_cast<int32_t>(Bytes.size());
  WriteValue(vaBinary);
  Write(&length, sizeof length);
  Write(Bytes.data(), length);
}

void TWriter::WriteVariant(const Variant& Value) {
  const uint16_t type = Value.Type();
  WriteListBegin();
  // The type code goes first, through WriteInteger, so the reader can take it with ReadInteger and
  // choose the payload from it.
  WriteInteger(type);
  if (VarIsArray(Value)) {
    const TVarArrayData& data = Value.ArrayData();
    // An array 1..3 writes the low bound 1, the count 3 and then three nested variant lists.
    WriteInteger(data.LowBound);
    WriteInteger(static_cast<int64_t>(data.Items.size()));
    for (const Variant& item : data.Items) WriteVariant(item);
  } else if (IsIntegerStored(type)) {
    WriteInteger(Value.RawInteger());
  } else if (type == varSingle || type == varDouble || type == varDate) {
    WriteDouble(Value.RawDouble());
  } else if (type == varOleStr) {
    WriteWideString(Value.AsWideString());
  } else if (type == varString) {
    WriteString(Value.AsAnsiString());
  } else if (type != varEmpty && type != varNull) {
    throw EWriteError("Cannot write a variant of type (" + VarTypeName(type) + ")");
  }
  WriteListEnd();
}

// ---------------------------------------------------------------- reading

void TReader::ReadSignature() {
  char signature[sizeof kSignature];
  // A stream shorter than four bytes fails the same way as a wrong signature.
  if (FStream.Read(signature, sizeof signature) != sizeof signature ||
      std::memcmp(signature, kSignature, sizeof signature) != 0) {
    throw EReadError("Invalid stream format");
  }
}

AnsiString TReader::ReadStr() {
  const auto length = ReadRaw<uint8_t>();
  AnsiString text(length, '\0');
  Read(text.data(), length);
  return text;
}

TValueType TReader::ReadValue() {
  const auto tag = ReadRaw<uint8_t>();
  // Tags above vaDouble (21) are not values this reader knows.
  if (tag > vaDouble) RaiseInvalidProperty();
  return static_cast<TValueType>(tag);
}

TValueType TReader::NextValue() {
  // Only peeked: the byte may as well start a property name, so it is not checked here.
  const auto tag = ReadRaw<uint8_t>();
  // Steps back over the byte, so the next read sees the same tag again.
  FStream.Seek(-1, soCurrent);
  return static_cast<TValueType>(tag);
}

void TReader::CheckValue(TValueType Expected) {
  if (ReadValue() != Expected) RaiseInvalidProperty();
}

int64_t TReader::ReadLength(int64_t UnitSize) {
  const auto length = ReadRaw<int32_t>();
  // The product is taken in 64 bits, so a large int32 length cannot overflow; e.g. 1000 wide units
  // need 2000 bytes left, checked before anything is allocated.
  if (length < 0 || length * UnitSize > GetBytesLeft()) {
    throw EReadError("Stream read error");
  }
  return length;
}

int64_t TReader::ReadInteger() {
  switch (ReadValue()) {
    // Each tag reads its own width and is widened, sign kept, to int64.
    case vaInt8: return ReadRaw<int8_t>();
    case vaInt16: return ReadRaw<int16_t>();
    case vaInt32: return ReadRaw<int32_t>();
    case vaInt64: return ReadRaw<int64_t>();
    default: RaiseInvalidProperty();
  }
}

bool TReader::ReadBoolean() {
  const TValueType value = ReadValue();
  if (value != vaTrue && value != vaFalse) RaiseInvalidProperty();
  return value == vaTrue;
}

double TReader::ReadDouble() {
  CheckValue(vaDouble);
  return ReadRaw<double>();
}

AnsiString TReader::ReadString() {
  CheckValue(vaUTF8String);
  // ReadLength caps the size by the bytes left, so a damaged length cannot make a huge string.
  AnsiString text(static_cast<size_t>(ReadLength(1)), '\0');
  Read(text.data(), static_cast<int64_t>(text.size()));
  return text;
}

WideString TReader::ReadWideString() {
  CheckValue(vaWString);
  WideString text(static_cast<size_t>(ReadLength(2)), u'\0');
  Read(text.data(), static_cast<int64_t>(text.size()) * 2);
  return text;
}

std::vector<uint8_t> TReader::ReadBinary() {
  CheckValue(vaBinary);
  std::vector<uint8_t> bytes(static_cast<size_t>(ReadLength(1)));
  Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

Variant TReader::ReadVariant() { return ReadVariantNested(*this, 0); }

namespace {

Variant ReadVariantNested(TReader& Reader, int Depth) {
  // The top variant has depth 0, so a variant at depth 17 raises.
  if (Depth > kMaxArrayNesting) RaiseInvalidProperty();
  Reader.ReadListBegin();
  const int64_t type = Reader.ReadInteger();
  Variant result;
  if (type == (varArray | varVariant)) {
    const int64_t low = Reader.ReadInteger();
    // The smallest element, an empty variant, is a list start, an int8 type code of two bytes and
    // an end marker: four bytes.
    const int64_t count = Reader.ReadInteger();
    // Every element takes at least four bytes, so a count beyond that is a damaged stream.
    if (count < 0 || count > Reader.GetBytesLeft() / 4 || low < std::numeric_limits<int32_t>::min() ||
        low + count - 1 > std::numeric_limits<int32_t>::max()) {
      RaiseInvalidProperty();
    }
    // Count 0 gives bounds low .. low - 1, an empty array.
    result = VarArrayCreate(static_cast<int32_t>(low), static_cast<int32_t>(low + count - 1));
    for (int64_t i = 0; i < count; ++i) {
      result.PutElement(ReadVariantNested(Reader, Depth + 1), static_cast<int32_t>(low + i));
    }
  } else if (type == varEmpty) {
  } else if (type == varNull) {
    result = Variant::Null();
  } else if (IsIntegerStored(static_cast<uint16_t>(type))) {
    result = IntegerVariant(static_cast<uint16_t>(type), Reader.ReadInteger());
  } else if (type == varSingle) {
    // A single was written through RawDouble as a double, so it is read as one and narrowed back
    // to float.
    result = Variant(static_cast<float>(Reader.ReadDouble()));
  } else if (type == varDouble) {
    result = Variant(Reader.ReadDouble());
  } else if (type == varDate) {
    // Dates travel as their double value.
    result = Variant::FromDateTime(Reader.ReadDouble());
  } else if (type == varOleStr) {
    result = Variant(Reader.ReadWideString());
  } else if (type == varString) {
    result = Variant(Reader.ReadString());
  } else {
    RaiseInvalidProperty();
  }
  // Every variant must close with its own end marker, or the read raises.
  Reader.ReadListEnd();
  return result;
}

}  // namespace
