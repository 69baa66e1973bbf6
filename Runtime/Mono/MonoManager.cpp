/*
 * Opens the script assemblies named in the manager's data and plugs the script side into the
 * engine's base hooks. Transfer brings in the names, then AwakeFromLoad turns them into images and
 * builds on those the common classes, the field transfer and the class-ID table. The free
 * functions find the manager through the manager context, so a lookup made without one yields null
 * where the IfExists form is used. The destructor undoes the hooks only for the manager that the
 * context holds.
 */
#include "Runtime/Mono/MonoManager.h"
#include <algorithm>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/TransferStringVector.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoBehaviourSupport.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptStackTrace.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

namespace
{
// Null slots are skipped here, so the consumer gets a dense list whose positions do not match the
// assembly indices.
void ProvideAssemblyImages(std::vector<ScriptingImagePtr>& images)
{
    if (MonoManager* manager = GetMonoManagerIfExists())
        for (ScriptingImagePtr image : manager->GetAssemblyImages())
            if (image)
                images.push_back(image);
}

ScriptingClassPtr ManagerClassIDToScriptingClass(int classID) { return GetScriptingClassForClassID(classID); }

void InstallScriptingHooks()
{
    BaseHooks& hooks = GetBaseHooks();
    hooks.scriptingImages = &ProvideAssemblyImages;
    hooks.logScriptingException = &LogScriptingException;
    hooks.classIDToScriptingClass = &ManagerClassIDToScriptingClass;
    hooks.superClassID = &Object::GetSuperClassID;
    InstallScriptWrapperHooks();
    InstallScriptBehaviourSupport();
}

void RemoveScriptingHooks()
{
    SetLogStackTraceProvider(nullptr);
    BaseHooks& hooks = GetBaseHooks();
    hooks.scriptingImages = nullptr;
    hooks.logScriptingException = nullptr;
    hooks.classIDToScriptingClass = nullptr;
    hooks.superClassID = nullptr;
    RemoveScriptBehaviourSupport();
}
} // namespace

MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode)
    : ScriptingManager(label, mode), m_SerializationServices(std::make_unique<ScriptSerializationServices>())
{
}

MonoManager::~MonoManager()
{
    // Hooks are global, so destroying an instance that is not the current manager must leave those
    // of the current one in place.
    if (GetManagerPtrFromContext(ManagerContext::kMonoManager) == this)
        RemoveScriptingHooks();
    // This runs before the members are destroyed, while the services object it is given still
    // exists.
    RemoveScriptFieldTransfer(*m_SerializationServices);
}

void MonoManager::RegisterClass()
{
    // The base class has to be in the registry before a class can name it as its parent; the test
    // avoids registering it twice.
    if (Object::ClassIDToRTTI(GlobalGameManager::kClassID) == nullptr)
        GlobalGameManager::RegisterClass();
    Object::RegisterClass(kClassID, GlobalGameManager::kClassID, "MonoManager", int(sizeof(MonoManager)),
                          &ProduceObject<MonoManager>, false);
}

void MonoManager::AwakeFromLoad(AwakeFromLoadMode)
{
    // Images stay parallel to names. On a first load, the names "A.dll", "" and "B.dll" give an
    // image, a null and an image, so B keeps index 2.
    m_AssemblyImages.resize(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (!m_AssemblyNames[i].empty())
            m_AssemblyImages[i] = ScriptRuntime::OpenAssembly(m_AssemblyNames[i]);
    // ProvideAssemblyImages reads the images from this manager, so they are opened before the hook
    // is set. The common classes must in turn be filled before the field transfer receives them.
    InstallScriptingHooks();
    FillCommonScriptClasses(m_CommonClasses);
    InstallScriptFieldTransfer(m_CommonClasses, *m_SerializationServices);
    RebuildClassIDToScriptingClass();
    SetLogStackTraceViewProvider(&ExtractLogMessageStackTraceOfFileView);
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int index) const
{
    return unsigned(index) < m_AssemblyImages.size() ? m_AssemblyImages[index] : nullptr;
}

int MonoManager::GetAssemblyIndexFromImage(ScriptingImagePtr image) const
{
    // The result is -1 only when no slot holds the value; a null image therefore finds the first
    // slot without an image, if there is one.
    auto it = std::find(m_AssemblyImages.begin(), m_AssemblyImages.end(), image);
    return it == m_AssemblyImages.end() ? -1 : int(it - m_AssemblyImages.begin());
}

template<class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    // Only the names are stored. Their order defines the assembly indices, and the images are
    // opened again on awake.
    TransferStringVector(transfer, m_AssemblyNames, "m_AssemblyNames");
}

void MonoManager::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void MonoManager::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void MonoManager::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void MonoManager::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

MonoManager& GetMonoManager()
{
    return static_cast<MonoManager&>(GetManagerFromContext(ManagerContext::kMonoManager));
}

MonoManager* GetMonoManagerIfExists()
{
    return static_cast<MonoManager*>(GetGameManagerIfExists(ManagerContext::kMonoManager));
}

ScriptingClassPtr GetScriptingClassForClassID(int classID)
{
    MonoManager* manager = GetMonoManagerIfExists();
    return manager ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

bool SetScriptingDataFolder(const char* folder)
{
    ScriptRuntime::SetDataFolder(folder);
    return true;
}
