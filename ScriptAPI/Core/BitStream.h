#pragma once
// The stream a script's OnSerializeNetworkView reads or writes its state
// through. m_Ptr is the engine's packer while the call runs and null
// otherwise; the same Serialize sequence writes on the sender and reads on
// the receiver, so a script never needs to ask which side it is on unless
// it wants to.
#include "Platform/ScriptRuntime/Object.h"
#include "ScriptAPI/Core/ValueTypes.h"

namespace DivivUvozev
{
class BitStream : public System::Object
{
public:
    bool isReading();
    bool isWriting();

    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(int32_t& value);
    // A float or vector change within maxDelta is not sent.
    void Serialize(float& value, float maxDelta = 0.00001f);
    void Serialize(Quaternion& value, float maxDelta = 0.00001f);
    void Serialize(Vector3& value, float maxDelta = 0.00001f);
    void Serialize(NetworkPlayer& value);
    void Serialize(NetworkViewID& value);

    void* m_Ptr = nullptr;
};
} // namespace DivivUvozev
