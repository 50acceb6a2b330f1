// Value kinds of the game state and the small numeric helpers every module uses.
#pragma once

#include <cstdint>
#include <string>

using Byte = std::uint8_t;   // a store keeps the low 8 bits
using Int = std::int32_t;    // wraps like two's complement: use the Wrap helpers
using Float = float;
using String = std::string;  // one byte per character (codes 0..255)

// Packed colour, alpha in bits 24..31, red 16..23, green 8..15, blue 0..7.
using ARGB = std::uint32_t;
constexpr ARGB PackARGB(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (ARGB(a & 255) << 24) | (ARGB(r & 255) << 16) | (ARGB(g & 255) << 8) | ARGB(b & 255);
}

// Wrapping 32-bit arithmetic: signed overflow is undefined in C++, so every sum
// of values that come from files or grow without bound goes through these.
constexpr Int WrapAdd(Int a, Int b) { return Int(std::uint32_t(a) + std::uint32_t(b)); }
constexpr Int WrapSub(Int a, Int b) { return Int(std::uint32_t(a) - std::uint32_t(b)); }
constexpr Int WrapMul(Int a, Int b) { return Int(std::uint32_t(a) * std::uint32_t(b)); }
constexpr Int WrapNeg(Int a) { return Int(0u - std::uint32_t(a)); }
constexpr Int WrapInc(Int& a) { return a = WrapAdd(a, 1); }
// Division truncating toward zero; INT_MIN / -1 wraps, and a zero divisor gives 0.
constexpr Int WrapDiv(Int a, Int b) {
  if (b == 0) return 0;
  if (b == -1) return WrapNeg(a);
  return a / b;
}
constexpr Int WrapMod(Int a, Int b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// A Byte store keeps the low 8 bits of the value.
constexpr Byte ToByte(Int v) { return Byte(std::uint32_t(v) & 255u); }

// Float to Int: truncation toward zero, saturating at the Int range, NaN to 0.
Int FloatToInt(double v);
