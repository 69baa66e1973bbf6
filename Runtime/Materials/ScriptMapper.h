#pragma once
// The global manager that knows every shader of the build by name; the
// unbaked shader lookups and the script-facing shader search go through it.
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Materials/NameToObjectMap.h"

class ScriptMapper : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 94;

    ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool IgnoreInGarbageDependencyTracking() const override { return true; }
    static void RegisterClass();

    // By the exact name, else by the new name of an old built-in one.
    Shader* FindShader(const char* name) const;
    bool AddShader(Shader* shader, const EngineString& name) { return m_Shaders.Add(shader, name); }
    const NameToObjectMap& GetShaders() const { return m_Shaders; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

private:
    NameToObjectMap m_Shaders;
};

// The mapper of the manager table, or null.
ScriptMapper* GetScriptMapper();
// The unbaked lookup of shader assets: the mapper's FindShader.
Shader* FindShaderInScriptMapper(const char* name);
