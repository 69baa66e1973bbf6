/*
 * Forwards each BitStream member to an engine function through a call slot of its own, passing the
 * stream as the first argument. Values travel by reference, so one Serialize call can either send
 * the variable or overwrite it. The slots are private to this file and reach other code only
 * through BitStreamInternalCalls.
 */
#include "ScriptAPI/Core/BitStream.h"

#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
namespace
{
// Each string names the script method and its parameter types, and must agree with the C++
// signature beside it: a bool& pairs with System.Boolean&.
InternalCall<bool(BitStream*)> s_IsReading{"DivivUvozev.BitStream::get_isReading()"};
InternalCall<bool(BitStream*)> s_IsWriting{"DivivUvozev.BitStream::get_isWriting()"};
InternalCall<void(BitStream*, bool&)> s_SerializeBool{"DivivUvozev.BitStream::Serializeb(System.Boolean&)"};
InternalCall<void(BitStream*, char&)> s_SerializeChar{"DivivUvozev.BitStream::Serializec(System.Char&)"};
InternalCall<void(BitStream*, int32_t&)> s_SerializeInt{"DivivUvozev.BitStream::Serializei(System.Int32&)"};
InternalCall<void(BitStream*, float&, float)> s_SerializeFloat{"DivivUvozev.BitStream::Serializef(System.Single&,System.Single)"};
// The struct overloads use INTERNAL_CALL names, whose parameter list spells out the stream itself;
// the simple types leave it implied.
InternalCall<void(BitStream*, Quaternion&, float)> s_SerializeQuaternion{
    "DivivUvozev.BitStream::INTERNAL_CALL_Serializeq(DivivUvozev.BitStream,DivivUvozev.Quaternion&,System.Single)"};
InternalCall<void(BitStream*, Vector3&, float)> s_SerializeVector3{
    "DivivUvozev.BitStream::INTERNAL_CALL_Serializev(DivivUvozev.BitStream,DivivUvozev.Vector3&,System.Single)"};
InternalCall<void(BitStream*, NetworkViewID&)> s_SerializeViewID{
    "DivivUvozev.BitStream::INTERNAL_CALL_Serializen(DivivUvozev.BitStream,DivivUvozev.NetworkViewID&)"};

// Holds pointers, not copies, so whoever takes the list reaches the very slots the methods call. A
// new slot must be added here too, or the list will lack it.
InternalCallSlot* const kBitStreamSlots[] = {&s_IsReading,       &s_IsWriting,         &s_SerializeBool,
                                             &s_SerializeChar,   &s_SerializeInt,      &s_SerializeFloat,
                                             &s_SerializeQuaternion, &s_SerializeVector3, &s_SerializeViewID};
} // namespace

InternalCallList BitStreamInternalCalls() { return kBitStreamSlots; }

bool BitStream::isReading() { return s_IsReading(this); }
bool BitStream::isWriting() { return s_IsWriting(this); }
void BitStream::Serialize(bool& value) { s_SerializeBool(this, value); }
void BitStream::Serialize(char& value) { s_SerializeChar(this, value); }
void BitStream::Serialize(int32_t& value) { s_SerializeInt(this, value); }
// The tolerance is passed on unchanged; no comparison with an earlier value happens here.
void BitStream::Serialize(float& value, float maxDelta) { s_SerializeFloat(this, value, maxDelta); }
void BitStream::Serialize(Quaternion& value, float maxDelta) { s_SerializeQuaternion(this, value, maxDelta); }
void BitStream::Serialize(Vector3& value, float maxDelta) { s_SerializeVector3(this, value, maxDelta); }
// A player travels as its ID.
void BitStream::Serialize(NetworkPlayer& value) { s_SerializeInt(this, value.index); }
void BitStream::Serialize(NetworkViewID& value) { s_SerializeViewID(this, value); }
} // namespace DivivUvozev
