#pragma once
// Encodes pictures to PNG and JPEG bytes: used by our generators and by the
// tests that need real picture files.

#include <cstdint>
#include <string>
#include <vector>

class ImageWriter {
public:
    // Pixels are 0xRRGGBB, row by row, width x height.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;

        Picture() = default;
        Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
        uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
        uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    };

    // Empty on failure.
    static std::string png(const Picture& picture);
    static std::string jpeg(const Picture& picture, int quality = 90);
    static std::string bmp(const Picture& picture);
};
