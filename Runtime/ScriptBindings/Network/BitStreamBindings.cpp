// Natives of DivivUvozev.BitStream over the view's packer that m_Ptr holds
// while a script's OnSerializeNetworkView runs. The script value types are
// laid out as the engine's, so values pass through by reference.
#include <cstddef>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptAPI/Core/BitStream.h"

namespace
{
namespace S = DivivUvozev;

// The natives below reinterpret script structs as engine ones, so sizes and field offsets must
// agree. A field added or moved on one side stops the build here instead of making the packer read
// and write the wrong members.
static_assert(sizeof(S::NetworkViewID) == sizeof(NetworkViewID) && offsetof(S::NetworkViewID, m_ID) == offsetof(NetworkViewID, id) &&
              offsetof(S::NetworkViewID, m_Type) == offsetof(NetworkViewID, type));
static_assert(sizeof(S::NetworkMessageInfo) == sizeof(NetworkMessageInfo) &&
              offsetof(S::NetworkMessageInfo, m_Sender) == offsetof(NetworkMessageInfo, sender) &&
              offsetof(S::NetworkMessageInfo, m_ViewID) == offsetof(NetworkMessageInfo, viewID));
static_assert(sizeof(S::Vector3) == sizeof(Vector3f) && sizeof(S::Quaternion) == sizeof(Quaternionf));

// Outside OnSerializeNetworkView the stream wraps nothing.
NetworkPacker& PackerOf(S::BitStream* self)
{
    // The null check on the script object has to come first, since the next step reads its m_Ptr.
    RaiseIfNull(self);
    // m_Ptr is null when a script keeps a stream past its callback or makes one itself. Raising
    // here gives the script an exception, where the dereference below would be undefined.
    if (self->m_Ptr == nullptr)
        RaiseNullReferenceException("The BitStream is only usable inside OnSerializeNetworkView");
    return *static_cast<NetworkPacker*>(self->m_Ptr);
}

bool IsReading(S::BitStream* self) { return PackerOf(self).IsReading(); }
// Defined as the opposite of reading, so exactly one of the two properties is true for a usable
// stream. On an unusable one both raise rather than answer false.
bool IsWriting(S::BitStream* self) { return !PackerOf(self).IsReading(); }
// The value is passed by reference because one call serves both directions: a writing packer takes
// it from the script, a reading one overwrites it.
void SerializeBool(S::BitStream* self, bool& value) { PackerOf(self).Serialize(value); }
void SerializeChar(S::BitStream* self, char& value) { PackerOf(self).Serialize(value); }
void SerializeInt(S::BitStream* self, std::int32_t& value) { PackerOf(self).Serialize(value); }
void SerializeFloat(S::BitStream* self, float& value, float maxDelta) { PackerOf(self).Serialize(value, maxDelta); }
void SerializeQuaternion(S::BitStream* self, S::Quaternion& value, float maxDelta)
{
    // The cast changes no bits and is only valid while the size check above holds.
    PackerOf(self).Serialize(reinterpret_cast<Quaternionf&>(value), maxDelta);
}
void SerializeVector3(S::BitStream* self, S::Vector3& value, float maxDelta)
{
    PackerOf(self).Serialize(reinterpret_cast<Vector3f&>(value), maxDelta);
}
void SerializeViewID(S::BitStream* self, S::NetworkViewID& value)
{
    PackerOf(self).Serialize(reinterpret_cast<NetworkViewID&>(value));
}
} // namespace

void RegisterBitStreamBindings()
{
    // The last letter of each name picks the overload by its value type: b for bool, c for char, i
    // for int, f for float. The three natives that take a struct carry the INTERNAL_CALL_ prefix.
    // A native's parameter list has to match what the script side passes under that name.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.BitStream::get_isReading", &IsReading},
        {"DivivUvozev.BitStream::get_isWriting", &IsWriting},
        {"DivivUvozev.BitStream::Serializeb", &SerializeBool},
        {"DivivUvozev.BitStream::Serializec", &SerializeChar},
        {"DivivUvozev.BitStream::Serializei", &SerializeInt},
        {"DivivUvozev.BitStream::Serializef", &SerializeFloat},
        {"DivivUvozev.BitStream::INTERNAL_CALL_Serializeq", &SerializeQuaternion},
        {"DivivUvozev.BitStream::INTERNAL_CALL_Serializev", &SerializeVector3},
        {"DivivUvozev.BitStream::INTERNAL_CALL_Serializen", &SerializeViewID},
    };
    RegisterInternalCalls(calls);
}
