/*
 * Turns a canvas into a JPEG file in two stages: WriteJpeg repacks the surface's 32-bit pixels
 * into tight RGB rows, and Encode compresses them in memory. The file is opened only once encoding
 * has succeeded, so an encoder failure leaves an existing file untouched. A libjpeg error travels
 * by longjmp from JumpBack to Encode, which returns false with the text in ErrorJump.
 */
#include "jpeg_writer.h"

// jpeglib.h needs the standard types declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace AssetGen {
namespace {

// libjpeg reports a failure by calling error_exit, which must not return: it jumps back to the
// encoder with the message kept.
struct ErrorJump {
    // Must stay the first member: JumpBack casts the address of this manager back to the whole
    // ErrorJump.
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JumpBack(j_common_ptr codec) {
    auto* jump = reinterpret_cast<ErrorJump*>(codec->err);
    // The text is built before the jump, because Encode destroys the codec straight after it.
    codec->err->format_message(codec, jump->message);
    std::longjmp(jump->back, 1);
}

// Encodes `rgb` (rows of width*3 bytes) into `out` (malloc'd by libjpeg, owned by the caller even
// on failure). Plain C objects only: the jump back skips no destructor.
bool Encode(const unsigned char* rgb, int width, int height, int quality, unsigned char** out,
            unsigned long* size, ErrorJump& jump) {
    // Zeroed, so destroying it after a very early failure finds nothing to free.
    jpeg_compress_struct codec{};
    codec.err = jpeg_std_error(&jump.manager);
    jump.manager.error_exit = JumpBack;
    // Gives 0 when first called and 1 when JumpBack lands here. It must precede the first libjpeg
    // call that can fail.
    if (setjmp(jump.back) != 0) {
        jpeg_destroy_compress(&codec);
        return false;
    }
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, out, size);
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    // Reads the colour space set above and resets the sampling factors, so it has to stand between
    // the two.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    for (int component = 0; component < codec.num_components; ++component) {
        codec.comp_info[component].h_samp_factor = 1;
        codec.comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(&codec, TRUE);
    const auto stride = static_cast<size_t>(width) * 3;
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (codec.next_scanline < codec.image_height) {
        auto* row = const_cast<JSAMPLE*>(rgb + codec.next_scanline * stride);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    return true;
}

}  // namespace

bool WriteJpeg(const std::filesystem::path& path, const Canvas& canvas, int quality,
               std::string& error) {
    error.clear();
    canvas.Flush();
    const int width = canvas.Width();
    const int height = canvas.Height();
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            // Rows may be padded, hence the stride. The pixel is read as a whole word, so the
            // shifts hold in either byte order: 0xFF204060 gives 0x20, 0x40, 0x60.
            std::memcpy(&pixel, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
            unsigned char* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = static_cast<unsigned char>(pixel >> 16);
            out[1] = static_cast<unsigned char>(pixel >> 8);
            out[2] = static_cast<unsigned char>(pixel);
        }
    }
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    ErrorJump jump;
    const bool ok = Encode(rgb.data(), width, height, quality, &encoded, &size, jump);
    if (!ok) {
        error = jump.message;
    } else {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(encoded), static_cast<std::streamsize>(size));
        if (!file) {
            error = "the file could not be written";
        }
    }
    // Runs on failure too; freeing null does nothing.
    std::free(encoded);
    return error.empty();
}

}  // namespace AssetGen
