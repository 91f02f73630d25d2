#pragma once
// One child process run to its end, timed from just before the spawn, with its peak memory.
#include <string>
#include <vector>

namespace bench {

double monotonicoMs();

struct Proceso {
    std::vector<std::string> argumentos;  // argumentos[0] is the program
    std::vector<std::string> entorno;     // added to (or replacing) the parent's environment
    std::string salida = "/dev/null";     // file for the child's stdout; stderr is dropped
};

struct Resultado {
    bool ok = false;       // started and ended with code 0
    int estado = 0;        // raw wait status
    double inicio_ms = 0;  // monotonicoMs() just before the spawn
    double total_ms = 0;   // spawn to the end of the wait
    double pico_mb = 0;    // the child's peak resident memory
    double cpu_ms = 0;     // the child's user and system time: what load on the machine does not stretch
};

Resultado correr(const Proceso& p);

// Nearest-rank percentile of v (p in 0..1); 0 for an empty list.
double percentil(std::vector<double> v, double p);

}  // namespace bench
