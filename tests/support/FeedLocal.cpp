/*
 * Keeps the lines the feed server logs in a list guarded by a mutex, so that a test can count or
 * copy them while requests arrive.
 */
#include "tests/support/FeedLocal.h"

namespace apptest {

FeedLocal::FeedLocal(feed::Options opciones) {
    opciones.port = 0;
    opciones.log = [this](const std::string& linea) {
        std::lock_guard<std::mutex> g(mutex_);
        lineas_.push_back(linea);
    };
    const feed::StartResult r = servidor_.start(opciones);
    error_ = r.error;
    puerto_ = r.port;
}

int FeedLocal::peticiones(const std::string& ruta) const {
    std::lock_guard<std::mutex> g(mutex_);
    int n = 0;
    // The "?" or space must follow the path, so "/a" does not count "GET /ab".
    for (const auto& l : lineas_)
        if (l.rfind("GET " + ruta + "?", 0) == 0 || l.rfind("GET " + ruta + " ", 0) == 0) ++n;
    return n;
}

std::vector<std::string> FeedLocal::lineas() const {
    std::lock_guard<std::mutex> g(mutex_);
    return lineas_;
}

}  // namespace apptest
