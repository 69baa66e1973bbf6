/*
 * Skins a mesh in two stages, preparing data first and drawing later. UploadSourceData must come
 * first for a mesh, because the vertex array that UploadBonePoses builds captures the source
 * buffer name. UploadBonePoses then picks a bone transport, writes the matrices and, when the mesh
 * has no vertex array, fetches a cached program and records the attribute layout. Skin only queues
 * the mesh, and the call with lastOfFrame set has RunPending draw the whole queue as points.
 * Programs, queue and staging arrays are shared between meshes, so one mesh's bone write must end
 * before another begins.
 */
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace
{
constexpr uint32_t kSkinPositionBit = 1u << 0;
constexpr uint32_t kSkinNormalBit = 1u << 1;
constexpr uint32_t kSkinTangentBit = 1u << 5;

constexpr const char* kSkinningFragmentSource =
    "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";

// The array grows but never shrinks, so it settles at the largest skeleton seen. Growing may move
// the storage, so a returned pointer holds only until the next call on the same array.
float* GrowStaging(std::vector<float>& staging, int floatCount)
{
    if (int(staging.size()) < floatCount)
        staging.resize(size_t(floatCount));
    return staging.data();
}

// `failure` is used as a printf format and must hold exactly one %s, which receives the info log,
// cut to 511 characters. The shader object is left for the caller to delete on failure.
bool CompileSkinningShader(GLuint shader, const std::string& source, const char* failure)
{
    const char* text = source.c_str();
    gGL->ShaderSource(shader, 1, &text, nullptr);
    gGL->CompileShader(shader);
    GLint compiled = 0;
    gGL->GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return true;
    char info[512] = {};
    gGL->GetShaderInfoLog(shader, sizeof(info), nullptr, info);
    LogPrintf(failure, info);
    return false;
}


void FloatAttribute(GLint location, int components, GLsizei stride, int offset)
{
    // GL reports -1 for an attribute the linked program does not use, such as the bone weights of
    // a one-bone program. Such an attribute is skipped and its array stays disabled.
    if (location < 0)
        return;
    gGL->EnableVertexAttribArray(GLuint(location));
    gGL->VertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(intptr_t(offset)));
}

void IntAttribute(GLint location, int components, GLsizei stride, int offset)
{
    if (location < 0)
        return;
    gGL->EnableVertexAttribArray(GLuint(location));
    gGL->VertexAttribIPointer(GLuint(location), components, GL_INT, stride,
                              reinterpret_cast<const void*>(intptr_t(offset)));
}

// One bone is a lone int index with an implied weight of 1. Two bones are two float weights and
// two int indices, 16 bytes, and four bones are four of each, 32 bytes.
int InfluenceBytes(int bonesPerVertex) { return bonesPerVertex == 1 ? 4 : bonesPerVertex == 2 ? 16 : 32; }
} // namespace

bool TFMethodSupportsBoneCount(int kind, int roundedBones, const GraphicsCaps& caps)
{
    switch (kind)
    {
    case kTFMethodUniformArray:
        // A bone takes three vec4 and ten vec4 are held back; the comparison is strict. With 1024
        // components, (256 - 10) / 3 gives 82, so 80 bones fit and 88 do not.
        return roundedBones < (caps.gles.maxVertexUniformComponents / 4 - 10) / 3;
    case kTFMethodUniformBlock:
        // A bone is 48 bytes in the block. A 16384-byte limit gives 341, so 336 rounded bones fit
        // and 344 do not.
        return caps.gles.hasUniformBuffers && caps.gles.maxUniformBlockSize / 48 >= roundedBones;
    default:
        return caps.maxTextureSize >= roundedBones;
    }
}

int ChooseTFMethodKind(int roundedBones, const GraphicsCaps& caps)
{
    if (TFMethodSupportsBoneCount(kTFMethodUniformArray, roundedBones, caps))
        return kTFMethodUniformArray;
    if (TFMethodSupportsBoneCount(kTFMethodUniformBlock, roundedBones, caps))
        return kTFMethodUniformBlock;
    // The texture is the last resort and is returned without testing its own limit, which is one
    // row per bone.
    return kTFMethodTexture;
}

