#pragma once
// What the app benchmarks share: a feed on loopback, and the sign that the list is drawn.
#include <string>

#include "tools/feed/Server.h"

namespace bench {

// Starts servidor with o on a free port and a silent log; its base address, or empty (the reason
// printed on stderr after que) when it cannot start.
std::string arrancarFeed(feed::Server& servidor, feed::Options o, const std::string& que = "feed server");

// The demo feed, moved to day hoy at instant ahora.
std::string arrancarFeedDemo(feed::Server& servidor, const char* hoy, const char* ahora);

// A crest in a row of the matches scene: only drawn match rows show one.
bool listaDibujada();

}  // namespace bench
