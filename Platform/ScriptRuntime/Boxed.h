#pragma once
// Boxed values: an object of the value's own class whose value data starts
// right after the object header.
#include "Platform/ScriptRuntime/New.h"

namespace ScriptRuntime
{
template <class T>
class Boxed final : public System::Object
{
public:
    Boxed() : value() {}
    explicit Boxed(const T& v) : value(v) {}
    T value;
};

Ref<System::Object> BoxedBoolean(bool value);

template <class T>
Ref<System::Object> Box(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return BoxedBoolean(value);
    else
    {
        auto* box = new Boxed<T>(value);
        Adopt(*box, ClassOf<T>());
        return Ref<System::Object>(box, kAdopt);
    }
}

// Address of the value data of a boxed object.
inline void* UnboxAddress(System::Object* boxed)
{
    return reinterpret_cast<unsigned char*>(boxed) + kObjectHeaderSize;
}

// The value of a box of T's class; null when the object is not one.
template <class T>
T* Unbox(System::Object* boxed)
{
    if (!boxed || boxed->GetClass() != ClassOf<T>())
        return nullptr;
    return static_cast<T*>(UnboxAddress(boxed));
}
} // namespace ScriptRuntime
