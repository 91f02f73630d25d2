/*
 * Runs a child process to completion and measures it. correr merges the environments, redirects
 * the output, spawns and then blocks in wait4, which yields the exit status and the resource usage
 * together. Times come from the monotonic clock, so a change of the system date does not distort
 * them.
 */
#include "bench/support/Proceso.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace bench {

double monotonicoMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

namespace {

// Names are compared with their '=' included, so an extra "TZ=UTC0" replaces "TZ=..." but leaves
// "TZDIR=..." alone.
std::vector<std::string> entornoDe(const std::vector<std::string>& extra) {
    auto nombre = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string actual(*e);
        bool reemplazado = std::any_of(extra.begin(), extra.end(),
                                       [&](const std::string& x) { return nombre(x) == nombre(actual); });
        if (!reemplazado) out.push_back(actual);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// The pointers lead into v's own strings: v must outlive them and stay unchanged. The closing null
// is the end mark posix_spawn expects.
std::vector<char*> punteros(std::vector<std::string>& v) {
    std::vector<char*> out;
    for (auto& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

Resultado correr(const Proceso& p) {
    Resultado r;
    std::vector<std::string> args = p.argumentos;
    std::vector<std::string> env = entornoDe(p.entorno);
    std::vector<char*> argv = punteros(args), envp = punteros(env);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, p.salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    r.inicio_ms = monotonicoMs();
    const int error = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    // No child exists to wait for; ok stays false and total_ms 0.
    if (error != 0) return r;
    rusage uso{};
    wait4(pid, &r.estado, 0, &uso);
    r.total_ms = monotonicoMs() - r.inicio_ms;
    r.pico_mb = static_cast<double>(uso.ru_maxrss) / 1024.0;  // kilobytes on Linux
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    r.cpu_ms = ms(uso.ru_utime) + ms(uso.ru_stime);
    r.ok = WIFEXITED(r.estado) && WEXITSTATUS(r.estado) == 0;
    return r;
}

double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 rounds to the nearest index: for five values, p = 0.5 gives 2.5, index 2, and p =
    // 0.9 gives 4.1, index 4.
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace bench
