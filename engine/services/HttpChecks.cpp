/*
 * Both checks only search the text and change nothing; an empty header text passes, while an empty
 * file name is refused, as is a backslash.
 */
#include "engine/services/HttpChecks.h"

namespace engine::http::detail {

bool plainHeaderText(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

bool plainFileName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
           name != "..";
}

}  // namespace engine::http::detail
