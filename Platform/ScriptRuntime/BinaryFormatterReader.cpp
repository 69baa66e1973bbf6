/*
 * Rebuilds an object graph from a binary record stream in two phases. The parser first walks the
 * bytes once and turns them into plain tables of libraries, class descriptions and objects, where
 * a link between objects is still only an id. The builder then checks the links reachable from the
 * root, creates an instance for each table entry and only afterwards fills them in, so a reference
 * may point at a record that comes later in the stream. A failed check raises, so no half-filled
 * graph is returned. Members that differ between stream and class are reported instead of refused.
 */
#include "Platform/ScriptRuntime/BinaryFormatter.h"

#include <cstring>
#include <map>
#include <unordered_map>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/BinaryRecords.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
namespace
{
using ScriptRuntime::BinaryType;
using ScriptRuntime::Class;
using ScriptRuntime::PrimitiveType;
using ScriptRuntime::RecordType;

// Arrays longer than this are refused: a null run can claim any length in
// five bytes.
constexpr int64_t kMaxArrayLength = 1 << 24;

// Does not return, which is why callers go on after it without a return or an else. The text lands
// in the middle of a sentence, so callers pass a fragment with no capital and no full stop.
[[noreturn]] void Malformed(const std::string& what)
{
    ScriptRuntime::Raise<SerializationException>("Binary stream is invalid: " + what + ".");
}

// A value as read, before the runtime type of its slot is known. The kind decides which other
// fields count: primitive and bits for kPrimitive, id for kReference, and none for kNull, which is
// what a default-made value is.
struct StreamValue
{
    enum Kind : uint8_t { kNull, kPrimitive, kReference } kind = kNull;
    PrimitiveType primitive = PrimitiveType::None;
    // The value's little-endian bytes, widened with zeros and not yet interpreted. An Int32 of -1
    // is held as 0x00000000FFFFFFFF, and StorePrimitive later copies only the low four bytes back.
    uint64_t bits = 0;
    int32_t id = 0;
};

// The shape of a class as the stream describes it, shared by the objects whose records name its
// id. When types are present, members, types and primitives run in parallel by index.
struct ClassInfo
{
    std::string name;
    std::vector<std::string> members;
    std::vector<BinaryType> types;        // empty for records without types
    std::vector<PrimitiveType> primitives; // per member, for primitive types
    int32_t libraryId = 0;                // 0: a system class
};

// One parsed object. For a class, values has one entry per member in ClassInfo order; for an array
// it has one per element with null runs already expanded, so its size is the array's length.
struct StreamObject
{
    enum Kind : uint8_t { kClass, kArray, kString } kind = kClass;
    int32_t metadata = 0;                 // class records: the id whose ClassInfo applies
    std::vector<StreamValue> values;
    std::string text;                     // strings
    // Arrays: the element class by name (empty for string/object/primitive).
    std::string elementName;
    int32_t elementLibrary = 0;
    BinaryType elementType = BinaryType::Class;
    PrimitiveType elementPrimitive = PrimitiveType::None;
};

// Phase one: the records, checked for shape, ids resolved later.
class RecordParser
{
public:
    // The bytes are only viewed, so they must stay alive and unchanged until Parse returns. Names
    // and texts are copied into the tables.
    explicit RecordParser(std::string_view bytes) : m_Bytes(bytes) {}

    int32_t rootId = 0;
    std::map<int32_t, std::string> libraries;
    // Keyed by the id of the object whose record described the class. ReadClassValues keeps a
    // reference to an entry while nested records add others, so the container must not move its
    // elements on insertion.
    std::map<int32_t, ClassInfo> classInfos;
    std::unordered_map<int32_t, StreamObject> objects;

