/*
 * Builds two oversized bodies: a PNG with far more pixels than its file size suggests, and a
 * fixtures document with a very long team name. The picture is put together chunk by chunk, its
 * rows streamed through zlib so the unpacked image is never held in memory.
 */
#include "tools/feed/Hostile.h"

#include <zlib.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "tools/feed/Tournament.h"

namespace feed {
namespace {

// PNG numbers are big-endian: 20000 goes out as the bytes 00 00 4E 20.
void put32(std::string& out, std::uint32_t v) {
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum covers the type and the data.
    put32(out, std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::string makeHugePicture() {
    const std::uint32_t side = kHugePictureSide;
    std::string header;
    put32(header, side);
    put32(header, side);
    header += char(1);  // bit depth: one bit a pixel keeps the file small
    header += char(0);  // greyscale
    header += std::string(3, '\0');

    // Every row: filter byte 0, then black pixels.
    const std::size_t rowBytes = 1 + (side + 7) / 8;
    // A row is 1 + 20007 / 8 = 2501 bytes, and this one buffer is fed in for all 20000 rows.
    const std::vector<unsigned char> row(rowBytes, 0);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::string compressed;
    std::vector<unsigned char> buffer(1 << 16);
    for (std::uint32_t y = 0; y < side; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean more is waiting, so deflate runs again until it leaves
        // room.
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            compressed.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

const std::string& hugePicture() {
    static std::once_flag once;
    static std::string picture;
    // Built at the first call and shared afterwards; other threads calling meanwhile wait until it
    // is ready.
    std::call_once(once, [] { picture = makeHugePicture(); });
    return picture;
}

std::string withLongName(const std::string& fixtures) {
    Json doc = Json::parse(fixtures, nullptr, false);
    if (!doc.is_object() || !doc.contains("fixtures") || !doc["fixtures"].is_array() || doc["fixtures"].empty())
        return fixtures;
    std::string name;
    name.reserve(kLongNameLetters);
    for (std::size_t i = 0; i < kLongNameLetters; ++i) name += char('a' + i % 26);
    doc["fixtures"][0]["homeTeamName"] = name;
    return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace feed
