/*
 * Writes an object graph as a flat stream of records, starting from the root. Objects wait in a
 * queue: writing one record gives ids to the objects it refers to and queues them, so each is
 * written once, however often it is referenced. Strings are the exception and go inline where they
 * are first met. A class is described in full with its first object, and later objects only point
 * back to that description. Library records can be emitted only between other records, so they are
 * written before the record that needs them begins.
 */
#include "Platform/ScriptRuntime/BinaryFormatter.h"

#include <cstring>
#include <deque>
#include <unordered_map>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/BinaryRecords.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Unicode.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
namespace
{
using ScriptRuntime::BinaryType;
using ScriptRuntime::Class;
using ScriptRuntime::PrimitiveType;
using ScriptRuntime::RecordType;

// The writer of one graph: ids in the order objects are first met, each
// referenced object written after the record that met it.
class GraphWriter
{
public:
    // The root takes id 1, which is the root id in the header; -1 is the header id, and 1 and 0
    // are the major and minor version the reader insists on. The output is moved out at the end,
    // so a writer serves a single graph.
    std::string Write(Object* root)
    {
        m_Ids[root] = m_NextId++;
        m_Pending.push_back(root);
        Byte(uint8_t(RecordType::SerializedStreamHeader));
        Int32(1);
        Int32(-1);
        Int32(1);
        Int32(0);
        while (!m_Pending.empty())
        {
            Object* next = m_Pending.front();
            m_Pending.pop_front();
            WriteObject(*next);
        }
        Byte(uint8_t(RecordType::MessageEnd));
        return std::move(m_Out);
    }

private:
    std::string m_Out;
    // Shared by objects and libraries, because the reader refuses an id that occurs in both.
    int32_t m_NextId = 1;
    // Keyed by address, so identity decides and not content: two equal but separate strings are
    // written twice. The graph must stay alive and unchanged while it is being written.
    std::unordered_map<const Object*, int32_t> m_Ids;
    std::unordered_map<const ScriptRuntime::Image*, int32_t> m_Libraries;
    std::unordered_map<const Class*, int32_t> m_Metadata;  // class -> id of its first object
    std::deque<Object*> m_Pending;

    void Byte(uint8_t value) { m_Out.push_back(char(value)); }
    void Bytes(const void* data, size_t size) { m_Out.append(static_cast<const char*>(data), size); }
    void Int32(int32_t value)
    {
        const uint32_t v = uint32_t(value);
        for (int i = 0; i < 4; ++i)
            Byte(uint8_t(v >> (8 * i)));
    }
    // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC
    // 02. The loop body runs at least once, so an empty text still writes its single zero byte.
    void LengthPrefixed(std::string_view text)
    {
        uint32_t length = uint32_t(text.size());
        do
        {
            uint8_t part = length & 0x7F;
            length >>= 7;
            Byte(length ? part | 0x80 : part);
        } while (length);
        Bytes(text.data(), text.size());
    }

    // Has a side effect on first use: it appends a whole library record to the output. A caller
    // must therefore ask for a new library before the first byte of its own record; later calls
    // only look the id up.
    int32_t Library(const ScriptRuntime::Image& image)
    {
        auto found = m_Libraries.find(&image);
        if (found != m_Libraries.end())
            return found->second;
        const int32_t id = m_NextId++;
        m_Libraries[&image] = id;
        Byte(uint8_t(RecordType::BinaryLibrary));
        Int32(id);
        LengthPrefixed(ScriptRuntime::LibraryDisplayName(image));
        return id;
    }

    // Tests go from special to general. string[] becomes StringArray, but string[][] has an array
    // as its element class, so it falls through to the last line and is described by name. Value
    // types that are not primitives have no form here and raise.
    static BinaryType BinaryTypeOf(const ScriptRuntime::Type& type)
    {
        if (ScriptRuntime::PrimitiveTypeOf(type.klass, type.code) != PrimitiveType::None)
            return BinaryType::Primitive;
        if (type.code == ScriptRuntime::kTypeString)
            return BinaryType::String;
        if (type.code == ScriptRuntime::kTypeObject)
            return BinaryType::Object;
        Class* c = type.klass;
        if (c->valueType)
            ScriptRuntime::Raise<NotSupportedException>("Type " + c->FullName() + " is not serializable.");
        if (c->IsArray() && c->elementClass->type.code == ScriptRuntime::kTypeString)
            return BinaryType::StringArray;
        if (c->IsArray() && c->elementClass->type.code == ScriptRuntime::kTypeObject)
            return BinaryType::ObjectArray;
        if (c->IsArray() && ScriptRuntime::PrimitiveTypeOf(c->elementClass, c->elementClass->type.code) !=
                                PrimitiveType::None)
            return BinaryType::PrimitiveArray;
        return ScriptRuntime::IsSystemClass(c) ? BinaryType::SystemClass : BinaryType::Class;
    }