    // Reads the header, then records until MessageEnd; bytes after that are not looked at. Library
    // records are accepted only here, between object records, because ValueRecord refuses them. A
    // library must therefore come before the class or array record that names it as its own.
    void Parse()
    {
        if (Byte() != uint8_t(RecordType::SerializedStreamHeader))
            Malformed("no stream header");
        rootId = Int32();
        Int32();  // header id
        const int32_t major = Int32();
        const int32_t minor = Int32();
        if (major != 1 || minor != 0)
            Malformed("unsupported format version");
        for (;;)
        {
            const uint8_t type = Byte();
            if (type == uint8_t(RecordType::MessageEnd))
                return;
            if (type == uint8_t(RecordType::BinaryLibrary))
            {
                ReadLibrary();
                continue;
            }
            if (!ReadObjectRecord(type))
                Malformed("unexpected record " + std::to_string(type) + " at the top level");
        }
    }

private:
    std::string_view m_Bytes;
    size_t m_At = 0;
    // Number of object records currently open around the read position, kept by ReadObjectRecord.
    int m_Depth = 0;

    size_t Remaining() const { return m_Bytes.size() - m_At; }
    void Need(size_t count)
    {
        // Each advance of m_At is preceded by this check, so m_At never passes the end and
        // Remaining cannot wrap. Comparing with what is left, rather than adding count to m_At,
        // also rules out overflow for huge counts.
        if (count > Remaining())
            Malformed("unexpected end of stream");
    }
    uint8_t Byte()
    {
        Need(1);
        return uint8_t(m_Bytes[m_At++]);
    }
    // Puts the lowest byte first whatever the host's byte order: 2C 01 00 00 gives 0x2C + (0x01 <<
    // 8) = 300. The width must not exceed 8, the size of the result.
    uint64_t Raw(int width)
    {
        Need(size_t(width));
        uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= uint64_t(uint8_t(m_Bytes[m_At++])) << (8 * i);
        return v;
    }
    int32_t Int32() { return int32_t(uint32_t(Raw(4))); }
    int32_t Count()
    {
        const int32_t count = Int32();
        if (count < 0)
            Malformed("negative count");
        return count;
    }
    // The length comes in groups of seven bits, lowest first, with the high bit set on each byte
    // but the last. AC 02 gives 0x2C | (0x02 << 7) = 44 + 256 = 300. At most five bytes are taken:
    // a sixth would need a shift of 35, more than a 32-bit length can hold.
    std::string LengthPrefixed()
    {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            if (shift > 28)
                Malformed("bad string length");
            const uint8_t part = Byte();
            length |= uint32_t(part & 0x7F) << shift;
            if (!(part & 0x80))
                break;
        }
        Need(length);
        std::string text(m_Bytes.substr(m_At, length));
        m_At += length;
        return text;
    }
    // Libraries, classes and objects draw on one set of ids, so a new id must be absent from all
    // three tables. Zero is refused too, which lets a libraryId of 0 mean a system class without
    // clashing with a real library.
    int32_t NewId()
    {
        const int32_t id = Int32();
        if (id == 0 || objects.count(id) || classInfos.count(id) || libraries.count(id))
            Malformed("object id " + std::to_string(id) + " is used twice");
        return id;
    }

    void ReadLibrary()
    {
        const int32_t id = NewId();
        libraries[id] = LengthPrefixed();
    }

    // A width of 0 marks a kind that cannot be read. Refusing it here means PrimitiveValue and the
    // size check in ReadElements work only with kinds that take up bytes.
    PrimitiveType Primitive()
    {
        const auto kind = PrimitiveType(Byte());
        if (ScriptRuntime::PrimitiveWidth(kind) == 0)
            Malformed("unsupported primitive type " + std::to_string(int(kind)));
        return kind;
    }

    StreamValue PrimitiveValue(PrimitiveType kind)
    {
        StreamValue v;
        v.kind = StreamValue::kPrimitive;
        v.primitive = kind;
        v.bits = Raw(ScriptRuntime::PrimitiveWidth(kind));
        return v;
    }

    // The id goes out through a parameter because it names the object being read, while the
    // returned description may later serve other objects as well.
    ClassInfo ReadClassInfo(int32_t& id)
    {
        ClassInfo info;
        id = NewId();
        info.name = LengthPrefixed();
        const int32_t count = Count();
        Need(size_t(count));  // every name takes a byte at least
        for (int32_t i = 0; i < count; ++i)
            info.members.push_back(LengthPrefixed());
        return info;
    }

