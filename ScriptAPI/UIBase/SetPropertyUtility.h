#pragma once
// DivivUvozev.UI.SetPropertyUtility: change-detecting assignment for property
// setters. Each answers true when it stored the new value, false when the
// value was unchanged, so a setter marks its component dirty only on a change.
#include <cmath>
#include <type_traits>
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Math/Color.h"

namespace DivivUvozev::UI
{
class SetPropertyUtility
{
public:
    // Per-channel ==: a NaN channel always counts as a change.
    static bool SetColor(Color& currentValue, Color newValue)
    {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    // The value type's own equality; a float equals itself when both are NaN,
    // as a value's Equals answers.
    template <class T>
    static bool SetStruct(T& currentValue, T newValue)
    {
        if (ValueEquals(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

    // Empty references are plain tests: a destroyed engine object still counts
    // as present, and its engine equality decides.
    template <class T>
    static bool SetClass(Ref<T>& currentValue, Ref<T> newValue)
    {
        if (!currentValue.Get() && !newValue.Get())
            return false;
        if (currentValue.Get() && ReferenceEquals(currentValue, newValue))
            return false;
        currentValue = std::move(newValue);
        return true;
    }

private:
    template <class T>
    static bool ValueEquals(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }
    template <class T>
    static bool ReferenceEquals(const Ref<T>& current, const Ref<T>& other)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return current->Equals(other);
        else
            return current.Get() == other.Get();
    }
};
} // namespace DivivUvozev::UI
