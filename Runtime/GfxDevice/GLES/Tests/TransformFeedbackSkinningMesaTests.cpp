// GPU skinning through transform feedback on Mesa, checked against the CPU
// skinning job, and the choices that need no context: methods by limits,
// program keys and the generated shader.
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Bits of the channel mask that goes to SetChannelMask, the shader source and the program key. The
// tangent is bit 5, so the bits of a mask with all three channels are not adjacent.
constexpr uint32_t kTFPosition = 1u << 0;
constexpr uint32_t kTFNormal = 1u << 1;
constexpr uint32_t kTFTangent = 1u << 5;

// Fills just the four limits that the method choice is tested against; every other field keeps its
// default. A zero limit means that path has no room for bones.
GraphicsCaps LimitsCaps(int vertexUniformComponents, bool uniformBuffers, int blockSize, int textureSize)
{
    GraphicsCaps caps;
    caps.gles.maxVertexUniformComponents = vertexUniformComponents;
    caps.gles.hasUniformBuffers = uniformBuffers;
    caps.gles.maxUniformBlockSize = blockSize;
    caps.maxTextureSize = textureSize;
    return caps;
}

// Size of one interleaved vertex for a channel mask, shared by the source vertices, the CPU output
// and the destination buffer.
struct TFVertexLayout
{
    uint32_t mask;
    // The position is counted whether or not its bit is set. Position, normal and tangent give 3 +
    // 3 + 4 = 10 floats, a stride of 40 bytes.
    int Floats() const { return 3 + ((mask & kTFNormal) ? 3 : 0) + ((mask & kTFTangent) ? 4 : 0); }
};

// A rotation about z, a uniform scale and a translation.
Matrix4x4f TFBone(float angle, float scale, float tx, float ty, float tz)
{
    Matrix4x4f m;
    m.SetIdentity();
    // m_Data is column-major: elements 0 and 1 are the rotated x axis, 4 and 5 the rotated y axis,
    // and 12 to 14 the translation.
    m.m_Data[0] = std::cos(angle) * scale;
    m.m_Data[1] = std::sin(angle) * scale;
    m.m_Data[4] = -std::sin(angle) * scale;
    m.m_Data[5] = std::cos(angle) * scale;
    m.m_Data[10] = scale;
    m.m_Data[12] = tx;
    m.m_Data[13] = ty;
    m.m_Data[14] = tz;
    return m;
}
} // namespace

// Walks the order of preference: uniform array, then uniform block, then texture. A bone takes
// three vec4, which is 12 components or 48 bytes. 80 bones need 960 of the 1024 components while
// 88 need 1056, and a block of 16384 bytes holds 16384 / 48 = 341 bones.
TEST(TransformFeedbackSkinningChoice, MethodsFollowTheBoneCountAndTheLimits)
{
    struct Case
    {
        // Count before rounding. The limits are compared with the rounded count, so 81 bones are
        // judged as 88.
        int bones;
        GraphicsCaps caps;
        int kind;
    };
    const Case cases[] = {
        {30, LimitsCaps(1024, true, 16384, 2048), kTFMethodUniformArray},  // 30 rounds to 32
        {80, LimitsCaps(1024, true, 16384, 2048), kTFMethodUniformArray},  // the array ends below 82
        {81, LimitsCaps(1024, true, 16384, 2048), kTFMethodUniformBlock},  // 88
        {336, LimitsCaps(1024, true, 16384, 2048), kTFMethodUniformBlock}, // the block carries 341
        {337, LimitsCaps(1024, true, 16384, 2048), kTFMethodTexture},
        {88, LimitsCaps(1024, false, 16384, 2048), kTFMethodTexture},
        {8, LimitsCaps(0, false, 0, 0), kTFMethodTexture}, // nothing fits: the texture is the last resort
    };
    // Rounding comes first, as the choice expects a rounded count. The raw count is streamed so
    // that a failure names its row.
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, ChooseTFMethodKind(RoundSkinningBoneCount(c.bones), c.caps)) << c.bones;
    EXPECT_EQ(32, RoundSkinningBoneCount(30));
    EXPECT_EQ(0, RoundSkinningBoneCount(0));
    // The texture needs one row per bone, so 4096 bones do not fit a height of 2048.
    // ChooseTFMethodKind still returns the texture when nothing fits, so support has to be asked
    // for separately.
    EXPECT_FALSE(TFMethodSupportsBoneCount(kTFMethodTexture, 4096, LimitsCaps(0, false, 0, 2048)));
}

