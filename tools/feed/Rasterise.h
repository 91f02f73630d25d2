#pragma once
// SVG to PNG at run time, by the same rsvg-convert the build uses for its pictures.

#include <string>

namespace feed {

bool rasteriseSvg(const std::string& svg, std::string& png, std::string& error);

}  // namespace feed
