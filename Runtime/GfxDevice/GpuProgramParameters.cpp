#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <algorithm>

namespace
{
constexpr uint32_t kMainListLocation = 0xFFFF;

bool ByName(const GpuProgramParameters::ValueParameter& a, const GpuProgramParameters::ValueParameter& b)
{
    return a.name.index < b.name.index;
}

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
        m_BuiltinParams.scale = {index, static_cast<int16_t>(dimension), constantBuffer};
        return;
    }
    const FastPropertyName property(name);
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
    ListFor(constantBuffer).push_back({property, index, 1, type, static_cast<uint8_t>(rows), static_cast<uint8_t>(columns)});
    m_ValuesSize += kPreparedMatrixSize;
    m_Status = kStatusChanged;
    AddUsage(usage, property, kPreparedMatrixSize);
}

void GpuProgramParameters::AddTextureParam(int index, int samplerIndex, const char* name, int dimension,
                                           PropertyNamesSet* usage)
{
    const FastPropertyName property(name);
    m_TextureParams.push_back({property, index, samplerIndex, dimension});
    m_ValuesSize += kPreparedTextureSize;
    AddUsage(usage, property, kPreparedTextureSize);
}

void GpuProgramParameters::AddBufferParam(int index, const char* name, PropertyNamesSet* usage)
{
    const FastPropertyName property(name);
    m_BufferParams.push_back({property, index});
    m_ValuesSize += kPreparedBufferSize;
    AddUsage(usage, property, kPreparedBufferSize);
}

void GpuProgramParameters::MakeReady()
{
    if (m_Status == kStatusChanged)
    {
        m_NameIndex.clear();
        auto indexList = [this](ValueParameterArray& list, uint32_t constantBuffer) {
            std::stable_sort(list.begin(), list.end(), ByName);
            for (size_t position = 0; position < list.size(); ++position)
                m_NameIndex.push_back({list[position].name, constantBuffer | static_cast<uint32_t>(position) << 16});
        };
        indexList(m_ValueParams, kMainListLocation);
        for (size_t i = 0; i < m_ConstantBuffers.size(); ++i)
            indexList(m_ConstantBuffers[i].valueParams, static_cast<uint32_t>(i));
        std::stable_sort(m_NameIndex.begin(), m_NameIndex.end(),
                         [](const ParameterNameIndex& a, const ParameterNameIndex& b) { return a.name.index < b.name.index; });
    }
    m_Status = kStatusReady;
}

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
