#include "engine/platform/Fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/SystemFonts.h"

namespace engine::platform {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// A font file mapped read-only: only the pages the glyphs in use touch become memory.
class MappedFile {
  public:
    // On failure data_ stays null, which callers test; there is no exception.
    explicit MappedFile(const std::string& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        // An empty file is skipped because mmap refuses a length of zero.
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            // The mapping stays valid after the descriptor is closed below.
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = p;
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
    }
    // A copy would unmap the same pages twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// One open font per face, set to the size each use asks for: every open font holds its own copy
// of the face's glyph and shaping tables, and a start asks for ten sizes or more (texts shrinking
// to fit try one size after another).
struct OpenFont {
    std::unique_ptr<TTF_Font, FontCloser> font;  // null when it could not be opened
    int pixelSize = 0;
};

struct FontState {
    std::map<Face, std::string> files;  // looked up once per face
    // Mapped once per face: every size opens from the same bytes. Declared before the fonts that
    // point into them, so they go last.
    std::map<Face, std::unique_ptr<MappedFile>> bytes;
    std::map<Face, OpenFont> open;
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
    return systemFontFile(patternOf(face), "Liberation Sans");
}

}  // namespace

// Case is ignored: "Helvetica-BoldOblique" contains both "bold" and "oblique" and gives
// boldItalic. A name with neither gives regular.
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
    // An empty answer is stored as well, so a missing font is not searched for again until
    // closeFonts.
    if (it == files.end()) it = files.emplace(face, lookUp(face)).first;
    return it->second;
}

namespace {

// The reference stays good while other faces are added, and ends with closeFonts. A failed mapping
// is kept too, so its message is logged once.
const MappedFile& bytesOf(Face face) {
    auto& bytes = fonts().bytes;
    if (auto it = bytes.find(face); it != bytes.end()) return *it->second;
    const std::string file = fontFile(face);
    auto mapped = std::make_unique<MappedFile>(file);
    if (!file.empty() && !mapped->data()) engine::log("engine: cannot read font " + file);
    return *bytes.emplace(face, std::move(mapped)).first->second;
}

}  // namespace

TTF_Font* font(Face face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 2000);
    auto& open = fonts().open;
    auto it = open.find(face);
    if (it == open.end()) {
        TTF_Font* f = nullptr;
        if (const MappedFile& data = bytesOf(face); data.data()) {
            if (!TTF_WasInit()) TTF_Init();
            f = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, pixelSize);
            if (!f) engine::log("engine: cannot open font " + fontFile(face) + ": " + TTF_GetError());
        }
        // A failure is remembered too, so it is logged once.
        it = open.emplace(face, OpenFont{std::unique_ptr<TTF_Font, FontCloser>(f), pixelSize}).first;
    }
    OpenFont& o = it->second;
    if (o.font && o.pixelSize != pixelSize) {
        if (TTF_SetFontSize(o.font.get(), pixelSize) != 0) {
            engine::log("engine: cannot set font " + fontFile(face) + " to " + std::to_string(pixelSize) +
                        " pixels: " + TTF_GetError());
            return nullptr;
        }
        o.pixelSize = pixelSize;
    }
    return o.font.get();
}

std::size_t openFonts() { return fonts().open.size(); }

void closeFonts() {
    fonts().open.clear();
    fonts().bytes.clear();
    fonts().files.clear();
    closeSystemFonts();
}

}  // namespace engine::platform
