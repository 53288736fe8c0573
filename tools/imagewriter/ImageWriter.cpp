/*
 * Turns a picture held in memory into the bytes of a PNG, JPEG or BMP file, returned in a string.
 * PNG and JPEG go through libpng and libjpeg one row at a time, with rgbRow unpacking the pixels,
 * while BMP is laid out by hand. Both libraries report errors by jumping back to a setjmp point,
 * which must be set before the encoding calls and which returns an empty string.
 */
#include "ImageWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

// libpng calls this repeatedly with pieces of the file; the string to extend is the pointer given
// to png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Given no flush function, libpng would fall back on its own, which treats the output pointer as a
// FILE.
void flushNothing(png_structp)
{
}

// Unpacks 0xRRGGBB into three bytes, red first: 0x112233 becomes 11 22 33. Bits above the low 24
// are dropped.
std::vector<unsigned char> rgbRow(const ImageWriter::Picture& picture, int y)
{
    std::vector<unsigned char> row(size_t(picture.width) * 3);
    for (int x = 0; x < picture.width; ++x) {
        const uint32_t p = picture.at(x, y);
        row[size_t(x) * 3 + 0] = (p >> 16) & 0xFF;
        row[size_t(x) * 3 + 1] = (p >> 8) & 0xFF;
        row[size_t(x) * 3 + 2] = p & 0xFF;
    }
    return row;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and jpegFailed casts
// that to the whole struct.
struct JpegFailure {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg requires that this does not return; its standard handler would end the process.
void jpegFailed(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

}  // namespace

std::string ImageWriter::png(const Picture& picture)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failed creations, and the destroy call accepts a null png.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &out, appendToString, flushNothing);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        std::vector<unsigned char> row = rgbRow(picture, y);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string ImageWriter::jpeg(const Picture& picture, int quality)
{
    jpeg_compress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    // Must follow jpeg_std_error, which fills in the standard handlers and would overwrite this
    // one.
    failure.manager.error_exit = jpegFailed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::string();
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, set just above, and include a quality of
    // their own, so the caller's quality comes after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < picture.height; ++y) {
        std::vector<unsigned char> row = rgbRow(picture, y);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last bytes and settles buffer and size, so the copy has to wait for
    // it. The buffer is ours to free.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string ImageWriter::bmp(const Picture& picture)
{
    // 24-bit, bottom-up rows padded to four bytes.
    const uint32_t rowBytes = (uint32_t(picture.width) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * uint32_t(picture.height);
    std::string out;
    // Writes the low bytes of a value, least significant first, as BMP wants: put(24, 2) gives 18
    // 00.
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    };
    out += "BM";
    // The pixels start after a 14-byte file header and a 40-byte picture header, hence 54 here and
    // as the data offset below.
    put(54 + dataSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(uint32_t(picture.width), 4);
    put(uint32_t(picture.height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(dataSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.at(x, y);
            row.push_back(char(p & 0xFF));
            row.push_back(char((p >> 8) & 0xFF));
            row.push_back(char((p >> 16) & 0xFF));
        }
        // Pads to the rounded row length: five pixels take 15 bytes and get one zero to make 16.
        row.resize(rowBytes, '\0');
        out += row;
    }
    return out;
}
