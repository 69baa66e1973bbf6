/*
 * Collects a program's uniforms and writes their current values into one byte buffer in a fixed
 * order: main value list, constant buffer lists, textures, buffers. Adding a listed parameter
 * drops what earlier preparations kept; MakeReady then sorts the value lists, and that order is
 * also the order of the bytes. PrepareValues remembers where values were found, so a later call
 * under the same layouts can copy them without lookups. The kept-values path shares that memory
 * and adds a buffer of its own, whose value part is left as it is while the inputs stay equal.
 */
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>
#include <cstring>

using ZudadoDor::PropertySheet;
using ZudadoDor::PropertySource;

namespace
{
// Fills the low 16 bits of a name index location, so constant buffer numbers have to stay below
// 0xFFFF.
constexpr uint32_t kMainListLocation = 0xFFFF;

bool ByName(const GpuProgramParameters::ValueParameter& a, const GpuProgramParameters::ValueParameter& b)
{
    return a.name.index < b.name.index;
}

// A negative index passes as the main list: with 2 constant buffers, -1, 0 and 1 pass and 2 is
// refused. The cast keeps the comparison signed; against a size_t, -1 would become a huge number
// and fail.
bool IsKnownConstantBuffer(int constantBuffer, size_t count)
{
    if (constantBuffer < static_cast<int>(count))
        return true;
    ErrorString("GPU program parameter refers to an unknown constant buffer");
    return false;
}
} // namespace

GpuProgramParameters::ValueParameterArray& GpuProgramParameters::ListFor(int constantBuffer)
{
    return constantBuffer < 0 ? m_ValueParams : m_ConstantBuffers[constantBuffer].valueParams;
}

// The insert tells whether the name is new, so a vector read by two programs that share the set
// counts its 16 bytes once. Built-in names are left out.
void GpuProgramParameters::AddUsage(PropertyNamesSet* usage, FastPropertyName name, unsigned bytes)
{
    if (!usage || name.IsBuiltin())
        return;
    if (usage->names.insert(name).second)
        usage->valueSize += bytes;
}

void GpuProgramParameters::AddVectorParam(int index, int type, int dimension, const char* name, int constantBuffer,
                                          PropertyNamesSet* usage)
{
    if (!IsKnownConstantBuffer(constantBuffer, m_ConstantBuffers.size()))
        return;
    int builtin;
    if (GetBuiltinScaleParamIndex(name, &builtin))
    {
        // The built-in scale takes no room in the value buffer, so the size, the status and the
        // kept places stay as they are. A second scale replaces the first.
        m_BuiltinParams.scale = {index, static_cast<int16_t>(dimension), constantBuffer};
        return;
    }
    const FastPropertyName property(name);
    // Kept places are stored in preparation order without names, so a new entry would shift them
    // against the list.
    ForgetResolution();
    ListFor(constantBuffer).push_back({property, index, 1, type, 1, static_cast<uint8_t>(dimension)});
    m_ValuesSize += kPreparedVectorSize;
    m_Status = kStatusChanged;
    AddUsage(usage, property, kPreparedVectorSize);
}

void GpuProgramParameters::AddMatrixParam(int index, int type, const char* name, int rows, int columns,
                                          int constantBuffer, PropertyNamesSet* usage)
{
    if (!IsKnownConstantBuffer(constantBuffer, m_ConstantBuffers.size()))
        return;
    int builtin;
    if (GetBuiltinStateMatrixParamIndex(name, &builtin))
    {
        m_BuiltinParams.matrices[builtin] = {index, static_cast<int16_t>(rows), static_cast<int16_t>(columns), constantBuffer};
        return;
    }
    const FastPropertyName property(name);
    ForgetResolution();
    ListFor(constantBuffer).push_back({property, index, 1, type, static_cast<uint8_t>(rows), static_cast<uint8_t>(columns)});
    // Counted as 68 bytes whatever the rows and columns, since PrepareValueList asks for at least
    // 16 floats: 4 + 16 * 4.
    m_ValuesSize += kPreparedMatrixSize;
    m_Status = kStatusChanged;
    AddUsage(usage, property, kPreparedMatrixSize);
}

void GpuProgramParameters::AddTextureParam(int index, int samplerIndex, const char* name, int dimension,
                                           PropertyNamesSet* usage)
{
    const FastPropertyName property(name);
    // The status stays, because the sort and the name index cover value parameters only. Kept
    // environments are matched to textures by position, though, and have to go.
    ForgetResolution();
    m_TextureParams.push_back({property, index, samplerIndex, dimension});
    m_ValuesSize += kPreparedTextureSize;
    AddUsage(usage, property, kPreparedTextureSize);
}

