/*
 * Keeps the state of one texture property and turns it into the PreparedTexture record for a draw.
 * Setters tell the owning sheet about the write and then store the new values. Tiling lives twice,
 * in m_ScaleOffset and in elements 0, 5, 12 and 13 of m_Matrix, and the tiling setters write both.
 * m_Texture changes only through SetTextureUser, which belongs to the texture's user list. The
 * default environments, one per dimension, and the decoding of packed texture combiners are here
 * too.
 */
#include "Runtime/Shaders/TexEnv.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPropertyDeclarations.h"
#include "Runtime/Shaders/TexEnvTexture.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
std::unique_ptr<ZudadoDor::TexEnv[]> gDefaultTexEnvs;

// A scale pair this close to 1, or an offset pair this close to 0, is stored as the exact value;
// one component further off keeps both as given.
constexpr float kUnitEpsilon = 1e-6f;

} // namespace

const char* GetTextureDimensionName(int dimension)
{
    // Indexed by TextureDimension, so the order must follow that enum.
    static const char* const kNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < kTexDimCount ? kNames[dimension] : "unknown";
}

namespace ZudadoDor
{
TexEnv::TexEnv(const ParserTextureOptions& declaration)
    : m_ActualDimension(declaration.dimension), m_DeclaredDimension(declaration.dimension),
      m_TexGenMode(declaration.texGen)
{
    // An empty default name means none.
    if (!declaration.defaultTexture.empty())
        m_DefaultTextureName.Init(declaration.defaultTexture.c_str());
    // A named matrix is looked up when the draw is prepared and may hold anything, so the identity
    // shortcut must be off.
    if (!declaration.matrixName.empty())
    {
        m_MatrixName.Init(declaration.matrixName.c_str());
        m_IdentityMatrix = false;
    }
}

TexEnv::TexEnv(const TexEnv& source)
    : m_ActualDimension(source.m_ActualDimension), m_DeclaredDimension(source.m_DeclaredDimension),
      m_AssignedTextureID(source.m_AssignedTextureID), m_EffectiveTextureID(source.m_EffectiveTextureID),
      m_MipBias(source.m_MipBias), m_Matrix(source.m_Matrix), m_MatrixName(source.m_MatrixName),
      m_IdentityMatrix(source.m_IdentityMatrix), m_TexGenMode(source.m_TexGenMode),
      m_DefaultTextureName(source.m_DefaultTextureName)
{
    std::memcpy(m_UVScale, source.m_UVScale, sizeof(m_UVScale));
    std::memcpy(m_ScaleOffset, source.m_ScaleOffset, sizeof(m_ScaleOffset));
    // The texture pointer is not copied above: the copy joins the user list as an entry of its
    // own.
    if (source.m_Texture)
        source.m_Texture->AddTexEnvUser(*this);
}

TexEnv::~TexEnv()
{
    if (m_Texture)
        m_Texture->RemoveTexEnvUser(*this);
}


// Resolves the default name to an ID: built-in names index the built-in table, others are looked
// up in the global sheet. It returns 0 when nothing is found, and PrepareTextureBinding then asks
// the engine hook. SetTexture stores the result, so a later change of the default does not reach
// this environment by itself.
TextureID TexEnv::DefaultTextureEffectiveID() const
{
    if (!m_DefaultTextureName.IsValid())
        return 0;
    if (m_DefaultTextureName.IsBuiltinTexEnv())
    {
        const BuiltinShaderValueTables* builtins = GetBuiltinShaderValueTables();
        const int index = static_cast<int>(static_cast<uint32_t>(m_DefaultTextureName.index) & FastPropertyName::kIndexMask);
        return builtins && index < kShaderTexEnvBuiltinCount ? builtins->texEnvs[index].m_EffectiveTextureID : 0;
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    const TexEnv* fallback = global ? global->GetTexEnv(m_DefaultTextureName) : nullptr;
    return fallback ? fallback->m_EffectiveTextureID : 0;
}

void TexEnv::NoteOwnerWrite()
{
    if (m_OwnerSheet)
        m_OwnerSheet->NoteWrite();
}

void TexEnv::ShowTexture(TexEnvTexture* texture)
{
    if (texture == m_Texture)
        return;
    if (m_Texture)
        m_Texture->RemoveTexEnvUser(*this);
    if (texture)
        texture->AddTexEnvUser(*this);
}

void TexEnv::SetTexture(TextureID id, int dimension, TexEnvTexture* texture, Vector4f* scaleOffsetVector)
{
    NoteOwnerWrite();
    m_ScaleOffsetVector = scaleOffsetVector;
    m_AssignedTextureID = id;
    m_EffectiveTextureID = id != 0 ? id : DefaultTextureEffectiveID();
    m_ActualDimension = dimension;
    // Reset first, so that an environment without a texture object keeps no values from the one
    // shown before.
    m_UVScale[0] = m_UVScale[1] = 1;
    m_MipBias = 0;
    ShowTexture(texture);
    if (!texture)
        return;
    m_UVScale[0] = texture->GetUVScaleX();
    m_UVScale[1] = texture->GetUVScaleY();
    m_MipBias = texture->GetMipBias();
    const int textureDimension = texture->GetDimension();
    if (m_DeclaredDimension != kTexDimAny && m_DeclaredDimension != textureDimension)
        ErrorString(Format("Error assigning %s texture to %s texture property: Dimensions must match",
                           GetTextureDimensionName(textureDimension), GetTextureDimensionName(m_DeclaredDimension)));
}

void TexEnv::SetRawTextureID(TextureID id, float uvScaleX, float uvScaleY)
{
    NoteOwnerWrite();
    m_EffectiveTextureID = id;
    m_MipBias = 0;
    ShowTexture(nullptr);
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    m_ScaleOffsetVector = nullptr;
}

void TexEnv::SetTextureWithTexelSize(TexEnvTexture* texture, Vector4f* texelSize, int builtinVectorIndex)
{
    NoteOwnerWrite();
    if (!texture)
    {
        SetTexture(0, 0, nullptr, nullptr);
        return;
    }
    SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, nullptr);
    const Vector4f size = {texture->GetTexelSizeX(), texture->GetTexelSizeY(), static_cast<float>(texture->GetGLWidth()),
                           static_cast<float>(texture->GetGLHeight())};
    NoteBuiltinShaderValueWrite(); // the texel size may be a built-in vector
    if (texelSize)
        *texelSize = size;
    const BuiltinShaderValueTables* builtins = GetBuiltinShaderValueTables();
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kShaderVecBuiltinCount && builtins)
        builtins->vectors[builtinVectorIndex] = size;
}