// Everything that changes the generated source has to be part of this key, or two different
// shaders would share one cache entry. Bits 0-15 hold the channels, 16-18 the bones per vertex,
// 19-24 the kind and 25 upward the bone count. Mask 0x23, 4 bones, kind 1 and 16 rounded bones
// give 0x200C0023.
uint64_t SkinningProgramKey(uint32_t channelMask, int bonesPerVertex, int kind, int roundedBones)
{
    return uint64_t(channelMask & 0xFFFF) | (uint64_t(uint32_t(bonesPerVertex) & 0x7) << 16) |
           (uint64_t(uint32_t(kind) & 0x3F) << 19) | (uint64_t(uint32_t(roundedBones)) << 25);
}

// The names written here are a contract with FindOrBuildProgram, which looks up the in_
// attributes, `bones` and `MtxBlock` and captures the out_ variables by string. Renaming one means
// changing both places.
std::string SkinningVertexShaderSource(uint32_t mask, int bones, int kind, int roundedBones)
{
    const bool normal = (mask & kSkinNormalBit) != 0;
    const bool tangent = (mask & kSkinTangentBit) != 0;
    std::string s = "#version 300 es\n\nconst int max_bone_count = ";
    s += std::to_string(roundedBones);
    s += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \n"
         "const highp float half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normal)
        s += "in vec3 in_normal;\n";
    if (tangent)
        s += "in vec4 in_tangent;\n";
    if (bones == 2)
        s += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bones == 4)
        s += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        s += "in int in_boneIndices;\n";
    s += "out vec3 out_pos;\n";
    if (normal)
        s += "out vec3 out_normal;\n";
    if (tangent)
        s += "out vec4 out_tangent;\n";
    s += "\n";
    if (kind == kTFMethodUniformBlock)
        s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
    else if (kind == kTFMethodUniformArray)
        s += "uniform vec4 bones[max_bone_count*3];\n";
    else // a lowp sampler would return the matrices at half precision
        s += "uniform highp sampler2D bones;\n";
    // Each branch below leaves the mat4 constructor open, and the shared text after them closes
    // it. The texture branch samples texel centres: 0.166, 0.5 and 0.833 across three texels, and
    // (idx + 0.5) / max_bone_count down the rows. Bone 3 of 16 reads at 3/16 + 1/32 = 0.21875, the
    // middle of its row.
    s += "#define GET_MATRIX(idx) ";
    if (kind == kTFMethodUniformBlock)
        s += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (kind == kTFMethodUniformArray)
        s += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    else
        s += "mat4(textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
             "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
             "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
    // Only three vec4 are sent per bone. The constant (0, 0, 0, 1) stands in for the fourth, which
    // is the same for affine matrices.
    s += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bones == 2 || bones == 4)
    {
        // The first influence is applied without a test, while the later ones are fetched only
        // when their weight is above zero. Weights are not renormalized here, so the source data
        // must supply weights that sum to 1.
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
             "\tif(in_boneWeights[1] > 0.0)\n"
             "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bones == 4)
            s += "\tif(in_boneWeights[2] > 0.0)\n"
                 "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
                 "\tif(in_boneWeights[3] > 0.0)\n"
                 "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
    }
    else
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    // The vector stands on the left because each mat4 column holds a row of the bone matrix. For x
    // this gives the dot product of (x, y, z, 1) with (m0, m4, m8, m12), so m12 adds the
    // translation.
    s += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // With w at 0 the translation drops out, and the product's w stays 0, so normalizing the vec4
    // equals normalizing its xyz. The tangent works the same way and passes its own w through
    // unchanged.
    if (normal)
        s += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangent)
        s += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, in_tangent.w);\n";
    s += "}\n";
    return s;
}

