#pragma once
// Stream form of an element vector: a 32-bit signed count, then the elements
// one after another in their own stream form (each string padded to 4).
// Plain values are read with one bulk copy. A read refuses, before
// allocating, a negative count and a count whose elements cannot fit in
// what is left of the object's data (std::length_error "vector::reserve").
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/MonoSerialize/GUIStyleRecord.h"
#include "Runtime/MonoSerialize/GradientNEW.h"
#include "Runtime/MonoSerialize/ObjectReferenceElement.h"
#include "Runtime/MonoSerialize/RectOffset.h"
#include "Runtime/MonoSerialize/TempVector.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>

template<class T, class... U> inline constexpr bool kIsOneOf = (std::is_same_v<T, U> || ...);

// How elements of T stand in the stream: bulk (memory order, no padding) or
// one by one, and the fewest bytes one element takes.
template<class T> struct ElementStream
{
    static constexpr bool kBulk = std::is_arithmetic_v<T> ||
        kIsOneOf<T, Vector2f, Vector3f, Vector4f, Rectf, Quaternionf, AABB, ColorRGBAf, ColorRGBA32, BitField>;
    static constexpr std::size_t kMinimumSize =
        kIsOneOf<T, TempString, GUIStyleRecord> ? 4
        : std::is_same_v<T, ObjectReferenceElement> ? 8
        : std::is_same_v<T, AnimationCurve> ? 12
        : std::is_same_v<T, GradientNEW> ? 68
        : sizeof(T);
};

template<class T> void ReadElement(BinaryReadTransfer& transfer, T& element) { TransferValueFields(transfer, element); }

inline void ReadElement(BinaryReadTransfer& transfer, TempString& text)
{
    std::size_t length = transfer.ReadArraySize(1);
    text.resize(length);
    if (length)
        transfer.ReadDirect(text.data(), length);
    transfer.Align();
}

inline void ReadElement(BinaryReadTransfer& transfer, ObjectReferenceElement& element)
{
    transfer.TransferPPtrInstanceID(element.instanceID);
}

template<class T> void WriteElement(BinaryWriteTransfer& transfer, T& element) { TransferValueFields(transfer, element); }

inline void WriteElement(BinaryWriteTransfer& transfer, TempString& text)
{
    std::uint32_t length = std::uint32_t(text.size());
    transfer.GetCachedWriter().Write(length);
    if (length)
        transfer.GetCachedWriter().Write(text.data(), length);
    transfer.Align();
}

inline void WriteElement(BinaryWriteTransfer& transfer, ObjectReferenceElement& element)
{
    transfer.TransferPPtrInstanceID(element.instanceID);
}

// Replaces the vector's contents with the vector read from the stream.
template<class T> void TransferElementVector(BinaryReadTransfer& transfer, TempVector<T>& vector)
{
    CachedReader& reader = transfer.GetCachedReader();
    std::int32_t stored = 0;
    reader.Read(stored);
    std::uint32_t count = std::uint32_t(stored);
    std::uint64_t needed = std::uint64_t(count) * ElementStream<T>::kMinimumSize;
    if (count <= TempVector<T>::kMaxSize && needed > reader.GetBytesLeftInWindow())
    {
        reader.OutOfBoundsError(reader.GetPosition(), std::size_t(needed));
        throw std::length_error("vector::reserve");
    }
    vector.ResizeExact(count);
    if constexpr (ElementStream<T>::kBulk)
    {
        if (count != 0)
            transfer.ReadDirect(vector.data(), std::size_t(count) * sizeof(T));
    }
    else
    {
        for (T& element : vector)
            ReadElement(transfer, element);
    }
}

template<class T> void TransferElementVector(BinaryWriteTransfer& transfer, TempVector<T>& vector)
{
    std::int32_t count = std::int32_t(vector.size());
    transfer.GetCachedWriter().Write(count);
    if constexpr (ElementStream<T>::kBulk)
    {
        if (count != 0)
            transfer.GetCachedWriter().Write(vector.data(), vector.size() * sizeof(T));
    }
    else
    {
        for (T& element : vector)
            WriteElement(transfer, element);
    }
}
