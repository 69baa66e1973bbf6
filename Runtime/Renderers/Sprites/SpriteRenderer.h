#pragma once
// Draws one sprite as a small indexed triangle list tinted by a colour:
// the sprite's vertices go through the device's dynamic vertex buffer on
// every draw, its texture through the renderer's own property block. Runs
// of sprite draws from the batch renderer merge into batches of at most
// 2048 indices. Main thread only.
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/SpriteBatchEntry.h"
#include "Runtime/Renderers/Renderer.h"

struct SharedFence;

class Sprite;
struct SpriteVertex;
struct BatchItem;

class SpriteRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 212;
    static constexpr uint32_t kMaxBatchIndices = 2048;

    SpriteRenderer(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "SpriteRenderer"; }
    static void RegisterClass();
    // Hooks the default-material load after graphics start and registers
    // the animation bindings; cleanup undoes both.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaultSetup() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // A batch drawer for the batch renderer: runs of at most 2048 indices.
    static void RenderMultiple(const BatchItem* items, int count, const ChannelAssigns& channels);

    void SetSprite(PPtr<Sprite> sprite);
    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    // The sprite as an object, without a table look-up while the one found
    // last is still the object its ID names.
    Sprite* GetSpriteObject() const;
    // The tint in gamma space; the property block is not touched.
    void SetColor(const ColorRGBAf& color)
    {
        m_Color = color;
        BatchInputsChanged();
    }
    const ColorRGBAf& GetColor() const { return m_Color; }

    // Writes "_MainTex" and "_MainTex_TexelSize" of the sprite's texture.
    void UpdateSpriteProperties();

    // The built-in "Sprites-Default.mat", null until loaded.
    static PPtr<Ruvov::Material> GetDefaultSpriteMaterial();
    static void LoadDefaultMaterial();

    // Moves whenever what any renderer's batch record is made of (its
    // sprite reference, its colour, its stored fields) may have changed.
    static uint64_t GetBatchInputsEpoch() { return s_BatchInputsEpoch.load(std::memory_order_relaxed); }

private:
    static constexpr uint8_t kNotBuilt = 0;

    void BatchInputsChanged()
    {
        m_Batch.colorSpace = kNotBuilt;
        s_BatchInputsEpoch.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<uint64_t> s_BatchInputsEpoch{0};

    // What a batch reads of this renderer and its sprite, in the same line
    // as m_Sprite: the sprite m_Sprite resolved to (kept while its ID holds
    // and no object has left the instance-ID table since, as ResolvedPPtr
    // does), its geometry at a version, and the colour packed for a colour
    // space. A quad with the usual index order points at kSpriteQuadIndices
    // and tells whether its vertices have rectangle corners.
    struct BatchRecord
    {
        Sprite* sprite = nullptr;
        uint64_t atRemoval = 0;
        const void* vertices = nullptr;
        const uint16_t* indices = nullptr;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        uint32_t color = 0;
        uint32_t geometryVersion = 0;
        int instanceID = 0;
        uint8_t colorSpace = kNotBuilt; // else 1 + linear
        bool rectCorners = false;

        // Whether `sprite` is still what `pointer` resolves to.
        bool Resolves(PPtr<Sprite> pointer, uint64_t removals) const
        {
            return sprite != nullptr && instanceID == pointer.GetInstanceID() && atRemoval == removals;
        }
    };

    // The record, current for the colour space given (1 + linear); its
    // sprite is null where the renderer draws none.
    const BatchRecord& CurrentBatchRecord(uint8_t colorSpace);
    [[gnu::noinline]] void RebuildBatchRecord(uint8_t colorSpace);

    // One batch: the items from `first` (itemCount of them, for a device
    // that draws sprite by sprite) and the entries of the sprites drawn
    // among them, with those sprites.
    struct SpriteRun
    {
        const BatchItem* first;
        int itemCount;
        Sprite* const* sprites;
        const SpriteBatchEntry* entries;
        int drawnCount;
        uint32_t indexTotal;
        uint32_t vertexTotal;
        SharedFence* fence;  // the one its sprites read
        SharedFence* latest; // the newest any run wrote
    };
    static void DrawSpriteBatch(const SpriteRun& run, const ChannelAssigns& channels);
    // The batches of the items into the batch scratch; false when it cannot grow.
    static bool CollectSpriteBatches(const BatchItem* items, int count, uint8_t colorSpace);

    alignas(64) PPtr<Sprite> m_Sprite;
    mutable BatchRecord m_Batch;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};

template<class TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
    BatchInputsChanged();
}
