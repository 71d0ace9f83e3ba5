#pragma once
// The two directions the grid is built along. Code that treats columns and rows alike takes the
// direction instead of being written once for each.
enum class TTabrixAxis { Col, Row };

// The other direction.
constexpr TTabrixAxis Across(TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? TTabrixAxis::Row : TTabrixAxis::Col;
}
