#pragma once
// Reading numbers from text, the same on every standard library.
#include <optional>
#include <string_view>

namespace engine {

// The whole text as a number the way std::from_chars reads one (no blanks, no '+', no
// hexadecimal); nothing when any of it is not part of the number.
std::optional<double> parseDecimal(std::string_view text);

namespace detail {
// The same through strtod, for standard libraries whose from_chars reads only integers.
std::optional<double> parseDecimalWithStrtod(std::string_view text);
}  // namespace detail

}  // namespace engine
