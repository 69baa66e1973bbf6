#pragma once
// The asset naming a script class (class 115): assembly, namespace and class
// name, resolved to the live class and its shared method cache.
#include <string>
#include "Runtime/Assets/TextAsset.h"

class MonoScript : public TextAsset
{
public:
    using Super = TextAsset;
    static constexpr int kClassID = 115;

    MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    static const char* GetTypeString() { return "MonoScript"; }

private:
    int m_ExecutionOrder = 0;
    unsigned m_PropertiesHash = 0;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};
