#pragma once
// A shader asset: its ZudadoDor text and the run-time shader built from it.
// A shader that cannot run uses the default parsed shader, the error
// shader's. Other shaders are found by the names their texts declare: a
// baked shader searches only its recorded dependencies, an unbaked one asks
// the installed name lookup and records what it finds.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <vector>

class ChannelAssigns;
namespace ZudadoDor
{
class ParsedShader;
class Pass;
class PropertySheet;
} // namespace ZudadoDor

class Shader : public TextAsset
{
public:
    using Super = TextAsset;
    static constexpr int kClassID = 48;

    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    bool MainThreadCleanup() override;
    void AwakeFromLoadThreaded() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    const char* GetName() const override { return m_ShaderName.c_str(); }
    bool SetScriptText(const EngineString& text, bool flag) override;
    const EngineString& GetScriptClassName() const override { return m_ShaderName; }

    void ParseSource(const EngineString& text);
    void SetupDerived();
    void EnsureParsed();
    bool IsSupported() const;
    bool NeedsParse() const { return m_NeedsParse; }

    ZudadoDor::ParsedShader* GetParsedShader() const { return m_Parsed; }
    ZudadoDor::PropertySheet* MakeProperties() const;
    const ChannelAssigns* SetPass(int subShader, int pass, uint32_t stateHash, const ZudadoDor::PropertySheet* sheet);
    int GetActiveSubShaderIndex() const;
    ZudadoDor::Pass* GetShadowCasterPass(int subShader) const;
    ZudadoDor::Pass* GetShadowCollectorPass(int subShader) const;
    Shader* GetDependency(const char* name);
    // The first subshader whose tag has that value, or -1.
    int GetSubShaderWithTagValue(int tag, int value) const;

    // Null when none has that name; see the header comment for the search.
    static Shader* FindShaderByName(const char* name, std::vector<PPtr<Shader>>& dependencies, bool baked);
    // The unbaked search is EngineHooks' shaderByName; none: nothing is found.
    // The new name of a built-in shader's old name, or null.
    static const char* FindLegacyShaderName(const char* oldName);

    // Shaders whose GPU programs failed while drawing switch to the default
    // parsed shader at the next replacement (end of camera or frame).
    static void QueueFailedShader(Shader* shader);
    static void ReplaceFailedShadersWithDefault();
    // A device change: every shader drops its parsed form, then all but the
    // error shader parse again.
    static void UnloadAllShaders(std::vector<int>& unloaded);
    static void ReloadShaders(const std::vector<int>& shaders);
    static void ReloadAllShaders();

    // The error shader: its parsed shader becomes the default one.
    static void SetDefault(Shader* errorShader);
    static Shader* GetDefault();
    // The built-in shaders by resource name, through EngineHooks'
    // builtinShader (the built-in resources' search from start-up); none: no
    // built-in shader is found.
    static Shader* FindBuiltinShader(const char* resourceName);
    // At the start of graphics: "Internal-ErrorShader.shader", parsed, becomes
    // the default; false when it is missing.
    static bool LoadDefaultShader();
    // "Internal-Clear.shader", kept once found and looked up again only after
    // it was destroyed; null when missing.
    static Shader* GetClearShader();
    static ZudadoDor::ParsedShader* GetDefaultParsedShader();
    static void DeleteDefaultParsedShader();
    // Engine shutdown: the default parsed shader goes, then the shader
    // module's process-wide state.
    static void CleanupShaders();

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Shader"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;

private:
    void UseDefaultParsedShader();
    void DeleteOwnParsedShader();

    ZudadoDor::ParsedShader* m_Parsed = nullptr;
    ZudadoDor::Pass* m_ShadowCasterPass = nullptr;
    ZudadoDor::Pass* m_ShadowCollectorPass = nullptr;
    EngineString m_ShaderName;
    bool m_NeedsParse = false;
    bool m_Building = false; // a lookup reaching it during its own build finds nothing
};

// Stored as true whatever the member holds: a written shader's dependency
// list is complete.
template<class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    if constexpr (TransferFunction::IsWriting())
    {
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked");
    }
    else
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    transfer.Align();
}
