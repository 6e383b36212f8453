#pragma once
// Number texts of the screens: the "#,#" count format and its parse, the few fixed formats
// the game writes ("{0:00}", "{0:0}%", "{0:F1}"), and the parse of plain decimal numbers.

#include <string>
#include <string_view>

namespace engine {

/// Writes a whole number with its digits grouped in threes by commas ("1,234", "-5");
/// zero gives the empty text.
std::string FormatThousands(long long value);
/// Reads a text written by FormatThousands back ("1,234" -> 1234); the empty text reads 0.
/// Returns false, leaving `out` alone, for anything else.
bool TryParseThousands(std::string_view text, long long& out);
/// Reads like TryParseThousands; a text that is not a number is logged and reads 0.
long long ParseThousands(const std::string& text);
/// Reads a plain decimal number such as "12", "0.5", ".25" or "1e3" (sign allowed, the whole
/// text used). Hex, "nan", "inf" and values beyond a double's range return false, leaving
/// `out` alone: what a player or a script writes as a time is always finite.
bool TryParseDecimal(std::string_view text, double& out);

/// Writes at least two digits, "{0:00}": 7 -> "07", 123 -> "123", -5 -> "-05".
std::string FormatTwoDigits(long long value);
/// Writes a number rounded to a whole one (halves away from zero), "{0:0}": 2.5 -> "3".
std::string FormatWhole(double value);
/// Writes a number rounded to a whole one followed by a percent sign, "{0:0}%".
std::string FormatPercent(double value);
/// Writes a number with one decimal, "{0:F1}": 59.94 -> "59.9".
std::string FormatFixed1(double value);

}  // namespace engine
