#pragma once
// A skinned mesh deformed by the device: the skinned renderer sets the five
// fields, uploads the source vertices with their bone influences once (and
// when they change), the bone poses every frame, then asks for the skin.
#include <cstdint>

class Matrix4x4f;
class VBO;

class GPUSkinningInfo
{
public:
    virtual ~GPUSkinningInfo() = default;

    // Virtual so that a wrapper (the threaded client's) can pass them on.
    virtual int GetVertexCount() const { return m_VertexCount; }
    virtual uint32_t GetChannelMask() const { return m_ChannelMask; }
    virtual int GetStride() const { return m_Stride; }
    virtual VBO* GetDestVBO() const { return m_DestVBO; }
    virtual int GetBonesPerVertex() const { return m_BonesPerVertex; }
    virtual void SetVertexCount(int count) { m_VertexCount = count; }
    virtual void SetChannelMask(uint32_t mask) { m_ChannelMask = mask; }
    virtual void SetStride(int stride) { m_Stride = stride; }
    virtual void SetDestVBO(VBO* vbo) { m_DestVBO = vbo; }
    virtual void SetBonesPerVertex(int bones) { m_BonesPerVertex = bones; }

    // Vertices: vertex count x stride bytes; influences: one record of the
    // bones-per-vertex form per vertex. Without force, only a new or grown
    // source buffer is written.
    virtual void UploadSourceData(const void* vertices, const void* influences, bool force) = 0;
    virtual void UploadBonePoses(int boneCount, const Matrix4x4f* poses) = 0;
    // Queues the mesh; the last of the frame skins every queued mesh.
    virtual void Skin(bool lastOfFrame) = 0;

protected:
    int m_VertexCount = 0;
    uint32_t m_ChannelMask = 0;
    int m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    int m_BonesPerVertex = 4;
};
