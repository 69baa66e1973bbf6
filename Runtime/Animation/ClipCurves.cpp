// Curve records and bindings read in place. When the reader's source holds
// the file as one run of bytes, the rotation, position, scale and float
// curve records of a list are parsed straight from those bytes. A block of
// the clip's curve storage as large as the readable bytes is taken first;
// the bytes are copied into it a stretch ahead of the parse, every record's
// keys and names point into the copy as soon as it is parsed (each name
// closed by a zero written over the byte after it, a byte the parse has
// already read), and the block's unused tail goes back to the storage. The
// reader then moves past the parsed records once. A clip's empty float
// curve list may instead keep a few parsed parts of each record, building
// the records (and closing their names) at the list's first use. A record
// the parse cannot finish inside the readable bytes (or one with a long
// name, or any record after a refused count) is left for the field-by-field
// read, so errors and results stay that read's.
#include "Runtime/Animation/ClipCurves.h"

#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
// The readable run by offsets from the reader's window start (the reader
// pads each name to a multiple of 4 counted from there), and where the
// copy of each of its bytes lies.
struct StoredRun
{
    const unsigned char* origin = nullptr; // the byte at offset 0
    std::size_t first = 0;                 // the run's first byte
    std::size_t limit = 0;                 // past its last byte
    std::uintptr_t copyOrigin = 0;         // the copy of offset 0

    // Sizes come from 32-bit counts times small records, so the sum cannot wrap.
    bool Fits(std::size_t at, std::uint64_t size) const { return at + size <= limit; }
    template<class T> T Load(std::size_t at) const
    {
        T value;
        std::memcpy(&value, origin + at, sizeof(T));
        return value;
    }
    template<class T> T* InCopy(std::size_t at) const { return reinterpret_cast<T*>(copyOrigin + at); }
};

// Names this long go field by field: the reader's block moves for them are
// its own.
constexpr std::uint32_t kLongestName = 255;

// The bytes a name of `length` characters asks for from its length word on:
// the word, the characters and three more, past the padding to a multiple
// of 4 or over the next field (the copy's zero goes in the first of them).
constexpr std::size_t NameRoom(std::size_t length) { return 4 + length + 3; }

// The name whose length word lies at `at` (the field before found it in the
// run): false unless the characters, their padding and the `following`
// bytes lie in the run too. Otherwise `at` moves past the padding, end is
// where the characters end, and the name points at the copy, closed there
// by a zero over the byte after it (padding or the first byte of the next
// field, which the parse reads from the run).
[[gnu::always_inline]] inline bool ParseName(const StoredRun& run, std::size_t& at, std::size_t& end, LoadedName& name, std::size_t following)
{
    // The next offset is computed from `at` in two steps: the offsets of a
    // list's records form one chain of dependent loads.
    const std::uint32_t length = run.Load<std::uint32_t>(at);
    if (length > kLongestName || !run.Fits(at, NameRoom(length) + following))
        return false;
    const std::size_t start = at;
    at = (start + NameRoom(length)) & ~std::size_t(3);
    end = start + 4 + length;
    name.chars = run.InCopy<char>(start + 4);
    name.length = length;
    return true;
}

// The curve field at `at`: the key count and keys, then both wrap modes.
// False unless it and the `following` bytes lie in the run.
template<class T> [[gnu::always_inline]] inline bool ParseCurve(const StoredRun& run, std::size_t& at, LoadedCurve<T>& curve, std::size_t following)
{
    if (!run.Fits(at, 4))
        return false;
    const std::uint32_t count = run.Load<std::uint32_t>(at);
    const std::uint64_t bytes = std::uint64_t(count) * sizeof(KeyframeTpl<T>);
    if (!run.Fits(at, bytes + 12 + following))
        return false;
    const std::size_t start = at;
    at = start + 12 + std::size_t(bytes);
    curve.keys = count != 0 ? run.InCopy<KeyframeTpl<T>>(start + 4) : nullptr;
    curve.count = count;
    curve.preInfinity = run.Load<std::int32_t>(at - 8);
    curve.postInfinity = run.Load<std::int32_t>(at - 4);
    return true;
}

