#pragma once
// The procedural-texture kit's public vocabulary: result codes, callback
// kinds and signatures, option values and the records that pass between the
// kit and its host. Codes, kinds and option values are the kit's contract;
// the records' inner layouts are ours (pointers take the host's width).
#include <cstddef>
#include <cstdint>

namespace ProceduralTextureKit
{
struct Context;
struct Handle;
struct LinkerContext;
struct LinkerHandle;

enum Result : int
{
    kOK = 0,
    kErrInvalidParam = 1,
    kErrBadData = 2,
    kErrNoMemory = 3,
    kErrNotFound = 4,
    kErrIndexPastEnd = 5,
    kErrBadVersion = 6,
    kErrBadState = 7,
    kErrInjected = 8,
};

constexpr unsigned kContextApiVersion = 0x10003;
constexpr unsigned kLinkerApiVersion = 0x10001;
constexpr unsigned kLinkerVariant = 19;

// Engine-context callbacks, by kind.
enum CallbackKind : unsigned
{
    kCallbackOutputCompleted = 2,
    kCallbackMemoryBudget = 3,
    kCallbackMalloc = 5,
    kCallbackFree = 6,
    kCallbackInputImageLock = 9,
    kCallbackInputImageUnlock = 10,
    kCallbackKindCount = 13,
};

// Linker-context callbacks, by kind.
enum LinkerCallbackKind : unsigned
{
    kLinkerCallbackUIDCollision = 4,
};

// What a UID collision renamed.
enum CollisionKind : unsigned
{
    kCollisionOutput = 0,
    kCollisionInput = 1,
};

// Input types: 0-3 float with 1-4 components, 4 and 8-10 integer with
// 1-4 components, 5 image.
enum InputType : unsigned
{
    kInputFloat1 = 0,
    kInputFloat2 = 1,
    kInputFloat3 = 2,
    kInputFloat4 = 3,
    kInputInt1 = 4,
    kInputImage = 5,
    kInputInt2 = 8,
    kInputInt3 = 9,
    kInputInt4 = 10,
};

// Option bits of the pushes.
constexpr unsigned kPushOptionHintOnly = 2048;
constexpr unsigned kPushOptionOutputsByUID = 2;
// Option of the output shuffle and of the grab.
constexpr unsigned kShuffleOptionByUID = 2;
constexpr unsigned kGrabOptionByUID = 2;

// Linked output formats.
enum OutputFormat : unsigned
{
    kOutputRGBA8 = 0,   // 4 bytes a pixel: red, green, blue, alpha
    kOutputPVRTC4 = 7,  // 4 bits a pixel, twiddled 4 x 4 blocks
};

// Output selection modes.
enum SelectMode : unsigned
{
    kSelectSelect = 1,     // add the outputs of one source output key
    kSelectUnselectAll = 2,
};

// A finished output as the grab hands it over: every mip level in one
// buffer allocated through the host's malloc callback; mipmaps 0 means the
// full chain for the size.
struct TextureResult
{
    void* buffer;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t format;  // OutputFormat
    std::uint8_t reserved9;
    std::uint8_t mipmaps;
    std::uint8_t reserved11;
};

// An image input: the host fills the first part (pixels, size, format),
// the kit the requested part.
struct TextureInput
{
    const void* pixels;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t pixelFormat;
    std::uint8_t zero;
    std::uint8_t requestedExtra;
    std::uint8_t reserved11;
    std::uint32_t requestedWidth;
    std::uint32_t requestedHeight;
    std::int8_t requestedPixelFormat;
    std::uint8_t requestedByte;
    std::uint8_t reserved22[2];
};

// Pixel format the kit asks of image inputs: 8-bit RGBA.
constexpr std::int8_t kImageRGBA8 = 0;

struct InputDesc
{
    std::uint32_t uid;
    std::uint32_t type;        // InputType
    const char* name;          // owned by the handle
    std::uint32_t value[4];    // current value: floats or ints by type
};

struct OutputDesc
{
    std::uint32_t uid;
    std::uint32_t format;      // OutputFormat
    std::uint32_t mipmaps;
};

// The hardware-resources record, 88 bytes.
struct HardwareResources
{
    std::uint32_t reserved0;
    std::uint8_t processors[32]; // 9 use, 1 do not use
    std::uint8_t reserved36[32];
    std::uint32_t memoryBudget;  // bytes; 0 no limit
    std::uint8_t reserved72[16];
};
static_assert(sizeof(HardwareResources) == 88);

constexpr std::uint8_t kProcessorUse = 9;
constexpr std::uint8_t kProcessorDoNotUse = 1;

// One destination channel of a shuffled output.
struct ShuffleChannel
{
    std::uint32_t sourceKey;
    std::uint32_t sourceChannel; // 0-3
    float first;
    float second;
};

// The 68-byte shuffle record: destination channels R, G, B, A, then whether
// the ranges apply (a channel value v in 0..1 becomes first + (second - first) v).
struct OutputShuffle
{
    ShuffleChannel channels[4];
    std::uint32_t rangesUsed;
};
static_assert(sizeof(OutputShuffle) == 68);

// Callbacks of the engine context.
using OutputCompletedCallback = void (*)(Handle* handle, unsigned outputIndex, std::size_t jobUserData);
using MemoryBudgetCallback = void (*)(Handle* handle);
using MallocCallback = void* (*)(std::size_t bytes, std::size_t alignment);
using FreeCallback = void (*)(void* pointer);
using InputImageLockCallback = void (*)(Handle* handle, std::size_t jobUserData, unsigned inputIndex,
                                        std::uint32_t inputUid, TextureInput* request);
using InputImageUnlockCallback = void (*)(Handle* handle, std::size_t jobUserData, unsigned inputIndex);
// Callback of the linker context; userData is the linker handle.
using UIDCollisionCallback = void (*)(void* userData, unsigned kind, std::uint32_t previousUid, std::uint32_t newUid);
} // namespace ProceduralTextureKit
