#pragma once
// The seam between TDateTime (days since 30 December 1899, the time of day as the fraction) and
// Qt's dates and times, for the controls' Qt side only.
#include <QDate>
#include <QTime>
#include <cmath>

#include "platform/system/DateTime.h"

// Day 0.
inline QDate DateEpoch() {
  constexpr int kYear = 1899;
  constexpr int kMonth = 12;
  constexpr int kDay = 30;
  return QDate(kYear, kMonth, kDay);
}

inline QDate ToQDate(TDateTime Value) { return DateEpoch().addDays(static_cast<qint64>(std::trunc(Value))); }

inline TDateTime FromQDate(const QDate& Value) { return static_cast<TDateTime>(DateEpoch().daysTo(Value)); }

// The time of day; before the epoch the fraction still counts forward from midnight.
inline QTime ToQTime(TDateTime Value) {
  const double fraction = std::fabs(Value - std::trunc(Value));
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::lround(fraction * MSecsPerDay)) % MSecsPerDay);
}

inline TDateTime FromQTime(const QTime& Value) {
  return static_cast<double>(Value.msecsSinceStartOfDay()) / MSecsPerDay;
}
