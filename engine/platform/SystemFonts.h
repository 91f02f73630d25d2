#pragma once
// Asking the system for a font file when the one the build named is gone: fontconfig on a
// desktop; a page has only the fonts packed with it, so there it finds nothing.
#include <string>

namespace engine::platform {

// The file of a fontconfig pattern ("Liberation Sans:style=Bold"), only when its family is the
// one wanted; empty otherwise.
std::string systemFontFile(const char* pattern, const std::string& family);
// Lets go of what the lookups opened.
void closeSystemFonts();

}  // namespace engine::platform