// The readable run at the reader's position and the clip's key storage;
// CanParse is false when the records or elements must go field by field.
struct InPlaceRead
{
    BinaryReadTransfer& transfer;
    CurveKeyStorage* storage = nullptr;
    StoredRun run;
    std::size_t windowStart = 0;
    std::size_t copied = 0;
    // Whether script references go through the file's remapper.
    bool remaps = false;

    static constexpr std::size_t kLine = 64;
    // Stretches this short are copied with vector moves, which leave the
    // copy's lines in the first-level cache for the names' zeros that
    // follow; a longer copy (a string move) made each of those stores wait.
    static constexpr std::size_t kStretch = 1024;
    // Each list gives back its block from the 16-byte boundary after its
    // copy, losing up to 19 bytes of the room past it, and a clip has a few
    // lists read in place.
    static constexpr std::size_t kLaterListsSlack = 8 * 32;

    explicit InPlaceRead(BinaryReadTransfer& reading) : transfer(reading), remaps(reading.IsSerializedFileTransfer())
    {
        const ClipTransferContext* context = GetClipTransferContext(transfer);
        if (context == nullptr || context->refused || context->keys == nullptr)
            return;
        CachedReader& reader = transfer.GetCachedReader();
        std::size_t available = 0;
        const unsigned char* bytes = reader.GetReadableRun(available);
        if (bytes == nullptr)
            return;
        storage = context->keys;
        windowStart = reader.GetWindowStart();
        run.first = reader.GetPosition() - windowStart;
        run.limit = run.first + available;
        run.origin = bytes - run.first;
        copied = run.first;
    }
    bool CanParse() const { return run.origin != nullptr; }
    // The instance ID of a script reference the file's remapper maps.
    std::int32_t RemappedScriptID(std::int32_t fileIndex, std::int32_t identifierInFile) const
    {
        RUVOV_ASSERT(remaps);
        LocalSerializedObjectIdentifier script;
        script.localSerializedFileIndex = fileIndex;
        script.localIdentifierInFile = identifierInFile;
        return transfer.InstanceIDFromStored(script);
    }
    // A block for `head` bytes (at its start, returned through headStart)
    // and a copy of the whole run and one more byte (room for the last
    // name's zero), placed so that what lies at a multiple of 4 from the
    // window's start in the stream lies at a multiple of 4 in memory too. A
    // new block also places the copy where the run lies within its cache
    // line (a block copy between equally aligned ends runs at full speed)
    // and holds some bytes more, so that the lists after this one fit in
    // what it gives back. False without memory.
    bool StartCopy(std::size_t head = 0, void** headStart = nullptr)
    {
        RUVOV_ASSERT(head % 16 == 0);
        const std::size_t available = run.limit - run.first;
        const std::size_t streamAlignment = run.first & 3;
        const std::size_t room = storage->Room();
        const bool continues = room >= head + available + 4;
        const std::size_t size = continues ? room : head + kLine + kLaterListsSlack + available + 1;
        auto* block = static_cast<unsigned char*>(storage->Allocate(size, size));
        if (block == nullptr)
            return false;
        if (headStart != nullptr)
            *headStart = block;
        block += head;
        const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(run.origin + run.first);
        const std::uintptr_t apart = from - reinterpret_cast<std::uintptr_t>(block);
        const std::size_t shift = continues ? streamAlignment : (apart & (kLine - 4)) | streamAlignment;
        run.copyOrigin = reinterpret_cast<std::uintptr_t>(block + shift) - run.first;
        return true;
    }
    // The copy holds the run's bytes up to end and the byte after it (where
    // a name's zero may go), copied a stretch at a time ahead of the parse so
    // that no later stretch overwrites a zero.
    [[gnu::always_inline]] void CopyThrough(std::size_t end)
    {
        if (end >= copied && copied < run.limit)
        {
            const std::size_t next = std::min(run.limit, std::max(end + 1, copied + kStretch));
            std::memcpy(run.InCopy<unsigned char>(copied), run.origin + copied, next - copied);
            copied = next;
        }
    }
    // The copy of the run's bytes up to end, in one go.
    void CopyAll(std::size_t end)
    {
        RUVOV_ASSERT(copied <= end && end <= run.limit);
        std::memcpy(run.InCopy<unsigned char>(copied), run.origin + copied, end - copied);
        copied = end;
    }
    // Gives the storage back the block past the copied records' last byte
    // and the zero after it (lastReadEnd is the run's first byte when none
    // was).
    void EndCopy(std::size_t lastReadEnd) const
    {
        unsigned char* end = run.InCopy<unsigned char>(lastReadEnd);
        storage->GiveBack(lastReadEnd != run.first ? end + 1 : end);
    }
    // The reader moves past the parsed fields: the last ended at
    // lastReadEnd, and end is past it by padding only.
    void Finish(std::size_t lastReadEnd, std::size_t end)
    {
        transfer.GetCachedReader().MovePastParsed(windowStart + lastReadEnd, windowStart + end);
    }
};

