#pragma once
// Levels of detail of one object: per level the renderers that draw it and
// the screen-relative height below which the next level takes over. While
// its game object is active the group owns an entry in the LOD group
// manager, and it claims its renderers (a renderer belongs to one group).
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"

#include <vector>

class Renderer;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct LOD
{
    float screenRelativeHeight = 0;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

class LODGroup : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 205;

    LODGroup(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    ~LODGroup() override;
    static const char* GetTypeString() { return "LODGroup"; }
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToDefaultSetup() override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Register();
    void Unregister();
    void RefreshRegistration();
    // "OnTransformChanged": the entry follows; a scale change refits it.
    void TransformChanged(int changeMask);

    // -1 not registered, 0 registered without an entry (disabled), else the entry.
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    // Also the group index of every cached renderer's scene node.
    void SetLODGroupIndex(int index);
    // The index, and bit i for every level i listing the renderer.
    void GetLODGroupIndexAndMask(const Renderer& renderer, int& index, int& mask) const;
    void RemoveFromCachedRenderers(const Renderer& renderer);
    const std::vector<int>& GetCachedRenderers() const { return m_CachedRenderers; }

    Vector3f GetWorldReferencePoint();
    float GetWorldSpaceSize();

    Vector3f m_LocalReferencePoint{0, 0, 0};
    float m_Size = 1.0f;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<LOD> m_LODs;
    bool m_Enabled = true;

private:
    void RegisterRenderers();
    void UnregisterRenderers();

    int m_LODGroupIndex = -1;
    // Instance IDs: a renderer destroyed meanwhile resolves to nothing.
    std::vector<int> m_CachedRenderers;
};
