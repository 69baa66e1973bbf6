#pragma once
// The global manager (slot 6) holding the shaders every build includes.
// It only keeps and stores the list; its class callbacks create and destroy
// the render manager (through the settings services).
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Materials/Shader.h"

#include <vector>

class GraphicsSettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 30;

    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
};
