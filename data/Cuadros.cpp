// The bracket pictures: checked before they replace the last good one; the other competitions'.
#include "data/Cuadros.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/services/Http.h"

namespace cargarData {
namespace {

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 00 0D gives 13. Each byte is
// widened before its shift, since a byte of 0x80 or more moved up 24 bits would not fit a signed
// int.
std::uint32_t leer32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Signature, IHDR first, then chunk by chunk up to an IEND that ends the file: a body cut short
// or one that is not a PNG at all fails.
bool pngCompleto(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    static constexpr std::array<unsigned char, 8> firma{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 8> cabeza{};
    // A file shorter than eight bytes fails the read, so an empty body ends here too.
    if (!f.read(reinterpret_cast<char*>(cabeza.data()), cabeza.size()) || cabeza != firma) return false;
    bool primero = true;
    for (;;) {
        std::array<unsigned char, 8> trozo{};
        if (!f.read(reinterpret_cast<char*>(trozo.data()), trozo.size())) return false;
        const std::uint32_t largo = leer32(trozo.data());
        const std::string tipo(reinterpret_cast<const char*>(trozo.data() + 4), 4);
        // PNG limits a chunk's length to 2^31 - 1; a larger number means these bytes are not a
        // chunk header.
        if (largo > 0x7fffffffu) return false;
        if (primero && tipo != "IHDR") return false;
        primero = false;
        // An IHDR of 13 bytes moves 17 on, to the next header. A seek beyond the end may still
        // succeed; the next header read is then what fails.
        f.seekg(static_cast<std::streamoff>(largo) + 4, std::ios::cur);  // data and CRC
        if (!f) return false;
        if (tipo == "IEND") {
            // eof() turns true only after a read has met the end, hence the peek; any byte left
            // after IEND makes the answer false.
            f.peek();
            return f.eof();
        }
    }
}

bool imagenUtil(const std::filesystem::path& ruta) {
    if (ruta.empty() || !pngCompleto(ruta)) return false;
    // With no backend to ask, the walk through the chunks decides alone.
    if (engine::ResourceBackend* fondo = engine::resourceBackend())
        return fondo->imageSize(ruta.string()).has_value();
    return true;
}

std::filesystem::path enDocumentos(const std::string& archivo) {
    return engine::resolveImagePath(archivo, engine::Source::documents);
}

// img_x.png downloads as img_x.descarga.png.
std::string descargaDe(const CuadroCompetencia& c) {
    const std::filesystem::path p(c.archivo);
    return p.stem().string() + ".descarga" + p.extension().string();
}

// The request running for each entry of cuadros_competencias, under the same index; 0 means none.
std::array<engine::http::RequestId, std::size(cuadros_competencias)>& descargas() {
    static std::array<engine::http::RequestId, std::size(cuadros_competencias)> d{};
    return d;
}

void llegoCuadro(std::size_t i, const engine::http::DownloadEvent& event) {
    // An error ends the download in whichever phase it comes; without one, only the ended phase
    // goes on.
    if (!event.isError && event.phase != engine::http::DownloadPhase::ended) return;
    descargas()[i] = 0;
    const CuadroCompetencia& c = cuadros_competencias[i];
    if (event.isError || !colocarCuadro(descargaDe(c), c.archivo))
        engine::log(std::string("Sin cuadro nuevo de ") + c.archivo);
}

}  // namespace

bool colocarCuadro(const std::string& descarga, const std::string& archivo) {
    const std::filesystem::path nueva = enDocumentos(descarga), final = enDocumentos(archivo);
    std::error_code ec;
    if (!imagenUtil(nueva)) {
        std::filesystem::remove(nueva, ec);
        return false;
    }
    // The rename replaces an existing picture, so no separate removal leaves a gap without one.
    std::filesystem::rename(nueva, final, ec);
    if (!ec) return true;
    // Logged before the removal, which overwrites ec.
    engine::log("No se pudo guardar " + archivo + ": " + ec.message());
    std::filesystem::remove(nueva, ec);
    return false;
}

void obtenerCuadrosCompetencias(std::string (*direccion)(const char* ruta)) {
    // The new downloads reuse the same file names, so the earlier ones must be stopped first.
    cancelarCuadrosCompetencias();
    for (std::size_t i = 0; i < std::size(cuadros_competencias); ++i)
        descargas()[i] = engine::http::download(direccion(cuadros_competencias[i].ruta),
                                                descargaDe(cuadros_competencias[i]),
                                                [i](const engine::http::DownloadEvent& e) { llegoCuadro(i, e); });
}

void cancelarCuadrosCompetencias() {
    for (std::size_t i = 0; i < std::size(cuadros_competencias); ++i) {
        // A finished download has already set its slot to 0 and is passed over; the removal below
        // touches only the download name, never the picture in place.
        if (!descargas()[i]) continue;
        engine::http::cancel(descargas()[i]);
        descargas()[i] = 0;
        std::error_code ec;
        std::filesystem::remove(enDocumentos(descargaDe(cuadros_competencias[i])), ec);
    }
}

}  // namespace cargarData
