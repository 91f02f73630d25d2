/*
 * Escapes text byte by byte for use in an address, and builds on that to add one query parameter
 * to a URL ahead of its fragment.
 */
#include "engine/services/Url.h"

#include "engine/services/Http.h"

namespace engine {

std::string percentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes above 127 give valid indexes into hex: 0xC3 splits into 12 and 3, written
    // %C3.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace http {

std::string withQuery(const std::string& url, const std::string& key, const std::string& value) {
    std::size_t hash = url.find('#');
    std::string base = url.substr(0, hash);
    std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    // For example, a?x=1#top with k and v becomes a?x=1&k=v#top, and a? becomes a?k=v.
    std::string separator = "&";
    if (base.find('?') == std::string::npos)
        separator = "?";
    else if (base.back() == '?' || base.back() == '&')
        separator.clear();
    return base + separator + percentEncode(key) + "=" + percentEncode(value) + fragment;
}

}  // namespace http
}  // namespace engine
