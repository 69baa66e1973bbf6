#pragma once
// Test support: real PNG and JPEG files made with libpng and libjpeg, and a
// decode target that keeps the picture in an owned image.
#include "Runtime/Image/ImageDecoding.h"

#include <cstdint>
#include <functional>
#include <vector>

using CodecBytes = std::vector<uint8_t>;

struct TestPNGPicture
{
    int width = 4;
    int height = 3;
    int colorType = 2; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    double gamma = 0;               // written as a gAMA chunk when positive
    std::vector<uint8_t> palette;   // r, g, b triples for palette images
    std::vector<uint8_t> trns;      // palette alphas
    // Sample values of pixel (x, y) of the top-down picture, channel c;
    // bit-depth-sized (up to 65535).
    std::function<int(int x, int y, int c)> sample = [](int x, int y, int c) { return (x * 40 + y * 70 + c * 20) & 255; };
};
CodecBytes MakeTestPNG(const TestPNGPicture& picture);

// components 1 (grey), 3 (RGB) or 4 (CMYK); same sample rule as above.
CodecBytes MakeTestJPEG(int width, int height, int components, int quality,
                        const std::function<int(int x, int y, int c)>& sample, bool progressive = false);

// Keeps the picture in its own image of the asked pixel format.
class ImageDecodeCapture : public ImageDecodeTarget
{
public:
    bool refuse = false;
    int textureFormat = 0;
    Image image;

    bool Prepare(int width, int height, int format, ImageReference& pixels) override;
};
