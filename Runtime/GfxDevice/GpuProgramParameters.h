#pragma once
// The uniforms of one GPU program, built once after it compiles, made ready
// (sorted and indexed by name) and then only read. Per-draw built-ins (the
// state matrices and "ruvov_Scale") go to the built-in entries instead of
// the lists: the device computes those itself.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/BuiltinShaderParamIndices.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>
#include <set>
#include <vector>

struct GfxPatchInfo;
struct PreparedTexture;
class GfxDevice;
namespace ZudadoDor
{
class PropertySheet;
class TexEnv;
}

// The property names a pass reads and an estimate of their value bytes.
struct PropertyNamesSet
{
    std::set<FastPropertyName> names;
    unsigned valueSize = 0;
};

class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        FastPropertyName name;
        int index;     // uniform location or offset
        int arraySize; // 1 from the add operations
        int type;
        uint8_t rowCount; // 1 for vectors
        uint8_t colCount;
    };
    // Constant buffer in the low 16 bits (0xFFFF: main list), position in
    // that list in the high 16 bits.
    struct ParameterNameIndex
    {
        FastPropertyName name;
        uint32_t location;
    };
    struct TextureParameter
    {
        FastPropertyName name;
        int index; // texture unit
        int samplerIndex;
        int dimension;
    };
    struct BufferParameter
    {
        FastPropertyName name;
        int index;
    };
    struct ConstantBufferInfo
    {
        FastPropertyName name;
        DynamicArray<ValueParameter> valueParams{kMemDynamicArray};
        int size = 0;
        int bindIndex = -1;
    };
    using ValueParameterArray = DynamicArray<ValueParameter>;

    enum Status
    {
        kStatusNew = 0,
        kStatusChanged = 1,
        kStatusReady = 2,
    };

    GpuProgramParameters() = default;

    // constantBuffer -1: the main list.
    void AddVectorParam(int index, int type, int dimension, const char* name, int constantBuffer,
                        PropertyNamesSet* usage);
    void AddMatrixParam(int index, int type, const char* name, int rows, int columns, int constantBuffer,
                        PropertyNamesSet* usage);
    void AddTextureParam(int index, int samplerIndex, const char* name, int dimension, PropertyNamesSet* usage);
    void AddBufferParam(int index, const char* name, PropertyNamesSet* usage);

    // When changed: each list sorted by name and the name index rebuilt.
    void MakeReady();
    void EnsureReady()
    {
        if (m_Status == kStatusChanged)
            MakeReady();
    }

    // The parameter of that name and its constant buffer (-1: main list).
    const ValueParameter* FindParam(FastPropertyName name, int* outConstantBuffer) const;
    // The first texture parameter of that name and dimension.
    const TextureParameter* FindTextureParam(FastPropertyName name, int dimension) const;

    // Writes every parameter's current value from the sheet (with the global
    // sheet and built-ins behind it): vectors and floats as 16 bytes, matrices
    // and arrays as a count and the floats, a PreparedTexture per texture, a
    // handle per buffer. With patch info, values to fetch again at replay are
    // recorded and a texture not found sets *missingTextures. Answers the end.
    // Without patch info, where each value was found is kept: a repeat under
    // the same sheet layouts copies from there without looking anything up.
    uint8_t* PrepareValues(const ZudadoDor::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                           GfxPatchInfo* patchInfo, bool* missingTextures);
    // What prepared values are made from: the write versions of the sheet
    // and the global sheet, the built-ins' write count and store.
    struct ValueInputs
    {
        uint64_t sheetWrites = 0; // 0: nothing kept; 1: no sheet
        uint64_t globalWrites = 0;
        uint64_t builtinWrites = 0;
        const void* builtins = nullptr;
        bool operator==(const ValueInputs&) const = default;
        static ValueInputs Read(const ZudadoDor::PropertySheet* sheet);
    };
    // The bytes PrepareValues writes without patch info, in a buffer this set
    // keeps (GetValuesSize() bytes, 16-aligned, good until the next call).
    // The values before the textures are written again only when the inputs
    // (read for this sheet now) differ from the last call's; textures and
    // buffers are prepared on every call.
    const uint8_t* PrepareKeptValues(const ZudadoDor::PropertySheet* sheet, const ValueInputs& inputs)
    {
        if (inputs == m_Kept.inputs && m_Kept.valuesOnly)
            return m_Kept.blocks.front().bytes;
        return PrepareKeptValuesAgain(sheet, inputs);
    }

    const ValueParameterArray& GetValueParams() const { return m_ValueParams; }
    const DynamicArray<ParameterNameIndex>& GetNameIndex() const { return m_NameIndex; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const DynamicArray<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    // The uniform reflection fills these before adding parameters to them.
    std::vector<ConstantBufferInfo>& GetConstantBuffers() { return m_ConstantBuffers; }
    const std::vector<ConstantBufferInfo>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
    int GetValuesSize() const { return m_ValuesSize; }
    int GetStatus() const { return m_Status; }

private:
    // Where one value was found.
    struct ResolvedValue
    {
        const float* data;
        int count;  // floats: 1 (a float, written as a vector), 4 (a vector) or an array's
        bool array; // written as its count and its floats
    };
    // The sheet layouts the kept places hold for (0: nothing kept; 1: no sheet).
    struct ResolvedKey
    {
        uint64_t sheetVersion = 0;
        uint64_t globalVersion = 0;
        const void* builtins = nullptr;
        bool operator==(const ResolvedKey&) const = default;
    };
    struct alignas(16) KeptBlock
    {
        uint8_t bytes[16];
    };
    struct KeptValues
    {
        ValueInputs inputs;
        std::vector<KeptBlock> blocks;
        size_t valuesEnd = 0;    // where the textures start
        bool valuesOnly = false; // no textures or buffers: the whole buffer is kept
    };
    struct Resolution
    {
        ResolvedKey key;
        std::vector<ResolvedValue> values;         // every value list, in preparation order
        std::vector<ZudadoDor::TexEnv*> textures; // the sheet's own environment, else null
    };

    uint8_t* PrepareValueList(const ValueParameterArray& list, const ZudadoDor::PropertySheet* sheet, uint8_t* buffer,
                              const uint8_t* bufferStart, GfxPatchInfo* patchInfo, std::vector<ResolvedValue>* kept) const;
    uint8_t* CopyResolvedValues(uint8_t* buffer) const;
    ResolvedKey MakeResolvedKey(const ZudadoDor::PropertySheet* sheet) const;
    // The value lists, from the kept places when warm, else looked up
    // (kept for the next call without patch info).
    uint8_t* PrepareValueLists(const ZudadoDor::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                               GfxPatchInfo* patchInfo, bool warm);
    uint8_t* PrepareBuffers(const ZudadoDor::PropertySheet* sheet, uint8_t* buffer) const;
    const uint8_t* PrepareKeptValuesAgain(const ZudadoDor::PropertySheet* sheet, const ValueInputs& inputs);
    uint8_t* PrepareTextures(const ZudadoDor::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                             GfxPatchInfo* patchInfo, bool* missingTextures, bool warm);
    void ForgetResolution()
    {
        m_Resolution.key = {};
        m_Kept.inputs = {};
    }
    ValueParameterArray& ListFor(int constantBuffer);
    static void AddUsage(PropertyNamesSet* usage, FastPropertyName name, unsigned bytes);

    ValueParameterArray m_ValueParams{kMemDynamicArray};
    DynamicArray<ParameterNameIndex> m_NameIndex{kMemDynamicArray};
    std::vector<TextureParameter> m_TextureParams;
    DynamicArray<BufferParameter> m_BufferParams{kMemDynamicArray};
    std::vector<ConstantBufferInfo> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinParams;
    Resolution m_Resolution;
    KeptValues m_Kept;
    int m_ValuesSize = 0;
    int m_Status = kStatusNew;
};

// Bytes each parameter kind adds to the prepared value buffer.
constexpr int kPreparedVectorSize = 16;
constexpr int kPreparedMatrixSize = 68; // a count word and 16 floats
constexpr int kPreparedTextureSize = 80;
constexpr int kPreparedBufferSize = 4;

// Binds a prepared texture on the device: the fragment-stage texture, then
// for units 0-7 its transform. The short form binds on the real device.
void ApplyPreparedTexture(GfxDevice& device, int unit, int sampler, const PreparedTexture& texture);
void ApplyPreparedTexture(int unit, int sampler, const PreparedTexture& texture);
