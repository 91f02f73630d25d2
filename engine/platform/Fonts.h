#pragma once
// Font families the app names, mapped to Liberation Sans faces: the files the build found, else
// what fontconfig finds at run time.
#include <cstddef>
#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::platform {

enum class Face { regular, bold, italic, boldItalic };

// "Helvetica" -> regular, any name with "Bold" -> bold, "Oblique"/"Italic" -> italic.
Face faceOf(const std::string& family);
// The font file of a face; empty when none is installed.
std::string fontFile(Face face);
// An open font at a pixel size; null when the face cannot be opened. Owned by the cache, which
// may give it another size at a later call: use it before asking for another.
TTF_Font* font(Face face, int pixelSize);
// How many fonts are open now: one per face asked for, whatever the sizes.
std::size_t openFonts();
// Closes every open font (before TTF_Quit).
void closeFonts();

}  // namespace engine::platform
