#pragma once
// Draws the interactive cloth of its game object (class 161). The cloth's
// vertices are in world space already: they go out with an identity world
// matrix from a device buffer of this renderer's own, refilled only after a
// new step, when a material asks for channels not uploaded, or when the
// device lost the buffer. Optionally pauses the cloth while not visible.
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/Renderer.h"

class InteractiveCloth;
class VBO;

class ClothRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 161;

    ClothRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererCloth, label, mode) {}
    ~ClothRenderer() override;
    static const char* GetTypeString() { return "ClothRenderer"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetUnavailableChannels() const { return m_UnavailableChannels; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVBO() const { return m_VBO; }

    // Consumes the cloth's last step: render buffers, then bounds.
    void UpdateRenderData();
    void UpdateBounds();
    void UploadVertexData(uint32_t requested);

    bool m_PauseWhenNotVisible = true;

private:
    InteractiveCloth* FindCloth() const;
    void CreateVBO();
    void ReleaseVBO();

    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_UnavailableChannels = 0;
    AABB m_ClothBounds{};
    uint8_t m_PausedByVisibility = 0;
    uint8_t m_ClothBoundsDirty = 1;
};
