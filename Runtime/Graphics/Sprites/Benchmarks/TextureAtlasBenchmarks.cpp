// Packing 200 readable RGBA32 sprites (16 to 127 pixels a side) into one
// atlas of at most 2048 x 2048, against a memcpy of the same pixels.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Sprites/PackTexturesToAtlas.h"
#include "Runtime/Graphics/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
std::vector<Texture2D*>& AtlasSprites()
{
    // Set up once by whichever benchmark calls first, ahead of its timed loop. The device is
    // static because it stays installed after this lambda returns.
    static std::vector<Texture2D*> sprites = [] {
        static RecordingGfxDevice device;
        SetGfxDevice(&device);
        GetGraphicsCaps().maxTextureSize = 2048;
        GetGraphicsCaps().npotTextures = kNPOTFull;
        // The object system has to be running, with Texture2D registered, before Produce can make
        // the sprites.
        ObjectTestStartup startup;
        startup.classes = {MakeClassImplementation<Texture2D>()};
        StartObjectTestEnvironment(startup);
        // A fixed seed gives the same sequence of numbers on every run, so timings can be
        // compared.
        std::mt19937 random(200);
        std::vector<Texture2D*> made;
        for (int i = 0; i < 200; ++i)
        {
            auto* texture = static_cast<Texture2D*>(
                Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
            // random() % 112 is 0 to 111, so a side is 16 to 127 pixels.
            texture->InitTexture(16 + int(random() % 112), 16 + int(random() % 112), kTexFormatRGBA32, 0, 1, 0);
            // Each sprite is filled with its own index, which fits a byte since i stops at 199.
            std::memset(texture->GetRawImageData(), i, size_t(texture->GetCompleteImageSize()));
            made.push_back(texture);
        }
        return made;
    }();
    return sprites;
}

void BM_PackTwoHundredSprites(benchmark::State& state)
{
    std::vector<Texture2D*>& sprites = AtlasSprites();
    // One rectangle per sprite: the packer gets a bare pointer and the sprite count.
    std::vector<Rectf> rects(sprites.size());
    // One atlas serves all rounds, so only the first round packs into a fresh texture.
    auto* atlas = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    for (auto _ : state)
    {
        PackTexturesToAtlas(*atlas, 2048, int(sprites.size()), sprites.data(), rects.data(), 0, false, false);
        benchmark::DoNotOptimize(atlas->GetRawImageData());
    }
    state.counters["atlasWidth"] = atlas->GetDataWidth();
    state.counters["atlasHeight"] = atlas->GetDataHeight();
}
BENCHMARK(BM_PackTwoHundredSprites);

void BM_MemcpySamePixels(benchmark::State& state)
{
    std::vector<Texture2D*>& sprites = AtlasSprites();
    size_t total = 0;
    for (Texture2D* sprite : sprites)
        total += size_t(sprite->GetCompleteImageSize());
    // The vector zeroes its bytes here, so the memory has been written once before timing starts.
    std::vector<uint8_t> destination(total);
    for (auto _ : state)
    {
        // Starts over each round; the sprites lie end to end and fill exactly total bytes.
        uint8_t* at = destination.data();
        for (Texture2D* sprite : sprites)
        {
            std::memcpy(at, sprite->GetRawImageData(), size_t(sprite->GetCompleteImageSize()));
            at += sprite->GetCompleteImageSize();
        }
        benchmark::DoNotOptimize(destination.data());
    }
    state.counters["bytes"] = double(total);
}
BENCHMARK(BM_MemcpySamePixels);
} // namespace
