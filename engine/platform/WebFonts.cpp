// A page has no fontconfig: its fonts are the files packed with it, which the build names.
#include "engine/platform/SystemFonts.h"

namespace engine::platform {

std::string systemFontFile(const char*, const std::string&) { return {}; }

void closeSystemFonts() {}

}  // namespace engine::platform