// This method keeps its own array instead of a shared staging one, because the values are read
// only when the queue runs, after other meshes may have written theirs. The size must match
// exactly, since BindForSkinning derives the vec4 count from it: 16 bones are 192 floats, or 48
// vec4.
float* UniformTFMethod::BeginBoneWrite(int floatCount)
{
    if (int(m_Floats.size()) != floatCount)
        m_Floats.resize(size_t(floatCount));
    return m_Floats.data();
}

void UniformTFMethod::BindForSkinning(GfxDeviceGLES20&, int location)
{
    // Uniform4fv writes to the current program, so the skinning program must already be in use.
    gGL->Uniform4fv(location, GLsizei(m_Floats.size() / 4), m_Floats.data());
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer)
        m_Buffer->Release();
}

float* UniformBufferTFMethod::BeginBoneWrite(int floatCount)
{
    m_Size = floatCount * 4;
    // A buffer is still held here when poses are uploaded twice without a skin in between. It is
    // released before a new one is taken.
    if (m_Buffer)
        m_Buffer->Release();
    m_Buffer = m_Pool.Acquire(m_Size, kDataBufferDynamicUniforms);
    m_Mapped = GetGraphicsCaps().gles.useMapBufferForUpdates;
    // The mapping is write-only and its old contents are invalidated, so the caller must not read
    // through the returned pointer.
    if (m_Mapped)
        if (void* mapped = m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT))
            return static_cast<float*>(mapped);
    // A buffer that cannot be mapped is written from the staging array.
    m_Mapped = false;
    return GrowStaging(m_Staging, floatCount);
}

// Must follow BeginBoneWrite, which sets the buffer, the size and the mapped flag used here. The
// buffer has to be unmapped before the draw reads it.
void UniformBufferTFMethod::EndBoneWrite()
{
    if (m_Mapped)
        m_Buffer->Unmap();
    else
        m_Buffer->UploadRange(0, m_Size, m_Staging.data());
    m_Buffer->MarkWritten();
}

// Binding point 0 is the one FindOrBuildProgram assigned to the block, so the location argument is
// not needed.
void UniformBufferTFMethod::BindForSkinning(GfxDeviceGLES20&, int)
{
    gGL->BindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer ? m_Buffer->GetName() : 0);
}

// The buffer is marked as used while this method still holds it, then given back. From then on the
// method has no buffer until the next BeginBoneWrite.
void UniformBufferTFMethod::AfterSkinning(GfxDeviceGLES20&)
{
    if (!m_Buffer)
        return;
    m_Buffer->MarkUsed();
    m_Buffer->Release();
    m_Buffer = nullptr;
}

TextureTFMethod::TextureTFMethod(std::vector<float>& staging) : TFMethod(kTFMethodTexture), m_Staging(staging)
{
    gGL->GenTextures(3, m_Textures);
}

TextureTFMethod::~TextureTFMethod() { gGL->DeleteTextures(3, m_Textures); }

float* TextureTFMethod::BeginBoneWrite(int floatCount)
{
    // A bone is 12 floats, or three RGBA texels, which make up one row. 192 floats give 16 rows.
    m_Rows = floatCount / 12;
    return GrowStaging(m_Staging, floatCount);
}

void TextureTFMethod::EndBoneWrite()
{
    gGL->BindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    const float* staging = m_Staging.data();
    if (m_AllocatedRows[m_Current] < m_Rows)
    {
        // 32-bit float textures are not filterable in ES 3.0, so nearest filtering is required for
        // the lookup to work. Limiting the levels to 0 keeps the texture complete without mipmaps.
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Rows, 0, GL_RGBA, GL_FLOAT, staging);
    }
    else
        gGL->TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Rows, GL_RGBA, GL_FLOAT, staging);
    m_AllocatedRows[m_Current] = m_Rows;
}

void TextureTFMethod::BindForSkinning(GfxDeviceGLES20& device, int)
{
    // Unit 0 is the value the sampler uniform received when the program was built.
    device.ActivateTextureUnit(0);
    gGL->BindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    // The device's record of unit 0 no longer holds.
    device.GetState().textureUnits[0].boundTexture = -1;
}

