#pragma once
// The last value sent to each uniform location of one linked program, so
// that a glUniform call is made only when the bits change. Slots are 16
// bytes from location 0 and start as all ones.
#include <cstdint>

class GfxDevice;
class GpuProgramParameters;

struct UniformCacheGLES
{
    float* values = nullptr;
    int count = 0;
};

// Slots for 1 + the highest of every vector parameter's location, the
// "ruvov_Scale" location and the two extra locations (-1: none).
void CreateUniformCacheGLES(UniformCacheGLES& cache, const GpuProgramParameters& params, int extraLocation1,
                            int extraLocation2);
void FreeUniformCacheGLES(UniformCacheGLES& cache);

// Compare the first N words bit for bit; send with count 1 only on a change.
// Integer uniforms get the floats truncated toward zero. Locations outside
// the cache are sent uncached; -1 is ignored.
void SetUniform1GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values);
void SetUniform2GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values);
void SetUniform3GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values);
void SetUniform4GLES(UniformCacheGLES& cache, bool isInteger, int location, const float* values);
void SetUniformGLES(UniformCacheGLES& cache, bool isInteger, int location, int dimension, const float* values);

// Every value parameter in order: from the cursor (prepared values, which it
// consumes and answers advanced) or, with a null cursor, from the built-in
// value block `base` by built-in index. Matrices go uncached.
const uint8_t* SetUniformValuesGLES(UniformCacheGLES& cache, const GpuProgramParameters& params, const uint8_t* base,
                                    const uint8_t* cursor);

// What the OpenGL ES 3.0 device uses to apply pending properties directly.
struct UniformSetterGLES
{
    GfxDevice& device;
    UniformCacheGLES& cache;

    void SetVector(int location, bool isInteger, int dimension, const float* values)
    {
        SetUniformGLES(cache, isInteger, location, dimension, values);
    }
    void SetMatrix(int location, const float* matrix);
    void SetTexture(int unit, int sampler, int texture, int dimension);
};
