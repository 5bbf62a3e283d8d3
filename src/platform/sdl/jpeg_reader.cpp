#include "platform/sdl/jpeg_reader.h"

// jpeglib.h needs the standard types declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <SDL.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace Platform::Sdl {
namespace {

// libjpeg reports a failure by calling error_exit, which must not return: it jumps back to the
// reader with the message kept. Damaged data is only a warning to libjpeg (it fills in grey and
// prints to stderr); here it fails the picture too, so the reason reaches the log.
struct ErrorJump {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JumpBack(j_common_ptr codec) {
    auto* jump = reinterpret_cast<ErrorJump*>(codec->err);
    codec->err->format_message(codec, jump->message);
    std::longjmp(jump->back, 1);
}

// Level -1 is a warning; higher levels are tracing, which is off.
void FailOnWarning(j_common_ptr codec, int level) {
    if (level < 0) {
        JumpBack(codec);
    }
}

// The rows decoded into a new surface whose bytes are in ARGB8888's order on this machine. Plain
// C objects only: the jump back skips no destructor.
SDL_Surface* Decode(const unsigned char* bytes, size_t size, ErrorJump& jump) {
    jpeg_decompress_struct codec{};
    codec.err = jpeg_std_error(&jump.manager);
    jump.manager.error_exit = JumpBack;
    jump.manager.emit_message = FailOnWarning;
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(jump.back) != 0) {
        jpeg_destroy_decompress(&codec);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&codec, TRUE);
    codec.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&codec);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(codec.output_width),
                                             static_cast<int>(codec.output_height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        SDL_strlcpy(jump.message, SDL_GetError(), sizeof jump.message);
        jpeg_destroy_decompress(&codec);
        return nullptr;
    }
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row = static_cast<JSAMPLE*>(surface->pixels) +
                       static_cast<ptrdiff_t>(codec.output_scanline) * surface->pitch;
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    return surface;
}

}  // namespace

SurfacePtr ReadJpeg(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        error = "the file could not be opened";
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    ErrorJump jump;
    SurfacePtr surface(Decode(bytes.data(), bytes.size(), jump));
    if (!surface) {
        error = jump.message;
    }
    return surface;
}

}  // namespace Platform::Sdl
