#pragma once
// What the app benchmarks share: the demo feed on loopback, and the sign that the list is drawn.
#include <string>

#include "tools/feed/Server.h"

namespace bench {

// Starts the demo feed on a free port, moved to day hoy at instant ahora; its base address, or
// empty (the reason printed on stderr) when it cannot start.
std::string arrancarFeedDemo(feed::Server& servidor, const char* hoy, const char* ahora);

// A crest in a row of the matches scene: only drawn match rows show one.
bool listaDibujada();

}  // namespace bench
