#pragma once
// The class library's binary component stream: the "TPF0" signature, then each component as its
// class name, its name, its properties (name and typed value) up to an end marker, its children
// and another end marker. TWriter puts the pieces on a stream; TReader takes them off and raises
// EReadError with a message naming what was wrong for every malformed piece.
#include <cstdint>
#include <vector>

#include "platform/classes/Stream.h"
#include "platform/system/Variant.h"

// The value tags of the stream, as the class library numbers them.
enum TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};

class TWriter {
 public:
  explicit TWriter(TStream& AStream) : FStream(AStream) {}
  void WriteSignature();
  // A short string: one length byte, at most 255 bytes (longer raises EWriteError).
  void WriteStr(const AnsiString& Value);
  void WritePropName(const AnsiString& Name) { WriteStr(Name); }
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  // The smallest integer tag that holds the value.
  void WriteInteger(int64_t Value);
  void WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }
  void WriteDouble(double Value);
  void WriteString(const AnsiString& Value);
  void WriteWideString(const WideString& Value);
  void WriteBinary(const std::vector<uint8_t>& Bytes);
  // Any variant but an object reference (EWriteError); the type code travels with the value, so
  // every kind reads back as it was written.
  void WriteVariant(const Variant& Value);

 private:
  void WriteValue(TValueType Value) { Write(&Value, 1); }
  void Write(const void* Buffer, int64_t Count) { FStream.WriteBuffer(Buffer, Count); }
  TStream& FStream;
};

class TReader {
 public:
  explicit TReader(TStream& AStream) : FStream(AStream) {}
  // Raises EReadError "Invalid stream format" unless the stream starts with "TPF0".
  void ReadSignature();
  AnsiString ReadStr();
  // The next byte as a tag, without taking it.
  TValueType NextValue();
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListBegin() { CheckValue(vaList); }
  void ReadListEnd() { CheckValue(vaNull); }
  int64_t ReadInteger();
  bool ReadBoolean();
  double ReadDouble();
  AnsiString ReadString();
  WideString ReadWideString();
  std::vector<uint8_t> ReadBinary();
  Variant ReadVariant();
  int64_t GetBytesLeft() { return FStream.GetSize() - FStream.GetPosition(); }

 private:
  TValueType ReadValue();
  void CheckValue(TValueType Expected);
  // A length read from the stream that cannot be longer than what is left of it.
  int64_t ReadLength(int64_t UnitSize);
  void Read(void* Buffer, int64_t Count) { FStream.ReadBuffer(Buffer, Count); }
  // A number of type T as the stream holds it.
  template <class T>
  T ReadRaw() {
    T value;
    Read(&value, sizeof value);
    return value;
  }
  TStream& FStream;
};