void GpuProgramParameters::AddBufferParam(int index, const char* name, PropertyNamesSet* usage)
{
    const FastPropertyName property(name);
    // This also clears the kept inputs; otherwise PrepareKeptValues could go on returning a buffer
    // without the new handle.
    ForgetResolution();
    m_BufferParams.push_back({property, index});
    m_ValuesSize += kPreparedBufferSize;
    AddUsage(usage, property, kPreparedBufferSize);
}

void GpuProgramParameters::MakeReady()
{
    if (m_Status == kStatusChanged)
    {
        ForgetResolution();
        m_NameIndex.clear();
        // Indexing has to follow the sort, as the location holds the sorted position. Position 2
        // in constant buffer 1 gives 0x00020001, and position 2 in the main list gives 0x0002FFFF.
        auto indexList = [this](ValueParameterArray& list, uint32_t constantBuffer) {
            std::stable_sort(list.begin(), list.end(), ByName);
            for (size_t position = 0; position < list.size(); ++position)
                m_NameIndex.push_back({list[position].name, constantBuffer | static_cast<uint32_t>(position) << 16});
        };
        indexList(m_ValueParams, kMainListLocation);
        for (size_t i = 0; i < m_ConstantBuffers.size(); ++i)
            indexList(m_ConstantBuffers[i].valueParams, static_cast<uint32_t>(i));
        // Entries were added main list first, then by constant buffer. The stable sort keeps that
        // order among equal names, so FindParam prefers the main list.
        std::stable_sort(m_NameIndex.begin(), m_NameIndex.end(),
                         [](const ParameterNameIndex& a, const ParameterNameIndex& b) { return a.name.index < b.name.index; });
    }
    m_Status = kStatusReady;
}

// Relies on the index from MakeReady, which must have run after the last value parameter was
// added. When the name is not found, outConstantBuffer is left unset.
const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(FastPropertyName name,
                                                                           int* outConstantBuffer) const
{
    for (const ParameterNameIndex& entry : m_NameIndex)
    {
        if (!(entry.name == name))
            continue;
        const uint32_t constantBuffer = entry.location & 0xFFFF;
        const uint32_t position = entry.location >> 16;
        const bool mainList = constantBuffer == kMainListLocation;
        if (outConstantBuffer)
            *outConstantBuffer = mainList ? -1 : static_cast<int>(constantBuffer);
        return mainList ? &m_ValueParams[position] : &m_ConstantBuffers[constantBuffer].valueParams[position];
    }
    return nullptr;
}

const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(FastPropertyName name,
                                                                                   int dimension) const
{
    for (const TextureParameter& parameter : m_TextureParams)
        if (parameter.name == name && parameter.dimension == dimension)
            return &parameter;
    return nullptr;
}

uint8_t* GpuProgramParameters::PrepareValueList(const ValueParameterArray& list, const PropertySheet* sheet,
                                                uint8_t* buffer, const uint8_t* bufferStart, GfxPatchInfo* patchInfo,
                                                std::vector<ResolvedValue>* kept) const
{
    for (const ValueParameter& parameter : list)
    {
        PropertySource source;
        if (parameter.rowCount > 1 || parameter.arraySize > 1)
        {
            // A 3x4 matrix has 12 floats but asks for 16, a full matrix; an array of 8 vectors
            // with 4 columns asks for 32.
            const int wanted = std::max(parameter.rowCount * parameter.arraySize * parameter.colCount, 16);
            int count = 0;
            const float* values = ZudadoDor::LookupFloatArray(sheet, parameter.name, wanted, count, source);
            if (kept)
                kept->push_back({values, count, true});
            // The count goes in front because the lookup sets it; the entry takes 4 + 4 * count
            // bytes, 68 for a count of 16. The patch offset is taken after the count word and so
            // points at the floats.
            std::memcpy(buffer, &count, sizeof(int));
            buffer += sizeof(int);
            if (patchInfo)
                patchInfo->AddValuePatchIfNeeded(GfxPatchInfo::kMatrix, parameter.name, values, source,
                                                 static_cast<int>(buffer - bufferStart));
            if (count == 16)
                std::memcpy(buffer, values, sizeof(float) * 16); // the usual matrix, copied inline
            else
                std::memcpy(buffer, values, sizeof(float) * count);
            buffer += sizeof(float) * count;
            continue;
        }
        const void* value;
        if (parameter.colCount == 1)
        {
            const float* found = ZudadoDor::LookupFloat(sheet, parameter.name, source);
            // A float fills a whole vector slot: 0.5 is stored as 0.5, 0, 0, 0. Copying 16 bytes
            // straight from found would read past the single float.
            const float vector[4] = {*found, 0, 0, 0};
            std::memcpy(buffer, vector, sizeof(vector));
            value = found;
            if (kept)
                kept->push_back({found, 1, false});
        }
        else
        {
            const Vector4f* found = ZudadoDor::LookupVector(sheet, parameter.name, source);
            std::memcpy(buffer, found, sizeof(Vector4f));
            value = found;
            if (kept)
                kept->push_back({&found->x, 4, false});
        }
        if (patchInfo)
            patchInfo->AddValuePatchIfNeeded(parameter.colCount == 1 ? GfxPatchInfo::kFloat : GfxPatchInfo::kVector,
                                             parameter.name, value, source, static_cast<int>(buffer - bufferStart));
        buffer += kPreparedVectorSize;
    }
    return buffer;
}

