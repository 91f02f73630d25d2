/*
 * Turns a whole text into a double, or nothing. parseDecimal uses std::from_chars where the
 * library has its floating-point form; elsewhere the text goes to a strtod version that first
 * screens out what strtod would take too freely.
 */
#include "engine/core/Numbers.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<double> parseDecimal(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    double x = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, x);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return x;
#else
    return detail::parseDecimalWithStrtod(text);
#endif
}

namespace detail {

std::optional<double> parseDecimalWithStrtod(std::string_view text) {
    const std::string s(text);
    const std::size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
    // strtod also takes leading blanks, a '+' and hexadecimal, which from_chars refuses.
    if (first >= s.size() || s.find_first_of("xX") != std::string::npos) return std::nullopt;
    const char c = s[first];
    if (!(c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' || c == 'N')) return std::nullopt;
    char* end = nullptr;
    const double x = std::strtod(s.c_str(), &end);
    // strtod stops at a NUL byte, so a text with one in the middle ends before s.size() and is
    // refused here too.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return x;
}

}  // namespace detail
}  // namespace engine