void TexEnv::SetScale(float x, float y)
{
    NoteOwnerWrite();
    // The identity flag is left alone here, as the matrix may still carry an offset.
    if (std::fabs(x - 1) <= kUnitEpsilon && std::fabs(y - 1) <= kUnitEpsilon)
    {
        m_ScaleOffset[0] = m_ScaleOffset[1] = 1;
        m_Matrix[0] = m_Matrix[5] = 1;
        return;
    }
    m_ScaleOffset[0] = x;
    m_ScaleOffset[1] = y;
    m_Matrix[0] = x;
    m_Matrix[5] = y;
    m_IdentityMatrix = false;
}

void TexEnv::SetOffset(float x, float y)
{
    NoteOwnerWrite();
    if (std::fabs(x) <= kUnitEpsilon && std::fabs(y) <= kUnitEpsilon)
    {
        m_ScaleOffset[2] = m_ScaleOffset[3] = 0;
        m_Matrix[12] = m_Matrix[13] = 0;
        return;
    }
    m_ScaleOffset[2] = x;
    m_ScaleOffset[3] = y;
    m_Matrix[12] = x;
    m_Matrix[13] = y;
    m_IdentityMatrix = false;
}

// Rewrites all four tiling elements from m_ScaleOffset, so tiling written by SetMatrix is
// replaced: index 2 with value 0.25 puts 0.25 in element 12 and the stored scales in elements 0
// and 5.
void TexEnv::SetScaleOffsetComponent(int index, float value)
{
    NoteOwnerWrite();
    if (index < 0 || index > 3)
        return;
    m_IdentityMatrix = false;
    m_ScaleOffset[index] = value;
    m_Matrix[0] = m_ScaleOffset[0];
    m_Matrix[5] = m_ScaleOffset[1];
    m_Matrix[12] = m_ScaleOffset[2];
    m_Matrix[13] = m_ScaleOffset[3];
}

void TexEnv::SetMatrix(const float matrix[16])
{
    NoteOwnerWrite();
    // A name still set would make PrepareTextureMatrix prefer that property over this matrix.
    m_MatrixName = FastPropertyName();
    m_Matrix = Matrix4x4f(matrix);
    m_IdentityMatrix = false;
}

void TexEnv::MarkOwnerMaterialDirty()
{
    if (m_OwnerSheet && m_OwnerSheet->GetOwner())
        m_OwnerSheet->GetOwner()->SetCachedStateDirty();
}

void TexEnv::SetMipBias(float bias)
{
    NoteOwnerWrite();
    m_MipBias = bias;
    MarkOwnerMaterialDirty();
}

void TexEnv::SetUVScale(float x, float y)
{
    NoteOwnerWrite();
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    if (m_ScaleOffsetVector)
    {
        NoteBuiltinShaderValueWrite(); // it may be a built-in vector
        *m_ScaleOffsetVector = {x * m_ScaleOffset[0], y * m_ScaleOffset[1], m_ScaleOffset[2], m_ScaleOffset[3]};
    }
    MarkOwnerMaterialDirty();
}