void TextureTFMethod::AfterSkinning(GfxDeviceGLES20&)
{
    gGL->BindTexture(GL_TEXTURE_2D, 0);
    // Moving on only after a draw means the next write goes to a different texture from the one
    // just read. Repeated uploads before a draw reuse the same texture.
    m_Current = (m_Current + 1) % 3;
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    // A destroyed mesh leaves the queue.
    auto& pending = m_Skinning.m_Pending;
    // The queue holds raw pointers, so an entry left behind would be dereferenced by RunPending.
    // The search goes by value because the key names the program and feedback object, not the
    // mesh. The program itself belongs to the shared cache and is not deleted here.
    for (auto it = pending.begin(); it != pending.end();)
        it = it->second == this ? pending.erase(it) : std::next(it);
    delete m_Method;
    if (m_VertexArray)
        gGL->DeleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback)
        gGL->DeleteTransformFeedbacks(1, &m_TransformFeedback);
    if (m_SourceBuffer)
        gGL->DeleteBuffers(1, &m_SourceBuffer);
}

// A 40-byte vertex with four bones is 10 + 8 = 18 words, a 72-byte record. A stride that is not a
// multiple of 4 is rounded down to whole words.
int TransformFeedbackSkinningInfo::GetRecordWords() const
{
    return m_Stride / 4 + InfluenceBytes(m_BonesPerVertex) / 4;
}

// Interleaves the separate vertex and influence arrays into one record per vertex. Without
// `force`, data is copied only when the buffer was just created or had to grow, so callers must
// force a refresh after editing vertices in place.
void TransformFeedbackSkinningInfo::UploadSourceData(const void* vertices, const void* influences, bool force)
{
    bool changed = false;
    if (m_SourceBuffer == 0)
    {
        gGL->GenBuffers(1, &m_SourceBuffer);
        changed = true;
    }
    const int recordBytes = GetRecordWords() * 4;
    const int needed = recordBytes * std::max(m_VertexCount, 0);
    if (m_SourceBytes < needed)
    {
        // The uniform target serves only as a place to bind the buffer, which leaves the array
        // buffer binding alone. New storage keeps the buffer name, so an existing vertex array
        // still refers to it.
        gGL->BindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        gGL->BufferData(GL_UNIFORM_BUFFER, needed, nullptr, GL_STATIC_DRAW);
        gGL->BindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceBytes = needed;
        changed = true;
    }
    // Storage is already sized at this point, even if there is nothing to copy into it.
    if ((!changed && !force) || needed == 0 || !vertices || !influences)
        return;
    const int vertexBytes = m_Stride / 4 * 4;
    const int influenceBytes = InfluenceBytes(m_BonesPerVertex);
    std::vector<uint8_t> records(static_cast<size_t>(needed));
    for (int i = 0; i < m_VertexCount; ++i)
    {
        uint8_t* record = records.data() + size_t(i) * size_t(recordBytes);
        // The source is stepped by the full stride, but only its whole words are copied.
        // Influences are expected tightly packed, without padding between vertices.
        std::memcpy(record, static_cast<const uint8_t*>(vertices) + size_t(i) * size_t(m_Stride), size_t(vertexBytes));
        std::memcpy(record + vertexBytes, static_cast<const uint8_t*>(influences) + size_t(i) * size_t(influenceBytes),
                    size_t(influenceBytes));
    }
    gGL->BindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    if (GetGraphicsCaps().gles.useWholeBufferUpdates)
        gGL->BufferData(GL_UNIFORM_BUFFER, needed, records.data(), GL_STATIC_DRAW);
    else
        gGL->BufferSubData(GL_UNIFORM_BUFFER, 0, needed, records.data());
    gGL->BindBuffer(GL_UNIFORM_BUFFER, 0);
}

