#pragma once
// Constants of the numeric functions, to extended precision.

constexpr long double kPi = 3.141592653589793238462643383279502884L;
