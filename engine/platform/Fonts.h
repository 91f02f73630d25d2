#pragma once
// Font families the app names, mapped to Liberation Sans faces: the files the build found, else
// what fontconfig finds at run time.
#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::platform {

enum class Face { regular, bold, italic, boldItalic };

// "Helvetica" -> regular, any name with "Bold" -> bold, "Oblique"/"Italic" -> italic.
Face faceOf(const std::string& family);
// The font file of a face; empty when none is installed.
std::string fontFile(Face face);
// An open font at a pixel size; null when the face cannot be opened. Owned by the cache.
TTF_Font* font(Face face, int pixelSize);
// Closes every open font (before TTF_Quit).
void closeFonts();

}  // namespace engine::platform
