/*
 * Turns numbers into screen text and reads such text back. Negative whole numbers go through an
 * unsigned magnitude, which also covers the smallest long long. The double formatters settle exact
 * halves themselves, because fmt rounds ties to even, and they drop the sign of a zero result. The
 * TryParse functions write `out` only on success; ParseThousands builds on one of them and falls
 * back to 0.
 */
#include "engine/util/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string FormatThousands(long long value) {
  if (value == 0) return {};
  // Through the unsigned magnitude, so the smallest long long has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out.push_back('-');
  // The first group takes what is left over from threes: 1234567 has 7 digits, so lead is 1 and
  // the loop adds ",234" and ",567". For 123456 a lead of 3 avoids a leading comma.
  size_t lead = digits.size() % 3;
  if (lead == 0) lead = 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out.push_back(',');
    out.append(digits, i, 3);
  }
  return out;
}

bool TryParseThousands(std::string_view text, long long& out) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && space(text.back()))
    text.remove_suffix(1);
  if (text.empty()) {
    out = 0;
    return true;
  }
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A bare sign is refused here, though blank text has already been read as 0.
  if (text.empty() || text.front() == ',' || text.back() == ',') return false;
  // Accumulate the magnitude; the negative side holds one more value than the positive.
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
               : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  unsigned long long magnitude = 0;
  char previous = 0;
  for (char c : text) {
    if (c == ',') {
      if (previous == ',') return false;
    } else if (c >= '0' && c <= '9') {
      const unsigned digit = static_cast<unsigned>(c - '0');
      // Tests for overflow before multiplying. With the positive limit 9223372036854775807 and
      // digit 8, the bound is 922337203685477579, so a magnitude of 922337203685477580 is refused;
      // digit 7 still fits.
      if (magnitude > (limit - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    } else {
      return false;
    }
    previous = c;
  }
  out = negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
  return true;
}

long long ParseThousands(const std::string& text) {
  long long value = 0;
  if (TryParseThousands(text, value)) return value;
  LogWarning("ParseThousands: \"{}\" is not a whole number; reading it as 0", text);
  return 0;
}

std::string FormatTwoDigits(long long value) {
  if (value < 0) {
    // fmt counts the sign in the width, so {:02} would write -5 as "-5"; padding the magnitude
    // gives "-05".
    const unsigned long long magnitude = 0ull - static_cast<unsigned long long>(value);
    return fmt::format("-{:02}", magnitude);
  }
  return fmt::format("{:02}", value);
}

std::string FormatWhole(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const double rounded = std::round(value);  // halves away from zero
  if (rounded == 0) return "0";              // never "-0"
  return fmt::format("{:.0f}", rounded);
}

std::string FormatPercent(double value) {
  return FormatWhole(value) + "%";
}

std::string FormatFixed1(double value) {
  // An exact half at the second decimal (12.25) rounds away from zero, as "{0:F1}" does.
  const double twenty = std::abs(value) * 20;
  if (std::isfinite(value) && twenty < 1e15 && twenty == std::floor(twenty) &&
      std::fmod(twenty, 2) == 1)
    value = std::copysign((std::floor(std::abs(value) * 10) + 1) / 10, value);
  std::string text = fmt::format("{:.1f}", value);
  if (text == "-0.0") text = "0.0";
  return text;
}

bool TryParseDecimal(std::string_view text, double& out) {
  // Only digits, one point, a sign and a decimal exponent: the shape of "-12.5e3".
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Digits on both sides of the point count together, so "5." passes and "." does not.
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  // strtod alone would skip leading spaces and stop quietly at trailing text, hence the shape
  // check first. The copy supplies the terminating zero that a string_view may lack. "1e999"
  // becomes infinity and is refused next.
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace engine