    // An array belongs to the library of its innermost element, so Game.Item[][] leads to the
    // image of Game.Item.
    static const ScriptRuntime::Image& ImageOf(const Class* c)
    {
        while (c->IsArray())
            c = c->elementClass;
        return *c->image;
    }

    // The library ids a class record's member types need, made before it.
    void PrepareMemberLibraries(const std::vector<ScriptRuntime::SerializableMember>& members)
    {
        for (const auto& m : members)
            if (BinaryTypeOf(*m.field->type) == BinaryType::Class)
                Library(ImageOf(m.field->type->klass));
    }

    // Writes the details that follow the block of type bytes. Strings, objects and arrays of them
    // need none, as the type byte says enough. The Library call finds an id already made by
    // PrepareMemberLibraries; a new one would put a library record in the middle of the class
    // record.
    void WriteTypeInfo(const ScriptRuntime::Type& type)
    {
        switch (BinaryTypeOf(type))
        {
        case BinaryType::Primitive:
            Byte(uint8_t(ScriptRuntime::PrimitiveTypeOf(type.klass, type.code)));
            break;
        case BinaryType::PrimitiveArray:
            Byte(uint8_t(ScriptRuntime::PrimitiveTypeOf(type.klass->elementClass,
                                                        type.klass->elementClass->type.code)));
            break;
        case BinaryType::SystemClass:
            LengthPrefixed(ScriptRuntime::SerializedClassName(type.klass));
            break;
        case BinaryType::Class:
            LengthPrefixed(ScriptRuntime::SerializedClassName(type.klass));
            Int32(Library(ImageOf(type.klass)));
            break;
        default:
            break;
        }
    }