// Closes a parsed name in the copy.
void CloseName(const StoredRun& run, std::size_t end) { *run.InCopy<char>(end) = '\0'; }

// Where parsed records go: appended to an empty list, or over the records
// a reread keeps (each keeping its binding hash, as a field-by-field read
// does).
template<class Record> struct AppendRecords
{
    static constexpr bool kBuiltAsParsed = true;
    std::vector<Record>& list;
    // The list has room for every stored record (ReadInPlace asserts it):
    // telling the compiler so drops the growth path, which would take the
    // parts by address.
    template<class... Parts> void Store(std::size_t, Parts... parts)
    {
        if (list.size() == list.capacity())
            __builtin_unreachable();
        list.emplace_back(parts...);
    }
};
// What float curve records are built from later (see DeferredFloatCurve).
// The parse only reads the run, which is copied once after it; the names
// are closed when the records are built.
struct DeferRecords
{
    static constexpr bool kBuiltAsParsed = false;
    static_assert(4 + kLongestName + 3 <= UINT16_MAX);
    DeferredFloatCurve* parts;
    void Store(std::size_t index, DeferredFloatCurve part) { parts[index] = part; }
};
template<class Record> struct OverwriteRecords
{
    static constexpr bool kBuiltAsParsed = true;
    std::vector<Record>& list;
    template<class... Parts> void Store(std::size_t index, Parts... parts)
    {
        Record& kept = list[index];
        const std::uint32_t bindingHash = kept.bindingHash;
        kept = Record(parts...);
        kept.bindingHash = bindingHash;
    }
};

// Where the variable parts of a record lay, from its first byte: its key
// count, each name's length word and the fields after the last name.
// Records of a list often share their key count and their names' padded
// sizes; finding a record's fields from the last record's offsets instead
// of from the lengths before them lets the parse of the next record start
// before this one's lengths are loaded.
template<std::size_t Names> struct RecordShape
{
    std::uint32_t count = 0;
    std::size_t nameAt[Names] = {};
    std::size_t tailAt = 0;
    // The lengths that pad a name to the same size, from shortest to
    // shortest + spread (none past kLongestName).
    std::uint32_t shortest[Names] = {};
    std::uint32_t spread[Names] = {};

    // Sets the range of lengths of each name from the offsets.
    void MeasureNames()
    {
        for (std::size_t i = 0; i < Names; ++i)
        {
            const std::size_t padded = (i + 1 < Names ? nameAt[i + 1] : tailAt) - nameAt[i];
            RUVOV_ASSERT(padded >= 4 && padded - 4 <= kLongestName + 3);
            shortest[i] = std::uint32_t(padded >= NameRoom(0) ? padded - NameRoom(0) : 0);
            spread[i] = std::uint32_t(std::min<std::size_t>(padded - 4, kLongestName)) - shortest[i];
            RUVOV_ASSERT(shortest[i] + spread[i] <= kLongestName);
        }
    }
    // The bytes from a record's start that ParseAsShaped asks to lie in the
    // run when the record and the `following` bytes are laid out as the
    // shape, with the last name at its longest.
    std::size_t Extent(std::size_t following) const
    {
        const std::size_t lastNameEnd = nameAt[Names - 1] + NameRoom(shortest[Names - 1] + spread[Names - 1]);
        return std::max(tailAt, lastNameEnd) + following;
    }
    // Whether each name's length lies in its range, as it must for the
    // record the shape was learnt from.
    bool Holds(const std::uint32_t (&lengths)[Names]) const
    {
        for (std::size_t i = 0; i < Names; ++i)
            if (lengths[i] < shortest[i] || lengths[i] > shortest[i] + spread[i])
                return false;
        return true;
    }
};

