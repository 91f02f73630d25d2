#pragma once
// What both HTTP backends accept from their callers, so the desktop and the page refuse alike.
#include <string>
#include <string_view>

namespace engine::http::detail {

// No line break or NUL: a header value that cannot smuggle a header of its own.
bool plainHeaderText(std::string_view text);
// One name inside the documents directory: no separator, no "." or "..".
bool plainFileName(const std::string& name);

}  // namespace engine::http::detail