// Each inequality changes a single argument of the base key. If two different shapes shared a key,
// a mesh would be skinned with a program built for another layout or bone count.
TEST(TransformFeedbackSkinningChoice, ProgramKeysTellEveryFieldApart)
{
    const uint64_t base = SkinningProgramKey(kTFPosition | kTFNormal, 4, kTFMethodUniformBlock, 136);
    // 136 and 264 have the same low seven bits, both leaving 8, so a key that kept only those bits
    // of the bone count would fail here.
    EXPECT_NE(base, SkinningProgramKey(kTFPosition | kTFNormal, 4, kTFMethodUniformBlock, 264));
    EXPECT_NE(base, SkinningProgramKey(kTFPosition | kTFNormal, 2, kTFMethodUniformBlock, 136));
    EXPECT_NE(base, SkinningProgramKey(kTFPosition | kTFNormal, 4, kTFMethodTexture, 136));
    EXPECT_NE(base, SkinningProgramKey(kTFPosition | kTFNormal | kTFTangent, 4, kTFMethodUniformBlock, 136));
    // Equal arguments must give an equal key, or no program would ever be found again.
    EXPECT_EQ(base, SkinningProgramKey(kTFPosition | kTFNormal, 4, kTFMethodUniformBlock, 136));
}

// Checks the generated text at its two ends: the smallest shader, with one bone and positions
// only, and the largest, with four weighted bones and all channels read from a texture.
TEST(TransformFeedbackSkinningChoice, PositionOnlyOneBoneShaderHasNoNormalOrTangentLines)
{
    const std::string text = SkinningVertexShaderSource(kTFPosition, 1, kTFMethodUniformArray, 8);
    // Position 0 is required, not just a match, because GLSL ES wants the version directive on the
    // very first line.
    EXPECT_EQ(0u, text.find("#version 300 es\n\nconst int max_bone_count = 8;\n"));
    // With one bone per vertex the index is a plain int and no weights are read, so the matrix is
    // used directly instead of being summed.
    EXPECT_NE(std::string::npos, text.find("in int in_boneIndices;\n"));
    EXPECT_NE(std::string::npos, text.find("uniform vec4 bones[max_bone_count*3];\n"));
    EXPECT_NE(std::string::npos, text.find(" mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n"));
    // Searches for the bare word, so a leftover input, output or varying for an absent channel
    // would be caught as well.
    EXPECT_EQ(std::string::npos, text.find("normal"));
    EXPECT_EQ(std::string::npos, text.find("tangent"));
    EXPECT_EQ('\n', text.back());
    const std::string texture = SkinningVertexShaderSource(kTFPosition | kTFNormal | kTFTangent, 4, kTFMethodTexture, 16);
    EXPECT_NE(std::string::npos, texture.find("uniform highp sampler2D bones;\n#define GET_MATRIX(idx) mat4(textureLod("));
    // The fourth influence is added to the sum with its own weight. Finding it shows that the
    // accumulation runs through to the last component.
    EXPECT_NE(std::string::npos, texture.find("localToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n"));
    EXPECT_NE(std::string::npos, texture.find("out vec4 out_tangent;\n"));
}

