#pragma once
// Run-time class records, the per-class start-up callbacks and the
// derivation matrix. Classes register once at start-up (main thread);
// afterwards everything here is read-only and lock-free.
#include <cstdint>
#include <string>
#include <type_traits>

#include "Runtime/Core/Objects/Object.h"

struct Object::RTTI
{
    const RTTI* base = nullptr;
    ProduceFunction produce = nullptr;
    int classID = 0;
    std::string className;
    int size = 0;
    bool isAbstract = false;
};

using ClassCallback = void (*)();

// The per-class entry of the initialize table. Recording a second entry with
// any callback for one class ID logs an error; the later entry wins.
void RegisterInitializeClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                                      ClassCallback postInitialize, ClassCallback cleanup);

// The derivation matrix: bit (base + kMaxClassID * derived).
namespace ClassRegistryDetail
{
extern const uint32_t* gDerivationBits;
}

// True when `derived` is `base` or one of its descendants. Out-of-range IDs
// and classes never registered derive from nothing.
inline bool IsDerivedFromClassID(int derived, int base)
{
    const uint32_t* bits = ClassRegistryDetail::gDerivationBits;
    if (bits == nullptr || unsigned(derived) >= unsigned(kMaxClassID) || unsigned(base) >= unsigned(kMaxClassID))
        return false;
    unsigned bit = unsigned(base) + unsigned(kMaxClassID) * unsigned(derived);
    return (bits[bit >> 5] >> (bit & 31)) & 1u;
}

inline bool Object::IsDerivedFrom(int classID) const { return IsDerivedFromClassID(GetClassID(), classID); }

// Register-class function body for class T: registers T's base first when the
// registry does not know it yet, then T's own record. T declares kClassID,
// Super and a static RegisterClass() that calls this.
template<class T> void RegisterObjectClass(const char* name, bool isAbstract)
{
    using Base = typename T::Super;
    if (Object::ClassIDToRTTI(Base::kClassID) == nullptr)
    {
        if constexpr (std::is_same_v<Base, Object>)
            Object::RegisterOwnClass();
        else
            Base::RegisterClass();
    }
    Object::ProduceFunction produce = nullptr;
    if constexpr (std::is_abstract_v<T>)
        produce = &ProduceNothing;
    else
        produce = isAbstract ? &ProduceNothing : &ProduceObject<T>;
    Object::RegisterClass(T::kClassID, Base::kClassID, name, int(sizeof(T)), produce, isAbstract);
}