// `poses` must hold at least boneCount matrices. The rounded count drives the method, the program
// and the vertex array, so moving from 13 to 16 bones rebuilds nothing, while 17 rounds to 24 and
// does.
void TransformFeedbackSkinningInfo::UploadBonePoses(int boneCount, const Matrix4x4f* poses)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int rounded = RoundSkinningBoneCount(std::max(boneCount, 0));
    if (rounded != m_RoundedBoneCount && m_Method)
    {
        // The current method is kept while it can carry the new count, even if ChooseTFMethodKind
        // would now prefer another. Program and vertex array are dropped either way, because the
        // bone count is compiled into the shader and attribute locations may differ.
        if (!TFMethodSupportsBoneCount(m_Method->GetKind(), rounded, caps))
        {
            delete m_Method;
            m_Method = nullptr;
        }
        if (m_VertexArray)
            gGL->DeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
        m_Program = nullptr;
    }
    m_RoundedBoneCount = rounded;
    if (!m_Method)
    {
        const int kind = ChooseTFMethodKind(rounded, caps);
        if (kind == kTFMethodUniformArray)
            m_Method = new UniformTFMethod;
        else if (kind == kTFMethodUniformBlock)
            m_Method = new UniformBufferTFMethod(m_Skinning.m_BlockStaging, m_Skinning.m_Pool);
        else
            m_Method = new TextureTFMethod(m_Skinning.m_TextureStaging);
    }
    float* out = m_Method->BeginBoneWrite(12 * rounded);
    // Slots between boneCount and the rounded count are not written: 13 bones fill 13 of 16. Bone
    // indices in the source data must therefore stay below boneCount.
    const int written = std::min(rounded, std::max(boneCount, 0));
    for (int b = 0; b < written; ++b)
    {
        const float* m = poses[b].GetPtr();
        // Picks the first three rows of a column-major matrix, each ending in its translation
        // term. This is the layout that GET_MATRIX and the row-vector multiply in the shader
        // expect.
        const int order[12] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14};
        for (int k = 0; k < 12; ++k)
            out[b * 12 + k] = m[order[k]];
    }
    m_Method->EndBoneWrite();
    if (!m_VertexArray)
        BuildProgramAndVertexArray();
}

