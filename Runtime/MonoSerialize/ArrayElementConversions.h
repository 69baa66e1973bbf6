/*
 * Moves elements between a script array and a TempVector, choosing the kind of copy for each
 * element type at compile time. ScriptArrayToVector fills the vector that is about to be written
 * or remapped, and VectorToScriptArray puts a vector back, making a new array only when the old
 * one does not fit. Both work on a ScriptArrayValue, whose count and array have to stay in step.
 */
#pragma once
// Conversions between the script array of an array or list field and the
// element vector it is streamed through. Value elements are copied bit for
// bit; strings, native-backed objects and object references element by
// element.
#include "Runtime/MonoSerialize/ElementVectorTransfer.h"
#include "Runtime/MonoSerialize/NativeBackedObjects.h"
#include "Runtime/MonoSerialize/ScriptArrayFieldAccessor.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

#include <cstring>
#include <type_traits>

// Element types whose script array holds the values themselves.
template<class T> inline constexpr bool kIsValueElement =
    std::is_arithmetic_v<T> || kIsOneOf<T, Vector2f, Vector3f, Vector4f, Rectf, Quaternionf, Matrix4x4f, AABB,
                                        ColorRGBAf, ColorRGBA32, BitField>;

// A count of zero or below, such as the -1 of a missing array, gives an empty vector.
template<class T> void ScriptArrayToVector(TempVector<T>& vector, const ScriptArrayValue& value)
{
    std::uint32_t count = value.count > 0 ? std::uint32_t(value.count) : 0;
    vector.ResizeExact(count);
    ScriptingArrayPtr array = value.array.Get();
    if (count == 0 || !array)
        return;
    // Copying raw bytes is right only if a script element is exactly sizeof(T) wide; the command
    // builder checks this before it picks a value type.
    if constexpr (kIsValueElement<T>)
        std::memcpy(vector.data(), GetScriptingArrayElementPtr(array, 0, sizeof(T)), count * sizeof(T));
    else
    {
        // An element without a native object is skipped, so its vector item keeps the state
        // ResizeExact gave it.
        for (std::uint32_t i = 0; i < count; ++i)
        {
            ScriptingObjectPtr element = GetScriptingArrayObjectElement(array, int(i));
            if constexpr (std::is_same_v<T, TempString>)
            {
                std::string text = ScriptingStringToUTF8(static_cast<ScriptingStringPtr>(element));
                vector[i].assign(text.begin(), text.end());
            }
            else if constexpr (std::is_same_v<T, ObjectReferenceElement>)
                vector[i].instanceID = ScriptingWrapperGetInstanceID(element);
            else if (T* native = NativeObjectOf<T>(element))
                vector[i] = *native;
        }
    }
}

template<class T>
void VectorToScriptArray(TempVector<T>& vector, ScriptArrayValue& value, ScriptingClassPtr elementClass,
                         TransferInstructionFlags flags)
{
    std::int32_t count = std::int32_t(vector.size());
    // With a matching count the array is filled in place, so other holders of it see the new
    // values: 3 items over an array of 3 reuse it, 4 items allocate.
    if (value.count != count || !value.array)
    {
        value.array = CreateScriptingArray(elementClass, 0, unsigned(count));
        // If the allocation fails the count becomes -1, which tells the caller that there is
        // nothing to store.
        value.count = value.array ? count : -1;
    }
    ScriptingArrayPtr array = value.array.Get();
    // An empty vector leaves here with a valid array of length 0, not with null.
    if (count == 0 || !array)
        return;
    if constexpr (kIsValueElement<T>)
        std::memcpy(GetScriptingArrayElementPtr(array, 0, sizeof(T)), vector.data(), std::size_t(count) * sizeof(T));
    else
    {
        for (std::int32_t i = 0; i < count; ++i)
        {
            if constexpr (std::is_same_v<T, TempString>)
                SetScriptingArrayObjectElement(array, i, ScriptingStringNewLength(vector[i].data(), vector[i].size()).Get());
            else if constexpr (std::is_same_v<T, ObjectReferenceElement>)
                SetScriptingArrayObjectElement(array, i, ObjectForInstanceID(vector[i].instanceID, flags, elementClass));
            else
                CopyToScriptObject(elementClass, vector[i], GetScriptingArrayObjectElementPtr(array, i));
        }
    }
}