// The record at `at` laid out as `shape`: its curve, names and name ends, as
// ParseCurve and ParseName would find them. False, without loading past the
// run, when it is laid out otherwise (or not all of it and the `following`
// bytes lie in the run). `at` lies on the learnt record's 4-byte grid, so
// the padding after each name ends on a multiple of 4 as it did there, and
// a name keeps its padded size exactly when its length is in the shape's
// range. With KnownRoom the caller has found the shape's extent in the run,
// so the room checks would pass and are left out.
template<bool KnownRoom, class T, std::size_t Names>
[[gnu::always_inline]] inline bool ParseAsShaped(const StoredRun& run, const RecordShape<Names>& shape, std::size_t at,
                                                 std::size_t following, LoadedCurve<T>& curve, LoadedName (&names)[Names],
                                                 std::size_t (&ends)[Names])
{
    RUVOV_ASSERT(!KnownRoom || run.Fits(at, shape.tailAt + following));
    if (!KnownRoom && !run.Fits(at, shape.tailAt + following))
        return false;
    if (run.Load<std::uint32_t>(at) != shape.count)
        return false;
    for (std::size_t i = 0; i < Names; ++i)
    {
        const std::size_t nameAt = at + shape.nameAt[i];
        const std::uint32_t length = run.Load<std::uint32_t>(nameAt);
        if (length - shape.shortest[i] > shape.spread[i])
            return false;
        names[i] = {run.InCopy<char>(nameAt + 4), length};
        ends[i] = nameAt + 4 + length;
    }
    // As ParseName asks of the last name (the others' follow from it).
    RUVOV_ASSERT(!KnownRoom || run.Fits(ends[Names - 1], 3 + following));
    if (!KnownRoom && !run.Fits(ends[Names - 1], 3 + following))
        return false;
    curve.keys = shape.count != 0 ? run.InCopy<KeyframeTpl<T>>(at + 4) : nullptr;
    curve.count = shape.count;
    curve.preInfinity = run.Load<std::int32_t>(at + shape.nameAt[0] - 8);
    curve.postInfinity = run.Load<std::int32_t>(at + shape.nameAt[0] - 4);
    return true;
}

// The shape of the record at `at`, read field after field (see ParseCurve,
// ParseName). False when the record cannot be read in place; a record that
// gives a shape is always laid out as it.
template<class T, std::size_t Names>
[[gnu::always_inline]] inline bool LearnShape(const StoredRun& run, std::size_t at, std::size_t following, RecordShape<Names>& shape)
{
    std::size_t next = at, end = 0;
    LoadedCurve<T> curve;
    LoadedName name;
    if (!ParseCurve(run, next, curve, 4))
        return false;
    RecordShape<Names> found;
    std::uint32_t lengths[Names];
    for (std::size_t i = 0; i < Names; ++i)
    {
        found.nameAt[i] = next - at;
        if (!ParseName(run, next, end, name, i + 1 < Names ? 4 : following))
            return false;
        lengths[i] = name.length;
    }
    found.count = curve.count;
    found.tailAt = next - at;
    found.MeasureNames();
    RUVOV_ASSERT(found.Holds(lengths));
    shape = found;
    return true;
}