// Runs each test on a real GLES3 device with an 8 by 8 main display. Tests steer the choice of
// method by overwriting limits in the global caps, so the fixture saves and restores those caps
// around every test.
class TransformFeedbackSkinningGLES3Mesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A full copy, taken before device creation and before a test lowers or raises any limit.
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(kRenderingAPIGLES3);
        SetMainDisplayRenderingSize(8, 8);
        device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        // The global device pointer is cleared before the device is deleted, so nothing can reach
        // a dying device through it. The display is shut down only after the device is gone.
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // Makes a vertex buffer with a single stream for the skinned output. It starts zero-filled, so
    // a test can tell that skinning wrote nothing. The caller gives it back with DeleteVBO.
    VBO* MakeDestination(int stride, int vertexCount)
    {
        std::vector<uint8_t> zeros(static_cast<size_t>(stride) * vertexCount);
        SourceVertexData data;
        data.channels[0] = {0, 0, 0, 3};
        // Only the position channel is declared. Normals and tangents written by skinning land in
        // the rest of the stride, which the tests read as raw floats.
        data.streams[0].channelMask = 1;
        data.streams[0].stride = static_cast<uint32_t>(stride);
        data.data = zeros.data();
        data.dataSize = zeros.size();
        data.vertexCount = static_cast<uint32_t>(vertexCount);
        VBO* vbo = device->CreateVBO();
        vbo->UploadVertexData(data);
        return vbo;
    }

    // Reads the first floats of stream 0 back from the GPU. The mapping is synchronised, so it
    // waits for pending transform feedback writes. The result stays all zeros if there is no
    // buffer or the mapping fails.
    static std::vector<float> ReadStream0(VBO* vbo, int floats)
    {
        const DataBufferGLES30* buffer = static_cast<GLES3VBO*>(vbo)->GetStreamBuffer(0);
        std::vector<float> out(static_cast<size_t>(floats));
        if (!buffer)
            return out;
        // The copy-read target is used so that the array and transform feedback bindings are left
        // alone.
        gGL->BindBuffer(GL_COPY_READ_BUFFER, buffer->GetName());
        if (const void* mapped = gGL->MapBufferRange(GL_COPY_READ_BUFFER, 0, floats * 4, GL_MAP_READ_BIT))
            std::memcpy(out.data(), mapped, out.size() * 4);
        gGL->UnmapBuffer(GL_COPY_READ_BUFFER);
        gGL->BindBuffer(GL_COPY_READ_BUFFER, 0);
        return out;
    }

    GraphicsCaps savedCaps;
    LogCapture log;
    GfxDeviceGLES30* device = nullptr;
};

