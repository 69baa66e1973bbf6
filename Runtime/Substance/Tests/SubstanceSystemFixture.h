#pragma once
// The fixture of the tests that drive the substance system: a package of the
// kit's standard graph and materials of two outputs made from it.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/SubstanceSystem.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

inline std::vector<SubstanceInput> SystemTestInputs()
{
    SubstanceInput size = MakeInput("$outputsize", KitTesting::kSizeInput, 0);
    size.internalType = int(ProceduralTextureKit::kInputInt2);
    size.value.scalar[0] = size.value.scalar[1] = 3.0f;
    SubstanceInput seed = MakeInput("$randomseed", KitTesting::kSeedInput, 1);
    seed.internalType = int(ProceduralTextureKit::kInputInt1);
    seed.value.scalar[0] = 7.0f;
    SubstanceInput tint = MakeInput("tint", KitTesting::kColorInput, 2);
    tint.internalType = int(ProceduralTextureKit::kInputFloat4);
    tint.alteredTexturesUID.insert(KitTesting::kTintOutput);
    SubstanceInput image = MakeInput("image", KitTesting::kImageInput, 3);
    image.internalType = kSubstanceInputTypeImage;
    return {size, seed, tint, image};
}

// Drives the one system the archive class made, from the main thread, the
// way the player loop and the level preload do.
class SubstanceSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system = GetSubstanceSystem();
        ASSERT_NE(system, nullptr);
        Device().uploads.clear();
    }

    void TearDown() override
    {
        for (ProceduralMaterial* material : materials)
            system->RemoveMaterial(*material);
    }

    ProceduralMaterial& Material(const char* name = "Brick")
    {
        std::vector<ProceduralTexture*> textures = {&MakeOutputTexture(KitTesting::kSolidOutput, 1, 0, "Solid"),
                                                    &MakeOutputTexture(KitTesting::kTintOutput, 1, 0, "Tint")};
        ProceduralMaterial& material = MakeMaterial(&package, textures, SystemTestInputs(), "Brick", name);
        materials.push_back(&material);
        Device().uploads.clear(); // the placeholders
        return material;
    }

    // The level-0 RGBA bytes of every upload of one texture, in order.
    std::vector<std::vector<std::uint8_t>> UploadsOf(const ProceduralTexture& texture) const
    {
        std::vector<std::vector<std::uint8_t>> result;
        for (const Upload2D& upload : Device().uploads)
            if (upload.texture == texture.GetTextureID())
                result.emplace_back(upload.bytes.begin(), upload.bytes.begin() + std::size_t(upload.width) * upload.height * 4);
        return result;
    }

    ProceduralTextureKit::Graph LinkedGraph(const ProceduralMaterial& material)
    {
        const LinkedSubstanceHandle& record = *material.GetLinkedSubstanceHandle();
        ProceduralTextureKit::Graph graph;
        EXPECT_EQ(ProceduralTextureKit::ReadGraph(record.linkedData, record.linkedDataSize, ProceduralTextureKit::GraphForm::kLinked, graph), ProceduralTextureKit::kOK);
        return graph;
    }

    void Finish() { system->WaitForLoadBatch(nullptr); }

    SubstanceSystem* system = nullptr;
    std::vector<ProceduralMaterial*> materials;
    SubstanceArchive& package = MakeArchive(KitTesting::StandardPackage(3).Bytes());
};

