#pragma once
// A growable byte stream for cooked meshes: it either wraps the caller's
// memory (not owned) or owns a 16-byte aligned buffer under the physics
// label. Writes past the capacity grow it by 4096 bytes, or by twice the
// write when that is larger, and the stream then owns the new buffer.
// Reads past the capacity copy nothing and leave the position.
#include <cstddef>
#include <cstdint>

#include "Platform/PhysicsKit/CollisionMesh.h"

class MemoryStream : public PhysicsKit::Stream
{
public:
    static constexpr int kGrowth = 4096;

    // With data: wraps size bytes there. Without: owns size new bytes.
    MemoryStream(uint8_t* data, int size);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    bool ReadBuffer(void* destination, size_t length) override;
    void StoreBuffer(const void* source, size_t length) override;

    uint8_t readByte() { return Read<uint8_t>(); }
    uint16_t readWord() { return Read<uint16_t>(); }
    uint32_t readDword() { return Read<uint32_t>(); }
    float readFloat() { return Read<float>(); }
    double readDouble() { return Read<double>(); }
    MemoryStream& storeByte(uint8_t value) { return Store(value); }
    MemoryStream& storeWord(uint16_t value) { return Store(value); }
    MemoryStream& storeDword(uint32_t value) { return Store(value); }
    MemoryStream& storeFloat(float value) { return Store(value); }
    MemoryStream& storeDouble(double value) { return Store(value); }

    const uint8_t* GetData() const { return m_Buffer; }
    int GetLength() const { return m_Length; }
    int GetCapacity() const { return m_Capacity; }
    int GetReadPosition() const { return m_ReadPosition; }
    bool OwnsBuffer() const { return m_OwnsBuffer; }
    void SetReadPosition(int position) { m_ReadPosition = position; }

private:
    template<class T> T Read()
    {
        T value{};
        ReadBuffer(&value, sizeof(value));
        return value;
    }
    template<class T> MemoryStream& Store(T value)
    {
        StoreBuffer(&value, sizeof(value));
        return *this;
    }

    bool m_OwnsBuffer = false;
    int m_ReadPosition = 0;
    int m_Length = 0;
    int m_Capacity = 0;
    uint8_t* m_Buffer = nullptr;
};