    // The stream holds the type bytes of all members first and their extra details after them,
    // hence two loops. Class names and library ids of members are read only to move past them:
    // Store checks each value against the runtime field's own type, not against what the stream
    // declares.
    void ReadMemberTypes(ClassInfo& info)
    {
        const size_t count = info.members.size();
        for (size_t i = 0; i < count; ++i)
        {
            const uint8_t type = Byte();
            if (type > uint8_t(BinaryType::PrimitiveArray))
                Malformed("bad member type");
            info.types.push_back(BinaryType(type));
        }
        info.primitives.assign(count, PrimitiveType::None);
        for (size_t i = 0; i < count; ++i)
        {
            switch (info.types[i])
            {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                info.primitives[i] = Primitive();
                break;
            case BinaryType::SystemClass:
                LengthPrefixed();
                break;
            case BinaryType::Class:
                LengthPrefixed();
                Int32();
                break;
            default:
                break;
            }
        }
    }

    // An object record (class, string or array); false for other records.
    bool ReadObjectRecord(uint8_t type)
    {
        // Class and array records come back here through ValueRecord, so this bounds the
        // recursion: a top-level record is at depth 1 and one at depth 65 is refused. Objects
        // linked by MemberReference do not nest, so a long chain of them is not limited here.
        if (++m_Depth > 64)
            Malformed("records nested too deep");
        bool known = true;
        switch (RecordType(type))
        {
        case RecordType::ClassWithId: ReadClassWithId(); break;
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: ReadClassRecord(RecordType(type)); break;
        case RecordType::BinaryObjectString: ReadString(); break;
        case RecordType::BinaryArray: ReadBinaryArray(); break;
        case RecordType::ArraySinglePrimitive: ReadSingleArray(BinaryType::PrimitiveArray); break;
        case RecordType::ArraySingleObject: ReadSingleArray(BinaryType::ObjectArray); break;
        case RecordType::ArraySingleString: ReadSingleArray(BinaryType::StringArray); break;
        default: known = false; break;
        }
        --m_Depth;
        return known;
    }

    void ReadClassRecord(RecordType type)
    {
        int32_t id = 0;
        ClassInfo info = ReadClassInfo(id);
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        if (typed)
            ReadMemberTypes(info);
        // The library id follows the member types, so it can be read only now. Id 0 fails the
        // lookup as well, because NewId never lets it into the table; only the two system records
        // leave libraryId at 0.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
        {
            info.libraryId = Int32();
            if (!libraries.count(info.libraryId))
                Malformed("class " + info.name + " names an unknown library");
        }
        // Stored before the values are read, because a nested ClassWithId record may already use
        // this class's description, as when an object holds another of its own class inline.
        classInfos[id] = std::move(info);
        ReadClassValues(id, id);
    }

    // A further object of a class already described: the record carries only its own id and the id
    // of the object that brought the description, which must have come earlier in the stream.
    void ReadClassWithId()
    {
        const int32_t id = NewId();
        const int32_t metadata = Int32();
        if (!classInfos.count(metadata))
            Malformed("class metadata " + std::to_string(metadata) + " is unknown");
        ReadClassValues(id, metadata);
    }

    // Reads one value per member, in the order of the description, so values[i] belongs to
    // members[i]; Fill relies on that. The object is built in a local and replaces the placeholder
    // only when complete.
    void ReadClassValues(int32_t id, int32_t metadata)
    {
        StreamObject object;
        object.kind = StreamObject::kClass;
        object.metadata = metadata;
        objects[id] = StreamObject();  // claims the id before nested records
        const ClassInfo& info = classInfos.at(metadata);
        for (size_t i = 0; i < info.members.size(); ++i)
        {
            // A member declared primitive is stored as bare bytes with no record type in front.
            // Without declared types even a primitive needs a record of its own,
            // MemberPrimitiveTyped, which ValueRecord handles.
            if (!info.types.empty() && info.types[i] == BinaryType::Primitive)
                object.values.push_back(PrimitiveValue(info.primitives[i]));
            else
                object.values.push_back(ValueRecord(false).front());
        }
        objects[id] = std::move(object);
    }

