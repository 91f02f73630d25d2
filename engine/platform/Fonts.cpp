#include "engine/platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct FontState {
    bool fontconfigUp = false;
    std::map<Face, std::string> files;  // looked up once per face
    std::map<std::pair<Face, int>, std::unique_ptr<TTF_Font, FontCloser>> open;
};

FontState& fonts() {
    static FontState s;
    return s;
}

const char* patternOf(Face face) {
    switch (face) {
        case Face::bold: return "Liberation Sans:style=Bold";
        case Face::italic: return "Liberation Sans:style=Italic";
        case Face::boldItalic: return "Liberation Sans:style=Bold Italic";
        case Face::regular: break;
    }
    return "Liberation Sans:style=Regular";
}

std::string lookUp(Face face) {
    if (!FcInit()) return {};
    fonts().fontconfigUp = true;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternOf(face)));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file, family;
    FcChar8* value = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
    if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<char*>(value);
    FcPatternDestroy(match);
    // fontconfig always answers with something; only the real family will do.
    if (family != "Liberation Sans") {
        engine::log("engine: Liberation Sans is not installed (fontconfig offers " + family + ")");
        return {};
    }
    return file;
}

}  // namespace

Face faceOf(const std::string& family) {
    std::string lower(family);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool bold = lower.find("bold") != std::string::npos;
    bool italic = lower.find("oblique") != std::string::npos || lower.find("italic") != std::string::npos;
    if (bold && italic) return Face::boldItalic;
    if (bold) return Face::bold;
    if (italic) return Face::italic;
    return Face::regular;
}

std::string fontFile(Face face) {
    auto& files = fonts().files;
    auto it = files.find(face);
    if (it == files.end()) it = files.emplace(face, lookUp(face)).first;
    return it->second;
}

TTF_Font* font(Face face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 2000);
    auto key = std::make_pair(face, pixelSize);
    auto& open = fonts().open;
    if (auto it = open.find(key); it != open.end()) return it->second.get();
    std::string file = fontFile(face);
    TTF_Font* f = nullptr;
    if (!file.empty()) {
        if (!TTF_WasInit()) TTF_Init();
        f = TTF_OpenFont(file.c_str(), pixelSize);
        if (!f) engine::log("engine: cannot open font " + file + ": " + TTF_GetError());
    }
    // A failure is remembered too, so it is logged once.
    open.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

void closeFonts() {
    fonts().open.clear();
    fonts().files.clear();
    if (fonts().fontconfigUp) FcFini();
    fonts().fontconfigUp = false;
}

}  // namespace engine::platform
