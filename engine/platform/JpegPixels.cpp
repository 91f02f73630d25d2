#include "engine/platform/JpegPixels.h"

#include <SDL_endian.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace engine::platform {

namespace {

struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

// ARGB8888 as the renderer stores it, byte by byte in memory.
constexpr J_COLOR_SPACE kArgbInMemory = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Everything that may jump out lives here, with no destructor of its own to skip.
JpegDecode decode(jpeg_decompress_struct& info, Errors& errors, std::FILE* f, unsigned char* pixels, int pitch,
                  int width, int height, std::string& error) {
    if (setjmp(errors.jump)) {
        error = errors.message;
        return JpegDecode::failed;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return JpegDecode::otherKind;
    info.out_color_space = kArgbInMemory;
    jpeg_start_decompress(&info);
    if (int(info.output_width) != width || int(info.output_height) != height) {
        error = "its size changed since its header was read";
        return JpegDecode::failed;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(info.output_scanline) * pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return JpegDecode::done;
}

}  // namespace

JpegDecode decodeJpegInto(const std::string& file, void* pixels, int pitch, int width, int height,
                          std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = "cannot open it";
        return JpegDecode::failed;
    }
    jpeg_decompress_struct info{};
    Errors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = ignoreMessage;  // warnings (a short file) decode as far as they go
    const JpegDecode result =
        decode(info, errors, f.get(), static_cast<unsigned char*>(pixels), pitch, width, height, error);
    jpeg_destroy_decompress(&info);  // safe on one never created: it frees only what exists
    return result;
}

}  // namespace engine::platform
