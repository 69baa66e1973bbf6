// Named remote procedure calls of the peer:
// [27][time u64] (optional) [11][u8 name length][name][u32 bit count][bits].
#include "Platform/NetworkKit/NetworkPeer.h"

#include "Platform/NetworkKit/KitTime.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"

#include <array>
#include <cstring>
#include <string_view>

void NetworkPeer::RegisterAsRemoteProcedureCall(const char* name, RPCFunction function)
{
    if (name != nullptr && function != nullptr)
        m_RPCs[name] = function;
}

namespace
{
bool RPCNameFits(const char* name)
{
    const std::size_t nameLength = name != nullptr ? std::strlen(name) : 0;
    return nameLength > 0 && nameLength <= 255;
}

// [11][name][u32 bit count][bits]; false for an empty name or one longer than 255 bytes.
bool WriteRPCBody(BitStream& message, const char* name, const BitStream* parameters)
{
    if (!RPCNameFits(name))
        return false;
    const std::size_t nameLength = std::strlen(name);
    message.Write(std::uint8_t(ID_RPC));
    message.Write(std::uint8_t(nameLength));
    message.WriteBytes(name, nameLength);
    const std::uint32_t bits = parameters != nullptr ? parameters->GetNumberOfBitsUsed() : 0;
    message.Write(bits);
    if (bits > 0)
    {
        BitStream copy;
        copy.SetBits(parameters->GetData(), bits);
        message.WriteUnreadBitsOf(copy);
    }
    return true;
}
} // namespace

bool NetworkPeer::WriteRPCMessage(BitStream& message, const char* name, const BitStream* parameters, bool includeTimestamp)
{
    if (includeTimestamp)
        return WriteStampedRPCMessage(message, name, parameters, GetKitTimeMS());
    return WriteRPCBody(message, name, parameters);
}

bool NetworkPeer::WriteStampedRPCMessage(BitStream& message, const char* name, const BitStream* parameters, std::uint64_t timestamp)
{
    if (!RPCNameFits(name))
        return false;
    message.Write(std::uint8_t(ID_TIMESTAMP));
    message.Write(timestamp);
    return WriteRPCBody(message, name, parameters);
}

bool NetworkPeer::RPC(const char* name, const BitStream* parameters, PacketPriority priority,
                      PacketReliability reliability, int orderingChannel, const SystemAddress& target, bool broadcast,
                      bool includeTimestamp)
{
    BitStream message;
    const bool written = includeTimestamp ? WriteStampedRPCMessage(message, name, parameters, GetLocalTimeMS())
                                          : WriteRPCMessage(message, name, parameters, false);
    return written && Send(message, priority, reliability, orderingChannel, target, broadcast);
}

std::string NetworkPeer::HandleRPCPacket(const std::uint8_t* data, std::uint32_t length, const SystemAddress& sender)
{
    BitStream message = BitStream::Borrowing(data, length * 8u);
    std::uint8_t id = 0;
    std::uint64_t timestamp = 0;
    if (!message.Read(id))
        return "RPC packet is empty";
    if (id == ID_TIMESTAMP && (!message.Read(timestamp) || !message.Read(id)))
        return "RPC packet ends inside its time stamp";
    std::uint8_t nameLength = 0;
    if (id != ID_RPC || !message.Read(nameLength) || nameLength * 8u > message.GetNumberOfUnreadBits())
        return "RPC packet ends inside its name";
    // The name where it lies: every field before it is whole bytes.
    const std::string_view name(reinterpret_cast<const char*>(message.GetData()) + message.GetReadOffset() / 8, nameLength);
    message.IgnoreBits(nameLength * 8u);
    std::uint32_t bits = 0;
    if (!message.Read(bits) || bits > message.GetNumberOfUnreadBits())
        return "RPC packet " + std::string(name) + " ends inside its parameters";
    auto function = m_RPCs.find(name);
    if (function == m_RPCs.end())
        return "Unknown RPC function " + std::string(name);
    // The parameters again from their first bit, left-aligned; small ones
    // on the stack.
    constexpr std::size_t kStackBytes = 2000;
    const std::size_t byteCount = (bits + 7) / 8;
    std::array<std::uint8_t, kStackBytes> stackInput;
    std::vector<std::uint8_t> heapInput;
    std::uint8_t* input = stackInput.data();
    if (byteCount > kStackBytes)
    {
        heapInput.resize(byteCount);
        input = heapInput.data();
    }
    if (message.GetReadOffset() % 8 == 0)
    {
        std::memcpy(input, message.GetData() + message.GetReadOffset() / 8, byteCount);
        if (bits % 8 != 0)
            input[byteCount - 1] &= std::uint8_t(0xFF << (8 - bits % 8));
    }
    else
        for (std::uint32_t done = 0; done < bits; done += 8)
        {
            const std::uint32_t count = bits - done < 8 ? bits - done : 8;
            std::uint8_t byte = 0;
            message.ReadBits(&byte, count);
            input[done / 8] = std::uint8_t(byte << (8 - count));
        }
    RPCParameters parameters;
    parameters.input = input;
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.guid = GetGuidFromSystemAddress(sender);
    parameters.recipient = this;
    parameters.remoteTimestamp = timestamp;
    parameters.functionName = function->first.c_str();
    function->second(&parameters);
    return {};
}