    // One value record: a null run (arrays only), a reference, an inline
    // string, primitive or object.
    std::vector<StreamValue> ValueRecord(bool inArray)
    {
        const uint8_t type = Byte();
        StreamValue v;
        switch (RecordType(type))
        {
        case RecordType::ObjectNull: return {v};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
        {
            if (!inArray)
                Malformed("a null run outside an array");
            const int64_t count = type == uint8_t(RecordType::ObjectNullMultiple) ? Count() : Byte();
            // Checked before the vector is built, since a few bytes of input could otherwise ask
            // for a huge allocation. Whether the run fits its array is checked later, in
            // ReadElements.
            if (count > kMaxArrayLength)
                Malformed("null run too long");
            return std::vector<StreamValue>(size_t(count), v);
        }
        case RecordType::MemberReference:
            v.kind = StreamValue::kReference;
            v.id = Int32();
            return {v};
        case RecordType::MemberPrimitiveTyped: return {PrimitiveValue(Primitive())};
        default: break;
        }
        // The nested readers advance m_At, so the place of the id is kept now. Each object record
        // starts with its id and NewId has read it through Need by the time the call returns, so
        // the four bytes at this position exist.
        const size_t at = m_At;
        if (!ReadObjectRecord(type))
            Malformed("unexpected record " + std::to_string(type) + " as a value");
        // The inline record's id follows its type byte.
        v.kind = StreamValue::kReference;
        v.id = int32_t(uint32_t(uint8_t(m_Bytes[at])) | uint32_t(uint8_t(m_Bytes[at + 1])) << 8 |
                       uint32_t(uint8_t(m_Bytes[at + 2])) << 16 | uint32_t(uint8_t(m_Bytes[at + 3])) << 24);
        return {v};
    }

    void ReadString()
    {
        const int32_t id = NewId();
        StreamObject object;
        object.kind = StreamObject::kString;
        object.text = LengthPrefixed();
        objects[id] = std::move(object);
    }

    int32_t ArrayLength()
    {
        const int32_t length = Count();
        if (length > kMaxArrayLength)
            Malformed("array too long");
        return length;
    }

    void ReadBinaryArray()
    {
        const int32_t id = NewId();
        StreamObject object;
        object.kind = StreamObject::kArray;
        const uint8_t shape = Byte();
        // A non-zero shape stops the test before the rank is read, which does no harm as both
        // cases raise. The rank must be 1 because only a single length follows.
        if (shape != 0 || Int32() != 1)
            Malformed("only single-dimensional arrays are supported");
        const int32_t length = ArrayLength();
        const uint8_t type = Byte();
        if (type > uint8_t(BinaryType::PrimitiveArray))
            Malformed("bad array element type");
        object.elementType = BinaryType(type);
        if (object.elementType == BinaryType::Primitive)
            object.elementPrimitive = Primitive();
        else if (object.elementType == BinaryType::SystemClass)
            object.elementName = LengthPrefixed();
        else if (object.elementType == BinaryType::Class)
        {
            object.elementName = LengthPrefixed();
            object.elementLibrary = Int32();
            if (!libraries.count(object.elementLibrary))
                Malformed("array of " + object.elementName + " names an unknown library");
        }
        else if (object.elementType != BinaryType::String && object.elementType != BinaryType::Object)
            Malformed("arrays of arrays are not supported");
        // Claims the id as ReadClassValues does, so that a record nested among the elements cannot
        // take the same one.
        objects[id] = StreamObject();
        ReadElements(object, length);
        objects[id] = std::move(object);
    }

    // The record type already implies the element kind, so there is no type name in the stream,
    // only a primitive code for primitive arrays. The kind passed in describes the whole array and
    // is turned into the kind of one element.
    void ReadSingleArray(BinaryType kind)
    {
        const int32_t id = NewId();
        StreamObject object;
        object.kind = StreamObject::kArray;
        const int32_t length = ArrayLength();
        if (kind == BinaryType::PrimitiveArray)
        {
            object.elementType = BinaryType::Primitive;
            object.elementPrimitive = Primitive();
        }
        else
            object.elementType = kind == BinaryType::StringArray ? BinaryType::String : BinaryType::Object;
        objects[id] = StreamObject();
        ReadElements(object, length);
        objects[id] = std::move(object);
    }