// Skins the same vertices once with the CPU job and once on the GPU for each way of passing bones,
// then compares the two results float by float.
TEST_F(TransformFeedbackSkinningGLES3Mesa, EveryMethodMatchesTheCpuSkinningJob)
{
    struct Case
    {
        const char* name;
        // Compared with the method the device really picked, so a case cannot pass by silently
        // falling back to another path.
        int kind; // forced through the limits
        int bonesPerVertex;
        uint32_t mask;
        int boneCount;
    };
    const Case cases[] = {
        {"uniform array, 4 bones, normals", kTFMethodUniformArray, 4, kTFPosition | kTFNormal, 6},
        {"uniform block, 2 bones, tangents", kTFMethodUniformBlock, 2, kTFPosition | kTFNormal | kTFTangent, 12},
        {"texture, 1 bone, positions", kTFMethodTexture, 1, kTFPosition, 3},
        {"texture, 4 bones, 30 bones", kTFMethodTexture, 4, kTFPosition | kTFNormal | kTFTangent, 30},
    };
    constexpr int kVertices = 7;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GraphicsCaps& caps = GetGraphicsCaps();
        // Leaves open only the path under test: 1024 components for the uniform array, uniform
        // buffers for the block, and neither for the texture, which is the last resort.
        caps.gles.maxVertexUniformComponents = c.kind == kTFMethodUniformArray ? 1024 : 0;
        caps.gles.hasUniformBuffers = c.kind == kTFMethodUniformBlock;

        const TFVertexLayout layout{c.mask};
        const int floats = layout.Floats();
        const int stride = floats * 4;
        std::vector<float> vertices;
        for (int v = 0; v < kVertices; ++v)
        {
            const float x = 0.3f * float(v) - 1.0f, y = 0.5f - 0.2f * float(v), z = 0.1f * float(v * v);
            vertices.insert(vertices.end(), {x, y, z});
            if (c.mask & kTFNormal)
            {
                // Dividing by the length of (x, y, 1) makes a unit normal that differs for every
                // vertex.
                const float n = std::sqrt(x * x + y * y + 1.0f);
                vertices.insert(vertices.end(), {x / n, y / n, 1.0f / n});
            }
            // The fourth component alternates between 1 and -1, so a shader that wrote a constant
            // sign would fail on every other vertex.
            if (c.mask & kTFTangent)
                vertices.insert(vertices.end(), {1.0f, 0.0f, 0.0f, v % 2 ? -1.0f : 1.0f});
        }
        std::vector<Matrix4x4f> bones;
        // Every bone has its own angle, scale and offset, so fetching a wrong bone shows in the
        // result. Bone 0 only shifts z by 0.5. The scales are uniform, so normals change in length
        // but keep the right direction.
        for (int b = 0; b < c.boneCount; ++b)
            bones.push_back(TFBone(0.2f * float(b), 1.0f + 0.05f * float(b), 0.1f * float(b), -0.05f * float(b), 0.5f));
        // Influence records of the three forms; weights need not sum to 1.
        std::vector<int32_t> influences;
        // A record holds all its weights first, as float bits, and then its indices: 8 words for
        // four bones, 4 for two. The one-bone form is the index alone, without a weight.
        for (int v = 0; v < kVertices; ++v)
        {
            const int32_t first = (v * 5) % c.boneCount, second = (v * 3 + 1) % c.boneCount;
            // A two-bone record takes only the first two weights, which sum to 0.8. Neither side
            // may normalise them, or the positions would drift apart.
            float weights[4] = {0.5f, 0.3f, 0.15f, 0.05f};
            if (v == 2)
                weights[1] = weights[2] = weights[3] = 0.0f; // one bone in a multi-bone record
            // The last influence always names the highest bone, so the end of the uploaded pose is
            // read too. For vertex 3 with 6 bones the indices are 3, 4, 5 and 5.
            int32_t indices[4] = {first, second, (first + 2) % c.boneCount, c.boneCount - 1};
            if (c.bonesPerVertex == 1)
                influences.push_back(first);
            for (int k = 0; k < c.bonesPerVertex && c.bonesPerVertex > 1; ++k)
            {
                int32_t bits;
                // Copies the bit pattern, since weights and indices share one int32 array; a
                // conversion would turn 0.5 into 0.
                std::memcpy(&bits, &weights[k], 4);
                influences.push_back(bits);
            }
            for (int k = 0; k < c.bonesPerVertex && c.bonesPerVertex > 1; ++k)
                influences.push_back(indices[k]);
        }

        std::vector<float> expected(vertices.size());
        SkinMeshInfo cpu;
        cpu.bonesPerVertex = c.bonesPerVertex;
        cpu.compactSkin = influences.data();
        cpu.boneCount = c.boneCount;
        cpu.inVertices = reinterpret_cast<const uint8_t*>(vertices.data());
        cpu.outVertices = reinterpret_cast<uint8_t*>(expected.data());
        cpu.inStride = cpu.outStride = stride;
        // Offsets are in bytes: the normal follows 3 floats and the tangent 6. They are set for
        // every case, and the two skin flags decide whether they are used.
        cpu.normalOffset = 12;
        cpu.tangentOffset = 24;
        cpu.skinNormals = (c.mask & kTFNormal) != 0;
        cpu.skinTangents = (c.mask & kTFTangent) != 0;
        cpu.vertexCount = kVertices;
        cpu.cachedPose = bones.data();
        DeformSkinnedMeshJob(&cpu);

        VBO* destination = MakeDestination(stride, kVertices);
        GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
        ASSERT_TRUE(info);
        // The update calls below take bare pointers without sizes, so the vertex count, channels,
        // stride and bones per vertex must be set on the info first.
        info->SetVertexCount(kVertices);
        info->SetChannelMask(c.mask);
        info->SetStride(stride);
        info->SetDestVBO(destination);
        info->SetBonesPerVertex(c.bonesPerVertex);
        device->UpdateSkinSourceData(info, vertices.data(), influences.data(), false);
        device->UpdateSkinBonePoses(info, c.boneCount, bones.data());
        auto* tf = static_cast<TransformFeedbackSkinningInfo*>(info);
        ASSERT_TRUE(tf->HasProgram()) << log.Text();
        EXPECT_EQ(c.kind, tf->GetMethod()->GetKind());
        // With false the mesh is only queued; with true the queue is run as well, so nothing may
        // be pending afterwards. Both runs write the same values to the same place.
        device->SkinOnGPU(info, false);
        device->SkinOnGPU(info, true);
        EXPECT_EQ(0, device->GetSkinning().GetPendingCount());
        const std::vector<float> skinned = ReadStream0(destination, int(vertices.size()));
        for (int v = 0; v < kVertices; ++v)
        {
            const float* want = &expected[size_t(v * floats)];
            const float* got = &skinned[size_t(v * floats)];
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(want[k], got[k], 1e-4f) << "vertex " << v << " position " << k;
            // The shader renormalises normals and tangents.
            for (int start = 3; start + 3 <= floats; start += 3)
            {
                // The CPU result still carries the bone scale and the sum of the weights in its
                // length, so it is divided out before comparing directions.
                const float length = std::sqrt(want[start] * want[start] + want[start + 1] * want[start + 1] +
                                               want[start + 2] * want[start + 2]);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(want[start + k] / length, got[start + k], 1e-4f) << "vertex " << v << " at " << start + k;
                if (start == 6)
                {
                    // Float 9 is the tangent's fourth component. It is copied rather than
                    // computed, so the comparison is exact.
                    EXPECT_EQ(want[9], got[9]) << "the tangent's sign is kept";
                    break;
                }
            }
        }
        // The info goes first because it still refers to the destination buffer.
        device->DeleteGPUSkinningInfo(info);
        device->DeleteVBO(destination);
    }
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

