// The list of images the build produces (images/manifest.txt), for tests that check
// that every image name the code builds really exists.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Relative names such as "images/shields/peru.png", in file order; blank lines and
// lines starting with '#' are skipped. An unreadable manifest gives an empty list.
inline std::vector<std::string> expectedImages(const std::string& manifestPath) {
    std::vector<std::string> names;
    std::ifstream in(manifestPath);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t\r");
        names.push_back(line.substr(first, last - first + 1));
    }
    return names;
}

inline bool isExpected(const std::vector<std::string>& expected, std::string_view name) {
    return std::find(expected.begin(), expected.end(), name) != expected.end();
}

inline bool isExpected(const std::string& manifestPath, std::string_view name) {
    return isExpected(expectedImages(manifestPath), name);
}

}  // namespace assets
