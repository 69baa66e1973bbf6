// Curve records and bindings read in place. When the reader's source holds
// the file as one run of bytes, the rotation, position, scale and float
// curve records of a list are parsed straight from those bytes, each one's
// keys copied into the clip's key storage in one block, and the reader
// moves past the parsed records once. A record the parse cannot finish
// inside the readable bytes (or one with a long name, or any record after a
// refused count) is left untouched for the field-by-field read, so errors
// and results stay that read's.
#include "Runtime/Animation/ClipCurves.h"

#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include <cstdint>
#include <cstring>

namespace
{
// Fields of one record in the readable run, with the reader's rule for
// padding (counted from the window's start).
class StoredFieldCursor
{
public:
    StoredFieldCursor(const unsigned char* run, std::size_t available, std::size_t position, std::size_t windowStart)
        : m_Run(run), m_Available(available), m_Position(position), m_WindowStart(windowStart)
    {
    }

    template<class T> bool Read(T& value)
    {
        const unsigned char* bytes = Take(sizeof(T));
        if (bytes == nullptr)
            return false;
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
    // size bytes in place, or null when fewer are left. Sizes come from
    // 32-bit counts times small records, so the sum cannot wrap.
    const unsigned char* Take(std::uint64_t size)
    {
        if (m_Offset + size > m_Available)
            return nullptr;
        const unsigned char* bytes = m_Run + m_Offset;
        m_Offset += std::size_t(size);
        m_LastReadEnd = m_Offset;
        return bytes;
    }
    void Align()
    {
        const std::size_t fromStart = m_Position + m_Offset - m_WindowStart;
        m_Offset += ((fromStart + 3) & ~std::size_t(3)) - fromStart;
    }
    // Bytes of the run past the cursor.
    std::size_t Remaining() const { return m_Offset < m_Available ? m_Available - m_Offset : 0; }
    std::size_t LastReadEnd() const { return m_Position + m_LastReadEnd; }
    std::size_t End() const { return m_Position + m_Offset; }

private:
    const unsigned char* m_Run;
    std::size_t m_Available;
    std::size_t m_Position;
    std::size_t m_WindowStart;
    std::size_t m_Offset = 0;
    std::size_t m_LastReadEnd = 0;
};

// A name's characters in place: its length, the bytes, padding to 4.
struct StoredName
{
    const char* chars = nullptr;
    std::uint32_t length = 0;

    // Names this long go field by field: the reader's block moves for them
    // are its own.
    static constexpr std::uint32_t kLongest = 255;

    bool Parse(StoredFieldCursor& cursor)
    {
        if (!cursor.Read(length) || length > kLongest)
            return false;
        chars = reinterpret_cast<const char*>(cursor.Take(length));
        cursor.Align();
        return chars != nullptr;
    }
    void AssignTo(EngineString& text) const { text.assign(chars, length); }
};

// A curve field in place: the key count and keys, then both wrap modes.
template<class T> struct StoredCurve
{
    using Key = KeyframeTpl<T>;
    const unsigned char* keys = nullptr;
    std::uint32_t count = 0;
    std::int32_t preInfinity = 0;
    std::int32_t postInfinity = 0;
    // What the rest of the read can still ask for where the keys start: the
    // most a new block of key storage may hold, as for a streamed read.
    std::size_t bytesLeft = 0;

    bool Parse(StoredFieldCursor& cursor)
    {
        if (!cursor.Read(count))
            return false;
        bytesLeft = cursor.Remaining();
        keys = cursor.Take(std::uint64_t(count) * sizeof(Key));
        return keys != nullptr && cursor.Read(preInfinity) && cursor.Read(postInfinity);
    }
    // False, with the curve untouched, when the storage has no memory.
    bool AssignTo(AnimationCurveTpl<T>& curve, CurveKeyStorage& storage) const
    {
        DynamicArray<Key>& target = curve.GetKeys();
        if (count == 0)
            target.resize(0);
        else
        {
            const std::size_t bytes = std::size_t(count) * sizeof(Key);
            Key* stored = static_cast<Key*>(storage.Allocate(bytes, bytesLeft));
            if (stored == nullptr)
                return false;
            std::memcpy(static_cast<void*>(stored), keys, bytes);
            target.assign_external(stored, stored + count);
        }
        curve.SetWrapModes(preInfinity, postInfinity);
        return true;
    }
};

// The readable run at the reader's position and the clip's key storage;
// CanParse is false when the record or array must go field by field.
struct InPlaceRead
{
    BinaryReadTransfer& transfer;
    CurveKeyStorage* storage = nullptr;
    const unsigned char* run = nullptr;
    std::size_t available = 0;
    std::size_t position = 0;

