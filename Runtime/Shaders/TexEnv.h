#pragma once
// The value of one texture property of a property sheet: the bound texture
// with its dimension, tiling (also kept as the texture matrix), tex-gen mode
// and mip bias. It stays a user of the texture it shows. Before a draw it
// becomes a PreparedTexture. Main thread only.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PreparedTexture.h"

class TexEnvTexture;

enum TextureDimension
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
    kTexDimCount = 6,
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" out of range.
const char* GetTextureDimensionName(int dimension);

namespace ZudadoDor
{
class PropertySheet;
struct ParserTextureOptions;

class TexEnv
{
public:
    TexEnv() = default;
    // From a texture declaration: declared and actual dimension, tex-gen
    // mode, default texture and matrix property names.
    explicit TexEnv(const ParserTextureOptions& declaration);
    // Every field but the owning sheet and the scale-offset vector; joins
    // the source's texture.
    TexEnv(const TexEnv& source);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    // The effective ID falls back to the default texture's while id is 0.
    // A texture whose dimension differs from the declared one (unless that
    // is "any") stays bound and is reported.
    void SetTexture(TextureID id, int dimension, TexEnvTexture* texture, Vector4f* scaleOffsetVector);
    // A raw device texture (GUI): the assigned ID and the dimension stay.
    void SetRawTextureID(TextureID id, float uvScaleX, float uvScaleY);
    // The texel size goes to `texelSize` and, unless the index is -1, into
    // that built-in vector of the device.
    void SetTextureWithTexelSize(TexEnvTexture* texture, Vector4f* texelSize, int builtinVectorIndex);

    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // 0, 1 scale x, y; 2, 3 offset x, y.
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGenMode(int mode)
    {
        NoteOwnerWrite();
        m_TexGenMode = mode;
    }
    // The texture matrix then comes from that (built-in) matrix property.
    void SetMatrixName(FastPropertyName name)
    {
        NoteOwnerWrite();
        m_MatrixName = name;
    }
    void SetIdentityMatrix(bool identity)
    {
        NoteOwnerWrite();
        m_IdentityMatrix = identity;
    }

    // From the texture.
    void SetMipBias(float bias);
    void SetUVScale(float x, float y);

    // Zero-fills the record, then binds and prepares the matrix; matrixName
    // -1 uses the environment's own matrix or matrix property.
    void PrepareData(int name, FastPropertyName matrixName, const PropertySheet* sheet, PreparedTexture& out);
    // A texture ID of 0 takes the default texture of the declared dimension.
    void PrepareTextureBinding(int name, PreparedTexture& out);
    void PrepareTextureMatrix(FastPropertyName matrixName, const PropertySheet* sheet, Matrix4x4f& out,
                              bool& identity) const;

    int GetActualDimension() const { return m_ActualDimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    TextureID GetAssignedTextureID() const { return m_AssignedTextureID; }
    TextureID GetEffectiveTextureID() const { return m_EffectiveTextureID; }
    TexEnvTexture* GetTexture() const { return m_Texture; }
    int GetUserIndex() const { return m_UserIndex; }
    PropertySheet* GetOwnerSheet() const { return m_OwnerSheet; }
    void SetOwnerSheet(PropertySheet* sheet) { m_OwnerSheet = sheet; }
    Vector4f* GetScaleOffsetVector() const { return m_ScaleOffsetVector; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    float GetMipBias() const { return m_MipBias; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    FastPropertyName GetMatrixName() const { return m_MatrixName; }
    // (scale x, scale y, offset x, offset y)
    const float* GetScaleOffset() const { return m_ScaleOffset; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    int GetTexGenMode() const { return m_TexGenMode; }
    FastPropertyName GetDefaultTextureName() const { return m_DefaultTextureName; }

    // For a texture's user list only.
    void SetTextureUser(TexEnvTexture* texture, int index)
    {
        NoteOwnerWrite();
        m_Texture = texture;
        m_UserIndex = index;
    }

private:
    friend void CreateDefaultTexEnvs();
    TextureID DefaultTextureEffectiveID() const;
    void ShowTexture(TexEnvTexture* texture);
    void MarkOwnerMaterialDirty();
    // Every setter: the owning sheet's write version moves with its environments.
    void NoteOwnerWrite();

    int m_ActualDimension = kTexDimNone;
    int m_DeclaredDimension = kTexDimAny;
    TextureID m_AssignedTextureID = 0;
    TextureID m_EffectiveTextureID = 0;
    TexEnvTexture* m_Texture = nullptr;
    int m_UserIndex = 0;
    PropertySheet* m_OwnerSheet = nullptr;
    Vector4f* m_ScaleOffsetVector = nullptr;
    float m_UVScale[2] = {1, 1};
    float m_MipBias = 0;
    Matrix4x4f m_Matrix;
    FastPropertyName m_MatrixName;
    float m_ScaleOffset[4] = {1, 1, 0, 0};
    bool m_IdentityMatrix = true;
    int m_TexGenMode = 0;
    FastPropertyName m_DefaultTextureName;
};

// The six environments of nothing bound, one per dimension; made by
// ZudadoDor start-up (or on first use) and destroyed by shut-down.
// Dimensions out of range answer the "any" one.
TexEnv& GetDefaultTexEnv(int dimension);
void CreateDefaultTexEnvs();
void DestroyDefaultTexEnvs();
} // namespace ZudadoDor

// False only for 3D while the device has no 3D textures.
bool IsTextureDimensionUsable(int dimension, bool supports3DTextures);

struct DecodedTextureCombiner
{
    int operation;
    int sources[3];   // 0 previous, 1 texture, 2 constant, 3 primary colour
    int modifiers[3]; // 0 colour, 1 alpha, 2 one minus colour, 3 one minus alpha
    int scale;
};
// supportsOperation10: the program generator handles operation code 10.
DecodedTextureCombiner DecodeTextureCombiner(uint32_t packed, bool supportsOperation10);
