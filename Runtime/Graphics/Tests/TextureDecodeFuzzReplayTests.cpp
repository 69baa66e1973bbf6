// Replays the inputs the texture decoding fuzzer kept, and mutations of
// real files, through its body.
#include "Runtime/Graphics/Fuzz/TextureDecodeFuzzBody.h"

#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Image/Testing/CodecTestFiles.h"

#include <gtest/gtest.h>

#include <png.h>
#include <random>

// Nothing is compared here: the test passes when the body gets through each saved input.
TEST(TextureDecodeFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const uint8_t* data, size_t size) { FuzzTextureDecodeInput(data, size); });
}

TEST(TextureDecodeFuzzReplay, MutatedFilesRunCleanly)
{
    TestPNGPicture picture;
    picture.width = 7;
    picture.height = 5;
    picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    picture.interlaced = true;
    const CodecBytes files[] = {MakeTestPNG(picture),
                                MakeTestJPEG(9, 9, 3, 70, [](int x, int y, int c) { return x * y * c; })};
    std::mt19937 rng(39);
    for (const CodecBytes& file : files)
        for (int round = 0; round < 300; ++round)
        {
            // The first byte is a control value from 0 to 15, the rest is a prefix of the file
            // between empty and whole.
            const uint8_t control = uint8_t(rng() % 16);
            CodecBytes input(file.begin(), file.begin() + ptrdiff_t(rng() % (file.size() + 1)));
            input.insert(input.begin(), control);
            // Flips zero to three single bits. Indexing starts at 1 to leave the control byte
            // alone, and the size check keeps the modulo from dividing by zero when the prefix was
            // empty.
            for (int flips = int(rng() % 4); flips > 0 && input.size() > 1; --flips)
                input[1 + rng() % (input.size() - 1)] ^= uint8_t(1u << (rng() % 8));
            FuzzTextureDecodeInput(input.data(), input.size());
        }
}