// A rotation, position or scale curve: curve, path. False, leaving `at`,
// when it cannot be read in place as `shape`.
template<class T> struct ParsePathCurve
{
    // No scripts: the parse is the same whether the file remaps or not.
    using Remapping = ParsePathCurve;
    using Shape = RecordShape<1>;
    // The bytes after the path.
    static constexpr std::size_t kFollowing = 0;
    static bool Learn(const StoredRun& run, std::size_t at, Shape& shape) { return LearnShape<T>(run, at, kFollowing, shape); }
    template<bool KnownRoom, class Records>
    [[gnu::always_inline]] bool Next(const Shape& shape, InPlaceRead& read, std::size_t& at, std::size_t& lastReadEnd,
                                     Records& records, std::size_t index) const
    {
        LoadedCurve<T> curve;
        LoadedName path[1];
        std::size_t end[1];
        if (!ParseAsShaped<KnownRoom>(read.run, shape, at, kFollowing, curve, path, end))
            return false;
        read.CopyThrough(end[0]);
        CloseName(read.run, end[0]);
        records.Store(index, curve, path[0]);
        at += shape.tailAt;
        lastReadEnd = end[0];
        return true;
    }
};

// A float curve: curve, attribute, path, class, script. The script's file
// index is its reference unless the file's remapper maps it (Remaps).
template<bool Remaps> struct ParseFloatCurveAs
{
    using Remapping = ParseFloatCurveAs<true>;
    using Shape = RecordShape<2>;
    // The class and script after the path.
    static constexpr std::size_t kFollowing = 12;
    static bool Learn(const StoredRun& run, std::size_t at, Shape& shape) { return LearnShape<float>(run, at, kFollowing, shape); }
    template<bool KnownRoom, class Records>
    [[gnu::always_inline]] bool Next(const Shape& shape, InPlaceRead& read, std::size_t& at, std::size_t& lastReadEnd,
                                     Records& records, std::size_t index) const
    {
        const StoredRun& run = read.run;
        LoadedCurve<float> curve;
        LoadedName names[2];
        std::size_t ends[2];
        if (!ParseAsShaped<KnownRoom>(run, shape, at, kFollowing, curve, names, ends))
            return false;
        const std::size_t tail = at + shape.tailAt;
        const std::int32_t classID = run.Load<std::int32_t>(tail);
        const std::int32_t scriptFileIndex = run.Load<std::int32_t>(tail + 4);
        const std::int32_t scriptIdentifier = run.Load<std::int32_t>(tail + 8);
        const std::size_t next = tail + kFollowing;
        // The remapping parse runs only when the file remaps (ParseRecords).
        const PPtr<MonoScript> script(Remaps ? read.RemappedScriptID(scriptFileIndex, scriptIdentifier) : scriptFileIndex);
        if constexpr (Records::kBuiltAsParsed)
        {
            read.CopyThrough(next);
            CloseName(run, ends[0]);
            CloseName(run, ends[1]);
            records.Store(index, curve, names[0], names[1], classID, script);
        }
        else
        {
            // The window's offsets are 32-bit (DeferRecordsInPlace).
            records.Store(index, DeferredFloatCurve{std::uint32_t(at), std::uint16_t(shape.nameAt[1] - shape.nameAt[0]),
                                                    classID, script});
        }
        at = next;
        lastReadEnd = next;
        return true;
    }
};
using ParseFloatCurve = ParseFloatCurveAs<false>;

// How many records from `at` on, `stride` bytes apart, have `extent` bytes
// in the run.
std::size_t RecordsWithRoom(const StoredRun& run, std::size_t at, std::size_t stride, std::size_t extent)
{
    RUVOV_ASSERT(stride != 0);
    if (!run.Fits(at, extent))
        return 0;
    return (run.limit - at - extent) / stride + 1;
}

