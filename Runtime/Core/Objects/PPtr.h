#pragma once
// Persistent pointers: a reference to an engine object by instance ID,
// resolved through the instance-ID table and, on a miss, loaded from its
// file. A resolved object of another class than T answers null.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/EngineClassRows.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/PersistentObjectSource.h"

namespace PPtrDetail
{
// Whether an object of that class is a T; the exact class of a sealed
// registry needs no look into the matrix.
template<class T> bool IsA(int classID)
{
    if constexpr (std::is_same_v<T, Object>)
        return true;
    else
    {
        if (classID == T::kClassID && ClassRegistryDetail::gDerivationBits != nullptr)
            return true;
        return IsDerivedFromClassID(classID, T::kClassID);
    }
}

template<class T> T* Cast(Object* object)
{
    if constexpr (std::is_same_v<T, Object>)
        return object;
    else
        return object != nullptr && IsA<T>(object->GetClassID()) ? static_cast<T*>(object) : nullptr;
}

// Main-thread dereference: unlocked table lookup, then the persistent
// manager. A table hit is tested by the class ID kept in its entry, without
// reading the object.
template<class T> T* Resolve(int instanceID)
{
    if (InstanceIDToObjectMap* table = GetInstanceIDToObjectMap())
    {
        auto it = table->find(instanceID);
        if (it != table->end() && it->second.object != nullptr)
            return IsA<T>(it->second.classID) ? static_cast<T*>(it->second.object) : nullptr;
    }
    if (Object* pending = FindPendingRegistration(instanceID))
        return Cast<T>(pending);
    return Cast<T>(ReadObjectFromPersistentManager(instanceID));
}

// "PPtr<ClassName>" for a class of the engine's table, made at compile time.
template<class T> struct TableTypeString
{
    static constexpr std::string_view kClassName = EngineClassRowName(T::kClassID);
    static constexpr std::array<char, kClassName.size() + 7> kText = [] {
        std::array<char, kClassName.size() + 7> text{};
        constexpr std::string_view open = "PPtr<";
        for (size_t i = 0; i < open.size(); ++i)
            text[i] = open[i];
        for (size_t i = 0; i < kClassName.size(); ++i)
            text[open.size() + i] = kClassName[i];
        text[open.size() + kClassName.size()] = '>';
        return text;
    }();
};

// Registered classes outside the table (test classes) build theirs once.
template<class T> const char* TypeString()
{
    if constexpr (!EngineClassRowName(T::kClassID).empty())
        return TableTypeString<T>::kText.data();
    else
    {
        static const std::string name = "PPtr<" + Object::ClassIDToString(T::kClassID) + ">";
        return name.c_str();
    }
}
} // namespace PPtrDetail

template<class T> class PPtr
{
public:
    PPtr() = default;
    explicit PPtr(int instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    operator T*() const { return m_InstanceID == 0 ? nullptr : PPtrDetail::Resolve<T>(m_InstanceID); }
    T* operator->() const { return PPtrDetail::Resolve<T>(m_InstanceID); }
    T& operator*() const
    {
        T* object = operator->();
        RUVOV_ASSERT(object != nullptr);
        return *object;
    }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }

    // Through the visitor's pointer hook: file identity or {instance ID, 0}.
    static const char* GetTypeString() { return PPtrDetail::TypeString<T>(); }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::int32_t instanceID = m_InstanceID;
        transfer.TransferPPtrInstanceID(instanceID);
        m_InstanceID = instanceID;
    }

private:
    int m_InstanceID = 0;
};

// One word: the resolved object, or the instance ID with bit 0 set until
// first use (object addresses are even, instance IDs are even).
template<class T> class CachedPPtr
{
public:
    CachedPPtr() = default;
    CachedPPtr(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    static CachedPPtr FromInstanceID(int instanceID)
    {
        CachedPPtr p;
        p.SetInstanceID(instanceID);
        return p;
    }

    void SetInstanceID(int instanceID)
    {
        m_Word = instanceID == 0 ? 0 : uintptr_t(intptr_t(instanceID)) | 1u;
    }

    int GetInstanceID() const
    {
        if (m_Word == 0 || (m_Word & 1u))
            return int(intptr_t(m_Word & ~uintptr_t(1)));
        return reinterpret_cast<const T*>(m_Word)->GetInstanceID();
    }

    bool IsResolved() const { return m_Word != 0 && !(m_Word & 1u); }

    // A read or remapped ID is stored unresolved (bit 0 set).
    static const char* GetTypeString() { return PPtrDetail::TypeString<T>(); }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::int32_t instanceID = GetInstanceID();
        std::int32_t before = instanceID;
        transfer.TransferPPtrInstanceID(instanceID);
        if (TransferFunction::IsReading() || instanceID != before)
            SetInstanceID(instanceID);
    }
    uintptr_t GetWord() const { return m_Word; }

    // Resolves on use and writes the pointer back; an unresolvable ID stays.
    T* Get()
    {
        if (!(m_Word & 1u))
            return reinterpret_cast<T*>(m_Word);
        T* object = PPtr<T>(GetInstanceID());
        if (object != nullptr)
            m_Word = reinterpret_cast<uintptr_t>(object);
        return object;
    }
    operator T*() { return Get(); }
    T* operator->() { return Get(); }

    CachedPPtr& operator=(T* object)
    {
        m_Word = reinterpret_cast<uintptr_t>(object);
        return *this;
    }

private:
    uintptr_t m_Word = 0;
};
