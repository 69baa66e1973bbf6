#pragma once
// The components that connect scenes to the flare manager: a LensFlare turns
// its game object into a flare source holding one slot while it is enabled
// and active; a FlareLayer makes its camera one that sees flares.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>

class Flare;

class LensFlare : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 123;

    LensFlare(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "LensFlare"; }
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
    int GetFlareHandle() const { return m_Handle; }

    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 0.0f};
    float m_Brightness = 1.0f;
    float m_FadeSpeed = 3.0f;
    BitField m_IgnoreLayers{6u}; // layers 1 and 2
    bool m_Directional = false;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void FillSlot();

    int m_Handle = -1;
};

class FlareLayer : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 124;

    FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "FlareLayer"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
};