    explicit InPlaceRead(BinaryReadTransfer& reading) : transfer(reading)
    {
        const ClipTransferContext* context = GetClipTransferContext(transfer);
        if (context == nullptr || context->refused || context->keys == nullptr)
            return;
        CachedReader& reader = transfer.GetCachedReader();
        run = reader.GetReadableRun(available);
        if (run == nullptr)
            return;
        storage = context->keys;
        position = reader.GetPosition();
    }
    bool CanParse() const { return run != nullptr; }
    StoredFieldCursor Cursor() const
    {
        return StoredFieldCursor(run, available, position, transfer.GetCachedReader().GetWindowStart());
    }
    void Finish(const StoredFieldCursor& cursor)
    {
        transfer.GetCachedReader().MovePastParsed(cursor.LastReadEnd(), cursor.End());
    }
};

// A rotation, position or scale curve: curve, path. False, with the record
// and cursor untouched, when it cannot be read in place.
template<class T, class Record> bool ParsePathCurve(StoredFieldCursor& cursor, Record& record, InPlaceRead& read)
{
    StoredFieldCursor attempt = cursor;
    StoredCurve<T> curve;
    StoredName path;
    if (!curve.Parse(attempt) || !path.Parse(attempt))
        return false;
    if (!curve.AssignTo(record.curve, *read.storage))
        return false;
    path.AssignTo(record.path);
    cursor = attempt;
    return true;
}

// A float curve: curve, attribute, path, class, script.
bool ParseFloatCurve(StoredFieldCursor& cursor, FloatCurve& record, InPlaceRead& read)
{
    StoredFieldCursor attempt = cursor;
    StoredCurve<float> curve;
    StoredName attribute, path;
    std::int32_t classID = 0;
    LocalSerializedObjectIdentifier script;
    if (!curve.Parse(attempt) || !attribute.Parse(attempt) || !path.Parse(attempt) || !attempt.Read(classID) ||
        !attempt.Read(script.localSerializedFileIndex) || !attempt.Read(script.localIdentifierInFile))
        return false;
    if (!curve.AssignTo(record.curve, *read.storage))
        return false;
    attribute.AssignTo(record.attribute);
    path.AssignTo(record.path);
    record.classID = classID;
    record.script = PPtr<MonoScript>(read.transfer.InstanceIDFromStored(script));
    cursor = attempt;
    return true;
}

// Records from the first on, while each can be read in place; the reader
// then moves past the last of them once.
template<class Record, class Parse> std::size_t ReadInPlace(BinaryReadTransfer& transfer, Record* records, std::size_t count, Parse parse)
{
    InPlaceRead read(transfer);
    if (!read.CanParse())
        return 0;
    StoredFieldCursor cursor = read.Cursor();
    std::size_t done = 0;
    while (done < count && parse(cursor, records[done], read))
        ++done;
    if (done != 0)
        read.Finish(cursor);
    return done;
}
} // namespace

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, QuaternionCurve* records, std::size_t count)
{
    return ReadInPlace(transfer, records, count, ParsePathCurve<Quaternionf, QuaternionCurve>);
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, Vector3Curve* records, std::size_t count)
{
    return ReadInPlace(transfer, records, count, ParsePathCurve<Vector3f, Vector3Curve>);
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, FloatCurve* records, std::size_t count)
{
    return ReadInPlace(transfer, records, count, ParseFloatCurve);
}

// Bindings: path and attribute hashes, script, class, custom type, flag.
bool ReadElementsInPlace(BinaryReadTransfer& transfer, DynamicArray<GenericBinding>& bindings)
{
    constexpr std::size_t kStoredSize = 4 + 4 + 8 + 2 + 1 + 1;
    InPlaceRead read(transfer);
    if (!read.CanParse() || bindings.empty())
        return false;
    StoredFieldCursor cursor = read.Cursor();
    const unsigned char* stored = cursor.Take(std::uint64_t(bindings.size()) * kStoredSize);
    if (stored == nullptr)
        return false;
    for (GenericBinding& binding : bindings)
    {
        LocalSerializedObjectIdentifier script;
        std::memcpy(&binding.path, stored, 4);
        std::memcpy(&binding.attribute, stored + 4, 4);
        std::memcpy(&script.localSerializedFileIndex, stored + 8, 4);
        std::memcpy(&script.localIdentifierInFile, stored + 12, 4);
        std::memcpy(&binding.classID, stored + 16, 2);
        binding.customType = stored[18];
        binding.isPPtrCurve = stored[19];
        binding.script = PPtr<Object>(transfer.InstanceIDFromStored(script));
        stored += kStoredSize;
    }
    read.Finish(cursor);
    return true;
}
