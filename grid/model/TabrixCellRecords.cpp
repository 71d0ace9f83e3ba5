/*
 * Hands out record numbers from 1 upward and reuses numbers that were given back, last returned
 * first. Number n lives in slot n - 1, and a removed slot stays in place as null so that every
 * other number keeps its record.
 */
#include "grid/model/TabrixCellRecords.h"

#include <algorithm>

#include "grid/model/TabrixCellProperties.h"

namespace {

constexpr std::size_t kFirstRoom = 16;

}  // namespace

TTabrixCellRecords::TTabrixCellRecords() = default;

TTabrixCellRecords::~TTabrixCellRecords() = default;

uint32_t TTabrixCellRecords::Add() {
  auto record = std::make_unique<TTabrixCellProperties>();
  if (!FFreeNumbers.empty()) {
    const uint32_t number = FFreeNumbers.back();
    FFreeNumbers.pop_back();
    FRecords[number - 1] = std::move(record);
    return number;
  }
  if (FRecords.size() == FRecords.capacity()) FRecords.reserve(std::max<std::size_t>(kFirstRoom, FRecords.size() * 2));
  // The free list grows together with the records, so Remove's push_back never has to allocate and
  // can stay noexcept.
  FFreeNumbers.reserve(FRecords.capacity());
  FRecords.push_back(std::move(record));
  return static_cast<uint32_t>(FRecords.size());
}

void TTabrixCellRecords::Remove(uint32_t Number) noexcept {
  FRecords[Number - 1].reset();
  FFreeNumbers.push_back(Number);
}