// Records from `done` on, while each can be read in place: the shape of
// the next record is found field by field, then it and the records laid
// out as it are parsed from that shape (a constant of their loop).
template<class Parse, class Records>
void ParseShapedRecords(InPlaceRead& read, Records& records, std::size_t count, std::size_t& at, std::size_t& lastReadEnd,
                        std::size_t& done)
{
    const Parse parse;
    typename Parse::Shape learnt;
    while (done < count && Parse::Learn(read.run, at, learnt))
    {
        const typename Parse::Shape shape = learnt;
        const std::size_t first = done;
        // A record's length and padding are multiples of 4 from a record on
        // the grid; one off the grid is followed by records on it, where
        // its names' padding ends elsewhere, so its shape is its own.
        const std::size_t end = (at & 3) == 0 ? count : first + 1;
        // Records laid out as the shape follow each other a fixed stride
        // apart: those whose extent lies in the run skip the room checks.
        const std::size_t roomy = std::min(end, first + RecordsWithRoom(read.run, at, shape.tailAt + Parse::kFollowing,
                                                                        shape.Extent(Parse::kFollowing)));
        while (done < roomy && parse.template Next<true>(shape, read, at, lastReadEnd, records, done))
            ++done;
        if (done == roomy)
            while (done < end && parse.template Next<false>(shape, read, at, lastReadEnd, records, done))
                ++done;
        // Every parsed record ends on the grid, whichever way it started.
        RUVOV_ASSERT(done == first || (at & 3) == 0);
        RUVOV_ASSERT(done != first);
        if (done == first)
            return;
    }
}

// A file whose remapper maps the records' scripts has a loop of its own,
// so that the other loop's deferred parse calls nothing and keeps its
// offsets in registers (records built as parsed still copy and close).
template<class Parse, class Records>
void ParseRecords(InPlaceRead& read, Records& records, std::size_t count, std::size_t& at, std::size_t& lastReadEnd, std::size_t& done)
{
    if (read.remaps)
        return ParseShapedRecords<typename Parse::Remapping>(read, records, count, at, lastReadEnd, done);
    ParseShapedRecords<Parse>(read, records, count, at, lastReadEnd, done);
}

// Records from the first on, while each can be read in place and copied;
// the reader then moves past the last of them once.
template<class Parse, class Record>
std::size_t ReadInPlace(BinaryReadTransfer& transfer, std::vector<Record>& list, std::size_t count)
{
    RUVOV_ASSERT((list.empty() || list.size() == count) && list.capacity() >= count);
    if (count == 0)
        return 0;
    InPlaceRead read(transfer);
    if (!read.CanParse() || !read.StartCopy())
        return 0;
    std::size_t at = read.run.first, lastReadEnd = read.run.first;
    std::size_t done = 0;
    if (list.empty())
    {
        AppendRecords<Record> records{list};
        ParseRecords<Parse>(read, records, count, at, lastReadEnd, done);
    }
    else
    {
        OverwriteRecords<Record> records{list};
        ParseRecords<Parse>(read, records, count, at, lastReadEnd, done);
    }
    read.EndCopy(lastReadEnd);
    if (done == 0)
        return 0;
    read.Finish(lastReadEnd, at);
    return done;
}
} // namespace

