#pragma once
// The asset a 2D game draws: a rectangle of a texture with a pivot, a
// nine-slice border, a pixels-per-unit scale and ready-made geometry
// (a full-rect quad or a tight outline mesh). Main thread only.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/IntermediateUsers.h"
#include "Runtime/Graphics/Sprites/SharedFence.h"
#include "Runtime/Graphics/Sprites/SpriteRenderData.h"

#include <atomic>
#include <cstdint>
#include <string>

class ChannelAssigns;

enum SpriteMeshType
{
    kSpriteMeshFullRect = 0,
    kSpriteMeshTight = 1,
};

class Sprite : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 213;
    // A tight mesh needs a rectangle at least this wide and high.
    static constexpr float kMinTightMeshSide = 32;

    Sprite(MemoryLabel label, ObjectCreationMode mode);
    ~Sprite() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Sprite"; }
    static void RegisterClass();
    // Class callbacks: texture reloads mark every sprite's UVs dirty.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // pivot is normalized to the rectangle; texture must not be null.
    void Initialize(Texture2D* texture, const Rectf& rect, Vector2f pivot, float pixelsToUnits, unsigned extrude,
                    int meshType, Vector4f border);

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    // Writable access counts as a change of the geometry.
    SpriteRenderData& GetRenderData()
    {
        GeometryMayChange();
        return m_RD;
    }
    // Moves whenever the geometry may have changed: what batches keep of it
    // holds while this holds.
    uint32_t GetGeometryVersion() const { return m_GeometryVersion; }
    // Moves whenever the geometry version of any sprite moves: what batches
    // keep of many sprites holds while this holds.
    static uint64_t GetGeometryEpoch() { return s_GeometryEpoch.load(std::memory_order_relaxed); }
    // Where the version and the pending fence lie, for batches to fetch ahead.
    const void* GetBatchFieldsAddress() const { return &m_CPUFence; }
    AABB GetBounds() const;
    Vector4f GetPadding() const;          // left, bottom, right, top
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    Vector2f GetMinSize() const { return {m_Border.x + m_Border.z, m_Border.y + m_Border.w}; }

    // Outline paths in sprite units for 2D polygon colliders; a negative
    // extrude uses the sprite's own.
    void GenerateOutline(float detail, unsigned alphaTolerance, bool holeDetection,
                         std::vector<std::vector<Vector2f>>& outlines, int extrude) const;

    // The batched sprite renderer records the fence of the draw that reads
    // this geometry; destruction waits on it.
    // A fence set here stands alone: it drops a shared fence's link.
    void SetPendingFence(GfxFence fence)
    {
        m_SharedFence = nullptr;
        m_CPUFence = fence;
        m_WaitOnCPUFence = true;
    }
    // From now on, each fence the shared one takes becomes the pending one.
    // `holder` names this sprite in the batch that owns the shared fence;
    // destruction clears it.
    void LinkPendingFence(const SharedFence* shared, Sprite** holder)
    {
        m_SharedFence = shared;
        m_SharedFenceHolder = holder;
    }
    // Takes the shared fence's last value as its own and drops the link,
    // before the shared fence is reused.
    void UnlinkPendingFence();
    Sprite** GetSharedFenceHolder() const { return m_SharedFenceHolder; }
    void WaitOnPendingFence();
    IntermediateUsers& GetIntermediateUsers() { return m_IntermediateUsers; }

    // Sets uvDirty on every loaded sprite (after textures were reloaded).
    static void MarkAllRenderDataDirty();

    const Rectf& GetRect() const { return m_Rect; }
    Vector2f GetOffset() const { return m_Offset; }
    Vector4f GetBorder() const { return m_Border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    unsigned GetExtrude() const { return m_Extrude; }

private:
    void GeometryMayChange()
    {
        ++m_GeometryVersion;
        s_GeometryEpoch.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<uint64_t> s_GeometryEpoch{0};
    void TakeSharedFence();

    // A stored mesh that indexes past its vertices, or holds more than
    // 16-bit indices reach, is refused: the sprite draws nothing.
    void ValidateLoadedGeometry();

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    // The fence sits beside the geometry: batches read one and write the other.
    GfxFence m_CPUFence = 0;
    bool m_WaitOnCPUFence = false;
    const SharedFence* m_SharedFence = nullptr;
    Sprite** m_SharedFenceHolder = nullptr;
    uint32_t m_GeometryVersion = 0;
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    IntermediateUsers m_IntermediateUsers;
};

template<class TransferFunction> void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        ValidateLoadedGeometry();
}

// The vertex channels sprite geometry supplies for a draw: normal and
// tangent when the pass binds them, always position, colour and uv0.
uint32_t GetSpriteChannelMask(const ChannelAssigns& channels);

// The engine side of the script calls. Create answers null for a null or
// destroyed texture and raises the argument exception for a rectangle past
// the texture's right or top edge.
Sprite* CreateSpriteFromScript(Texture2D* texture, const Rectf& rect, Vector2f pivot, float pixelsToUnits,
                               unsigned extrude, int meshType, Vector4f border);
// The argument exception's text for that rectangle, empty when it fits.
std::string CheckSpriteRectFitsTexture(const Texture2D& texture, const Rectf& rect);
// Raises "Sprite is not rectangle-packed. TextureRect is invalid." for a
// tightly packed sprite.
Rectf GetSpriteTextureRectFromScript(const Sprite& sprite);
// True when the sprite is packed tightly (textureRect is then invalid).
bool IsSpriteTightlyPacked(const Sprite& sprite);
