#pragma once
// The attribute records of a store's cells, by number. A cell keeps its record's number in four
// bytes beside its value, where a pointer would cost eight more bytes in each of a million cells;
// 0 is "no record". Numbers that were given back serve the next records.
#include <cstdint>
#include <memory>
#include <vector>

struct TTabrixCellProperties;

class TTabrixCellRecords {
 public:
  TTabrixCellRecords();
  TTabrixCellRecords(const TTabrixCellRecords&) = delete;
  TTabrixCellRecords& operator=(const TTabrixCellRecords&) = delete;
  ~TTabrixCellRecords();

  // The record of a number Add gave and Remove did not take back.
  TTabrixCellProperties* At(uint32_t Number) const { return FRecords[Number - 1].get(); }
  // The number of a new blank record.
  uint32_t Add();
  // Frees the record.
  void Remove(uint32_t Number) noexcept;

 private:
  std::vector<std::unique_ptr<TTabrixCellProperties>> FRecords;
  // Has room for every record, so that giving a number back never allocates.
  std::vector<uint32_t> FFreeNumbers;
};
