#pragma once
// The kit's graphs as packages and linked data carry them: inputs,
// generators (the outputs of a package) and, in linked data, the shuffled
// outputs that are rendered. Both are little-endian byte forms:
//
//   magic "PTKP" (package) or "PTKL" (linked), u32 version 1
//   u32 input count, each: u32 uid, u32 type, u32 flags (bit 0 constant),
//       u32 value[4] (floats or ints by type), u32 name length, name bytes
//   u32 generator count, each: u32 uid, u32 kind, u8 colorA[4], u8 colorB[4],
//       u32 param, then the uids of the inputs it reads (0 none): colour
//       (float3 or float4, replaces colorA), image (tint), size (int2, log2
//       of width and height; none: 256 x 256) and seed (int1)
//   linked only: u32 output count, each: u32 uid, u32 format, u32 mipmaps,
//       the 68-byte shuffle record (source keys name generators)
//
// The reader checks every count, offset, reference and value and refuses
// bytes that do not describe a whole graph; it never reads past them. Input
// names are unique in a package; linked data merges packages and may repeat them.
#include "Platform/ProceduralTextureKit/KitMemory.h"
#include "Platform/ProceduralTextureKit/KitTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ProceduralTextureKit
{
enum GeneratorKind : std::uint32_t
{
    kGeneratorSolid = 0,    // colorA
    kGeneratorChecker = 1,  // param cells a side, colorA first
    kGeneratorGradient = 2, // colorA to colorB; param 0 left to right, 1 bottom to top
    kGeneratorNoise = 3,    // param cells a side, each colorA to colorB by a hash of the seed
    kGeneratorTint = 4,     // the image input times colorA
    kGeneratorKindCount = 5,
};

constexpr std::uint32_t kInputFlagConstant = 1;
constexpr std::uint32_t kMaxNameLength = 256;
constexpr std::uint32_t kMaxCells = 4096;
// Sizes are powers of two up to 2^kMaxSizeLog2.
constexpr int kMaxSizeLog2 = 11;
constexpr int kDefaultSizeLog2 = 8;

struct InputRecord
{
    std::uint32_t uid;
    std::uint32_t type;
    std::uint32_t flags;
    std::uint32_t value[4];
    std::uint32_t nameOffset; // into the graph's name pool, 0-terminated
    std::uint32_t nameLength;
};

struct GeneratorRecord
{
    std::uint32_t uid;
    std::uint32_t kind;
    std::uint8_t colorA[4];
    std::uint8_t colorB[4];
    std::uint32_t param;
    std::uint32_t colorInput;
    std::uint32_t imageInput;
    std::uint32_t sizeInput;
    std::uint32_t seedInput;
};

struct LinkedOutputRecord
{
    std::uint32_t uid;
    std::uint32_t format;
    std::uint32_t mipmaps;
    OutputShuffle shuffle;
};

struct Graph
{
    explicit Graph(Context* context = nullptr)
        : inputs(KitAllocator<InputRecord>(context)), generators(KitAllocator<GeneratorRecord>(context)),
          outputs(KitAllocator<LinkedOutputRecord>(context)), names(KitAllocator<char>(context))
    {
    }
    KitVector<InputRecord> inputs;
    KitVector<GeneratorRecord> generators;
    KitVector<LinkedOutputRecord> outputs;
    KitVector<char> names;

    const char* NameOf(const InputRecord& input) const { return names.data() + input.nameOffset; }
    const InputRecord* FindInput(std::uint32_t uid) const;
    const InputRecord* FindInputByName(const char* name) const;
    const GeneratorRecord* FindGenerator(std::uint32_t uid) const;
    // Appends a name to the pool; answers its offset.
    std::uint32_t AddName(const char* name, std::uint32_t length);
};

enum class GraphForm
{
    kPackage,
    kLinked,
};

// kOK and the graph filled, or kErrBadData (graph left empty).
int ReadGraph(const std::uint8_t* bytes, std::size_t size, GraphForm form, Graph& graph);
std::vector<std::uint8_t> WriteGraph(const Graph& graph, GraphForm form);

// Whether a type has components, and how many (0 for images and unknown types).
int InputComponentCount(std::uint32_t type);
bool IsIntegerInput(std::uint32_t type);
bool IsKnownInputType(std::uint32_t type);
} // namespace ProceduralTextureKit
