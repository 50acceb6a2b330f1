#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The largest double that still rounds to a finite float (FLT_MAX plus half its
// spacing): anything at or above it would narrow to infinity.
constexpr double kFloatLimit = 0x1.ffffffp127;

}  // namespace

String Lower(const String& s) {
  String out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

String StripAll(const String& s) {
  String path = s;
  for (char& c : path)
    if (c == '\\') c = '/';
  std::size_t slash = path.rfind('/');
  String name = slash == String::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot != String::npos) name.resize(dot);
  return name;
}

String IntToString(Int v) { return std::to_string(v); }

String FloatToString(Float v) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%#.9g", double(v));
  if (n < 0) return String();
  return String(buf, std::size_t(n) < sizeof buf ? std::size_t(n) : sizeof buf - 1);
}

Int StringToInt(const String& s) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Built in unsigned 32 bits so that long digit runs wrap instead of overflowing.
  std::uint32_t value = 0;
  if (i < n && s[i] == '$') {
    for (++i; i < n && HexValue(s[i]) >= 0; ++i) value = value * 16u + std::uint32_t(HexValue(s[i]));
  } else if (i < n && s[i] == '%') {
    for (++i; i < n && (s[i] == '0' || s[i] == '1'); ++i) value = value * 2u + std::uint32_t(s[i] - '0');
  } else {
    for (; i < n && IsDigit(s[i]); ++i) value = value * 10u + std::uint32_t(s[i] - '0');
  }
  if (negative) value = 0u - value;
  return Int(value);
}

Float StringToFloat(const String& s) {
  // Only plain decimal syntax is accepted; "nan", "inf" and hex forms read as no
  // number (or as the number in front of them), so no non-finite value gets in.
  std::size_t i = 0, n = s.size();
  while (i < n && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t start = i;
  std::size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < n && IsDigit(s[j])) {
      while (j < n && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  double value = 0;
  auto result = std::from_chars(s.data() + start, s.data() + i, value, std::chars_format::general);
  if (result.ec != std::errc()) return 0.0f;  // out of the double range
  if (!(std::fabs(value) < kFloatLimit)) return 0.0f;
  float narrowed = float(value);
  if (!std::isfinite(narrowed)) return 0.0f;
  return negative ? -narrowed : narrowed;
}

double Sin(double deg) { return std::sin(deg * (std::numbers::pi / 180.0)); }
double Cos(double deg) { return std::cos(deg * (std::numbers::pi / 180.0)); }
double ATan2(double y, double x) { return std::atan2(y, x) * (180.0 / std::numbers::pi); }
