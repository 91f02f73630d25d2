/*
 * Sends HTTP requests through libcurl and reads files, so a test can compare what the server sends
 * with what it expects. fetch puts the loopback address before a path and hands over to fetchUrl,
 * which fills a Reply through two callbacks, one for the body and one for the header lines. A
 * failed transfer does not throw: the caller finds it in the reply's code, and the status stays 0
 * if no response came.
 */
#pragma once
// Shared by the feed tests: a libcurl request against the in-process server.

#include <curl/curl.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace feedtest {

struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case

    // The name must be given in lower case. A header that is absent and one that is empty both
    // give an empty string.
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// The data has no closing zero, so its length is passed along. libcurl aborts the transfer if the
// callback returns another number than it was given.
inline size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

inline size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    auto colon = line.find(':');
    // The status line and the closing blank line have no colon and are skipped. Splitting at the
    // first colon keeps the time in a date whole; a repeated header replaces the earlier one.
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.pop_back();
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

// A GET (or another method) with extra request headers ("If-None-Match: \"x\"").
inline Reply fetchUrl(const std::string& url, long timeoutMs = 5000,
                      const std::vector<std::string>& requestHeaders = {}, const char* method = nullptr) {
    Reply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The path as written: a test of dot segments must reach the server with them.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (method) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    // CUSTOMREQUEST changes just the method's word. Without NOBODY curl would wait for a body that
    // a HEAD reply does not bring.
    if (method && std::string(method) == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_slist* list = nullptr;
    for (const auto& h : requestHeaders) list = curl_slist_append(list, h.c_str());
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    // curl does not copy the list, so it may be freed only after the request.
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return reply;
}

inline Reply fetch(int port, const std::string& path, long timeoutMs = 5000,
                   const std::vector<std::string>& requestHeaders = {}, const char* method = nullptr) {
    return fetchUrl("http://127.0.0.1:" + std::to_string(port) + path, timeoutMs, requestHeaders, method);
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline const std::string kPng = "\x89PNG\r\n\x1a\n";

}  // namespace feedtest
