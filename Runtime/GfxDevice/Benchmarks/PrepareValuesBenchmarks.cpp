/*
 * Times GpuProgramParameters::PrepareValues against a baseline that finds the same values in the
 * property sheet's maps and copies them by hand. Both benchmarks build the same fixture before
 * their loop, so setup is not timed. The fixture installs its own device as the global one and
 * removes it on destruction, so two fixtures must not be alive together.
 */
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
// 8 vectors, 4 matrices and 4 textures, all in the material's sheet.
struct ProgramFixture
{
    ProgramFixture()
    {
        StartUp();
        SetGfxDevice(&device);
        float matrix[16] = {};
        for (int i = 0; i < 8; ++i)
        {
            const std::string name = "_BenchVector" + std::to_string(i);
            sheet.SetVector(FastPropertyName(name.c_str()), {float(i), 1, 2, 3});
            params.AddVectorParam(i, 0, 4, name.c_str(), -1, nullptr);
            vectors.push_back(FastPropertyName(name.c_str()));
        }
        for (int i = 0; i < 4; ++i)
        {
            const std::string matrixName = "_BenchMatrix" + std::to_string(i);
            sheet.SetFloatArray(FastPropertyName(matrixName.c_str()), 16, matrix);
            // Offset by 8 so that matrix indices follow the eight vectors, 0 to 7.
            params.AddMatrixParam(8 + i, 0, matrixName.c_str(), 4, 4, -1, nullptr);
            matrices.push_back(FastPropertyName(matrixName.c_str()));

            const std::string textureName = "_BenchTexture" + std::to_string(i);
            sheet.SetTextureID(FastPropertyName(textureName.c_str()), 100 + i, 64, 64, 1.0f / 64, 1.0f / 64, 1, 1);
            params.AddTextureParam(i, i, textureName.c_str(), kTexDim2D, nullptr);
            textures.push_back(FastPropertyName(textureName.c_str()));
        }
        // Comes after the last parameter is added and before the size is read, as the buffer is
        // sized for the full set.
        params.MakeReady();
        buffer.resize(params.GetValuesSize());
    }
    ~ProgramFixture()
    {
        // Clears the global pointer while `device` still exists; members are destroyed only after
        // this body ends.
        SetGfxDevice(nullptr);
        ShutDown();
    }

    RecordingGfxDevice device;
    PropertySheet sheet;
    GpuProgramParameters params;
    std::vector<FastPropertyName> vectors, matrices, textures;
    std::vector<uint8_t> buffer;
};
} // namespace

static void BM_PrepareValues(benchmark::State& state)
{
    ProgramFixture fixture;
    for (auto _ : state)
    {
        // Keeps the result alive, while the clobber below makes the compiler treat the buffer
        // writes as observable, so the work is not optimised away.
        benchmark::DoNotOptimize(fixture.params.PrepareValues(&fixture.sheet, fixture.buffer.data(),
                                                              fixture.buffer.data(), nullptr, nullptr));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrepareValues);

// Baseline: find each value in the sheet's own maps and copy it out.
static void BM_SheetMapLookupAndCopy(benchmark::State& state)
{
    ProgramFixture fixture;
    const PropertySheet& sheet = fixture.sheet;
    for (auto _ : state)
    {
        uint8_t* out = fixture.buffer.data();
        for (FastPropertyName name : fixture.vectors)
        {
            // The iterator is used without an end check because the fixture put every one of these
            // names in the sheet.
            std::memcpy(out, &sheet.GetVectors().find(name)->second, 16);
            out += 16;
        }
        for (FastPropertyName name : fixture.matrices)
        {
            const PropertySheet::FloatArray& array = sheet.GetFloatArrays().find(name)->second;
            int count = 0;
            const float* values = sheet.GetFloatArray(name, &count);
            // Each matrix takes 68 bytes: a 4-byte count, then 16 floats.
            std::memcpy(out, &array.count, 4);
            std::memcpy(out + 4, values, 64);
            out += 68;
        }
        for (FastPropertyName name : fixture.textures)
        {
            const TexEnv& texEnv = *sheet.GetTexEnvs().find(name)->second.texEnv;
            // Records are written in place. Vectors fill 8 * 16 = 128 bytes and matrices 4 * 68 =
            // 272, so textures start at byte 400 and their four 80-byte steps end at 720.
            PreparedTexture& record = *reinterpret_cast<PreparedTexture*>(out);
            record.textureID = texEnv.GetEffectiveTextureID();
            record.mipBias = texEnv.GetMipBias();
            record.flags = static_cast<uint16_t>(texEnv.GetActualDimension());
            record.matrix = texEnv.GetMatrix();
            out += 80;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SheetMapLookupAndCopy);
