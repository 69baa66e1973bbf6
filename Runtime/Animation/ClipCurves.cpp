// Curve records and bindings read in place. When the reader's source holds
// the file as one run of bytes, the rotation, position, scale and float
// curve records of a list are parsed straight from those bytes. A block of
// the clip's curve storage as large as the readable bytes is taken first;
// the bytes are copied into it a stretch ahead of the parse, every record's
// keys and names point into the copy as soon as it is parsed (each name
// closed by a zero written over the byte after it, a byte the parse has
// already read), and the block's unused tail goes back to the storage. The
// reader then moves past the parsed records once. A record the parse
// cannot finish inside the readable bytes (or one with a long name, or any
// record after a refused count) is left for the field-by-field read, so
// errors and results stay that read's.
#include "Runtime/Animation/ClipCurves.h"

#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Base/Assert.h"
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
        : m_Run(run), m_Available(available), m_Position(position), m_FromWindowStart(position - windowStart)
    {
    }

    // Whether size more bytes lie in the run. Sizes come from 32-bit counts
    // times small records, so the sum cannot wrap.
    bool Has(std::uint64_t size) const { return m_Offset + size <= m_Available; }
    // The next value or bytes, which a Has before has found in the run.
    template<class T> T Next()
    {
        T value;
        std::memcpy(&value, Skip(sizeof(T)), sizeof(T));
        return value;
    }
    const unsigned char* Skip(std::size_t size)
    {
        const unsigned char* bytes = m_Run + m_Offset;
        m_Offset += size;
        m_LastReadEnd = m_Offset;
        return bytes;
    }
    // size bytes in place, or null when fewer are left.
    const unsigned char* Take(std::uint64_t size) { return Has(size) ? Skip(std::size_t(size)) : nullptr; }
    void Align() { m_Offset += (0 - (m_FromWindowStart + m_Offset)) & 3; }
    // Where the last field read ended, from the run's start.
    std::size_t LastReadOffset() const { return m_LastReadEnd; }
    std::size_t LastReadEnd() const { return m_Position + m_LastReadEnd; }
    std::size_t End() const { return m_Position + m_Offset; }

private:
    const unsigned char* m_Run;
    std::size_t m_Available;
    std::size_t m_Position;
    std::size_t m_FromWindowStart;
    std::size_t m_Offset = 0;
    std::size_t m_LastReadEnd = 0;
};

// The readable run and its copy in the clip's storage.
struct RunCopy
{
    const unsigned char* from = nullptr;
    unsigned char* to = nullptr;

    template<class T> T* At(const T* inRun) const
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(inRun);
        return reinterpret_cast<T*>(to + (bytes - from));
    }
};

// A name's characters in place: its length, the bytes, padding to 4.
struct StoredName
{
    const char* chars = nullptr;
    std::uint32_t length = 0;

    // Names this long go field by field: the reader's block moves for them
    // are its own.
    static constexpr std::uint32_t kLongest = 255;

    // The length word lies in the run (the field before found it); false
    // unless the characters, their padding and the `following` bytes do too.
    bool Parse(StoredFieldCursor& cursor, std::size_t following)
    {
        length = cursor.Next<std::uint32_t>();
        if (length > kLongest || !cursor.Has(length + 3 + following))
            return false;
        chars = reinterpret_cast<const char*>(cursor.Skip(length));
        cursor.Align();
        return true;
    }
    // Points at the copy, closing the name there.
    void AssignTo(CurveName& name, const RunCopy& copy) const
    {
        if (length == 0)
            return name.Borrow("", 0);
        char* copied = copy.At(chars);
        copied[length] = '\0';
        name.Borrow(copied, length);
    }
};

