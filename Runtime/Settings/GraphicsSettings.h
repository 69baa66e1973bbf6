#pragma once
// The global manager (slot 6) holding the shaders every build includes.
// It only keeps and stores the list; the render manager's life joins its
// class callbacks once the render manager exists.
#include "Runtime/Core/Objects/GameManager.h"

#include <cstdint>
#include <vector>

// A stored shader reference, by instance ID (the shader class is not built yet).
struct ShaderReference
{
    std::int32_t instanceID = 0;
    bool operator==(const ShaderReference&) const = default;

    static const char* GetTypeString() { return "PPtr<Shader>"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtrInstanceID(instanceID);
    }
};

class GraphicsSettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 30;

    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<ShaderReference> m_AlwaysIncludedShaders;
};
