#pragma once
// Count texts of the run screens: "#,#", with "0" in place of the empty text of zero.

#include <string>

#include "engine/util/NumberFormat.h"

inline std::string FormatCountOrZero(long long value) {
  std::string text = engine::FormatThousands(value);
  return text.empty() ? "0" : text;
}