void TransformFeedbackSkinningInfo::BuildProgramAndVertexArray()
{
    m_Program = m_Skinning.FindOrBuildProgram(m_Device, m_ChannelMask, m_BonesPerVertex, m_Method->GetKind(), m_RoundedBoneCount);
    // The vertex array stays 0 after a failed build, so Skin leaves the mesh out and the next
    // UploadBonePoses tries again.
    if (!m_Program)
        return;
    gGL->GenVertexArrays(1, &m_VertexArray);
    gGL->BindVertexArray(m_VertexArray);
    // Each attribute pointer call captures the buffer bound here, so the binding can be cleared
    // once the layout is recorded.
    gGL->BindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = GetRecordWords() * 4;
    FloatAttribute(m_Program->vertexAttribute, 3, stride, 0);
    // Position takes the first 12 bytes. With normal and tangent present, the normal sits at 12
    // and the tangent at 24, and a 40-byte vertex with four bones has weights at 40 and indices at
    // 56.
    int offset = 12;
    if (m_ChannelMask & kSkinNormalBit)
    {
        FloatAttribute(m_Program->normalAttribute, 3, stride, offset);
        offset += 12;
    }
    if (m_ChannelMask & kSkinTangentBit)
        FloatAttribute(m_Program->tangentAttribute, 4, stride, offset);
    // The influences follow the vertex bytes of the record, whatever other
    // channels the vertex carries.
    const int influences = m_Stride / 4 * 4;
    if (m_BonesPerVertex == 2 || m_BonesPerVertex == 4)
    {
        FloatAttribute(m_Program->boneWeightsAttribute, m_BonesPerVertex, stride, influences);
        IntAttribute(m_Program->boneIndicesAttribute, m_BonesPerVertex, stride, influences + 4 * m_BonesPerVertex);
    }
    else
        IntAttribute(m_Program->boneIndicesAttribute, 1, stride, influences);
    gGL->BindVertexArray(0);
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::Skin(bool lastOfFrame)
{
    if (m_Program && m_VertexArray && m_DestVBO)
    {
        // The feedback object is created before queueing because it makes the key unique to the
        // mesh. Meshes sharing a program would otherwise collide in the map.
        if (m_TransformFeedback == 0)
            gGL->GenTransformFeedbacks(1, &m_TransformFeedback);
        // Skinning the same mesh twice before the queue runs leaves a single entry, as emplace
        // keeps the existing one.
        m_Skinning.m_Pending.emplace(std::make_pair(m_Program->program, m_TransformFeedback), this);
        ++m_Skinning.m_PendingCount;
    }
    // The queue runs even when this mesh was not added, so the meshes queued earlier are still
    // skinned.
    if (lastOfFrame)
        m_Skinning.RunPending();
}

TransformFeedbackSkinningGLES::TransformFeedbackSkinningGLES(DataBufferPoolGLES30& pool) : m_Pool(pool) {}

TransformFeedbackSkinningGLES::~TransformFeedbackSkinningGLES() { ReleasePrograms(); }

const SkinningProgramGLES* TransformFeedbackSkinningGLES::FindOrBuildProgram(GfxDeviceGLES20& device, uint32_t mask,
                                                                             int bones, int kind, int roundedBones)
{
    const uint64_t key = SkinningProgramKey(mask, bones, kind, roundedBones);
    if (auto found = m_Programs.find(key); found != m_Programs.end())
        return &found->second;
    // ES needs a fragment shader to link a program, although rasterization is off. One is compiled
    // on first use and attached to every skinning program.
    if (m_FragmentShader == 0)
    {
        m_FragmentShader = gGL->CreateShader(GL_FRAGMENT_SHADER);
        if (!CompileSkinningShader(m_FragmentShader, kSkinningFragmentSource,
                                   "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s"))
        {
            gGL->DeleteShader(m_FragmentShader);
            m_FragmentShader = 0;
            return nullptr;
        }
    }
    SkinningProgramGLES entry;
    entry.program = gGL->CreateProgram();
    entry.vertexShader = gGL->CreateShader(GL_VERTEX_SHADER);
    const auto discard = [&entry] {
        gGL->DeleteProgram(entry.program);
        gGL->DeleteShader(entry.vertexShader);
        return nullptr;
    };
    if (!CompileSkinningShader(entry.vertexShader, SkinningVertexShaderSource(mask, bones, kind, roundedBones),
                               "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s"))
        return discard();
    gGL->AttachShader(entry.program, entry.vertexShader);
    gGL->AttachShader(entry.program, m_FragmentShader);
    // Varyings must be named before linking to take effect. Interleaved capture writes them in
    // this order: position, normal and tangent give 12 + 12 + 16 = 40 bytes per vertex.
    std::vector<const char*> varyings;
    if (mask & kSkinPositionBit)
        varyings.push_back("out_pos");
    if (mask & kSkinNormalBit)
        varyings.push_back("out_normal");
    if (mask & kSkinTangentBit)
        varyings.push_back("out_tangent");
    gGL->TransformFeedbackVaryings(entry.program, GLsizei(varyings.size()), varyings.data(), GL_INTERLEAVED_ATTRIBS);
    gGL->LinkProgram(entry.program);
    GLint linked = 0;
    gGL->GetProgramiv(entry.program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char info[512] = {};
        gGL->GetProgramInfoLog(entry.program, sizeof(info), nullptr, info);
        LogPrintf("ERROR: Unable to link Transform Feedback shader! Error: \n%s", info);
        return discard();
    }
    if (kind == kTFMethodUniformBlock)
    {
        entry.bonesLocation = GLint(gGL->GetUniformBlockIndex(entry.program, "MtxBlock"));
        gGL->UniformBlockBinding(entry.program, GLuint(entry.bonesLocation), 0);
    }
    else
    {
        entry.bonesLocation = gGL->GetUniformLocation(entry.program, "bones");
        if (kind == kTFMethodTexture)
        {
            // A sampler uniform is set on the current program, hence the switch. The value stays
            // with the program, so setting it once at build time is enough.
            UseProgramGLES(device.GetState().currentGLProgram, entry.program);
            gGL->Uniform1i(entry.bonesLocation, 0);
        }
    }
    entry.vertexAttribute = gGL->GetAttribLocation(entry.program, "in_vertex");
    entry.normalAttribute = gGL->GetAttribLocation(entry.program, "in_normal");
    entry.tangentAttribute = gGL->GetAttribLocation(entry.program, "in_tangent");
    entry.boneIndicesAttribute = gGL->GetAttribLocation(entry.program, "in_boneIndices");
    entry.boneWeightsAttribute = gGL->GetAttribLocation(entry.program, "in_boneWeights");
    gGL->GetError();
    // Map entries do not move when others are added, so meshes can keep this pointer until
    // ReleasePrograms clears the map.
    return &m_Programs.emplace(key, entry).first->second;
}

void TransformFeedbackSkinningGLES::RunPending()
{
    if (m_Pending.empty())
    {
        m_PendingCount = 0;
        return;
    }
    const bool flush = GetGraphicsCaps().gles.flushBeforeTransformFeedback;
    gGL->Enable(GL_RASTERIZER_DISCARD);
    // Map order puts meshes with the same program next to each other, which keeps program switches
    // down.
    for (const auto& [key, info] : m_Pending)
    {
        GfxDeviceGLES20& device = info->m_Device;
        const GLuint feedback = static_cast<GLES3VBO*>(info->m_DestVBO)->AcquireFeedbackBuffer();
        if (flush)
            gGL->Flush();
        // The feedback object has to be bound first, because the indexed buffer binding that
        // follows is stored in it.
        gGL->BindTransformFeedback(GL_TRANSFORM_FEEDBACK, info->m_TransformFeedback);
        gGL->BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, feedback);
        // The program must be current before BindForSkinning sets uniforms, and it cannot be
        // changed once transform feedback has begun.
        UseProgramGLES(device.GetState().currentGLProgram, info->m_Program->program);
        info->m_Method->BindForSkinning(device, info->m_Program->bonesLocation);
        gGL->BindVertexArray(info->m_VertexArray);
        gGL->BeginTransformFeedback(GL_POINTS);
        // Drawing unindexed points yields exactly one output record per source vertex, in source
        // order.
        gGL->DrawArrays(GL_POINTS, 0, info->m_VertexCount);
        gGL->EndTransformFeedback();
        gGL->BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
        // Called only after the draw has been issued, since it gives up the uniform buffer or
        // moves to the next texture.
        info->m_Method->AfterSkinning(device);
        gGL->BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    }
    m_Pending.clear();
    m_PendingCount = 0;
    // Rasterization has to come back on, or later draws would produce no pixels. The bindings are
    // cleared so that later work does not touch skinning buffers or this vertex array.
    gGL->Disable(GL_RASTERIZER_DISCARD);
    gGL->BindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    gGL->BindVertexArray(0);
    gGL->BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    gGL->BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

void TransformFeedbackSkinningGLES::ReleasePrograms()
{
    // Queued meshes refer to the programs about to be deleted, so the queue is dropped first,
    // without skinning them.
    m_Pending.clear();
    m_PendingCount = 0;
    for (auto& [key, entry] : m_Programs)
    {
        gGL->DeleteProgram(entry.program);
        gGL->DeleteShader(entry.vertexShader);
    }
    m_Programs.clear();
    if (m_FragmentShader)
        gGL->DeleteShader(m_FragmentShader);
    // Zero makes the next FindOrBuildProgram compile the fragment shader again, so skinning can
    // resume after a release.
    m_FragmentShader = 0;
}