    void ReadElements(StreamObject& array, int32_t length)
    {
        if (array.elementType == BinaryType::Primitive)
        {
            // Tests the whole block up front, so a large claimed length fails before any element
            // is stored. With 1000 elements of width 4, 4000 bytes must remain.
            Need(size_t(length) * size_t(ScriptRuntime::PrimitiveWidth(array.elementPrimitive)));
            for (int32_t i = 0; i < length; ++i)
                array.values.push_back(PrimitiveValue(array.elementPrimitive));
            return;
        }
        // Counts values, not records, since one record can stand for many nulls: for length 5, a
        // reference, a run of 3 and a reference end the loop after three passes. Each pass
        // consumes at least a byte, so even runs of zero cannot keep it going beyond the stream.
        while (int32_t(array.values.size()) < length)
        {
            std::vector<StreamValue> run = ValueRecord(true);
            if (array.values.size() + run.size() > size_t(length))
                Malformed("null run beyond the array's end");
            array.values.insert(array.values.end(), run.begin(), run.end());
        }
    }
};

// Phase two: classes resolved by name, objects made, members matched by
// name and type-checked, then filled.
class GraphBuilder
{
public:
    // Keeps a reference to the parser, which must outlive the builder and have finished Parse.
    GraphBuilder(RecordParser& records, DeserializationReport* report) : m_Records(records), m_Report(report) {}

    // The order matters. Links are checked before anything is created, and every object is created
    // before the first is filled, because Store looks its targets up in m_Made and the table is
    // walked in no useful order.
    Ref<Object> Build()
    {
        if (!m_Records.objects.count(m_Records.rootId))
            Malformed("the root object " + std::to_string(m_Records.rootId) + " is missing");
        CheckReferences();
        for (auto& [id, record] : m_Records.objects)
            m_Made[id] = Make(record);
        for (auto& [id, record] : m_Records.objects)
            Fill(*m_Made.at(id), record);
        return m_Made.at(m_Records.rootId);
    }

private:
    RecordParser& m_Records;
    DeserializationReport* m_Report;
    std::unordered_map<int32_t, Ref<Object>> m_Made;
    // Per class record: its class, and each stream member's index among the
    // class's members (-1 when unknown).
    std::unordered_map<int32_t, Class*> m_Classes;
    std::unordered_map<int32_t, std::vector<int>> m_MemberSlots;

    // Every reference names an object; no object reaches itself.
    void CheckReferences()
    {
        // A depth-first walk from the root with its own stack, so long chains do not use up the
        // call stack. With 1 -> 2, 1 -> 3 and 2 -> 3, object 3 is done when 1 reaches it again and
        // is simply passed over, so sharing is allowed. With 1 -> 2 -> 1, object 1 is still on the
        // path and the stream is refused.
        std::unordered_map<int32_t, uint8_t> state;  // 1 on the path, 2 done
        std::vector<std::pair<int32_t, size_t>> path{{m_Records.rootId, 0}};
        state[m_Records.rootId] = 1;
        while (!path.empty())
        {
            auto& [id, next] = path.back();
            const StreamObject& object = m_Records.objects.at(id);
            if (next == object.values.size())
            {
                state[id] = 2;
                path.pop_back();
                continue;
            }
            // Next refers to the index stored on the path, so after a child is finished the walk
            // resumes at the following value.
            const StreamValue& v = object.values[next++];
            if (v.kind != StreamValue::kReference)
                continue;
            if (!m_Records.objects.count(v.id))
                Malformed("reference to the missing object " + std::to_string(v.id));
            uint8_t& seen = state[v.id];
            if (seen == 1)
                Malformed("object " + std::to_string(v.id) + " refers to itself through its members");
            if (seen == 0)
            {
                seen = 1;
                // Must stay the last step of the pass: growing the vector may move its elements
                // and leave id and next dangling.
                path.push_back({v.id, 0});
            }
        }
    }

    // Cuts a display name at its first comma, so "Game, Extra" becomes "Game". Without a comma,
    // find gives npos and the whole name is kept.
    static std::string ShortLibraryName(const std::string& displayName)
    {
        return displayName.substr(0, displayName.find(','));
    }