void TexEnv::PrepareData(int name, FastPropertyName matrixName, const PropertySheet* sheet, PreparedTexture& out)
{
    // Every byte is written below: the fields here, the matrix by its preparation.
    out.padding = 0;
    // Must come first: it assigns the flags as a whole, which would wipe an identity bit set
    // earlier.
    PrepareTextureBinding(name, out);
    bool identity = false;
    PrepareTextureMatrix(matrixName, sheet, out.matrix, identity);
    if (identity)
        out.flags |= PreparedTexture::kIdentityMatrix;
}

void TexEnv::PrepareTextureBinding(int name, PreparedTexture& out)
{
    // The ID found here is stored, so the hook is asked only while the ID is 0; without a hook it
    // stays 0 and the next call tries again.
    if (m_EffectiveTextureID == 0)
    {
        const auto defaultTextureID = GetEngineHooks().defaultTextureID;
        m_EffectiveTextureID = defaultTextureID ? defaultTextureID(m_DeclaredDimension) : 0;
        // None and any are not concrete dimensions, so the record says 2D; a cubemap stays a
        // cubemap.
        if (m_ActualDimension == kTexDimNone || m_ActualDimension == kTexDimAny)
            m_ActualDimension = kTexDim2D;
    }
    out.textureID = m_EffectiveTextureID;
    out.name = name;
    out.flags = static_cast<uint16_t>((m_ActualDimension & PreparedTexture::kDimensionMask) |
                                      ((m_TexGenMode << PreparedTexture::kTexGenShift) & PreparedTexture::kTexGenMask));
    out.mipBias = m_MipBias;
}

void TexEnv::PrepareTextureMatrix(FastPropertyName matrixName, const PropertySheet* sheet, Matrix4x4f& out,
                                  bool& identity) const
{
    const float* source = m_Matrix.GetPtr();
    int count = 16;
    PropertySource ignored;
    if (!matrixName.IsValid())
    {
        // True only for the environment's own matrix; one that comes from a property is never
        // assumed to be identity.
        identity = !m_MatrixName.IsValid() && m_IdentityMatrix;
        if (m_MatrixName.IsValid())
            source = LookupFloatArray(sheet, m_MatrixName, 16, count, ignored);
    }
    else
    {
        identity = false;
        source = LookupFloatArray(sheet, matrixName, 16, count, ignored);
    }
    std::memcpy(out.GetPtr(), source, sizeof(float) * 16);
    if (m_UVScale[0] == 1 && m_UVScale[1] == 1)
        return;
    // Scales the first two rows of the column-major copy, translation included: with a UV scale of
    // 0.5, a tiling of 2 makes element 0 equal 1 and an offset of 0.5 makes element 12 equal 0.25.
    for (int column = 0; column < 4; ++column)
    {
        out[column * 4] *= m_UVScale[0];
        out[column * 4 + 1] *= m_UVScale[1];
    }
    identity = false;
}

void CreateDefaultTexEnvs()
{
    // Start-up and first use may both get here; a second call must not replace the array, as
    // references into it may be held.
    if (gDefaultTexEnvs)
        return;
    gDefaultTexEnvs = std::make_unique<TexEnv[]>(kTexDimCount);
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
    {
        gDefaultTexEnvs[dimension].m_ActualDimension = dimension;
        gDefaultTexEnvs[dimension].m_DeclaredDimension = dimension;
    }
}

void DestroyDefaultTexEnvs() { gDefaultTexEnvs.reset(); }

TexEnv& GetDefaultTexEnv(int dimension)
{
    CreateDefaultTexEnvs();
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    return gDefaultTexEnvs[dimension];
}
} // namespace ZudadoDor

bool IsTextureDimensionUsable(int dimension, bool supports3DTextures)
{
    return dimension != kTexDim3D || supports3DTextures;
}

// Bit 15 picks the layout of bits 8 to 14: when set, they hold a third source, its modifier and a
// two-bit operation code; when clear, they are the operation number itself, at most 127. The first
// two sources, their modifiers and the scale sit in the same bits in both forms.
DecodedTextureCombiner DecodeTextureCombiner(uint32_t packed, bool supportsOperation10)
{
    DecodedTextureCombiner result = {};
    result.sources[0] = (packed >> 16) & 0x3;
    result.sources[1] = packed & 0x3;
    result.modifiers[0] = (packed >> 18) & 0x3F;
    result.modifiers[1] = (packed >> 2) & 0x3F;
    result.scale = (packed >> 24) & 0xFF;
    if (packed & 0x8000)
    {
        static const int kThreeOperandOperations[4] = {5, 8, 10, 9};
        result.sources[2] = (packed >> 8) & 0x3;
        result.modifiers[2] = ((((packed >> 11) & 0x3) << 1) | 1);
        const int code = (packed >> 13) & 0x3;
        // For 0xC000 the code is 2, giving operation 10, or 5 where 10 is not supported.
        result.operation = code == 2 && !supportsOperation10 ? 5 : kThreeOperandOperations[code];
    }
    else
    {
        result.operation = (packed >> 8) & 0xFF;
    }
    return result;
}
