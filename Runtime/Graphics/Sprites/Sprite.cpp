/*
 * Builds a sprite's mesh from a rectangle of a texture, derives bounds, padding and UVs from it,
 * and holds destruction back while a draw may still read the mesh. Initialize or a reading
 * transfer fills m_RD, and AwakeFromLoad then runs UpdateUVs on it. Both move the geometry version
 * before they write, which tells batches to drop what they kept. A pending fence is either the
 * sprite's own or comes through a linked SharedFence, whose value is copied into the own one
 * before it is waited on or unlinked.
 */
#include "Runtime/Graphics/Sprites/Sprite.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Sprites/GenerateSpriteOutline.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

#include <algorithm>
#include <limits>

Sprite::Sprite(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Sprite::~Sprite()
{
    // The wait comes first, while the mesh still exists. Clearing the holder then keeps the owning
    // batch from using a pointer to a destroyed sprite.
    WaitOnPendingFence();
    if (m_SharedFenceHolder != nullptr)
        *m_SharedFenceHolder = nullptr;
    m_IntermediateUsers.Notify(kIntermediateAssetDeleted);
}

void Sprite::RegisterClass() { RegisterObjectClass<Sprite>("Sprite", false); }

namespace
{
void MarkSpritesAfterTextureReload(bool, bool load)
{
    // The follow-up acts only when load is true.
    if (load)
        Sprite::MarkAllRenderDataDirty();
}
} // namespace

void Sprite::InitializeClass() { Texture::SetReloadFollowUp(Texture::kReloadFollowUpSprites, &MarkSpritesAfterTextureReload); }
void Sprite::CleanupClass() { Texture::SetReloadFollowUp(Texture::kReloadFollowUpSprites, nullptr); }

void Sprite::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Sprite::VirtualTransfer(BinaryReadTransfer& transfer)
{
    // Reading overwrites the mesh, so the version moves first; the other transfers leave it alone.
    GeometryMayChange();
    TransferObject(*this, transfer);
}
void Sprite::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Sprite::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Sprite::AwakeFromLoad(AwakeFromLoadMode) { m_RD.UpdateUVs(); }

void Sprite::ValidateLoadedGeometry()
{
    // Called at the end of a reading Transfer. With 4 vertices the valid indices are 0 to 3; an
    // empty mesh passes.
    const size_t vertexCount = m_RD.vertices.size();
    const bool indexPastEnd = std::any_of(m_RD.indices.begin(), m_RD.indices.end(),
                                          [&](uint16_t index) { return size_t(index) >= vertexCount; });
    if (!indexPastEnd && vertexCount <= kMaxSpriteVertices)
        return;
    GeometryMayChange();
    ErrorString(Format("Sprite '%s' has %s; its geometry is not used.", GetName(),
                       indexPastEnd ? "indices past its vertices" : "more vertices than 16-bit indices reach"),
                GetInstanceID());
    m_RD.vertices.clear();
    m_RD.indices.clear();
}

void Sprite::Initialize(Texture2D* texture, const Rectf& rect, Vector2f pivot, float pixelsToUnits, unsigned extrude,
                        int meshType, Vector4f border)
{
    const float w = rect.width, h = rect.height;
    GeometryMayChange();
    m_Rect = rect;
    // The pivot's distance in pixels from the rectangle's centre. With x 10, width 100 and pivot
    // 0.25 it is 35 - 60 = -25; a pivot of 0.5 gives 0.
    m_Offset = Vector2f{(rect.x + w * pivot.x) - (rect.x + w * 0.5f), (rect.y + h * pivot.y) - (rect.y + h * 0.5f)};
    m_PixelsToUnits = pixelsToUnits;
    m_Extrude = extrude;
    m_Border = border;
    m_RD.texture = PPtr<Texture2D>(texture);

    // The outline is traced from pixels in memory, so a texture without raw image data gets the
    // quad, as does a 64 x 31 rectangle.
    const bool tight = meshType == kSpriteMeshTight && w >= kMinTightMeshSide && h >= kMinTightMeshSide &&
                       texture != nullptr && texture->GetRawImageData() != nullptr;
    if (tight)
    {
        Rectf out{0, 0, 0, 0};
        SpriteOutlineOutputs outputs;
        outputs.vertices = &m_RD.vertices;
        outputs.indices = &m_RD.indices;
        outputs.uvTransform = &m_RD.uvTransform;
        outputs.rect = &out;
        GenerateSpriteOutline(m_RD.texture, m_PixelsToUnits, m_Rect, m_Offset, -1.0f, 0, true, m_Extrude, 1, outputs);
        // The generator's rectangle is relative to the sprite's own, so it is moved into texture
        // coordinates here.
        m_RD.textureRect = Rectf{rect.x + out.x, rect.y + out.y, out.width, out.height};
        m_RD.settingsRaw |= kSpriteTightMesh;
    }
    else
    {
        m_RD.GenerateQuadMesh(m_Rect, m_Offset, m_PixelsToUnits);
        m_RD.textureRect = m_Rect;
        // Cleared explicitly, since an earlier tight Initialize may have left the flag set.
        m_RD.settingsRaw &= ~uint32_t(kSpriteTightMesh);
    }
    m_RD.settingsRaw |= kSpriteGeneratedUVs;
    m_RD.textureRectOffset = Vector2f{m_RD.textureRect.x - rect.x, m_RD.textureRect.y - rect.y};
    m_RD.uvDirty = true;
}

AABB Sprite::GetBounds() const
{
    const float w = m_Rect.width, h = m_Rect.height, p = m_PixelsToUnits;
    const Vector2f o = m_Offset;
    // Corners relative to the pivot, in units. Width 100, offset -25 and 100 pixels per unit give
    // -0.25 to 0.75.
    const float ax = (-w / 2 - o.x) / p, bx = (w / 2 - o.x) / p;
    const float ay = (-h / 2 - o.y) / p, by = (h / 2 - o.y) / p;
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    // Minimum and maximum are taken per axis, so a negative scale, which swaps the corners, still
    // yields extents that are not negative.
    for (const Vector3f& corner : {Vector3f(ax, ay, -0.1f), Vector3f(bx, by, 0.1f)})
        for (int i = 0; i < 3; ++i)
        {
            lo[i] = std::min(lo[i], corner[i]);
            hi[i] = std::max(hi[i], corner[i]);
        }
    AABB box;
    box.m_Center = Vector3f((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
    box.m_Extent = Vector3f((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f);
    return box;
}

Vector4f Sprite::GetPadding() const
{
    const Rectf& t = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    // What trimming took off each side. A 64 wide rectangle whose texture part is 40 wide at
    // offset 10 has 10 on the left and 64 - 50 = 14 on the right.
    return Vector4f{o.x, o.y, m_Rect.width - (o.x + t.width), m_Rect.height - (o.y + t.height)};
}

Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.texture;
    if (texture == nullptr)
        return Vector4f{0, 0, 1, 1};
    const float W = float(texture->GetGLWidth()), H = float(texture->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    return Vector4f{t.x / W, t.y / H, (t.x + t.width) / W, (t.y + t.height) / H};
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.texture;
    if (texture == nullptr)
        return Vector4f{0, 0, 1, 1};
    const float W = float(texture->GetGLWidth()), H = float(texture->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    const Vector4f& b = m_Border;
    const Vector4f pad = GetPadding();
    // Borders count from the full rectangle, but textureRect is already trimmed, so the padding is
    // subtracted: a left border of 12 with padding 10 lies 2 pixels inside textureRect.
    return Vector4f{(t.x + b.x - pad.x) / W, (t.y + b.y - pad.y) / H, (t.x + t.width - (b.z - pad.z)) / W,
                    (t.y + t.height - (b.w - pad.w)) / H};
}

void Sprite::GenerateOutline(float detail, unsigned alphaTolerance, bool holeDetection,
                             std::vector<std::vector<Vector2f>>& outlines, int extrude) const
{
    SpriteOutlineOutputs outputs;
    outputs.outlines = &outlines;
    GenerateSpriteOutline(m_RD.texture, m_PixelsToUnits, m_Rect, m_Offset, detail, alphaTolerance, holeDetection,
                          extrude < 0 ? m_Extrude : unsigned(extrude), 1, outputs);
}

void Sprite::TakeSharedFence()
{
    // A shared value equal to the own one is the fence already taken (and
    // perhaps waited on): only a new value is pending.
    if (m_SharedFence != nullptr && m_SharedFence->set && m_SharedFence->fence != m_CPUFence)
    {
        m_CPUFence = m_SharedFence->fence;
        m_WaitOnCPUFence = true;
    }
}

void Sprite::UnlinkPendingFence()
{
    // The value must be taken before the link goes, or the last draw's fence would be lost.
    TakeSharedFence();
    m_SharedFence = nullptr;
    m_SharedFenceHolder = nullptr;
}

void Sprite::WaitOnPendingFence()
{
    // The link survives the wait, so a later draw that writes a new shared value makes the sprite
    // pending again.
    TakeSharedFence();
    if (!m_WaitOnCPUFence)
        return;
    if (GfxDevice* device = GetGfxDevice())
        device->WaitOnCPUFence(m_CPUFence);
    // Cleared even without a device, when there is nothing to wait on.
    m_WaitOnCPUFence = false;
}

void Sprite::MarkAllRenderDataDirty()
{
    std::vector<int> sprites;
    Object::FindAllDerivedObjects(kClassID, &sprites, false);
    for (int instanceID : sprites)
        if (Sprite* sprite = PPtr<Sprite>(instanceID))
            sprite->m_RD.uvDirty = true;
}

uint32_t GetSpriteChannelMask(const ChannelAssigns& channels)
{
    constexpr uint32_t kNormal = 1u << 1, kTangent = 1u << 5;
    constexpr uint32_t kAlways = (1u << 0) | (1u << 2) | (1u << 3);
    // Bit numbers are the channel numbers WriteSpriteGeometry fills. A source map of 0x1A keeps
    // only bit 1 and gives 0x0F; bit 4 is dropped because sprites have no data for it.
    return (channels.GetSourceMap() & (kNormal | kTangent)) | kAlways;
}

std::string CheckSpriteRectFitsTexture(const Texture2D& texture, const Rectf& rect)
{
    // Touching the edge is allowed: x 96 with width 32 fits a 128 wide texture, x 97 does not. A
    // NaN fails the comparisons and is reported too.
    if (rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
        rect.x + rect.width <= float(texture.GetDataWidth()) && rect.y + rect.height <= float(texture.GetDataHeight()))
        return {};
    return Format("Could not create sprite (%f, %f, %f, %f) from a %dx%d texture.", rect.x, rect.y, rect.width,
                  rect.height, texture.GetDataWidth(), texture.GetDataHeight());
}

Sprite* CreateSpriteFromScript(Texture2D* texture, const Rectf& rect, Vector2f pivot, float pixelsToUnits,
                               unsigned extrude, int meshType, Vector4f border)
{
    if (texture == nullptr)
        return nullptr;
    const std::string error = CheckSpriteRectFitsTexture(*texture, rect);
    if (!error.empty())
        RaiseArgumentException("%s", error.c_str());
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
    sprite->Reset();
    sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    sprite->Initialize(texture, rect, pivot, pixelsToUnits, extrude, meshType, border);
    // The second awake runs UpdateUVs on the mesh Initialize has just built and marked dirty; the
    // first saw only the reset sprite.
    sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return sprite;
}

// Both low bits are compared together, so the packed setting does not match when the other bit
// differs.
bool IsSpriteTightlyPacked(const Sprite& sprite) { return (sprite.GetRenderData().settingsRaw & 3u) == kSpritePacked; }

Rectf GetSpriteTextureRectFromScript(const Sprite& sprite)
{
    if (IsSpriteTightlyPacked(sprite))
        RaiseRorodOzorirozo("Sprite is not rectangle-packed. TextureRect is invalid.");
    return sprite.GetRenderData().textureRect;
}
