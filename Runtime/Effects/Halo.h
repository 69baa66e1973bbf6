#pragma once
// A camera-facing glow around its game object: one entry in the level's
// halo manager while it is enabled and active, refreshed on transform changes.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>

class Halo : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 122;

    Halo(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "Halo"; }
    static void RegisterClass();
    // Registers the transform-change handler.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void TransformChanged();
    int GetHaloID() const { return m_HaloID; }

    ColorRGBA32 m_Color{128, 128, 128, 255};
    float m_Size = 5.0f; // half the width of the square, view-space units

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void FillEntry();

    std::int32_t m_HaloID = 0;
};

// A camera component kept for its stored form; halos are drawn for every
// camera whose culling mask has the halo's layer.
class HaloLayer : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 125;

    HaloLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "HaloLayer"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
