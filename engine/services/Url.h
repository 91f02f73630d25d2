#pragma once
// Percent-encoding for addresses, the same on every host.
#include <string>

namespace engine {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string percentEncode(const std::string& text);

}  // namespace engine
