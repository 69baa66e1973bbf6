#pragma once
// A text asset that carries shader program source (class 109). Its two
// strings are not serialized: the stored form is exactly the text asset's.
#include "Runtime/Assets/TextAsset.h"

class CGProgram : public TextAsset
{
public:
    using Super = TextAsset;
    static constexpr int kClassID = 109;

    CGProgram(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    static const char* GetTypeString() { return "CGProgram"; }

    // The second of the two strings.
    const EngineString& GetScriptClassName() const override { return m_ScriptClassName; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

private:
    EngineString m_ProgramText;
    EngineString m_ScriptClassName;
};