    void WriteObject(Object& object)
    {
        Class* c = object.GetClass();
        if (c->IsArray())
            return WriteArray(static_cast<Array&>(object));
        // Only the root can get here as a string, because WriteReference writes strings inline and
        // never queues them.
        if (c->type.code == ScriptRuntime::kTypeString)
            ScriptRuntime::Raise<NotSupportedException>("A string cannot be the root of a graph.");
        if (c->valueType || !(c->flags & ScriptRuntime::kClassSerializable))
            ScriptRuntime::Raise<SerializationException>("Type " + c->FullName() +
                                                         " is not marked as serializable.");
        const int32_t id = m_Ids.at(&object);
        const auto& members = ScriptRuntime::SerializableMembers(c);
        auto known = m_Metadata.find(c);
        // Names and types were already written with the first object of this class, so its id
        // stands in for them.
        if (known != m_Metadata.end())
        {
            Byte(uint8_t(RecordType::ClassWithId));
            Int32(id);
            Int32(known->second);
        }
        else
        {
            const bool system = ScriptRuntime::IsSystemClass(c);
            int32_t library = 0;
            if (!system)
                library = Library(*c->image);
            // Must come before the record's type byte, as must the Library call above. The class's
            // own library id is obtained here too but written only after the type details, where
            // the reader expects it.
            PrepareMemberLibraries(members);
            m_Metadata[c] = id;
            Byte(uint8_t(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
            Int32(id);
            LengthPrefixed(ScriptRuntime::SerializedClassName(c));
            Int32(int32_t(members.size()));
            for (const auto& m : members)
                LengthPrefixed(m.name);
            // Type bytes for all members come first and details in a second pass, matching the two
            // loops of ReadMemberTypes.
            for (const auto& m : members)
                Byte(uint8_t(BinaryTypeOf(*m.field->type)));
            for (const auto& m : members)
                WriteTypeInfo(*m.field->type);
            if (!system)
                Int32(library);
        }
        auto* base = reinterpret_cast<unsigned char*>(&object);
        // Values follow in the same order as the names above. That order is all that ties a value
        // to its member, so both loops must walk the same list.
        for (const auto& m : members)
            WriteMemberValue(*m.field->type, base + m.field->offset);
    }

    void WritePrimitive(PrimitiveType kind, const unsigned char* value)
    {
        if (kind == PrimitiveType::DateTime)
        {
            const auto* date = reinterpret_cast<const DateTime*>(value);
            // Packs the date into 64 bits with the kind in the top two, which requires ticks to
            // stay below 2^62. Ticks of 100 with a kind value of 1 give 0x4000000000000064, the
            // layout StorePrimitive takes apart.
            const uint64_t data = uint64_t(date->ticks) | (uint64_t(date->kind) << 62);
            for (int i = 0; i < 8; ++i)
                Byte(uint8_t(data >> (8 * i)));
            return;
        }
        if (kind == PrimitiveType::Boolean)
            return Byte(*reinterpret_cast<const bool*>(value) ? 1 : 0);
        Bytes(value, size_t(ScriptRuntime::PrimitiveWidth(kind)));  // the host is little-endian
    }

    void WriteMemberValue(const ScriptRuntime::Type& type, const unsigned char* slot)
    {
        const PrimitiveType kind = ScriptRuntime::PrimitiveTypeOf(type.klass, type.code);
        if (kind != PrimitiveType::None)
            return WritePrimitive(kind, slot);
        WriteReference(*reinterpret_cast<Object* const*>(slot));
    }

    // A reference slot: null, a string (inline the first time), or an
    // object written later.
    void WriteReference(Object* value)
    {
        if (!value)
            return Byte(uint8_t(RecordType::ObjectNull));
        auto found = m_Ids.find(value);
        if (found != m_Ids.end())
        {
            Byte(uint8_t(RecordType::MemberReference));
            return Int32(found->second);
        }
        const int32_t id = m_NextId++;
        // The id is recorded before the object is written, so a second reference, even one from
        // the object back to itself, finds it and does not queue it again.
        m_Ids[value] = id;
        if (value->GetClass()->type.code == ScriptRuntime::kTypeString)
        {
            Byte(uint8_t(RecordType::BinaryObjectString));
            Int32(id);
            return LengthPrefixed(static_cast<String*>(value)->ToUTF8());
        }
        m_Pending.push_back(value);
        // The reference goes out before its object does. The reader allows that because it
        // resolves ids only after the last record.
        Byte(uint8_t(RecordType::MemberReference));
        Int32(id);
    }

    // Picks the shortest form: one null takes 1 byte, 2 to 255 take 2 bytes, and longer runs take
    // 5. The count must be at least 1, and both callers test for that.
    void WriteNulls(int32_t count)
    {
        if (count == 1)
            Byte(uint8_t(RecordType::ObjectNull));
        else if (count < 256)
        {
            Byte(uint8_t(RecordType::ObjectNullMultiple256));
            Byte(uint8_t(count));
        }
        else
        {
            Byte(uint8_t(RecordType::ObjectNullMultiple));
            Int32(count);
        }
    }

    void WriteArray(Array& array)
    {
        Class* element = array.ElementClass();
        const int32_t id = m_Ids.at(&array);
        const int32_t length = int32_t(array.Length());
        const PrimitiveType kind = ScriptRuntime::PrimitiveTypeOf(element, element->type.code);
        if (kind != PrimitiveType::None)
        {
            Byte(uint8_t(RecordType::ArraySinglePrimitive));
            Int32(id);
            Int32(length);
            Byte(uint8_t(kind));
            for (int32_t i = 0; i < length; ++i)
                WritePrimitive(kind, static_cast<unsigned char*>(array.ElementAddress(size_t(i), element->elementSize)));
            return;
        }
        if (element->valueType)
            ScriptRuntime::Raise<NotSupportedException>("Type " + element->FullName() + "[] is not serializable.");
        if (element->type.code == ScriptRuntime::kTypeString || element->type.code == ScriptRuntime::kTypeObject)
        {
            const bool strings = element->type.code == ScriptRuntime::kTypeString;
            Byte(uint8_t(strings ? RecordType::ArraySingleString : RecordType::ArraySingleObject));
            Int32(id);
            Int32(length);
        }
        else
        {
            const bool system = ScriptRuntime::IsSystemClass(element);
            // Fetched before the record starts, since a library met for the first time is written
            // to the output at once.
            const int32_t library = system ? 0 : Library(*element->image);
            Byte(uint8_t(RecordType::BinaryArray));
            Int32(id);
            Byte(0);  // single-dimensional
            Int32(1);
            Int32(length);
            Byte(uint8_t(system ? BinaryType::SystemClass : BinaryType::Class));
            LengthPrefixed(ScriptRuntime::SerializedClassName(element));
            if (!system)
                Int32(library);
        }
        int32_t nulls = 0;
        for (int32_t i = 0; i < length; ++i)
        {
            Object* item = array.ObjectSlot(size_t(i));
            if (!item)
            {
                ++nulls;
                continue;
            }
            // Nulls are held back until a non-null element or the end. For {A, null, null, null,
            // B} this writes A, a run of 3, then B; the run must go out before the reference, or B
            // would land in the wrong slot.
            if (nulls)
                WriteNulls(nulls);
            nulls = 0;
            WriteReference(item);
        }
        // Elements that end in nulls leave a run open after the loop. Without this the reader
        // would find fewer values than the length promises and take the next record for an
        // element.
        if (nulls)
            WriteNulls(nulls);
    }
};
} // namespace

std::string BinaryFormatter::Serialize(Object* graph)
{
    if (!graph)
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: graph");
    // A fresh writer per call, so ids start at 1 again and no class or library known from an
    // earlier graph is wrongly taken as already written.
    return GraphWriter().Write(graph);
}
} // namespace System::Runtime::Serialization::Formatters::Binary
