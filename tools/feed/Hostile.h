#pragma once
// Bodies of the hostile fault modes: what a feed that means harm, or is badly broken, sends.
#include <string>

namespace feed {

inline constexpr int kHugePictureSide = 20000;
inline constexpr std::size_t kLongNameLetters = 100000;
inline constexpr int kTrickleMs = 500;  // one byte this often

// A complete, valid PNG of kHugePictureSide pixels a side that compresses to some tens of KB.
const std::string& hugePicture();

// The fixtures document with the home team of its first fixture renamed to kLongNameLetters
// letters; the body as it is when it is not such a document.
std::string withLongName(const std::string& fixtures);

}  // namespace feed