bool DeferRecordsInPlace(BinaryReadTransfer& transfer, std::vector<FloatCurve>& list, std::size_t count, std::size_t& first)
{
    static_assert(std::is_trivially_destructible_v<DeferredFloatCurve>);
    first = 0;
    const ClipTransferContext* context = GetClipTransferContext(transfer);
    if (count == 0 || context == nullptr || context->deferredFloatCurves == nullptr)
        return false;
    RUVOV_ASSERT(context->deferredFloatCurves->count == 0);
    InPlaceRead read(transfer);
    void* head = nullptr;
    const std::size_t headSize = (count * sizeof(DeferredFloatCurve) + 15) & ~std::size_t(15);
    // Records are found by 32-bit offsets in the window.
    if (!read.CanParse() || read.run.limit > UINT32_MAX || !read.StartCopy(headSize, &head))
        return false;
    DeferRecords records{static_cast<DeferredFloatCurve*>(head)};
    std::size_t at = read.run.first, lastReadEnd = read.run.first, done = 0;
    ParseRecords<ParseFloatCurve>(read, records, count, at, lastReadEnd, done);
    if (done == 0)
    {
        read.storage->GiveBack(head);
        return false;
    }
    read.CopyAll(lastReadEnd);
    read.EndCopy(lastReadEnd);
    read.Finish(lastReadEnd, at);
    DeferredFloatCurves parsed{records.parts, done, read.run.copyOrigin};
    if (done == count)
    {
        *context->deferredFloatCurves = parsed;
        return true;
    }
    list.reserve(count);
    BuildDeferredCurves(parsed, list);
    first = done;
    return false;
}

void BuildDeferredCurves(DeferredFloatCurves& deferred, std::vector<FloatCurve>& list)
{
    RUVOV_ASSERT(list.empty());
    list.reserve(deferred.count);
    for (std::size_t i = 0; i < deferred.count; ++i)
    {
        const DeferredFloatCurve& record = deferred.records[i];
        auto* stored = reinterpret_cast<unsigned char*>(deferred.origin + record.at);
        LoadedCurve<float> curve;
        std::memcpy(&curve.count, stored, 4);
        const std::size_t keyBytes = std::size_t(curve.count) * sizeof(KeyframeTpl<float>);
        curve.keys = curve.count != 0 ? reinterpret_cast<KeyframeTpl<float>*>(stored + 4) : nullptr;
        std::memcpy(&curve.preInfinity, stored + 4 + keyBytes, 4);
        std::memcpy(&curve.postInfinity, stored + 8 + keyBytes, 4);
        auto* attribute = reinterpret_cast<char*>(stored + 16 + keyBytes);
        char* path = attribute + record.pathFromAttribute;
        // Each zero lies on the byte after a name: padding, or the first byte
        // of the path's length (read before) or of the class (in the record).
        // The lengths are read from the copy, which the parse checked: a
        // second build over the same copy would read a closed length.
        std::uint32_t attributeLength, pathLength;
        std::memcpy(&attributeLength, attribute - 4, 4);
        std::memcpy(&pathLength, path - 4, 4);
        RUVOV_ASSERT(attributeLength <= kLongestName && pathLength <= kLongestName);
        RUVOV_ASSERT(attributeLength + 4 <= record.pathFromAttribute);
        attribute[attributeLength] = '\0';
        path[pathLength] = '\0';
        list.emplace_back(curve, LoadedName{attribute, attributeLength}, LoadedName{path, pathLength}, record.classID,
                          record.script);
    }
    deferred = DeferredFloatCurves();
}

bool ReadCurveNameIntoStorage(BinaryReadTransfer& transfer, CurveName& name)
{
    const ClipTransferContext* context = GetClipTransferContext(transfer);
    CachedReader& reader = transfer.GetCachedReader();
    if (context == nullptr || context->keys == nullptr || reader.HasActiveResourceImage())
        return false;
    const std::size_t length = transfer.ReadArraySize(SerializeTraits<char>::kMinimumSize);
    if (length == 0)
    {
        name = CurveName();
        transfer.Align();
        return true;
    }
    auto* chars = static_cast<char*>(context->keys->Allocate(length + 1, reader.GetBytesLeftInWindow() + 1));
    if (chars == nullptr)
    {
        name = CurveName();
        transfer.TransferTypelessData(std::uint32_t(length), nullptr);
        RefuseClipRead(transfer);
        return true;
    }
    transfer.ReadDirect(chars, length);
    chars[length] = '\0';
    transfer.Align();
    name.Borrow(chars, std::uint32_t(length));
    return true;
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<QuaternionCurve>& list, std::size_t count)
{
    return ReadInPlace<ParsePathCurve<Quaternionf>>(transfer, list, count);
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<Vector3Curve>& list, std::size_t count)
{
    return ReadInPlace<ParsePathCurve<Vector3f>>(transfer, list, count);
}

