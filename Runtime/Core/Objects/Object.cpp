#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>

#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ObjectEventManager.h"
#include "Runtime/Core/Objects/PersistentObjectSource.h"

namespace
{
bool gDisableImmediateDestruction = false;
// Objects whose teardown listeners are running (guarded by the object mutex):
// a listener that destroys its sender again must not free it twice.
std::vector<Object*> gObjectsInTeardown;

bool IsInTeardown(Object* object)
{
    return std::find(gObjectsInTeardown.begin(), gObjectsInTeardown.end(), object) != gObjectsInTeardown.end();
}
} // namespace

Object::Object(MemoryLabel label, ObjectCreationMode)
{
    // The class ID bits stay as they are until the object gets its ID.
    m_Bits = (m_Bits & 0xFFF00000u) | (uint32_t(label) & kLabelMask);
    if (BaseAllocator* allocator = GetMemoryManager().GetAllocator(label))
        SetBit(kAllocationHeaderBit, allocator->GetAllocationHeader(this) != nullptr);
}

Object::~Object()
{
    if (m_CachedScriptingObject != nullptr)
        SetCachedScriptingObject(nullptr);
    // An object deleted without PrepareDelete must not stay reachable.
    if (m_EventList != nullptr)
        GetObjectEventManager().RemoveEvents(m_EventList);
    if (m_InstanceID != 0)
    {
        MutexLock lock(GetObjectMutex());
        EraseInstanceIDEntry(m_InstanceID, this);
    }
}

const char* Object::GetClassName() const { return ClassIDToString(GetClassID()).c_str(); }

void Object::SetHideFlags(int flags)
{
    m_Bits = (m_Bits & ~(0xFu << kHideFlagsShift)) | ((uint32_t(flags) & 0xFu) << kHideFlagsShift);
}

Object* Object::Produce(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    const RTTI* rtti = ClassIDToRTTI(classID);
    if (rtti == nullptr || rtti->produce == nullptr)
        return nullptr;
    Object* object = rtti->produce(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0)
    {
        object->m_InstanceID = instanceID;
        object->SetClassIDBits(object->GetClassIDVirtual());
        if (mode == kCreateObjectDefault)
            object->RegisterInstanceIDThreadSafe();
        else if (mode == kCreateObjectDefaultNoLock)
            object->RegisterInstanceID();
    }
    else if (mode == kCreateObjectDefaultNoLock)
    {
        object->TakeNewRuntimeInstanceID();
        object->SetClassIDBits(object->GetClassIDVirtual());
        object->RegisterInstanceID();
    }
    else
        object->AllocateAndAssignInstanceID();
    return object;
}

void Object::SetInstanceIDForLoading(int instanceID)
{
    m_InstanceID = instanceID;
    SetClassIDBits(GetClassIDVirtual());
}

void Object::AllocateAndAssignInstanceID()
{
    MutexLock lock(GetObjectMutex());
    TakeNewRuntimeInstanceID();
    SetClassIDBits(GetClassIDVirtual());
    RegisterInstanceID();
}

void Object::RegisterWithClassID()
{
    RUVOV_ASSERT(ObjectCreationIsLockedByCurrentThread());
    SetClassIDBits(GetClassIDVirtual());
    RegisterInstanceID();
}

void Object::AddEvent(EventCallback callback, void* userData)
{
    m_EventList = GetObjectEventManager().AddEvent(callback, userData, m_EventList);
}

void Object::RemoveEvent(EventCallback callback, void* userData)
{
    m_EventList = GetObjectEventManager().RemoveEvent(m_EventList, callback, userData);
}

bool Object::HasEvent(EventCallback callback, void* userData) const
{
    return ObjectEventManager::HasEvent(m_EventList, callback, userData);
}

void Object::InvokeEvent(int eventKind) { GetObjectEventManager().InvokeEvent(m_EventList, this, eventKind); }

void Object::PrepareDelete(Object* object)
{
    RUVOV_ASSERT(object != nullptr);
    RUVOV_ASSERT(ObjectCreationIsLockedByCurrentThread());
    if (object->m_EventList != nullptr)
    {
        gObjectsInTeardown.push_back(object);
        object->InvokeEvent(kWillDestroyEvent);
        gObjectsInTeardown.erase(std::find(gObjectsInTeardown.begin(), gObjectsInTeardown.end(), object));
        GetObjectEventManager().RemoveEvents(object->m_EventList);
        object->m_EventList = nullptr;
    }
    EraseInstanceIDEntry(object->m_InstanceID, object);
    object->m_InstanceID = 0;
}

void Object::DestroyAndFree(Object* object)
{
    MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeInternal(object, label);
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    {
        MutexLock lock(GetObjectMutex());
        if (IsInTeardown(object))
            return;
    }
    // The persistent manager's lock comes before the object mutex, never after.
    if (object->IsPersistent())
        if (PersistentObjectSource* source = GetPersistentObjectSource())
            source->MakeObjectUnpersistent(object->GetInstanceID(), true);
    MutexLock lock(GetObjectMutex());
    Object::PrepareDelete(object);
    Object::DestroyAndFree(object);
}

void UnloadObject(int instanceID)
{
    if (PersistentObjectSource* source = GetPersistentObjectSource())
        source->MakeObjectUnpersistent(instanceID, false);
    MutexLock lock(GetObjectMutex());
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !IsInTeardown(object))
    {
        Object::PrepareDelete(object);
        Object::DestroyAndFree(object);
    }
}

void SetDisableImmediateDestruction(bool disable) { gDisableImmediateDestruction = disable; }
bool GetDisableImmediateDestruction() { return gDisableImmediateDestruction; }
