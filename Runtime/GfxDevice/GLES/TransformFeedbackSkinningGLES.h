#pragma once
// GPU skinning on OpenGL ES 3.0: a generated vertex shader blends each
// source vertex by its bone matrices and writes position, normal and tangent
// through transform feedback into stream 0 of the destination buffer, with
// rasterization off. Bone matrices travel as a uniform array, a uniform
// block or a float texture, chosen by the bone count and the device limits.
// Main (GL context) thread only.
#include "Runtime/GfxDevice/GPUSkinningInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class DataBufferGLES30;
class DataBufferPoolGLES30;
class GfxDeviceGLES20;
struct GraphicsCaps;

enum TFMethodKind
{
    kTFMethodUniformArray = 0,
    kTFMethodUniformBlock = 1,
    kTFMethodTexture = 2,
};

// Whether a method can carry `roundedBones` bones (3 vec4 each).
bool TFMethodSupportsBoneCount(int kind, int roundedBones, const GraphicsCaps& caps);
// The uniform array when it fits, else the uniform block, else the texture.
int ChooseTFMethodKind(int roundedBones, const GraphicsCaps& caps);
// Bone counts round up to a multiple of 8 so similar skeletons share programs.
inline int RoundSkinningBoneCount(int count) { return (count + 7) / 8 * 8; }
uint64_t SkinningProgramKey(uint32_t channelMask, int bonesPerVertex, int kind, int roundedBones);
std::string SkinningVertexShaderSource(uint32_t channelMask, int bonesPerVertex, int kind, int roundedBones);

// How the bone matrices reach the shader.
class TFMethod
{
public:
    explicit TFMethod(int kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    int GetKind() const { return m_Kind; }
    virtual float* BeginBoneWrite(int floatCount) = 0;
    virtual void EndBoneWrite() = 0;
    virtual void BindForSkinning(GfxDeviceGLES20& device, int location) = 0;
    virtual void AfterSkinning(GfxDeviceGLES20& device) = 0;

private:
    int m_Kind;
};

class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniformArray) {}
    float* BeginBoneWrite(int floatCount) override;
    void EndBoneWrite() override {}
    void BindForSkinning(GfxDeviceGLES20& device, int location) override;
    void AfterSkinning(GfxDeviceGLES20&) override {}

private:
    std::vector<float> m_Floats;
};

// Pooled uniform buffers, a new one for every write.
class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod(std::vector<float>& staging, DataBufferPoolGLES30& pool)
        : TFMethod(kTFMethodUniformBlock), m_Staging(staging), m_Pool(pool)
    {
    }
    ~UniformBufferTFMethod() override;
    float* BeginBoneWrite(int floatCount) override;
    void EndBoneWrite() override;
    void BindForSkinning(GfxDeviceGLES20& device, int location) override;
    void AfterSkinning(GfxDeviceGLES20& device) override;

private:
    std::vector<float>& m_Staging; // written when the buffer cannot be mapped
    DataBufferPoolGLES30& m_Pool;  // the device's
    DataBufferGLES30* m_Buffer = nullptr;
    int m_Size = 0;
    bool m_Mapped = false;
};

// Three 3-texel-wide RGBA32F textures, one row per bone, written in turn.
class TextureTFMethod : public TFMethod
{
public:
    explicit TextureTFMethod(std::vector<float>& staging);
    ~TextureTFMethod() override;
    float* BeginBoneWrite(int floatCount) override;
    void EndBoneWrite() override;
    void BindForSkinning(GfxDeviceGLES20& device, int location) override;
    void AfterSkinning(GfxDeviceGLES20& device) override;

    uint32_t GetTexture(int index) const { return m_Textures[index]; }
    int GetCurrent() const { return m_Current; }
    int GetAllocatedRows(int index) const { return m_AllocatedRows[index]; }

private:
    std::vector<float>& m_Staging;
    uint32_t m_Textures[3] = {};
    int m_Current = 0;
    int m_Rows = 0;
    int m_AllocatedRows[3] = {};
};

// A generated skinning program and the locations it was linked with.
struct SkinningProgramGLES
{
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    int32_t bonesLocation = -1; // the block index for the uniform block
    int32_t vertexAttribute = -1;
    int32_t normalAttribute = -1;
    int32_t tangentAttribute = -1;
    int32_t boneIndicesAttribute = -1;
    int32_t boneWeightsAttribute = -1;
};

class TransformFeedbackSkinningInfo;

// The skinning of one device: its generated programs with their shared
// fragment shader, the meshes queued for the frame's last skin, and the bone
// staging arrays. The device owns it; its programs go with the device.
class TransformFeedbackSkinningGLES
{
public:
    explicit TransformFeedbackSkinningGLES(DataBufferPoolGLES30& pool);
    ~TransformFeedbackSkinningGLES(); // deletes the programs, as ReleasePrograms
    TransformFeedbackSkinningGLES(const TransformFeedbackSkinningGLES&) = delete;
    TransformFeedbackSkinningGLES& operator=(const TransformFeedbackSkinningGLES&) = delete;

    // Skins every queued mesh, grouped by program.
    void RunPending();
    int GetPendingCount() const { return m_PendingCount; }
    size_t GetProgramCount() const { return m_Programs.size(); }
    // Deletes every cached program, its vertex shader and the shared
    // fragment shader.
    void ReleasePrograms();

private:
    friend class TransformFeedbackSkinningInfo;
    // Null when a shader does not compile or the program does not link.
    const SkinningProgramGLES* FindOrBuildProgram(GfxDeviceGLES20& device, uint32_t mask, int bones, int kind,
                                                  int roundedBones);

    DataBufferPoolGLES30& m_Pool; // the device's, for the uniform-block bones
    uint32_t m_FragmentShader = 0;
    std::map<uint64_t, SkinningProgramGLES> m_Programs;
    // Ordered by (program, transform-feedback object).
    std::map<std::pair<uint32_t, uint32_t>, TransformFeedbackSkinningInfo*> m_Pending;
    int m_PendingCount = 0;
    std::vector<float> m_BlockStaging;
    std::vector<float> m_TextureStaging;
};

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
public:
    TransformFeedbackSkinningInfo(GfxDeviceGLES20& device, TransformFeedbackSkinningGLES& skinning)
        : m_Device(device), m_Skinning(skinning)
    {
    }
    ~TransformFeedbackSkinningInfo() override;

    void UploadSourceData(const void* vertices, const void* influences, bool force) override;
    void UploadBonePoses(int boneCount, const Matrix4x4f* poses) override;
    // A mesh whose program did not build is not queued.
    void Skin(bool lastOfFrame) override;

    // 32-bit words of one source record: the vertex, then its influences.
    int GetRecordWords() const;
    int GetRoundedBoneCount() const { return m_RoundedBoneCount; }
    const TFMethod* GetMethod() const { return m_Method; }
    uint32_t GetSourceBuffer() const { return m_SourceBuffer; }
    bool HasProgram() const { return m_Program != nullptr; }

private:
    void BuildProgramAndVertexArray();
    friend class TransformFeedbackSkinningGLES;

    GfxDeviceGLES20& m_Device;
    TransformFeedbackSkinningGLES& m_Skinning;
    uint32_t m_SourceBuffer = 0;
    int m_SourceBytes = 0;
    TFMethod* m_Method = nullptr;
    int m_RoundedBoneCount = 0;
    uint32_t m_VertexArray = 0;
    uint32_t m_TransformFeedback = 0;
    const SkinningProgramGLES* m_Program = nullptr;
};

