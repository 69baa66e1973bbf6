#pragma once
// An asset holding a text (any bytes, zeros included) and a path name stored
// with it. Base of script assets, shaders and compiled shader programs,
// which override the text operations.
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"

class TextAsset : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 49;

    TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    // Replaces the text whole; the flag is unused.
    virtual bool SetScriptText(const EngineString& text, bool flag);
    virtual void SetScript(const EngineString& text) { SetScriptText(text, false); }
    // Empty for a plain text asset: one shared string for all of them.
    virtual const EngineString& GetScriptClassName() const;

    const EngineString& GetScript() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    void SetPathName(const EngineString& pathName) { m_PathName = pathName; }

    // Subclasses that keep this serialized form (shaders) call it.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "TextAsset"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

private:
    EngineString m_PathName;
    EngineString m_Script;
};

// The text goes first, although the path name is declared first.
template<class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_PathName, "m_PathName");
}