std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<FloatCurve>& list, std::size_t count)
{
    return ReadInPlace<ParseFloatCurve>(transfer, list, count);
}

// Bindings: path and attribute hashes, script, class, custom type, flag.
// In memory the script reference follows the hashes and the last three
// fields follow it, so a binding is one shuffle and one store (the
// script's file index is its reference unless the file's remapper maps
// it).
static_assert(std::is_trivially_copyable_v<GenericBinding> && sizeof(PPtr<Object>) == 4 &&
              offsetof(GenericBinding, script) == 8 && offsetof(GenericBinding, classID) == 12 &&
              offsetof(GenericBinding, customType) == 14 && offsetof(GenericBinding, isPPtrCurve) == 15);

namespace
{
constexpr std::size_t kStoredBindingSize = 4 + 4 + 8 + 2 + 1 + 1;
static_assert(sizeof(GenericBinding) == 16 && kStoredBindingSize == 20);

// A binding is the stored words 0, 1 and 2 of one load and word 4, the
// last word of a load one word on: one shuffle and one store.
[[gnu::always_inline]] inline void PlaceBinding(const unsigned char* stored, GenericBinding* placed)
{
#if defined(__SSE__)
    const __m128 head = _mm_loadu_ps(reinterpret_cast<const float*>(stored));
    const __m128 tail = _mm_loadu_ps(reinterpret_cast<const float*>(stored + 4));
    _mm_storeu_ps(reinterpret_cast<float*>(placed), _mm_shuffle_ps(head, tail, _MM_SHUFFLE(3, 1, 1, 0)));
#else
    auto* bytes = reinterpret_cast<unsigned char*>(placed);
    std::memcpy(bytes, stored, 12);
    std::memcpy(bytes + 12, stored + 16, 4);
#endif
}
} // namespace

bool ReadElementsInPlace(BinaryReadTransfer& transfer, DynamicArray<GenericBinding>& bindings, std::size_t count)
{
    constexpr std::size_t kStoredSize = kStoredBindingSize;
    InPlaceRead read(transfer);
    const std::uint64_t size = std::uint64_t(count) * kStoredSize;
    if (!read.CanParse() || !read.run.Fits(read.run.first, size))
        return false;
    // Beside the muscle constant when its block has room, else in the key
    // storage (the stored form is larger than the memory one, which bounds
    // the count).
    const std::size_t bytes = count * sizeof(GenericBinding);
    dozivar::memory::ChainedAllocator* beside = GetClipTransferContext(transfer)->clipChain;
    void* memory = nullptr;
    if (beside != nullptr && beside->Room() >= bytes + alignof(GenericBinding))
        memory = beside->Allocate(bytes, alignof(GenericBinding));
    else
        memory = read.storage->Allocate(bytes, read.run.limit - read.run.first);
    auto* placed = static_cast<GenericBinding*>(memory);
    if (placed == nullptr)
        return false;
    const unsigned char* stored = read.run.origin + read.run.first;
    for (std::size_t i = 0; i < count; ++i)
    {
        PlaceBinding(stored, placed + i);
        stored += kStoredSize;
    }
    if (read.remaps)
    {
        stored = read.run.origin + read.run.first;
        for (std::size_t i = 0; i < count; ++i)
        {
            std::int32_t scriptFileIndex, scriptIdentifier;
            std::memcpy(&scriptFileIndex, stored + 8, 4);
            std::memcpy(&scriptIdentifier, stored + 12, 4);
            placed[i].script = PPtr<Object>(read.RemappedScriptID(scriptFileIndex, scriptIdentifier));
            stored += kStoredSize;
        }
    }
    bindings.assign_external(placed, placed + count);
    const std::size_t end = read.run.first + std::size_t(size);
    read.Finish(end, end);
    return true;
}
