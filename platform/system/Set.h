#pragma once
// A set of enumeration members held as a bit mask: member n is bit n. Option sets keep their
// numeric value because settings text stores it.
#include <cstdint>
#include <initializer_list>

template <class E, class Mask = uint32_t>
class Set {
 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> Members) {
    for (E m : Members) FMask |= Bit(m);
  }
  static constexpr Set FromMask(Mask M) {
    Set s;
    s.FMask = M;
    return s;
  }
  constexpr Mask ToMask() const { return FMask; }
  constexpr bool Contains(E M) const { return (FMask & Bit(M)) != 0; }
  constexpr bool Empty() const { return FMask == 0; }
  constexpr Set& Include(E M) {
    FMask |= Bit(M);
    return *this;
  }
  constexpr Set& Exclude(E M) {
    FMask &= static_cast<Mask>(~Bit(M));
    return *this;
  }
  constexpr Set& Assign(E M, bool On) { return On ? Include(M) : Exclude(M); }
  constexpr Set operator+(const Set& O) const { return FromMask(FMask | O.FMask); }
  constexpr Set operator-(const Set& O) const { return FromMask(FMask & static_cast<Mask>(~O.FMask)); }
  constexpr Set operator*(const Set& O) const { return FromMask(FMask & O.FMask); }
  constexpr bool operator==(const Set& O) const = default;

 private:
  static constexpr Mask Bit(E M) { return static_cast<Mask>(Mask(1) << static_cast<unsigned>(M)); }
  Mask FMask = 0;
};