    // Compares short names only, so whatever follows the comma may differ between the stream and
    // the loaded image. The first match wins; null means none, which FindClass passes on as a
    // class not found.
    static ScriptRuntime::Image* FindLibrary(const std::string& displayName)
    {
        const std::string name = ShortLibraryName(displayName);
        for (ScriptRuntime::Image* image : ScriptRuntime::Images())
            if (ShortLibraryName(ScriptRuntime::LibraryDisplayName(*image)) == name)
                return image;
        return nullptr;
    }

    static Class* FindClass(const std::string& name, ScriptRuntime::Image* image)
    {
        if (!image)
            return nullptr;
        // Strips one "[]" per call, so "Game.Item[][]" is resolved from Game.Item outwards. This
        // comes before the search for "[[" so that an array of a generic type loses its suffix
        // before its argument is taken apart.
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0)
        {
            Class* element = FindClass(name.substr(0, name.size() - 2), image);
            return element ? element->ArrayClass(1) : nullptr;
        }
        const size_t open = name.find("[[");
        if (open != std::string::npos)
            return FindGenericClass(name, open, image);
        // Reached only once array and generic forms are dealt with, since the dots inside a
        // generic argument would mislead the split. "Game.Items.Sword" gives the namespace
        // "Game.Items" and the name "Sword"; a name without a dot is looked up in the empty
        // namespace.
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            return image->FindClass("", name);
        return image->FindClass(std::string_view(name).substr(0, dot), std::string_view(name).substr(dot + 1));
    }

    // "Name`1[[Argument, Library...]]": the instance made for that argument.
    static Class* FindGenericClass(const std::string& name, size_t open, ScriptRuntime::Image* image)
    {
        // The size test keeps the subtraction below from wrapping. For "Box`1[[Game.Item,
        // GameLib]]", open is 5 and the size 27, so the argument is the 27 - 5 - 4 = 18 characters
        // from position 7: "Game.Item, GameLib".
        if (name.size() < open + 4 || name.compare(name.size() - 2, 2, "]]") != 0)
            return nullptr;
        Class* definition = FindClass(name.substr(0, open), image);
        const std::string argument = name.substr(open + 2, name.size() - open - 4);
        const size_t comma = argument.find(", ");
        if (!definition || comma == std::string::npos)
            return nullptr;
        // The argument is searched in the library it names itself, which need not be the one that
        // holds the generic definition.
        Class* element = FindClass(argument.substr(0, comma), FindLibrary(argument.substr(comma + 2)));
        return element ? ScriptRuntime::FindGenericInstance(*definition, element) : nullptr;
    }

    // Turns a failed lookup of either the library or the class into one exception. The at() cannot
    // miss, because the parser accepts a non-zero library id only when it is in the table.
    Class* ResolveClass(const std::string& name, int32_t libraryId) const
    {
        ScriptRuntime::Image* image =
            libraryId ? FindLibrary(m_Records.libraries.at(libraryId)) : &ScriptRuntime::CoreImage();
        Class* c = FindClass(name, image);
        if (!c)
            ScriptRuntime::Raise<SerializationException>("Unable to find type " + name + ".");
        return c;
    }

    // Null means the class has to be found another way: by primitive code or by the name in the
    // record.
    static Class* ElementClassOf(const StreamObject& array)
    {
        switch (array.elementType)
        {
        case BinaryType::String: return ScriptRuntime::ClassOf<String>();
        case BinaryType::Object: return ScriptRuntime::ClassOf<Object>();
        default: return nullptr;
        }
    }

    Ref<Object> Make(const StreamObject& record)
    {
        if (record.kind == StreamObject::kString)
            return String::New(std::string_view(record.text));
        if (record.kind == StreamObject::kArray)
            return MakeArray(record);
        const ClassInfo& info = m_Records.classInfos.at(record.metadata);
        // A reference into the cache, so the class is looked up once per description and the
        // result is kept for later objects that share it.
        Class*& c = m_Classes[record.metadata];
        if (!c)
            c = ResolveClass(info.name, info.libraryId);
        // Only classes that carry the serializable flag and have a create function are made from a
        // stream. Value types are refused because the graph holds its objects by reference.
        if (c->valueType || !c->create || !(c->flags & ScriptRuntime::kClassSerializable))
            ScriptRuntime::Raise<SerializationException>("Type " + info.name + " is not serializable.");
        return Ref<Object>(c->create(), ScriptRuntime::kAdopt);
    }

    Ref<Object> MakeArray(const StreamObject& record)
    {
        Class* element = ElementClassOf(record);
        if (record.elementType == BinaryType::Primitive)
        {
            // The stream gives a primitive only by code, so the core image is searched for the
            // value type with that code. If none matches, element stays null and the check below
            // raises.
            for (Class* c : ScriptRuntime::CoreImage().classes)
                if (c->valueType && ScriptRuntime::PrimitiveTypeOf(c, c->type.code) == record.elementPrimitive)
                    element = c;
        }
        else if (!element)
            element = ResolveClass(record.elementName, record.elementLibrary);
        // Value-type elements are accepted only for primitive arrays. A named element class must
        // be a reference type, because Store fills its slots with references.
        if (!element || element->valueType != (record.elementType == BinaryType::Primitive))
            Malformed("unsupported array element type");
        return Array::New(element, record.values.size());
    }

    // Checks one value against a slot's type and stores it.
    void Store(const ScriptRuntime::Type& type, unsigned char* slot, const StreamValue& v, const std::string& name)
    {
        // The match must be exact: an Int32 in the stream is not widened for an Int64 field. The
        // runtime type decides how many bytes are written, so a looser test could write past the
        // slot.
        const PrimitiveType kind = ScriptRuntime::PrimitiveTypeOf(type.klass, type.code);
        if (kind != PrimitiveType::None)
        {
            if (v.kind != StreamValue::kPrimitive || v.primitive != kind)
                Malformed("member " + name + " does not hold a value of its type");
            return StorePrimitive(kind, slot, v.bits);
        }
        if (v.kind == StreamValue::kPrimitive)
            Malformed("member " + name + " holds a primitive where a reference belongs");
        if (type.klass->valueType)
            Malformed("member " + name + " is of an unsupported value type");
        Object* target = v.kind == StreamValue::kReference ? m_Made.at(v.id).Get() : nullptr;
        // Writing the slot bypasses the language's own type checks, so the target's class is
        // tested here. A null reference fits any reference slot and skips the test.
        if (target && !target->GetClass()->IsSubclassOf(type.klass))
            Malformed("member " + name + " refers to a " + target->GetClass()->FullName());
        *reinterpret_cast<Ref<Object>*>(slot) = target;
    }

    static void StorePrimitive(PrimitiveType kind, unsigned char* slot, uint64_t bits)
    {
        if (kind == PrimitiveType::DateTime)
        {
            auto* date = reinterpret_cast<DateTime*>(slot);
            // The low 62 bits are the ticks and the top two the kind. 0x4000000000000064 gives
            // ticks 100 and kind bits 1, hence Utc; kind bits 2 and 3 both become Local.
            date->ticks = int64_t(bits & ((uint64_t(1) << 62) - 1));
            if (date->ticks > DateTime::kMaxTicks)
                Malformed("a date beyond the calendar");
            const uint64_t kindBits = bits >> 62;
            date->kind = kindBits == 0 ? DateTimeKind::Unspecified
                                       : kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
            return;
        }
        // Any non-zero byte becomes true. Copying a raw byte such as 2 into a bool would leave a
        // value the language does not define.
        if (kind == PrimitiveType::Boolean)
        {
            *reinterpret_cast<bool*>(slot) = bits != 0;
            return;
        }
        std::memcpy(slot, &bits, size_t(ScriptRuntime::PrimitiveWidth(kind)));  // little-endian host
    }

    // Strings are complete once made, so only arrays and class objects have work left here. Values
    // go straight into memory at field or element addresses, which is why each passes through
    // Store.
    void Fill(Object& object, const StreamObject& record)
    {
        if (record.kind == StreamObject::kString)
            return;
        Class* c = object.GetClass();
        if (record.kind == StreamObject::kArray)
        {
            auto& array = static_cast<Array&>(object);
            Class* element = array.ElementClass();
            for (size_t i = 0; i < record.values.size(); ++i)
                Store(element->type, static_cast<unsigned char*>(array.ElementAddress(i, element->elementSize)),
                      record.values[i], "element");
            return;
        }
        const ClassInfo& info = m_Records.classInfos.at(record.metadata);
        const auto& members = ScriptRuntime::SerializableMembers(c);
        const std::vector<int>& slots = MemberSlots(record.metadata, info, members);
        auto* base = reinterpret_cast<unsigned char*>(&object);
        for (size_t i = 0; i < info.members.size(); ++i)
        {
            // The class has no such member: its value was read to keep the stream in step but is
            // dropped here. Members absent from the stream keep what create() left in them.
            if (slots[i] < 0)
                continue;
            const ScriptRuntime::Field& field = *members[size_t(slots[i])].field;
            Store(*field.type, base + field.offset, record.values[i], info.members[i]);
        }
        // Runs after the member loop because it compares two of the fields just stored. The
        // storage array may still be unfilled, but its length was fixed when it was made.
        CheckList(object);
    }

    // Matches a class record's members to the class's by name once; the
    // differences are noted then.
    const std::vector<int>& MemberSlots(int32_t metadata, const ClassInfo& info,
                                        const std::vector<ScriptRuntime::SerializableMember>& members)
    {
        auto known = m_MemberSlots.find(metadata);
        if (known != m_MemberSlots.end())
            return known->second;
        // Stream members {hp, old, name} against class members {name, hp} give the slots {1, -1,
        // 0}, and "old" is noted as unknown. The result is kept per description, so a thousand
        // objects sharing it cause one note, not a thousand.
        std::vector<int>& slots = m_MemberSlots[metadata];
        std::vector<bool> found(members.size(), false);
        for (const std::string& name : info.members)
        {
            size_t m = 0;
            while (m < members.size() && members[m].name != name)
                ++m;
            slots.push_back(m == members.size() ? -1 : int(m));
            if (m == members.size())
                Note(&DeserializationReport::unknownMembers, info.name + "." + name);
            else
                found[m] = true;
        }
        for (size_t m = 0; m < members.size(); ++m)
            if (!found[m])
                Note(&DeserializationReport::missingMembers, info.name + "." + members[m].name);
        return slots;
    }

    // A list's size must fit its storage array.
    static void CheckList(Object& object)
    {
        Class* c = object.GetClass();
        if (c->type.code != ScriptRuntime::kTypeGenericInstance || c->name != "List`1" ||
            c->image != &ScriptRuntime::CoreImage())
            return;
        const ScriptRuntime::Field* items = c->FindField("_items");
        const ScriptRuntime::Field* size = c->FindField("_size");
        auto* base = reinterpret_cast<unsigned char*>(&object);
        const Array* array = *reinterpret_cast<Array* const*>(base + items->offset);
        const int32_t count = *reinterpret_cast<const int32_t*>(base + size->offset);
        // No storage counts as length 0, so an empty list without an array passes, while a size of
        // 5 over an array of 4 is refused. Negative sizes are tested first, because the cast to
        // size_t would turn them into huge numbers.
        if (count < 0 || size_t(count) > (array ? array->Length() : 0))
            Malformed("a list's size exceeds its storage");
    }

    // The pointer to member chooses which of the report's lists receives the text.
    void Note(std::vector<std::string> DeserializationReport::*list, std::string text)
    {
        if (m_Report)
            (m_Report->*list).push_back(std::move(text));
    }
};
} // namespace

// Differences are gathered in a local report and handed over only after Build succeeds, so when an
// exception is raised the caller's report is left untouched. The report may be null; otherwise its
// former contents are replaced.
Ref<Object> BinaryFormatter::Deserialize(std::string_view bytes, DeserializationReport* report)
{
    RecordParser records(bytes);
    records.Parse();
    DeserializationReport found;
    Ref<Object> root = GraphBuilder(records, &found).Build();
    if (report)
        *report = std::move(found);
    return root;
}
} // namespace System::Runtime::Serialization::Formatters::Binary
