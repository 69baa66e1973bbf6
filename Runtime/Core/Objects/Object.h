#pragma once
// The root of every engine object: instance ID, the packed bit-field word,
// the event list head and the link to the script-side wrapper. Production by
// class ID, lookups, queries and destruction are statics of this class; the
// class registry half lives in ClassRegistry.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Objects/ObjectTypes.h"

class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;
struct ObjectEventEntry;

class Object
{
public:
    static constexpr int kClassID = 0;
    using ProduceFunction = Object* (*)(MemoryLabel label, ObjectCreationMode mode);
    using EventCallback = void (*)(void* userData, Object* sender, int eventKind);
    struct RTTI;

    explicit Object(MemoryLabel label, ObjectCreationMode mode = kCreateObjectDefault);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual bool MainThreadCleanup() { return false; }
    virtual void AwakeFromLoad(AwakeFromLoadMode) {}
    virtual void AwakeFromLoadThreaded() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ResetToDefaultSetup() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char*) {}
    virtual bool IgnoreInGarbageDependencyTracking() const { return false; }
    virtual void SetHideFlags(int flags);
    virtual int GetRuntimeMemorySize() const { return 0; }
    virtual int GetClassIDVirtual() const { return kClassID; }
    virtual bool NeedsPerObjectTypeTree() const { return false; }
    virtual void VirtualTransfer(BinaryWriteTransfer&) {}
    virtual void VirtualTransfer(BinaryReadTransfer&) {}
    virtual void VirtualTransfer(PPtrRemapTransfer&) {}
    virtual void VirtualTransfer(TypeTreeTransfer&) {}

    // Object contributes no field; derived classes call this first.
    template<class TransferFunction> void Transfer(TransferFunction&) {}

    // Identity and the bit-field word.
    int GetInstanceID() const { return m_InstanceID; }
    MemoryLabel GetMemoryLabel() const { return MemoryLabel(m_Bits & kLabelMask); }
    int GetClassID() const { return int(m_Bits >> kClassIDShift); }
    const char* GetClassName() const;
    int GetHideFlags() const { return int((m_Bits >> kHideFlagsShift) & 0xF); }
    bool IsPersistent() const { return (m_Bits & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent) { SetBit(kPersistentBit, persistent); }
    bool GetTemporaryMark() const { return (m_Bits & kTemporaryBit) != 0; }
    void SetTemporaryMark(bool mark) { SetBit(kTemporaryBit, mark); }
    bool HasAllocationHeader() const { return (m_Bits & kAllocationHeaderBit) != 0; }
    bool IsDerivedFrom(int classID) const;
    template<class T> bool Is() const { return IsDerivedFrom(T::kClassID); }

    // Instance IDs and the instance-ID table (see InstanceIDTable.h).
    void AllocateAndAssignInstanceID();
    void RegisterInstanceID();           // caller holds the object mutex
    void RegisterInstanceIDThreadSafe();
    void RegisterWithClassID();          // caller holds the object mutex
    void SetInstanceIDForLoading(int instanceID); // loader: ID and class bits, no registration
    static void ReserveLowRuntimeInstanceIDs();
    static Object* Produce(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode);
    static Object* IDToPointer(int instanceID);
    static Object* IDToPointerThreadSafe(int instanceID);
    static void ClearLoadedInstanceIDs(int* instanceIDs, int count);

    // Queries over the loaded objects; the caller holds the mutex or is the main thread.
    static int FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted);
    static int FindObjectsOfType(int classID, std::vector<Object*>* out, bool sorted);

    // The object's event list (ObjectEventManager).
    void AddEvent(EventCallback callback, void* userData);
    void RemoveEvent(EventCallback callback, void* userData);
    bool HasEvent(EventCallback callback, void* userData) const;
    void InvokeEvent(int eventKind);

    // The two halves of deletion; PrepareDelete needs the object mutex.
    static void PrepareDelete(Object* object);
    static void DestroyAndFree(Object* object);

    // Script wrapper link (ScriptWrapperLink.h gives the hooks behind it).
    void SetCachedScriptingObject(void* wrapper);
    void* GetCachedScriptingObject() const { return m_CachedScriptingObject; }

    // Class registry (ClassRegistry.cpp).
    static void RegisterClass(int classID, int baseClassID, const char* name, int size, ProduceFunction produce, bool isAbstract);
    static void RegisterOwnClass();
    static const RTTI* ClassIDToRTTI(int classID);
    static const std::string& ClassIDToString(int classID);
    static int StringToClassID(const char* name);
    static int StringToClassID(const std::string& name) { return StringToClassID(name.c_str()); }
    static int GetSuperClassID(int classID);
    static void FindAllDerivedClasses(int classID, std::vector<int>& out, bool onlyNonAbstract);
    static void InitializeAllClasses();
    static void CallInitializeClass();
    static void CallPostInitializeClass();
    static void CleanupAllClasses();

    // Process-wide tables: class maps, derivation matrix storage, instance-ID table.
    static void StaticInitialize();
    static void StaticDestroy();

private:
    static constexpr uint32_t kLabelMask = 0x1FFF;
    static constexpr uint32_t kAllocationHeaderBit = 1u << 13;
    static constexpr uint32_t kTemporaryBit = 1u << 14;
    static constexpr int kHideFlagsShift = 15;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr int kClassIDShift = 20;

    void SetBit(uint32_t bit, bool on) { m_Bits = on ? (m_Bits | bit) : (m_Bits & ~bit); }
    void SetClassIDBits(int classID) { m_Bits = (m_Bits & 0xFFFFF) | (uint32_t(classID) << kClassIDShift); }
    void TakeNewRuntimeInstanceID(); // caller holds the object mutex

    int m_InstanceID = 0;
    uint32_t m_Bits = 0;
    ObjectEventEntry* m_EventList = nullptr;
    uintptr_t m_ScriptGCHandle = 0;
    void* m_CachedScriptingObject = nullptr;
};

// Produce function of a concrete class: the object lives in memory of its
// own label and is released with it (Object::DestroyAndFree).
template<class T> Object* ProduceObject(MemoryLabel label, ObjectCreationMode mode)
{
    void* memory = operator new(sizeof(T), label, true, alignof(T) > 16 ? int(alignof(T)) : 16, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    try
    {
        return ::new (memory) T(label, mode);
    }
    catch (...)
    {
        FreeInternal(memory, label);
        throw;
    }
}

// Abstract classes are produced by nothing.
inline Object* ProduceNothing(MemoryLabel, ObjectCreationMode) { return nullptr; }

// The object mutex, for other subsystems that batch table changes. Prefer
// ObjectCreationLock, which also lets go when script code throws.
void LockObjectCreation();
void UnlockObjectCreation();
bool ObjectCreationIsLockedByCurrentThread();

// Holds the object mutex for its scope.
struct ObjectCreationLock
{
    ObjectCreationLock() { LockObjectCreation(); }
    ~ObjectCreationLock() { UnlockObjectCreation(); }
    ObjectCreationLock(const ObjectCreationLock&) = delete;
    ObjectCreationLock& operator=(const ObjectCreationLock&) = delete;
};

// Complete destruction of one object (null does nothing).
void DestroySingleObject(Object* object);
// Forgets the object's file identity and destroys it when loaded.
void UnloadObject(int instanceID);

// Set while physics contact or trigger messages and animation events run.
void SetDisableImmediateDestruction(bool disable);
bool GetDisableImmediateDestruction();
