/*
 * Feeds damaged inputs to the fuzz bodies as ordinary tests: stored objects, kit packages and
 * output cache files. Each test builds one or more valid inputs and passes them to
 * EveryCutAndFlip, which calls the body once for each damaged form. Apart from the check for
 * leaked kit blocks, the tests rely on the bodies themselves to notice a bad outcome.
 */
#include "Platform/ProceduralTextureKit/Fuzz/KitPackageFuzzBody.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Substance/Fuzz/OutputCacheFileFuzzBody.h"
#include "Runtime/Substance/Fuzz/SubstanceFuzzBody.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Every cut of the bytes and every byte flipped to 0xFF goes through the body.
template<class Body> void EveryCutAndFlip(const Bytes& bytes, Body body)
{
    // The cuts run from 0 to size - 1 bytes and the flips keep the full length, so n bytes give 2n
    // calls. A byte that already is 0xFF goes through unchanged.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        body(bytes.data(), cut);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        Bytes flipped = bytes;
        flipped[i] = 0xFF;
        body(flipped.data(), flipped.size());
    }
}

TEST(SubstanceFuzzInputs, DamagedStoredFormsOfEveryClassAreReadSafely)
{
    SubstanceArchive& package = MakeArchive(KitTesting::StandardPackage(2).Bytes());
    ProceduralTexture& texture = MakeOutputTexture(10, 1);
    // Baked data of 4 x 4 pixels at four bytes each, 64 bytes, so that the texture's stored form
    // has pixel data to damage.
    texture.SetBakedData(std::vector<std::uint8_t>(4 * 4 * 4, 9), {4, 4, 1, kTexFormatRGBA32});
    SubstanceInput input = MakeInput("tint", 3);
    input.componentLabels = {"r", "g"};
    input.alteredTexturesUID = {10};
    input.enumValues.push_back({1, "one"});
    ProceduralMaterial& material = MakeMaterial(&package, {&texture}, {input});
    const std::pair<int, Bytes> stored[] = {{SubstanceArchive::kClassID, WriteObject(package)},
                                            {ProceduralTexture::kClassID, WriteObject(texture)},
                                            {ProceduralMaterial::kClassID, WriteObject(material)}};
    LogCapture quiet;
    for (const auto& [classID, bytes] : stored)
    {
        SCOPED_TRACE(classID);
        // The class id is copied by an init capture because C++17 does not let a lambda capture a
        // structured binding by name.
        EveryCutAndFlip(bytes, [classID = classID](const std::uint8_t* data, std::size_t size) {
            FuzzSubstanceObject(classID, data, size);
        });
    }
}

TEST(SubstanceFuzzInputs, DamagedPackagesAreRefusedOrLinkedAndRendered)
{
    KitTesting::CountingContext kit;
    const std::vector<std::uint8_t> package = KitTesting::StandardPackage(2).Bytes();
    EveryCutAndFlip(Bytes(package.begin(), package.end()), [&](const std::uint8_t* data, std::size_t size) {
        FuzzKitPackage(kit.context, data, size);
    });
    // Counted after all the damaged packages, so a block left behind by a refused package shows
    // here as well.
    EXPECT_EQ(KitTesting::CountingContext::LiveBlocks(), 0);
}

TEST(SubstanceFuzzInputs, DamagedOutputCacheFilesAreRefusedOrReadWhole)
{
    // Selector 0 (RGBA32), then a 4 x 4 output with its full chain.
    SubstanceTextureResult record{};
    record.width = record.height = 4;
    // One selector byte stands before the header, which is why the header is encoded at offset 1.
    Bytes bytes(1 + kOutputCacheHeaderSize, 0);
    // The chain is 4 x 4, 2 x 2 and 1 x 1 pixels at four bytes each: 64 + 16 + 4 = 84 bytes, the
    // number the loop appends.
    EncodeOutputCacheHeader(record, 64 + 16 + 4, bytes.data() + 1);
    for (int i = 0; i < 84; ++i)
        bytes.push_back(std::uint8_t(i));
    TempFolder scratch;
    LogCapture quiet;
    EveryCutAndFlip(bytes, [&](const std::uint8_t* data, std::size_t size) { FuzzOutputCacheFile(scratch / "file", data, size); });
}
} // namespace