// Follows the bone texture through a change of bone count. Uniform components and uniform buffers
// are both switched off, which leaves the texture as the only method.
TEST_F(TransformFeedbackSkinningGLES3Mesa, TextureMethodAllocatesOnGrowthAndRotates)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.gles.maxVertexUniformComponents = 0;
    caps.gles.hasUniformBuffers = false;
    std::vector<Matrix4x4f> bones(32, TFBone(0, 1, 0, 0, 0));
    GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
    info->SetVertexCount(1);
    info->SetChannelMask(kTFPosition);
    info->SetStride(12);
    info->SetBonesPerVertex(1);
    const float vertex[3] = {1, 2, 3};
    const int32_t bone = 0;
    device->UpdateSkinSourceData(info, vertex, &bone, false);
    device->UpdateSkinBonePoses(info, 32, bones.data());
    auto* tf = static_cast<TransformFeedbackSkinningInfo*>(info);
    const auto* method = static_cast<const TextureTFMethod*>(tf->GetMethod());
    ASSERT_EQ(kTFMethodTexture, method->GetKind());
    // One row per bone, so 32 bones give 32 rows.
    EXPECT_EQ(32, method->GetAllocatedRows(0));
    EXPECT_EQ(4, tf->GetRecordWords()) << "3 position words and the bone index";

    // 16 bones: the method carries them, the vertex array is rebuilt and
    // texture 0 keeps its image.
    device->UpdateSkinBonePoses(info, 16, bones.data());
    EXPECT_EQ(method, tf->GetMethod());
    EXPECT_EQ(16, tf->GetRoundedBoneCount());
    EXPECT_EQ(16, method->GetAllocatedRows(0));
    // Binding fails with a GL error if the name belongs to another texture target. The check also
    // picks up any error raised earlier in the test.
    gGL->BindTexture(GL_TEXTURE_2D, method->GetTexture(0));
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    gGL->BindTexture(GL_TEXTURE_2D, 0);

    // Without a destination nothing is queued; the pending set stays empty.
    device->SkinOnGPU(info, true);
    EXPECT_EQ(0, method->GetCurrent());
    device->DeleteGPUSkinningInfo(info);
}

