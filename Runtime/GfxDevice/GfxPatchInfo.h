#pragma once
// The places in recorded bytes (display lists, the threaded device) that take
// property values again at replay: values that came from the global sheet or
// the built-ins, or were not found (no source: looked up again by name).
// Values of the material's own sheet and literals are fixed and not patched.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParserValue.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <cstdint>

namespace ZudadoDor
{
class PropertySheet;
class TexEnv;
} // namespace ZudadoDor

struct GfxValuePatch
{
    FastPropertyName name;
    const void* source; // the current value, or null when it was not found
    int offset;         // of the value from the buffer start
};

struct GfxTexEnvPatch
{
    enum Flags
    {
        kPatchBinding = 1, // the texture came from the global sheet or the built-ins
        kPatchMatrix = 2,  // its matrix property did not come from the own sheet
    };
    int bindingName;
    FastPropertyName matrixName; // -1: the environment's own matrix
    ZudadoDor::TexEnv* texEnv;
    int dimension;
    int offset;
    uint32_t flags;
};

struct GfxPatchInfo
{
    enum ValueKind
    {
        kFloat = 0,
        kVector,
        kMatrix,
        kInteger,
        kValueKindCount
    };

    DynamicArray<GfxValuePatch> values[kValueKindCount]{
        DynamicArray<GfxValuePatch>(kMemDynamicArray), DynamicArray<GfxValuePatch>(kMemDynamicArray),
        DynamicArray<GfxValuePatch>(kMemDynamicArray), DynamicArray<GfxValuePatch>(kMemDynamicArray)};
    DynamicArray<GfxTexEnvPatch> texEnvs{kMemDynamicArray};

    // Empties every list and keeps the storage.
    void Reset();
    // A patch of that kind when the source code asks for one.
    void AddValuePatchIfNeeded(ValueKind kind, FastPropertyName name, const void* value, int source, int offset);
};

// Writes the literal, or the sheet's current value with a patch when it must
// be fetched again at replay. Offsets are from bufferStart.
void RecordFloatValue(GfxPatchInfo& patches, const ZudadoDor::ParserValue& value, float* output,
                      const uint8_t* bufferStart, const ZudadoDor::PropertySheet* sheet);
// Without a vector name each component is recorded as a float.
void RecordVectorValue(GfxPatchInfo& patches, const ZudadoDor::ParserVector& value, float* output,
                       const uint8_t* bufferStart, const ZudadoDor::PropertySheet* sheet);
// Fills the record from the environment found; false when the texture was
// not found (the default was used).
bool PrepareTexturePatch(GfxPatchInfo& patches, FastPropertyName name, FastPropertyName matrixName, int dimension,
                         PreparedTexture& output, const uint8_t* bufferStart, const ZudadoDor::PropertySheet* sheet);
