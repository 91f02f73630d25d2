/*
 * Brings up the demo feed for a benchmark and recognises, from the harness's dump of shown
 * objects, when the match list is on screen.
 */
#include "bench/support/Demo.h"

#include <cstdio>

#include "engine/harness/Dump.h"

namespace bench {

std::string arrancarFeedDemo(feed::Server& servidor, const char* hoy, const char* ahora) {
    feed::Options o;
    o.port = 0;
    o.today = hoy;
    o.now = ahora;
    o.log = [](const std::string&) {};
    const feed::StartResult r = servidor.start(o);
    if (!r.ok()) {
        std::fprintf(stderr, "feed server: %s\n", r.error.c_str());
        return {};
    }
    // Port 0 asked the system for a free port, so the real number is known only after the start.
    return "http://127.0.0.1:" + std::to_string(r.port);
}

bool listaDibujada() {
    for (const auto& s : engine::harness::shownObjects())
        if (s.object->kind() == engine::Kind::image && s.path.rfind("stage/scenes/Partidos", 0) == 0 &&
            static_cast<const engine::Image*>(s.object)->path.rfind("images/shields/", 0) == 0)
            return true;
    return false;
}

}  // namespace bench
