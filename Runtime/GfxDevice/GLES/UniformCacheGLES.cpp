/*
 * Sends uniform values to GL and drops vector sends whose bits match what the location last
 * received. The setters for one to four components meet in one helper, which compares and updates
 * the location's slot before it calls GL. A bulk routine walks a program's value parameters,
 * reading either a packed stream or an indexed block, and routes vectors through the cache and
 * matrices straight to GL. GL applies these calls to the current program, so the cache passed in
 * must belong to that program.
 */
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr int kSlotFloats = 4;
// With a null cursor, matrix n is read at 1888 + 64 * n, so matrix 2 starts at byte 2016. Vectors
// are read from byte 0 in steps of 16.
constexpr int kBuiltinMatrixTableOffset = 1888;

// True when the slot already holds these bits (nothing to send).
bool UpdateSlot(UniformCacheGLES& cache, int location, int words, const float* values)
{
    if (location < 0 || location >= cache.count)
        return false;
    // Location 3 starts at float 12, whatever the component count of the uniform there.
    float* slot = cache.values + location * kSlotFloats;
    // A bitwise comparison treats 0.0 and -0.0 as different and an identical NaN pattern as equal,
    // which a float comparison would not.
    if (std::memcmp(slot, values, words * sizeof(float)) == 0)
        return true;
    std::memcpy(slot, values, words * sizeof(float));
    return false;
}

void SendUniform(bool isInteger, int location, int words, const float* values)
{
    if (isInteger)
    {
        GLint ints[4];
        // The cache has compared the floats before this conversion, so going from 2.2 to 2.7 sends
        // the integer 2 again.
        for (int i = 0; i < words; ++i)
            ints[i] = static_cast<GLint>(values[i]);
        switch (words)
        {
        case 1: gGL->Uniform1iv(location, 1, ints); break;
        case 2: gGL->Uniform2iv(location, 1, ints); break;
        case 3: gGL->Uniform3iv(location, 1, ints); break;
        default: gGL->Uniform4iv(location, 1, ints); break;
        }
        return;
    }
    switch (words)
    {
    case 1: gGL->Uniform1fv(location, 1, values); break;
    case 2: gGL->Uniform2fv(location, 1, values); break;
    case 3: gGL->Uniform3fv(location, 1, values); break;
    default: gGL->Uniform4fv(location, 1, values); break;
    }
}

void SetUniformWords(UniformCacheGLES& cache, bool isInteger, int location, int words, const float* values)
{
    if (location < 0 || UpdateSlot(cache, location, words, values))
        return;
    SendUniform(isInteger, location, words, values);
}

void SendMatrixParam(const GpuProgramParameters::ValueParameter& param, const float* matrix)
{
    if (param.rowCount == 3 && param.colCount == 3)
    {
        // Takes the first three floats of each of the first three groups of four, skipping
        // elements 3, 7 and 11. GL wants nine tightly packed floats here, so the 4x4 array can't
        // be passed as it is.
        const float upper[9] = {matrix[0], matrix[1], matrix[2], matrix[4], matrix[5],
                                matrix[6], matrix[8], matrix[9], matrix[10]};
        gGL->UniformMatrix3fv(param.index, 1, GL_FALSE, upper);
        return;
    }
    gGL->UniformMatrix4fv(param.index, 1, GL_FALSE, matrix);
}
} // namespace

void CreateUniformCacheGLES(UniformCacheGLES& cache, const GpuProgramParameters& params, int extraLocation1,
                            int extraLocation2)
{
    // Releases the previous slots first, so creating again on a used cache does not leak them. The
    // fields must therefore be initialised before the first call.
    FreeUniformCacheGLES(cache);
    int highest = std::max({params.GetBuiltinParams().scale.index, extraLocation1, extraLocation2});
    // Matrices and arrays are left out because they are sent without a slot. This condition
    // matches the vector test in SetUniformValuesGLES.
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
        if (param.rowCount == 1 && param.arraySize <= 1)
            highest = std::max(highest, param.index);
    cache.count = highest + 1;
    // When every location is -1 the count is 0 and nothing is allocated; a highest location of 7
    // gives 8 slots, or 128 bytes.
    if (cache.count <= 0)
    {
        cache.count = 0;
        return;
    }
    const size_t bytes = static_cast<size_t>(cache.count) * kSlotFloats * sizeof(float);
    cache.values = static_cast<float*>(MallocInternal(bytes, 16, kMemGfxDevice, 0, __FILE__, __LINE__));
    if (!cache.values)
    {
        cache.count = 0;
        return;
    }
    // All-ones bytes form a NaN, so the first ordinary number sent to a slot, zero included,
    // differs and reaches GL.
    std::memset(cache.values, 0xFF, bytes);
}

void FreeUniformCacheGLES(UniformCacheGLES& cache)
{
    if (cache.values)
        FreeInternal(cache.values, kMemGfxDevice);
    cache.values = nullptr;
    cache.count = 0;
}

void SetUniform1GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformWords(cache, isInteger, location, 1, values);
}
void SetUniform2GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformWords(cache, isInteger, location, 2, values);
}
void SetUniform3GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformWords(cache, isInteger, location, 3, values);
}
void SetUniform4GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformWords(cache, isInteger, location, 4, values);
}

void SetUniformGLES(UniformCacheGLES& cache, bool isInteger, int location, int dimension, const float* values)
{
    // The clamp keeps the word count within the four floats of a slot and the four integers of the
    // conversion array.
    SetUniformWords(cache, isInteger, location, std::clamp(dimension, 1, 4), values);
}

const uint8_t* SetUniformValuesGLES(UniformCacheGLES& cache, const GpuProgramParameters& params, const uint8_t* base,
                                    const uint8_t* cursor)
{
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
    {
        const int builtinIndex = static_cast<int>(static_cast<uint32_t>(param.name.index) & FastPropertyName::kIndexMask);
        if (param.rowCount == 1 && param.arraySize <= 1)
        {
            const float* vector;
            if (cursor)
            {
                vector = reinterpret_cast<const float*>(cursor);
                // A vector takes 16 bytes of the stream even when `colCount` is below 4, so the
                // step does not depend on the component count.
                cursor += 16;
            }
            else
                vector = reinterpret_cast<const float*>(base + 16 * builtinIndex);
            SetUniformGLES(cache, param.type != 0, param.index, param.colCount, vector);
            continue;
        }
        const float* matrix;
        if (cursor)
        {
            int32_t count;
            std::memcpy(&count, cursor, sizeof(count));
            matrix = reinterpret_cast<const float*>(cursor + 4);
            // A matrix entry is a 32-bit float count followed by that many floats: a count of 16
            // advances 68 bytes. A negative count advances over the count alone. The stream must
            // have been written in the order of these parameters, since nothing in it identifies
            // them.
            cursor += 4 + 4 * std::max(count, 0);
        }
        else
            matrix = reinterpret_cast<const float*>(base + kBuiltinMatrixTableOffset + 64 * builtinIndex);
        SendMatrixParam(param, matrix);
    }
    return cursor;
}

void UniformSetterGLES::SetMatrix(int location, const float* matrix)
{
    gGL->UniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

void UniformSetterGLES::SetTexture(int unit, int sampler, int texture, int dimension)
{
    // Goes through the device and touches no uniform slot.
    device.SetTexture(kShaderFragment, unit, sampler, texture, dimension, std::numeric_limits<float>::infinity());
}
