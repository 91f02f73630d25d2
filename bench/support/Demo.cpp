/*
 * Starts feed servers on loopback for the benchmarks and tells, from the objects the harness
 * shows, when the matches list is on screen.
 */
#include "bench/support/Demo.h"

#include <cstdio>

#include "engine/harness/Dump.h"

namespace bench {

std::string arrancarFeed(feed::Server& servidor, feed::Options o, const std::string& que) {
    // Port 0 lets the system pick a free one, so several servers can run at once; the URL takes
    // the port from the result.
    o.port = 0;
    o.log = [](const std::string&) {};
    const feed::StartResult r = servidor.start(o);
    if (!r.ok()) {
        std::fprintf(stderr, "%s: %s\n", que.c_str(), r.error.c_str());
        return {};
    }
    return "http://127.0.0.1:" + std::to_string(r.port);
}

std::string arrancarFeedDemo(feed::Server& servidor, const char* hoy, const char* ahora) {
    feed::Options o;
    o.today = hoy;
    o.now = ahora;
    return arrancarFeed(servidor, o);
}

bool listaDibujada() {
    // One crest under the Partidos scene is enough.
    for (const auto& s : engine::harness::shownObjects())
        if (s.object->kind() == engine::Kind::image && s.path.rfind("stage/scenes/Partidos", 0) == 0 &&
            static_cast<const engine::Image*>(s.object)->path.rfind("images/shields/", 0) == 0)
            return true;
    return false;
}

}  // namespace bench
