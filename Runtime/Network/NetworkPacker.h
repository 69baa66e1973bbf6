#pragma once
// Packs single values into a bit stream or out of it, in one direction per
// instance. Given a new-state buffer it delta-codes against the previous
// state of the same object: each value but bool costs one change bit, plus
// the value when it changed. Both sides run the same sequence of Serialize
// calls, so their state buffers hold the same entries (bool and char 1
// byte, int and float 4, a view ID 12; native order) at the same places.
// Running out of bits never aborts: it clears HasNoErrors and yields the
// previous value (delta) or leaves the variable as it was (plain). A view
// ID too large for the compact forms is written as no view and clears
// HasNoErrors on the writer.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

class BitStream;

class NetworkPacker
{
public:
    // Delta mode when `newState` is given; `previous` may be null.
    NetworkPacker(BitStream& stream, std::vector<std::uint8_t>* newState, const std::uint8_t* previous,
                  int previousSize, bool reading);
    NetworkPacker(BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(int& value);
    void Serialize(float& value, float tolerance = 0.00001f);
    void Serialize(Vector3f& value, float tolerance = 0.00001f);
    void Serialize(Quaternionf& value, float tolerance = 0.00001f);
    void Serialize(NetworkViewID& value);
    // The block's bytes; the length comes from the caller (plain mode only).
    void Serialize(char* data, int& length);

    bool IsReading() const { return m_Reading; }
    bool HasChanged() const { return m_Changed; }
    bool HasNoErrors() const { return m_NoErrors; }

private:
    bool IsDelta() const { return m_NewState != nullptr; }
    void WriteViewID(const NetworkViewID& value);
    template<class T> T ReadPrevious();
    template<class T> void AppendNewState(const T& value);
    template<class T, class Changed, class WriteFull, class ReadFull>
    void SerializeDelta(T& value, Changed changed, WriteFull writeFull, ReadFull readFull);

    BitStream& m_Stream;
    int m_PreviousPosition = 0;
    const std::uint8_t* m_Previous = nullptr;
    int m_PreviousSize = 0;
    std::vector<std::uint8_t>* m_NewState = nullptr;
    int m_NewStatePosition = 0;
    bool m_Changed = false;
    bool m_Reading = false;
    bool m_NoErrors = true;
};
