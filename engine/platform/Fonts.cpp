#include "engine/platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct FontState {
    bool fontconfigUp = false;
    std::map<Face, std::string> files;  // looked up once per face
    // Read once per face: every size opens from the same bytes. Declared before the fonts that
    // point into them, so they go last.
    std::map<Face, std::vector<char>> bytes;
    std::map<std::pair<Face, int>, std::unique_ptr<TTF_Font, FontCloser>> open;
};

FontState& fonts() {
    static FontState s;
    return s;
}

const char* patternOf(Face face) {
    switch (face) {
        case Face::bold:
            return "Liberation Sans:style=Bold";
        case Face::italic:
            return "Liberation Sans:style=Italic";
        case Face::boldItalic:
            return "Liberation Sans:style=Bold Italic";
        case Face::regular:
            break;
    }
    return "Liberation Sans:style=Regular";
}

// What the build found, so that a start needs no fontconfig.
const char* builtInFile(Face face) {
    switch (face) {
        case Face::bold:
            return GOLMUNDO_FONT_BOLD;
        case Face::italic:
            return GOLMUNDO_FONT_ITALIC;
        case Face::boldItalic:
            return GOLMUNDO_FONT_BOLD_ITALIC;
        case Face::regular:
            break;
    }
    return GOLMUNDO_FONT_REGULAR;
}

std::string lookUp(Face face) {
    std::error_code ec;
    if (std::string built = builtInFile(face); !built.empty() && std::filesystem::is_regular_file(built, ec))
        return built;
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
    if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<char*>(value);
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
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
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

namespace {

const std::vector<char>& bytesOf(Face face) {
    auto& bytes = fonts().bytes;
    if (auto it = bytes.find(face); it != bytes.end()) return it->second;
    std::vector<char> data;
    if (std::string file = fontFile(face); !file.empty()) {
        std::ifstream in(file, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty()) engine::log("engine: cannot read font " + file);
    }
    return bytes.emplace(face, std::move(data)).first->second;
}

}  // namespace

TTF_Font* font(Face face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 2000);
    auto key = std::make_pair(face, pixelSize);
    auto& open = fonts().open;
    if (auto it = open.find(key); it != open.end()) return it->second.get();
    TTF_Font* f = nullptr;
    if (const std::vector<char>& data = bytesOf(face); !data.empty()) {
        if (!TTF_WasInit()) TTF_Init();
        f = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, pixelSize);
        if (!f) engine::log("engine: cannot open font " + fontFile(face) + ": " + TTF_GetError());
    }
    // A failure is remembered too, so it is logged once.
    open.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

void closeFonts() {
    fonts().open.clear();
    fonts().bytes.clear();
    fonts().files.clear();
    if (fonts().fontconfigUp) FcFini();
    fonts().fontconfigUp = false;
}

}  // namespace engine::platform
