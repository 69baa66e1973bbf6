// Writes seed inputs for the texture decoding fuzzer: PNG files of every
// colour type, depth and interlacing, and grey, colour and CMYK JPEGs, each
// behind a control byte.
#include "Runtime/Image/Testing/CodecTestFiles.h"

#include <cstdio>
#include <png.h>
#include <string>

namespace
{
// The control byte goes first because the fuzz body reads its options from byte 0 and decodes the
// rest. The folder must already exist: a file that cannot be opened is skipped silently.
void WriteSeed(const std::string& folder, int index, uint8_t control, const CodecBytes& bytes)
{
    const std::string path = folder + "/seed" + std::to_string(index);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return;
    std::fputc(control, out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    int index = 0;
    struct Layout
    {
        int colorType, bitDepth;
    };
    const Layout layouts[] = {{PNG_COLOR_TYPE_GRAY, 1},       {PNG_COLOR_TYPE_GRAY, 8},  {PNG_COLOR_TYPE_GRAY, 16},
                              {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, {PNG_COLOR_TYPE_RGB, 8},   {PNG_COLOR_TYPE_RGB, 16},
                              {PNG_COLOR_TYPE_RGB_ALPHA, 8},  {PNG_COLOR_TYPE_PALETTE, 4}};
    // Eight layouts, each plain and interlaced, give seeds 0 to 15.
    for (const Layout& layout : layouts)
        for (bool interlaced : {false, true})
        {
            TestPNGPicture picture;
            picture.width = 9;
            picture.height = 6;
            picture.colorType = layout.colorType;
            picture.bitDepth = layout.bitDepth;
            picture.interlaced = interlaced;
            picture.gamma = interlaced ? 0.45455 : 0;
            if (layout.colorType == PNG_COLOR_TYPE_PALETTE)
            {
                // Sixteen RGB entries match the 4-bit indices, which the sample function keeps
                // within 0..15. The trns list gives alpha to the first three entries only; PNG
                // treats the others as opaque.
                picture.palette.assign(16 * 3, 90);
                picture.trns = {0, 128, 255};
                picture.sample = [](int x, int y, int) { return (x + y) % 16; };
            }
            // With 16 PNG seeds, each combination of the four control bits occurs once: seed 5
            // sets bits 0 and 2.
            WriteSeed(argv[1], index, uint8_t(index % 16), MakeTestPNG(picture));
            ++index;
        }
    for (int components : {1, 3, 4})
    {
        // The JPEG seeds are 16 to 18, so their control bytes wrap to 0, 1 and 2.
        WriteSeed(argv[1], index, uint8_t(index % 16),
                  MakeTestJPEG(16, 12, components, 80, [](int x, int y, int c) { return (x * 13 + y * 7 + c * 50) & 255; }));
        ++index;
    }
    return 0;
}
