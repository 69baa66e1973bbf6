#pragma once
// The global manager (slot 6) holding the shaders every build includes. It
// only keeps and serializes the list.
#include "Runtime/Core/Objects/GameManager.h"

#include <cstdint>
#include <vector>

// A reference to a shader, stored as "PPtr<Shader>" (the shader class has no
// engine implementation yet; the reference keeps only its instance ID).
struct ShaderReference
{
    std::int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Shader>"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtrInstanceID(instanceID); }
    friend bool operator==(const ShaderReference&, const ShaderReference&) = default;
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
