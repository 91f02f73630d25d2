/*
 * Looks up a font pattern through fontconfig and gives back the file only when the best match is
 * of the wanted family; a shared flag remembers that the library was started, so that
 * closeSystemFonts knows to shut it down.
 */
#include "engine/platform/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

bool& fontconfigUp() {
    static bool up = false;
    return up;
}

}  // namespace

std::string systemFontFile(const char* patternText, const std::string& wanted) {
    if (!FcInit()) return {};
    fontconfigUp() = true;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file, family;
    FcChar8* value = nullptr;
    // Both strings belong to match, so they are copied before it is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
    if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<char*>(value);
    FcPatternDestroy(match);
    // fontconfig always answers with something; only the real family will do.
    if (family != wanted) {
        engine::log("engine: " + wanted + " is not installed (fontconfig offers " + family + ")");
        return {};
    }
    return file;
}

void closeSystemFonts() {
    // FcFini runs only after a successful FcInit; clearing the flag makes a second call do
    // nothing.
    if (fontconfigUp()) FcFini();
    fontconfigUp() = false;
}

}  // namespace engine::platform
