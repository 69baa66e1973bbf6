#pragma once
// The global manager of the script side (class 116): the script assemblies
// by file name and their images. Waking it opens the images, fills the
// common classes and the class-ID tables, and installs the log's script
// stack traces and the engine-object wrapper hooks; destroying it removes them.
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Mono/ScriptingManager.h"

struct ScriptSerializationServices;

class MonoManager : public ScriptingManager
{
public:
    static constexpr int kClassID = 116;

    MonoManager(MemoryLabel label, ObjectCreationMode mode);
    ~MonoManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    static const char* GetTypeString() { return "MonoManager"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    // Null for an empty name, an assembly that failed to open, or an index out of range.
    ScriptingImagePtr GetAssemblyImage(int index) const;
    int GetAssemblyIndexFromImage(ScriptingImagePtr image) const;
    const std::vector<ScriptingImagePtr>& GetAssemblyImages() const { return m_AssemblyImages; }

private:
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImagePtr> m_AssemblyImages;
    // What script-field serialization reads of this manager, while it is awake.
    std::unique_ptr<ScriptSerializationServices> m_SerializationServices;
};

MonoManager& GetMonoManager();
MonoManager* GetMonoManagerIfExists();
inline ScriptingManager& GetScriptingManager() { return GetMonoManager(); }
ScriptingClassPtr GetScriptingClassForClassID(int classID);
// Hands the folder to the script runtime as its data folder.
bool SetScriptingDataFolder(const char* folder);
