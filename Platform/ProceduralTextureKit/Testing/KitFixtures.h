#pragma once
// Test support for the procedural-texture kit: a package with every
// generator, a context whose memory callbacks count live blocks, linking in
// one call, and the kit's CPU reference of every output, written pixel by
// pixel from the generators' definitions so the renderer can be compared
// with it byte for byte.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Graph.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Platform/ProceduralTextureKit/PackageBuilder.h"

#include <cstdint>
#include <vector>

namespace KitTesting
{
namespace ptk = ProceduralTextureKit;

// UIDs of the standard package.
enum : std::uint32_t
{
    kSizeInput = 1,
    kSeedInput = 2,
    kColorInput = 3,
    kImageInput = 4,
    kSolidOutput = 10,
    kCheckerOutput = 11,
    kGradientOutput = 12,
    kNoiseOutput = 13,
    kTintOutput = 14,
};

// "$outputsize" {sizeLog2, sizeLog2}, "$randomseed" 7, "tint" float4, "image";
// a solid, a 4-cell checker, a gradient, an 8-cell noise and a tint of the image.
ptk::PackageBuilder StandardPackage(int sizeLog2 = 3);

ptk::GeneratorRecord MakeGenerator(std::uint32_t uid, std::uint32_t kind, std::uint32_t param,
                                   const std::uint8_t (&a)[4], const std::uint8_t (&b)[4]);

// An engine context whose malloc and free callbacks count live blocks.
struct CountingContext
{
    CountingContext();
    ~CountingContext();
    ptk::Context* context = nullptr;
    static int LiveBlocks();
};

// Pushes the packages, shuffles each listed source output as given (plain
// RGBA order when no shuffle), links; the linked bytes.
struct ShuffleRequest
{
    std::uint32_t sourceKey;
    unsigned format = ptk::kOutputRGBA8;
    unsigned mipmaps = 1;
};
std::vector<std::uint8_t> LinkPackages(const std::vector<std::vector<std::uint8_t>>& packages,
                                       const std::vector<ShuffleRequest>& shuffles);
ptk::OutputShuffle IdentityShuffle(std::uint32_t key);

// Level 0 of a linked output as RGBA8, pixel by pixel; image is the tint's
// input at the output's size (null: transparent black).
std::vector<std::uint8_t> ReferenceOutput(const ptk::Graph& linked, std::uint32_t outputUid,
                                          const std::uint8_t* image = nullptr);
} // namespace KitTesting