// Has to write byte for byte what PrepareValueList writes, so a change to the layout must be made
// in both. It reads through the kept pointers, so a value changed in place is picked up without a
// lookup.
uint8_t* GpuProgramParameters::CopyResolvedValues(uint8_t* buffer) const
{
    for (const ResolvedValue& value : m_Resolution.values)
    {
        if (value.array)
        {
            std::memcpy(buffer, &value.count, sizeof(int));
            buffer += sizeof(int);
            if (value.count == 16)
                std::memcpy(buffer, value.data, sizeof(float) * 16);
            else
                std::memcpy(buffer, value.data, sizeof(float) * value.count);
            buffer += sizeof(float) * value.count;
        }
        else if (value.count == 1)
        {
            const float vector[4] = {*value.data, 0, 0, 0};
            std::memcpy(buffer, vector, sizeof(vector));
            buffer += kPreparedVectorSize;
        }
        else
        {
            std::memcpy(buffer, value.data, sizeof(Vector4f));
            buffer += kPreparedVectorSize;
        }
    }
    return buffer;
}

// Warm: the sheet's own environment kept for a parameter still answers
// while it has a texture of the parameter's dimension; anything else is
// looked up again. Cold without patch info: the sheet's own ones are kept.
uint8_t* GpuProgramParameters::PrepareTextures(const PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                                               GfxPatchInfo* patchInfo, bool* missingTextures, bool warm)
{
    for (size_t i = 0; i < m_TextureParams.size(); ++i)
    {
        const TextureParameter& parameter = m_TextureParams[i];
        // Every slot is a multiple of 4 bytes, all the record needs.
        PreparedTexture& prepared = *reinterpret_cast<PreparedTexture*>(buffer);
        buffer += sizeof(prepared);
        if (patchInfo)
        {
            if (!PrepareTexturePatch(*patchInfo, parameter.name, FastPropertyName(), parameter.dimension, prepared,
                                     bufferStart, sheet) &&
                missingTextures)
                *missingTextures = true;
            continue;
        }
        ZudadoDor::TexEnv* texEnv = warm ? m_Resolution.textures[i] : nullptr;
        if (!ZudadoDor::TexEnvQualifies(texEnv, parameter.dimension))
        {
            PropertySource source;
            texEnv = ZudadoDor::LookupTexEnv(sheet, parameter.name, parameter.dimension, source);
            // One entry is pushed per texture, null included, so that index i still fits parameter
            // i on a warm pass. An environment found during a warm pass is used but not stored.
            if (!warm)
                m_Resolution.textures.push_back(source == ZudadoDor::kSourceSheet ? texEnv : nullptr);
        }
        texEnv->PrepareData(parameter.name.index, FastPropertyName(), sheet, prepared);
    }
    return buffer;
}

// The built-in tables' address belongs to the key because kept pointers can lead into that store.
// A missing sheet counts as 1, which leaves 0 to the cleared key.
GpuProgramParameters::ResolvedKey GpuProgramParameters::MakeResolvedKey(const PropertySheet* sheet) const
{
    const PropertySheet* global = ZudadoDor::GetGlobalPropertySheet();
    return {sheet ? sheet->GetLayoutVersion() : 1, global ? global->GetLayoutVersion() : 1,
            GetBuiltinShaderValueTables()};
}

inline uint8_t* GpuProgramParameters::PrepareValueLists(const PropertySheet* sheet, uint8_t* buffer,
                                                 const uint8_t* bufferStart, GfxPatchInfo* patchInfo, bool warm)
{
    if (warm)
        return CopyResolvedValues(buffer);
    // Patches need the source of each value, which a kept place does not record. A call with patch
    // info therefore looks everything up and leaves the earlier resolution as it was.
    std::vector<ResolvedValue>* kept = nullptr;
    if (!patchInfo)
    {
        // The key is cleared before the lists are refilled, and the caller sets it only once the
        // textures are in too, so half-filled lists never count as warm.
        m_Resolution.key = {};
        m_Resolution.values.clear();
        m_Resolution.textures.clear();
        kept = &m_Resolution.values;
    }
    buffer = PrepareValueList(m_ValueParams, sheet, buffer, bufferStart, patchInfo, kept);
    for (const ConstantBufferInfo& constantBuffer : m_ConstantBuffers)
        buffer = PrepareValueList(constantBuffer.valueParams, sheet, buffer, bufferStart, patchInfo, kept);
    return buffer;
}

