#pragma once
// The two directions a grid is built along. Code that treats columns and rows alike takes the
// direction instead of being written once for each.
enum class TGridAxis { Col, Row };

// The other direction.
constexpr TGridAxis Across(TGridAxis Axis) { return Axis == TGridAxis::Col ? TGridAxis::Row : TGridAxis::Col; }
