/*
 * Turns a double into an Int without an undefined cast.
 */
#include "platform/types.h"

#include <cmath>
#include <limits>

Int FloatToInt(double v) {
  // NaN fails both comparisons below and would reach the cast.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<Int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<Int>::min();
  return Int(v);  // truncates toward zero
}