// Handles are not kept, so they are looked up on warm calls as well.
inline uint8_t* GpuProgramParameters::PrepareBuffers(const PropertySheet* sheet, uint8_t* buffer) const
{
    for (const BufferParameter& parameter : m_BufferParams)
    {
        PropertySource source;
        const uint32_t* handle = ZudadoDor::LookupBuffer(sheet, parameter.name, source);
        std::memcpy(buffer, handle, sizeof(uint32_t));
        buffer += sizeof(uint32_t);
    }
    return buffer;
}

uint8_t* GpuProgramParameters::PrepareValues(const PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                                             GfxPatchInfo* patchInfo, bool* missingTextures)
{
    // Sorting has to come first, as it clears the resolution key that is compared below.
    EnsureReady();
    const ResolvedKey key = MakeResolvedKey(sheet);
    const bool warm = !patchInfo && key == m_Resolution.key;
    buffer = PrepareValueLists(sheet, buffer, bufferStart, patchInfo, warm);
    buffer = PrepareTextures(sheet, buffer, bufferStart, patchInfo, missingTextures, warm);
    buffer = PrepareBuffers(sheet, buffer);
    if (!warm && !patchInfo)
        m_Resolution.key = key;
    return buffer;
}

// Takes write versions where MakeResolvedKey takes layout versions: a new value in an existing
// place makes the kept bytes outdated, while the kept pointers can still hold.
GpuProgramParameters::ValueInputs GpuProgramParameters::ValueInputs::Read(const PropertySheet* sheet)
{
    const PropertySheet* global = ZudadoDor::GetGlobalPropertySheet();
    return {sheet ? sheet->GetWriteVersion() : 1, global ? global->GetWriteVersion() : 1,
            GetBuiltinShaderValueWriteCount(), GetBuiltinShaderValueTables()};
}

const uint8_t* GpuProgramParameters::PrepareKeptValuesAgain(const PropertySheet* sheet, const ValueInputs& inputs)
{
    EnsureReady();
    const size_t size = m_ValuesSize > 0 ? static_cast<size_t>(m_ValuesSize) : 0;
    RUVOV_ASSERT(size > 0);
    // Rounds up to whole 16-byte blocks: 84 bytes give (84 + 15) / 16 = 6 blocks, or 96 bytes. The
    // set must have at least one listed parameter, since front() needs a block.
    m_Kept.blocks.resize((size + sizeof(KeptBlock) - 1) / sizeof(KeptBlock));
    uint8_t* start = m_Kept.blocks.front().bytes;
    const ResolvedKey key = MakeResolvedKey(sheet);
    // The kept textures may be another sheet's when PrepareValues ran between.
    const bool warm = key == m_Resolution.key;
    uint8_t* buffer = start;
    // Equal inputs alone are not enough: a cold pass has to go through PrepareValueLists, which
    // empties the kept texture list before PrepareTextures appends to it.
    if (warm && inputs == m_Kept.inputs)
        buffer += m_Kept.valuesEnd;
    else
    {
        buffer = PrepareValueLists(sheet, buffer, start, nullptr, warm);
        m_Kept.valuesEnd = static_cast<size_t>(buffer - start);
    }
    buffer = PrepareTextures(sheet, buffer, start, nullptr, nullptr, warm);
    PrepareBuffers(sheet, buffer);
    if (!warm)
        m_Resolution.key = key;
    m_Kept.inputs = inputs;
    m_Kept.valuesOnly = m_TextureParams.empty() && m_BufferParams.empty();
    return start;
}

void ApplyPreparedTexture(GfxDevice& device, int unit, int sampler, const PreparedTexture& texture)
{
    const int dimension = texture.GetDimension();
    device.SetTexture(kShaderFragment, unit, sampler, texture.textureID, dimension, texture.mipBias);
    if (unit < 8)
        device.SetTextureTransform(unit, dimension, texture.GetTexGenMode(), texture.IsIdentityMatrix(),
                                   texture.matrix.GetPtr());
}

// Does nothing when there is no real device.
void ApplyPreparedTexture(int unit, int sampler, const PreparedTexture& texture)
{
    if (GfxDevice* device = GetRealGfxDevice())
        ApplyPreparedTexture(*device, unit, sampler, texture);
}
