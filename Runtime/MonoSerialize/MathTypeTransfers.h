/*
 * Gives each math and colour type a serialized type name and a field list. One template body per
 * type serves reading, writing and the other visitors, so the order of the Transfer calls is the
 * stream layout in both directions. Reordering, adding or removing a call therefore changes what
 * existing data means.
 */
#pragma once
// Serialized forms of the math and colour value types (see ValueTransfer.h).
// Vectors and quaternions mark their node with kScriptVectorMetaFlag; a
// rectangle is version 2; a matrix is written row by row from its
// column-major storage; a 32-bit colour is one word.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/MonoSerialize/AABB.h"
#include "Runtime/MonoSerialize/EngineValueTypes.h"
#include "Runtime/MonoSerialize/ValueTransfer.h"

#include <bit>

template<> inline const char* ValueTypeName<Vector2f>() { return "Vector2f"; }
template<> inline const char* ValueTypeName<Vector3f>() { return "Vector3f"; }
template<> inline const char* ValueTypeName<Vector4f>() { return "Vector4f"; }
template<> inline const char* ValueTypeName<Quaternionf>() { return "Quaternionf"; }
template<> inline const char* ValueTypeName<Rectf>() { return "Rectf"; }
template<> inline const char* ValueTypeName<AABB>() { return "AABB"; }
template<> inline const char* ValueTypeName<Matrix4x4f>() { return "Matrix4x4f"; }
// Serialized names need not match the C++ names: both colour types are called "ColorRGBA" although
// their fields differ.
template<> inline const char* ValueTypeName<ColorRGBAf>() { return "ColorRGBA"; }
template<> inline const char* ValueTypeName<ColorRGBA32>() { return "ColorRGBA"; }
template<> inline const char* ValueTypeName<BitField>() { return "BitField"; }

template<class V> void TransferValueFields(V& transfer, Vector2f& v)
{
    transfer.AddMetaFlag(kScriptVectorMetaFlag);
    transfer.Transfer(v.x, "x");
    transfer.Transfer(v.y, "y");
}

template<class V> void TransferValueFields(V& transfer, Vector3f& v)
{
    transfer.AddMetaFlag(kScriptVectorMetaFlag);
    transfer.Transfer(v.x, "x");
    transfer.Transfer(v.y, "y");
    transfer.Transfer(v.z, "z");
}

template<class V> void TransferValueFields(V& transfer, Vector4f& v)
{
    transfer.AddMetaFlag(kScriptVectorMetaFlag);
    transfer.Transfer(v.x, "x");
    transfer.Transfer(v.y, "y");
    transfer.Transfer(v.z, "z");
    transfer.Transfer(v.w, "w");
}

// The layout equals that of Vector4f, with w last; the type name is what tells the two apart.
template<class V> void TransferValueFields(V& transfer, Quaternionf& q)
{
    transfer.AddMetaFlag(kScriptVectorMetaFlag);
    transfer.Transfer(q.x, "x");
    transfer.Transfer(q.y, "y");
    transfer.Transfer(q.z, "z");
    transfer.Transfer(q.w, "w");
}

template<class V> void TransferValueFields(V& transfer, Rectf& r)
{
    transfer.SetVersion(2);
    // A rectangle is stored as position and size, not as two corners: one reaching from (10, 20)
    // to (40, 60) gives 10, 20, 30, 40.
    transfer.Transfer(r.x, "x");
    transfer.Transfer(r.y, "y");
    transfer.Transfer(r.width, "width");
    transfer.Transfer(r.height, "height");
}

template<class V> void TransferValueFields(V& transfer, AABB& box)
{
    // Both parts are composite values, so they go through TransferValueNode instead of a plain
    // Transfer call.
    TransferValueNode(transfer, box.m_Center, "m_Center");
    TransferValueNode(transfer, box.m_Extent, "m_Extent");
}

template<class V> void TransferValueFields(V& transfer, Matrix4x4f& m)
{
    static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                           "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
    // The row loop must stay outside, because the names are listed row by row: row 2, column 1
    // gives index 2 * 4 + 1 = 9, which is "e21". Swapping the loops would transpose the stream.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transfer.Transfer(m.Get(row, column), kNames[row * 4 + column]);
}

template<class V> void TransferValueFields(V& transfer, ColorRGBAf& c)
{
    // Each channel is a separate field here, so this form cannot stand in for the single word of
    // ColorRGBA32 in a stream.
    transfer.Transfer(c.r, "r");
    transfer.Transfer(c.g, "g");
    transfer.Transfer(c.b, "b");
    transfer.Transfer(c.a, "a");
}

template<class V> void TransferValueFields(V& transfer, ColorRGBA32& c)
{
    // The word is a local copy, so it is cast back after the transfer. When reading, that stores
    // the new colour; when writing, it puts the same value back. The cast compiles only while the
    // struct is exactly four bytes.
    std::uint32_t word = std::bit_cast<std::uint32_t>(c);
    transfer.Transfer(word, "rgba");
    c = std::bit_cast<ColorRGBA32>(word);
}

template<class V> void TransferValueFields(V& transfer, BitField& bits)
{
    transfer.Transfer(bits.m_Bits, "m_Bits");
}