// A curve field in place: the key count and keys, then both wrap modes.
template<class T> struct StoredCurve
{
    using Key = KeyframeTpl<T>;
    const unsigned char* keys = nullptr;
    std::uint32_t count = 0;
    std::int32_t preInfinity = 0;
    std::int32_t postInfinity = 0;

    // False unless the curve and the `following` bytes lie in the run.
    bool Parse(StoredFieldCursor& cursor, std::size_t following)
    {
        if (!cursor.Has(4))
            return false;
        count = cursor.Next<std::uint32_t>();
        const std::uint64_t bytes = std::uint64_t(count) * sizeof(Key);
        if (!cursor.Has(bytes + 8 + following))
            return false;
        keys = cursor.Skip(std::size_t(bytes));
        preInfinity = cursor.Next<std::int32_t>();
        postInfinity = cursor.Next<std::int32_t>();
        return true;
    }
    // Points at the copy.
    void AssignTo(AnimationCurveTpl<T>& curve, const RunCopy& copy) const
    {
        DynamicArray<Key>& target = curve.GetKeys();
        if (count == 0)
            target.clear_dealloc();
        else
        {
            Key* first = reinterpret_cast<Key*>(copy.At(keys));
            target.assign_external(first, first + count);
        }
        curve.SetWrapModes(preInfinity, postInfinity);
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
    RunCopy copy;
    std::size_t copied = 0;

    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kStretch = 4096;
    // Each list gives back its block from the 16-byte boundary after its
    // copy, losing up to 19 bytes of the room past it, and a clip has a few
    // lists read in place.
    static constexpr std::size_t kLaterListsSlack = 8 * 32;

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
    // A block for a copy of the whole run and one more byte (room for the
    // last name's zero), placed so that what lies at a multiple of 4 from
    // the window's start in the stream lies at a multiple of 4 in memory
    // too. A new block also places the copy where the run lies within its
    // cache line (a block copy between equally aligned ends runs at full
    // speed) and holds some bytes more, so that the lists after this one
    // fit in what it gives back. False without memory.
    bool StartCopy()
    {
        const std::size_t streamAlignment = (position - transfer.GetCachedReader().GetWindowStart()) & 3;
        const std::size_t room = storage->Room();
        const bool continues = room >= available + 4;
        const std::size_t size = continues ? room : kLine + kLaterListsSlack + available + 1;
        auto* block = static_cast<unsigned char*>(storage->Allocate(size, size));
        if (block == nullptr)
            return false;
        const std::uintptr_t apart = reinterpret_cast<std::uintptr_t>(run) - reinterpret_cast<std::uintptr_t>(block);
        const std::size_t shift = continues ? streamAlignment : (apart & (kLine - 4)) | streamAlignment;
        copy = RunCopy{run, block + shift};
        return true;
    }
    // The copy holds the run's bytes up to end and the byte after it (where
    // a name's zero may go), copied a stretch at a time ahead of the parse so
    // that no later stretch overwrites a zero.
    const RunCopy& CopyThrough(std::size_t end)
    {
        if (end >= copied && copied < available)
        {
            const std::size_t next = std::min(available, std::max(end + 1, copied + kStretch));
            std::memcpy(copy.to + copied, run + copied, next - copied);
            copied = next;
        }
        return copy;
    }
    // Gives the storage back the block past the copied records' last byte
    // and the zero after it.
    void EndCopy(std::size_t used) const { storage->GiveBack(used != 0 ? copy.to + used + 1 : copy.to); }
    void Finish(const StoredFieldCursor& cursor)
    {
        transfer.GetCachedReader().MovePastParsed(cursor.LastReadEnd(), cursor.End());
    }
};

// A rotation, position or scale curve: curve, path. False, with the cursor
// untouched, when it cannot be read in place; the field-by-field read then
// sets the whole record.
template<class T, class Record> bool ParsePathCurve(StoredFieldCursor& cursor, Record& record, InPlaceRead& read)
{
    StoredFieldCursor attempt = cursor;
    StoredCurve<T> curve;
    StoredName path;
    if (!curve.Parse(attempt, 4) || !path.Parse(attempt, 0))
        return false;
    const RunCopy& copy = read.CopyThrough(attempt.LastReadOffset());
    curve.AssignTo(record.curve, copy);
    path.AssignTo(record.path, copy);
    cursor = attempt;
    return true;
}

// A float curve: curve, attribute, path, class, script.
bool ParseFloatCurve(StoredFieldCursor& cursor, FloatCurve& record, InPlaceRead& read)
{
    StoredFieldCursor attempt = cursor;
    StoredCurve<float> curve;
    StoredName attribute, path;
    if (!curve.Parse(attempt, 4) || !attribute.Parse(attempt, 4) || !path.Parse(attempt, 12))
        return false;
    const std::int32_t classID = attempt.Next<std::int32_t>();
    LocalSerializedObjectIdentifier script;
    script.localSerializedFileIndex = attempt.Next<std::int32_t>();
    script.localIdentifierInFile = attempt.Next<std::int32_t>();
    const RunCopy& copy = read.CopyThrough(attempt.LastReadOffset());
    curve.AssignTo(record.curve, copy);
    attribute.AssignTo(record.attribute, copy);
    path.AssignTo(record.path, copy);
    record.classID = classID;
    record.script = PPtr<MonoScript>(read.transfer.InstanceIDFromStored(script));
    cursor = attempt;
    return true;
}

// Records from the first on, while each can be read in place and copied;
// the reader then moves past the last of them once.
template<class Record, class Parse>
std::size_t ReadInPlace(BinaryReadTransfer& transfer, std::vector<Record>& list, std::size_t count, Parse parse)
{
    RUVOV_ASSERT((list.empty() || list.size() == count) && list.capacity() >= count);
    InPlaceRead read(transfer);
    if (count == 0 || !read.CanParse() || !read.StartCopy())
        return 0;
    StoredFieldCursor cursor = read.Cursor();
    std::size_t done = 0;
    for (; done < count; ++done)
    {
        if (done == list.size())
            list.emplace_back();
        if (!parse(cursor, list[done], read))
            break;
    }
    read.EndCopy(cursor.LastReadOffset());
    if (done == 0)
        return 0;
    read.Finish(cursor);
    return done;
}
} // namespace

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<QuaternionCurve>& list, std::size_t count)
{
    return ReadInPlace(transfer, list, count, [](auto&... parts) { return ParsePathCurve<Quaternionf>(parts...); });
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<Vector3Curve>& list, std::size_t count)
{
    return ReadInPlace(transfer, list, count, [](auto&... parts) { return ParsePathCurve<Vector3f>(parts...); });
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<FloatCurve>& list, std::size_t count)
{
    return ReadInPlace(transfer, list, count, [](auto&... parts) { return ParseFloatCurve(parts...); });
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