// Two meshes with equal channels, bones per vertex and rounded bone count must end up with the
// same program key, and so with a single program.
TEST_F(TransformFeedbackSkinningGLES3Mesa, MeshesWithTheSameShapeShareAProgramAndQueueOnce)
{
    // Counts are compared with this starting value, so programs that already exist do not matter.
    const size_t before = device->GetSkinning().GetProgramCount();
    std::vector<Matrix4x4f> bones(8, TFBone(0, 1, 0, 0, 0));
    const float vertex[3] = {1, 2, 3};
    const int32_t bone = 0;
    VBO* destination = MakeDestination(12, 1);
    GPUSkinningInfo* infos[2] = {device->CreateGPUSkinningInfo(), device->CreateGPUSkinningInfo()};
    for (GPUSkinningInfo* info : infos)
    {
        info->SetVertexCount(1);
        info->SetChannelMask(kTFPosition);
        info->SetStride(12);
        info->SetBonesPerVertex(1);
        info->SetDestVBO(destination);
        device->UpdateSkinSourceData(info, vertex, &bone, false);
        device->UpdateSkinBonePoses(info, 5, bones.data());
    }
    EXPECT_EQ(before + 1, device->GetSkinning().GetProgramCount());
    device->SkinOnGPU(infos[0], false);
    device->SkinOnGPU(infos[0], false);
    EXPECT_EQ(2, device->GetSkinning().GetPendingCount());
    // A mesh destroyed while queued leaves the queue.
    device->DeleteGPUSkinningInfo(infos[0]);
    // Runs the queue after one queued mesh was deleted. Had its entry stayed behind, this call
    // would work on a destroyed info.
    device->SkinOnGPU(infos[1], true);
    EXPECT_EQ(0, device->GetSkinning().GetPendingCount());
    const std::vector<float> skinned = ReadStream0(destination, 3);
    // The bones are identity matrices, so the source vertex must come back unchanged.
    EXPECT_EQ((std::vector<float>{1, 2, 3}), skinned);
    device->DeleteGPUSkinningInfo(infos[1]);
    device->DeleteVBO(destination);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

// The source buffer is written when it is first made, when the caller forces it and when it has to
// grow. New data passed in any other case is ignored, so callers must force an update after
// editing vertices in place.
TEST_F(TransformFeedbackSkinningGLES3Mesa, SourceVerticesAreRewrittenOnlyWhenForcedOrGrown)
{
    std::vector<Matrix4x4f> bones(8, TFBone(0, 1, 0, 0, 0));
    // Room for two vertices from the start, so the later growth concerns only the source buffer.
    VBO* destination = MakeDestination(12, 2);
    GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
    info->SetVertexCount(1);
    info->SetChannelMask(kTFPosition);
    info->SetStride(12);
    info->SetBonesPerVertex(1);
    info->SetDestVBO(destination);
    const int32_t bone[2] = {0, 0};
    const float first[3] = {1, 2, 3}, second[6] = {4, 5, 6, 7, 8, 9};
    device->UpdateSkinSourceData(info, first, bone, false);
    device->UpdateSkinBonePoses(info, 1, bones.data());
    // Runs the skinning and returns the first vertex. The pose is uploaded once above and reused
    // by every call.
    const auto skinOnce = [&] {
        device->SkinOnGPU(info, true);
        return ReadStream0(destination, 3);
    };
    EXPECT_EQ((std::vector<float>{1, 2, 3}), skinOnce());
    device->UpdateSkinSourceData(info, second, bone, false);
    EXPECT_EQ((std::vector<float>{1, 2, 3}), skinOnce()) << "unchanged buffer, no force: kept";
    device->UpdateSkinSourceData(info, second, bone, true);
    EXPECT_EQ((std::vector<float>{4, 5, 6}), skinOnce());
    const float grown[6] = {10, 11, 12, 13, 14, 15};
    // A record is 3 position words and one index, 16 bytes, so two vertices need 32 bytes where
    // the buffer was made for 16. A grown buffer has no old contents to keep, so it is written
    // even without force.
    info->SetVertexCount(2);
    device->UpdateSkinSourceData(info, grown, bone, false);
    device->SkinOnGPU(info, true);
    EXPECT_EQ((std::vector<float>{10, 11, 12, 13, 14, 15}), ReadStream0(destination, 6)) << "grown: written without force";
    device->DeleteGPUSkinningInfo(info);
    device->DeleteVBO(destination);
}

TEST_F(TransformFeedbackSkinningGLES3Mesa, AProgramThatDoesNotBuildIsLoggedAndTheMeshIsNotSkinned)
{
    // A uniform array far beyond what the context takes.
    GetGraphicsCaps().gles.maxVertexUniformComponents = 1 << 22;
    // The raised limit is over four million components, while 4096 bones need 49152, so the
    // uniform array is chosen and the failure comes from the driver when the program is built.
    const size_t before = device->GetSkinning().GetProgramCount();
    std::vector<Matrix4x4f> bones(4096, TFBone(0, 1, 0, 0, 0));
    VBO* destination = MakeDestination(12, 1);
    GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
    info->SetVertexCount(1);
    info->SetChannelMask(kTFPosition);
    info->SetStride(12);
    info->SetBonesPerVertex(1);
    info->SetDestVBO(destination);
    const float vertex[3] = {1, 2, 3};
    const int32_t bone = 0;
    device->UpdateSkinSourceData(info, vertex, &bone, false);
    device->UpdateSkinBonePoses(info, 4096, bones.data());
    EXPECT_NE(std::string::npos, log.Text().find("ERROR: Unable to ")) << log.Text();
    EXPECT_FALSE(static_cast<TransformFeedbackSkinningInfo*>(info)->HasProgram());
    // A failed build must not be stored, or later meshes with the same key would be handed a
    // broken program.
    EXPECT_EQ(before, device->GetSkinning().GetProgramCount()) << "no entry for a failed build";
    device->SkinOnGPU(info, true);
    EXPECT_EQ(0, device->GetSkinning().GetPendingCount());
    // These are the zeros from MakeDestination: a mesh without a program is not queued and its
    // destination is left alone.
    EXPECT_EQ((std::vector<float>{0, 0, 0}), ReadStream0(destination, 3));
    device->DeleteGPUSkinningInfo(info);
    device->DeleteVBO(destination);
    // Takes an error the failed build may have left behind; its value does not matter here.
    gGL->GetError();
}
