#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Jobs/ThreadedStreamBuffer.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kDisplayListValueSizes[GfxPatchInfo::kValueKindCount] = {4, 16, 64, 4};
constexpr int32_t kDisplayListFogBytes = 32;

// The value a patch carries now: its source, or for a patch recorded
// without one, zeros (the identity for a matrix). Texture-environment
// patches are not recorded by this client and carry nothing.
void CurrentPatchValue(int kind, const GfxValuePatch& patch, uint8_t* out)
{
    const uint32_t size = kDisplayListValueSizes[kind];
    if (patch.source)
    {
        std::memcpy(out, patch.source, size);
        return;
    }
    std::memset(out, 0, size);
    if (kind == GfxPatchInfo::kMatrix)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        std::memcpy(out, identity.GetPtr(), size);
    }
}
} // namespace

ThreadedDisplayList::ThreadedDisplayList(const void* bytes, uint32_t size, const GfxPatchInfo& patches,
                                         bool shadersSet, const uint8_t activeShaderTypes[kShaderTypeCount],
                                         int32_t fogOffset, int depth)
    : m_Bytes(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size), m_Patches(patches),
      m_ShadersSet(shadersSet), m_FogOffset(fogOffset), m_Depth(depth)
{
    std::copy(activeShaderTypes, activeShaderTypes + kShaderTypeCount, m_ActiveShaderTypes);
    BuildFogBlock(fogOffset);
}

void ThreadedDisplayList::BuildFogBlock(int32_t recordedFogOffset)
{
    if (recordedFogOffset < 0 || uint32_t(recordedFogOffset + kDisplayListFogBytes) > m_Bytes.size())
        return;
    m_FogBytes.assign(m_Bytes.begin() + recordedFogOffset, m_Bytes.begin() + recordedFogOffset + kDisplayListFogBytes);
    for (int kind = 0; kind < GfxPatchInfo::kValueKindCount; ++kind)
        for (size_t i = 0; i < m_Patches.values[kind].size(); ++i)
        {
            GfxValuePatch patch = m_Patches.values[kind][i];
            if (patch.offset < recordedFogOffset || patch.offset >= recordedFogOffset + kDisplayListFogBytes)
                continue;
            patch.offset -= recordedFogOffset;
            m_FogPatches.values[kind].push_back(patch);
        }
    m_FogOffset = 0;
}

void ThreadedDisplayList::Call(GfxDeviceClient& client)
{
    if (client.IsSerializing())
    {
        if (client.IsRecording() && !client.NoteDisplayListCall(m_Depth))
        {
            ErrorString(Format("Display list call refused: it would nest deeper than %d levels",
                               GfxDeviceClient::kMaxDisplayListDepth));
            return;
        }
        AddRef();
        client.WriteCommand(GfxCommandId::CallDisplayList, this);
        WritePatchValues(client);
    }
    else
    {
        PatchInPlace(m_Patches, m_Bytes.data());
        client.PlayDisplayListImmediate(*this);
    }
    UpdateClientMirrors(client);
}

void ThreadedDisplayList::WritePatchValues(GfxDeviceClient& client) const
{
    uint8_t value[64];
    for (int kind = 0; kind < GfxPatchInfo::kValueKindCount; ++kind)
        for (size_t i = 0; i < m_Patches.values[kind].size(); ++i)
        {
            CurrentPatchValue(kind, m_Patches.values[kind][i], value);
            client.WriteBytes(value, kDisplayListValueSizes[kind], 4);
        }
}

void ThreadedDisplayList::PatchInPlace(const GfxPatchInfo& patches, uint8_t* bytes)
{
    for (int kind = 0; kind < GfxPatchInfo::kValueKindCount; ++kind)
        for (size_t i = 0; i < patches.values[kind].size(); ++i)
            CurrentPatchValue(kind, patches.values[kind][i], bytes + patches.values[kind][i].offset);
}

void ThreadedDisplayList::ApplyPatchValuesFromStream(ThreadedStreamBuffer& queue)
{
    for (int kind = 0; kind < GfxPatchInfo::kValueKindCount; ++kind)
        for (size_t i = 0; i < m_Patches.values[kind].size(); ++i)
        {
            const uint32_t size = kDisplayListValueSizes[kind];
            const void* value = queue.GetReadDataPointer(size, 4);
            if (value)
                std::memcpy(m_Bytes.data() + m_Patches.values[kind][i].offset, value, size);
        }
}

void ThreadedDisplayList::UpdateClientMirrors(GfxDeviceClient& client)
{
    if (!m_FogBytes.empty())
        PatchInPlace(m_FogPatches, m_FogBytes.data());
    if (m_FogOffset == -2)
        client.SetFogModeDisabled();
    else if (m_FogOffset >= 0 && !m_FogBytes.empty())
    {
        GfxFogParams fog;
        static_assert(sizeof(GfxFogParams) == kDisplayListFogBytes);
        std::memcpy(&fog, m_FogBytes.data() + m_FogOffset, sizeof fog);
        client.SetFogParams(fog);
    }
    if (m_ShadersSet)
        client.SetActiveShaderTypes(m_ActiveShaderTypes);
}
