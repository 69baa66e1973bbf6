// Named remote procedure calls of the peer:
// [27][time u64] (optional) [11][u8 name length][name][u32 bit count][bits].
#include "Platform/NetworkKit/NetworkPeer.h"

#include "Platform/NetworkKit/KitTime.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/RPCNames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

void NetworkPeer::RegisterAsRemoteProcedureCall(const char* name, RPCFunction function)
{
    if (name == nullptr || function == nullptr)
        return;
    const std::string_view text(name);
    std::uint64_t head = 0;
    const std::size_t headBytes = std::min<std::size_t>(text.size(), sizeof head);
    std::memcpy(&head, text.data(), headBytes);
    const std::uint64_t headMask = headBytes == sizeof head ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * headBytes)) - 1;
    const char* copy = InternRPCName(text);
    m_RPCs[std::string_view(copy, text.size())] = RPCEntry{copy, text.size(), head, headMask, function};
    m_LastRPC = {}; // it may have named this procedure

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

NetworkPeer::RPCEntry NetworkPeer::FindRPC(std::string_view name)
{
    const auto found = m_RPCs.find(name);
    if (found == m_RPCs.end())
        return {};
    m_LastRPC = found->second;
    return m_LastRPC;
}

namespace
{
constexpr std::size_t kStackBytes = 2000;
constexpr std::size_t kCopySlack = 8;

// Whether the packet's name at `name` (with `readable` bytes from its start
// in the packet) is `held`, whose first 8 bytes are the `mask` bits of
// `head`; names of at most 8 bytes compare as one word.
bool SameRPCName(const char* held, std::size_t length, std::uint64_t head, std::uint64_t mask, std::string_view name,
                 std::size_t readable)
{
    if (length != name.size())
        return false;
    if (length <= 8 && readable >= 8)
        return (BitStream::Load<std::uint64_t>(reinterpret_cast<const std::uint8_t*>(name.data())) & mask) == head;
    return std::memcmp(held, name.data(), length) == 0;
}

// Copies `count` (at most kStackBytes) parameter bytes that follow `header`
// bytes of their packet. Up to 16 take one or two 8-byte moves; one that
// ends where the bytes end may start before them, in the header and in the
// slack before `to`.
void CopyParameters(std::uint8_t* to, const std::uint8_t* from, std::size_t count, std::size_t header)
{
    if (count > 16 || count + header < 8)
    {
        std::memcpy(to, from, count);
        return;
    }
    const std::uint64_t last = BitStream::Load<std::uint64_t>(from + count - 8);
    if (count >= 8)
    {
        const std::uint64_t first = BitStream::Load<std::uint64_t>(from);
        std::memcpy(to, &first, 8);
    }
    std::memcpy(to + count - 8, &last, 8);
}
} // namespace

std::string NetworkPeer::HandleRPCPacket(const std::uint8_t* data, std::uint32_t length, const SystemAddress& sender)
{
    // Every field before the parameters is whole bytes: read them in place.
    if (length == 0)
        return "RPC packet is empty";
    std::uint32_t at = 1;
    std::uint8_t id = data[0];
    std::uint64_t timestamp = 0;
    if (id == ID_TIMESTAMP)
    {
        if (length < 1 + 8 + 1)
            return "RPC packet ends inside its time stamp";
        timestamp = BitStream::FromNetworkOrder<8>(data + 1);
        id = data[9];
        at = 10;
    }
    if (id != ID_RPC || at >= length || data[at] > length - at - 1)
        return "RPC packet ends inside its name";
    const std::string_view name(reinterpret_cast<const char*>(data) + at + 1, data[at]);
    at += 1 + std::uint32_t(name.size());
    if (length - at < 4)
        return "RPC packet " + std::string(name) + " ends inside its parameters";
    const std::uint32_t bits = BitStream::FromNetworkOrder<4>(data + at);
    at += 4;
    if (bits > (length - at) * 8u)
        return "RPC packet " + std::string(name) + " ends inside its parameters";
    // Calls mostly repeat the procedure of the call before.
    const RPCEntry function =
        m_LastRPC.name != nullptr && SameRPCName(m_LastRPC.name, m_LastRPC.length, m_LastRPC.head, m_LastRPC.headMask, name,
                                                 length - (at - 4 - name.size()))
            ? m_LastRPC
            : FindRPC(name);
    if (function.name == nullptr)
        return "Unknown RPC function " + std::string(name);
    // The parameters copied with the bits past their end cleared; small ones
    // on the stack, behind room for the short copy's spill.
    const std::size_t byteCount = (bits + 7) / 8;
    std::array<std::uint8_t, kCopySlack + kStackBytes> stackInput;
    std::vector<std::uint8_t> heapInput;
    std::uint8_t* input = stackInput.data() + kCopySlack;
    if (byteCount > kStackBytes)
    {
        heapInput.resize(byteCount);
        input = heapInput.data();
        std::memcpy(input, data + at, byteCount);
    }
    else
        CopyParameters(input, data + at, byteCount, at);
    if (bits % 8 != 0)
        input[byteCount - 1] &= std::uint8_t(0xFF << (8 - bits % 8));
    RPCParameters parameters;
    parameters.input = input;
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.guid = GetGuidFromSystemAddress(sender);
    parameters.recipient = this;
    parameters.remoteTimestamp = timestamp;
    parameters.functionName = function.name;
    function.function(&parameters);
    return {};
}
