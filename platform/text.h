// Text and number conversions of the game's file formats, and the degree maths.
#pragma once

#include "platform/types.h"

// Letters A-Z to a-z; nothing else changes.
String Lower(const String& s);
// Backslashes to slashes, drop up to the last slash, drop the extension from the
// last dot behind the last slash.
String StripAll(const String& s);

// Decimal, "-" for negatives.
String IntToString(Int v);
// printf "%#.9g" of the value widened to double.
String FloatToString(Float v);
// Leading white space, one optional sign, decimal digits ("$" hex and "%" binary
// after the sign are read too); built in 32 bits with wrap; no digits give 0.
Int StringToInt(const String& s);
// Leading white space, optional sign, digits with an optional point and exponent,
// narrowed to 32 bits. No number, "nan", "inf" or a non-finite result give 0.
Float StringToFloat(const String& s);

// Angles in degrees.
double Sin(double deg);
double Cos(double deg);
double ATan2(double y, double x);  // answers degrees
