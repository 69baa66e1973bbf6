#pragma once
// A recorded run of the client device's commands that can be replayed many
// times: the recorded bytes, ending with EndDisplayList, and the patches
// where property values were written, which every call refreshes. Called
// while the client writes commands, the call and the current values go to
// the render side, which patches and plays the list in place; otherwise the
// list is patched and played at once on the calling thread.
#include "Runtime/Base/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"

#include <cstdint>
#include <vector>

class GfxDeviceClient;
class ThreadedStreamBuffer;

class ThreadedDisplayList : public ThreadSharedObject
{
public:
    // fogOffset: -1 no fog parameters recorded, -2 fog disabled, else the
    // offset of the last 32-byte fog parameters in the bytes. depth: 1, or 1
    // more than the deepest list the recording calls.
    ThreadedDisplayList(const void* bytes, uint32_t size, const GfxPatchInfo& patches, bool shadersSet,
                        const uint8_t activeShaderTypes[kShaderTypeCount], int32_t fogOffset, int depth);

    ~ThreadedDisplayList() override;

    void Call(GfxDeviceClient& client);
    // The references that the recording's calls of other lists took; they
    // are given back when this list goes.
    void KeepCalleeReferences(std::vector<ThreadedDisplayList*> callees) { m_Callees = std::move(callees); }
    // The render side of a queued call: the values the call wrote, stored
    // at the patch offsets.
    void ApplyPatchValuesFromStream(ThreadedStreamBuffer& queue);

    const uint8_t* GetBytes() const { return m_Bytes.data(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Bytes.size()); }
    int32_t GetFogOffset() const { return m_FogOffset; }
    const std::vector<uint8_t>& GetFogBytes() const { return m_FogBytes; }
    int GetDepth() const { return m_Depth; }

private:
    void BuildFogBlock(int32_t recordedFogOffset);
    void WritePatchValues(GfxDeviceClient& client) const;
    static void PatchInPlace(const GfxPatchInfo& patches, uint8_t* bytes);
    void UpdateClientMirrors(GfxDeviceClient& client);

    std::vector<uint8_t> m_Bytes;
    GfxPatchInfo m_Patches;
    std::vector<uint8_t> m_FogBytes;
    GfxPatchInfo m_FogPatches;
    bool m_ShadersSet;
    uint8_t m_ActiveShaderTypes[kShaderTypeCount];
    int32_t m_FogOffset;
    int m_Depth;
    std::vector<ThreadedDisplayList*> m_Callees;
};
