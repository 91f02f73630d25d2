#pragma once
// A JPEG decoded straight into pixels the caller holds (a texture's), so that a large picture is
// never in memory twice while its texture is made.
#include <string>

namespace engine::platform {

enum class JpegDecode {
    done,
    otherKind,  // a colour space this path does not write (CMYK): the general decoder takes it
    failed,     // unreadable, or not of the size given; `error` says why
};

// Writes width x height ARGB8888 pixels (alpha 255), rows `pitch` bytes apart.
JpegDecode decodeJpegInto(const std::string& file, void* pixels, int pitch, int width, int height,
                          std::string& error);

}  // namespace engine::platform
