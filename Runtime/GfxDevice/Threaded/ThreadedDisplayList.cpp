/*
 * Replays a recorded run of commands after refreshing the property values inside it. A queued call
 * writes a command followed by the current values, and the render side reads them back into the
 * recorded bytes; an immediate call patches the bytes and plays them on the spot. Writer and
 * reader walk the patches through ForEachPatchValue, and the values carry no tags, so the shared
 * order and sizes are all that matches them up. After either kind of call the client's own fog and
 * shader state is brought to what the list leaves behind.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Jobs/ThreadedStreamBuffer.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>
#include <cstring>

namespace
{
// Indexed by value kind, so the entries must follow the order of the enum: a vector is 4 floats
// (16 bytes) and a matrix is 16 floats (64 bytes).
constexpr uint32_t kDisplayListValueSizes[GfxPatchInfo::kValueKindCount] = {4, 16, 64, 4};
// Must equal sizeof(GfxFogParams), which UpdateClientMirrors asserts at compile time.
constexpr int32_t kDisplayListFogBytes = 32;
// A texture binding: the first 16 bytes of a PreparedTexture; its matrix follows.
constexpr uint32_t kDisplayListBindingBytes = 16;
constexpr uint32_t kDisplayListMatrixBytes = 64;
// Of a binding, bytes 0 to 13 are patched except the identity-matrix bit of
// the flags at byte 12, which keeps the recorded value.
constexpr uint32_t kDisplayListBindingPatchedBytes = 14;
constexpr uint32_t kDisplayListBindingFlagsOffset = 12;

// The value a patch carries now: its source, else the global sheet's (the
// static default when absent; the identity for a matrix not found or shorter
// than 16 floats).
void CurrentPatchValue(int kind, const GfxValuePatch& patch, uint8_t* out)
{
    const uint32_t size = kDisplayListValueSizes[kind];
    // The source is read at every call, not at recording, so it must stay valid and hold `size`
    // bytes for as long as the list can be called.
    if (patch.source)
    {
        std::memcpy(out, patch.source, size);
        return;
    }
    ZudadoDor::PropertySource source;
    switch (kind)
    {
    case GfxPatchInfo::kFloat: std::memcpy(out, ZudadoDor::LookupFloat(nullptr, patch.name, source), size); break;
    case GfxPatchInfo::kVector: std::memcpy(out, ZudadoDor::LookupVector(nullptr, patch.name, source), size); break;
    case GfxPatchInfo::kMatrix:
    {
        int count = 0;
        const float* found = ZudadoDor::LookupFloatArray(nullptr, patch.name, 16, count, source);
        Matrix4x4f identity;
        identity.SetIdentity();
        std::memcpy(out, found && count >= 16 ? found : identity.GetPtr(), size);
        break;
    }
    default:
    {
        // Integer properties are looked up as floats and truncated toward zero, so 2.7 is stored
        // as the integer 2. Copying the float's own bits would give the command a wrong number.
        const int32_t value = int32_t(*ZudadoDor::LookupFloat(nullptr, patch.name, source));
        std::memcpy(out, &value, size);
        break;
    }
    }
}

// The binding and the matrix a texture-environment patch carries now, each
// only when its flag asks for it.
void CurrentTexEnvValues(const GfxTexEnvPatch& patch, uint8_t* binding, uint8_t* matrix)
{
    if (patch.flags & GfxTexEnvPatch::kPatchBinding)
    {
        PreparedTexture prepared;
        patch.texEnv->PrepareTextureBinding(patch.bindingName, prepared);
        std::memcpy(binding, &prepared, kDisplayListBindingBytes);
    }
    if (patch.flags & GfxTexEnvPatch::kPatchMatrix)
    {
        Matrix4x4f current;
        bool identity = false;
        patch.texEnv->PrepareTextureMatrix(patch.matrixName, ZudadoDor::GetGlobalPropertySheet(), current, identity);
        std::memcpy(matrix, current.GetPtr(), kDisplayListMatrixBytes);
    }
}

// The recorded flags have to be read before the copy overwrites them. If the identity bit was
// recorded set and the new binding has it clear, it ends up set, while the other flag bits come
// from the new binding. Bytes 14 and 15 keep their recorded values.
void StoreBinding(uint8_t* at, const uint8_t* binding)
{
    uint16_t recordedFlags = 0;
    std::memcpy(&recordedFlags, at + kDisplayListBindingFlagsOffset, 2);
    std::memcpy(at, binding, kDisplayListBindingPatchedBytes);
    uint16_t flags = 0;
    std::memcpy(&flags, at + kDisplayListBindingFlagsOffset, 2);
    flags = uint16_t((flags & ~PreparedTexture::kIdentityMatrix) | (recordedFlags & PreparedTexture::kIdentityMatrix));
    std::memcpy(at + kDisplayListBindingFlagsOffset, &flags, 2);
}

// Visits every value a call carries, in the order it is written: the floats,
// vectors and matrices, the texture environments (binding, then matrix),
// the integers. `visit` gets the offset in the recorded bytes, the size, the
// current value (when `current`; the reading side takes it from the stream)
// and whether it is a texture binding.
template <class Visit>
void ForEachPatchValue(const GfxPatchInfo& patches, bool current, Visit visit)
{
    // Large enough for the biggest value, a matrix. When `current` is false it is never filled, so
    // the visitor must not read what it is handed.
    uint8_t value[kDisplayListMatrixBytes];
    const auto values = [&](int kind) {
        for (const GfxValuePatch& patch : patches.values[kind])
        {
            if (current)
                CurrentPatchValue(kind, patch, value);
            visit(patch.offset, kDisplayListValueSizes[kind], value, false);
        }
    };
    values(GfxPatchInfo::kFloat);
    values(GfxPatchInfo::kVector);
    values(GfxPatchInfo::kMatrix);
    for (const GfxTexEnvPatch& patch : patches.texEnvs)
    {
        uint8_t binding[kDisplayListBindingBytes];
        if (current)
            CurrentTexEnvValues(patch, binding, value);
        if (patch.flags & GfxTexEnvPatch::kPatchBinding)
            visit(patch.offset, kDisplayListBindingBytes, binding, true);
        // The patch offset is the start of the binding even when just the matrix is patched, so a
        // patch at offset 40 puts its matrix at 56.
        if (patch.flags & GfxTexEnvPatch::kPatchMatrix)
            visit(patch.offset + int(kDisplayListBindingBytes), kDisplayListMatrixBytes, value, false);
    }
    values(GfxPatchInfo::kInteger);
}

void StorePatchValue(uint8_t* bytes, int offset, uint32_t size, const uint8_t* value, bool binding)
{
    if (binding)
        StoreBinding(bytes + offset, value);
    else
        std::memcpy(bytes + offset, value, size);
}
} // namespace

// The bytes and patches are copied, so the caller's recording buffer can be reused. BuildFogBlock
// runs in the body because it needs both copies, and it may replace the m_FogOffset set here.
ThreadedDisplayList::ThreadedDisplayList(const void* bytes, uint32_t size, const GfxPatchInfo& patches,
                                         bool shadersSet, const uint8_t activeShaderTypes[kShaderTypeCount],
                                         int32_t fogOffset, int depth)
    : m_Bytes(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size), m_Patches(patches),
      m_ShadersSet(shadersSet), m_FogOffset(fogOffset), m_Depth(depth)
{
    std::copy(activeShaderTypes, activeShaderTypes + kShaderTypeCount, m_ActiveShaderTypes);
    BuildFogBlock(fogOffset);
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* callee : m_Callees)
        callee->Release();
}

// Keeps a separate copy of the fog parameters with their patches rebased. For fog at offset 100, a
// patch at 116 becomes 16 and one at 132 is left out. The client can then refresh its fog without
// touching m_Bytes, which queued calls patch on the render side.
void ThreadedDisplayList::BuildFogBlock(int32_t recordedFogOffset)
{
    // The codes -1 and -2 leave here with m_FogOffset unchanged. The sign is tested first, so a
    // negative offset never reaches the unsigned cast.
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
    // From here on the offset counts from the start of m_FogBytes, not of m_Bytes.
    m_FogOffset = 0;
}

void ThreadedDisplayList::Call(GfxDeviceClient& client)
{
    if (client.IsSerializing())
    {
        // A refused call returns before a reference is taken or a byte is written, and leaves the
        // client's mirrors alone.
        if (client.IsRecording() && !client.NoteDisplayListCall(*this))
        {
            ErrorString(Format("Display list call refused: it would nest deeper than %d levels",
                               GfxDeviceClient::kMaxDisplayListDepth));
            return;
        }
        // The command carries a bare pointer, so the reference is taken first; without it the list
        // could be destroyed before the command is played.
        AddRef();
        client.WriteCommand(GfxCommandId::CallDisplayList, this);
        // The values must follow the command directly, because the reader takes them from that
        // point in the stream.
        WritePatchValues(client);
    }
    else
    {
        // Patching comes before playing, or the list would run with the values of the previous
        // call.
        PatchInPlace(m_Patches, m_Bytes.data());
        client.PlayDisplayListImmediate(*this);
    }
    UpdateClientMirrors(client);
}

// The alignment of 4 must match the one ApplyPatchValuesFromStream reads with, or the two sides
// would disagree on where each value starts.
void ThreadedDisplayList::WritePatchValues(GfxDeviceClient& client) const
{
    ForEachPatchValue(m_Patches, true, [&](int, uint32_t size, const uint8_t* value, bool) {
        client.WriteBytes(value, size, 4);
    });
}

void ThreadedDisplayList::PatchInPlace(const GfxPatchInfo& patches, uint8_t* bytes)
{
    ForEachPatchValue(patches, true, [&](int offset, uint32_t size, const uint8_t* value, bool binding) {
        StorePatchValue(bytes, offset, size, value, binding);
    });
}

void ThreadedDisplayList::ApplyPatchValuesFromStream(ThreadedStreamBuffer& queue)
{
    // Passing false keeps property lookups off the render side, which sees the values as they were
    // when the call was written.
    ForEachPatchValue(m_Patches, false, [&](int offset, uint32_t size, const uint8_t*, bool binding) {
        // If the queue yields no pointer, the value already in the bytes stays.
        if (const auto* value = static_cast<const uint8_t*>(queue.GetReadDataPointer(size, 4)))
            StorePatchValue(m_Bytes.data(), offset, size, value, binding);
    });
}

void ThreadedDisplayList::UpdateClientMirrors(GfxDeviceClient& client)
{
    if (!m_FogBytes.empty())
        PatchInPlace(m_FogPatches, m_FogBytes.data());
    // With -1 neither branch runs and the client's fog stays as it was. The check for empty fog
    // bytes covers an offset that BuildFogBlock turned down as out of range.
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
