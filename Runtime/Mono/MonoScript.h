#pragma once
// The asset naming a script class (class 115): assembly, namespace and class
// name, resolved to the live class and its shared method cache. A class that
// cannot be found leaves a cache of type kScriptTypeNoClass.
#include <string>
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class MonoScriptCache;

class MonoScript : public TextAsset
{
public:
    using Super = TextAsset;
    static constexpr int kClassID = 115;

    MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    ~MonoScript() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    static const char* GetTypeString() { return "MonoScript"; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override { Rebuild(); }
    bool IgnoreInGarbageDependencyTracking() const override { return true; }
    const EngineString& GetScriptClassName() const override { return m_ClassNameText; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    void Init(const EngineString& scriptText, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    void InitFromClass(ScriptingClassPtr klass);
    void Rebuild();
    void RebuildCache(ScriptingClassPtr klass);

    ScriptingClassPtr GetClass() const;
    int GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    unsigned GetPropertiesHash() const { return m_PropertiesHash; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    const std::string& GetClassName() const { return m_ClassName; }
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    // "Namespace.Class", or the class name alone in the global namespace.
    std::string GetScriptFullClassName() const;

private:
    int m_ExecutionOrder = 0;
    unsigned m_PropertiesHash = 0;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
    EngineString m_ClassNameText;  // m_ClassName as the text asset reports it
};

// A registered script for a class that has no script asset.
MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass);
MonoScript* CastToMonoScript(Object* object);

// Searches of the script manager's script set, erasing entries whose script
// no longer resolves; null when nothing matches.
MonoScript* FindScriptByClassName(const std::string& className);
MonoScript* FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                 const std::string& assemblyName);
MonoScript* FindScriptByClass(ScriptingClassPtr klass);
void RegisterScript(MonoScript& script);
