/*
 * Converts script records to JSON text and back by walking the runtime's class metadata, so a
 * record needs no mapping code of its own. Both directions use BuildMemberTable, which lists a
 * class's members with either a field offset or accessors, and a MemberTables cache. MapperWriter
 * appends to one string and MapperReader pulls tokens from a JsonReader; in each, Value chooses by
 * type code and calls Record or Array for nested data. ToJson and ToObject work with a fresh
 * writer or reader per call, so no table or position carries over. The date functions serve both
 * directions.
 */
#include "Game/Data/JsonMapper.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <limits>
#include <vector>

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Sdk/Scripts/JsonReader.h"

namespace
{
using Brenvik::Plugins::ZOLT::JsonReader;
using Brenvik::Plugins::ZOLT::JsonToken;
using ScriptRuntime::Class;
using ScriptRuntime::Type;

// 86,400 seconds of 10,000,000 ticks; the remainder by it is the time of day.
constexpr int64_t kTicksPerDay = 864000000000;
constexpr const char* kHex = "0123456789ABCDEF";

// One member of a record as the mapper sees it.
struct MapperMember
{
    std::string name;
    const Type* type = nullptr;
    int32_t offset = -1;  // the backing or public field; -1 for a computed property
    // Set only when offset is -1. Both pointers lead into a class's own method list, which must
    // stay in place as long as the table does.
    const ScriptRuntime::Method* getter = nullptr;
    // Null for a computed property that cannot be set: the writer still writes it, the reader
    // skips its value.
    const ScriptRuntime::Method* setter = nullptr;
};

using MemberTable = std::vector<MapperMember>;

// Searches from the class itself up to its bases, so the most derived field of that name wins.
// Static fields are passed over because they have no place inside a record.
const ScriptRuntime::Field* FindInstanceField(const Class* klass, const std::string& name)
{
    for (const Class* c = klass; c; c = c->parent)
        for (const ScriptRuntime::Field& f : c->fields)
            if (!f.IsStatic() && f.name == name)
                return &f;
    return nullptr;
}

// The parameter count is part of the match: a setter is looked up with 1, so a method of the same
// name with another count is not taken for it.
const ScriptRuntime::Method* FindAccessor(const Class* klass, const std::string& name, int params)
{
    for (const Class* c = klass; c; c = c->parent)
        for (const ScriptRuntime::Method& m : c->methods)
            if (!m.isStatic && m.ParamCount() == params && m.name == name)
                return &m;
    return nullptr;
}

// True for a name such as "<Coins>k__BackingField", the storage of an automatic property.
bool IsBackingField(const std::string& name) { return name.starts_with('<') && name.ends_with(">k__BackingField"); }

MemberTable BuildMemberTable(const Class* klass)
{
    // Inserting at the front turns the walk from derived to base around, so base members come
    // first in the table and in the text.
    std::vector<const Class*> chain;
    for (const Class* c = klass; c && c->parent; c = c->parent)  // System.Object declares nothing here
        chain.insert(chain.begin(), c);
    MemberTable table;
    for (const Class* c : chain)
        for (const ScriptRuntime::Method& m : c->methods)
        {
            // A readable property is recognised by its getter: an instance method without
            // parameters whose name starts with "get_". "get_Coins" gives the member "Coins".
            if (m.isStatic || m.ParamCount() != 0 || !m.name.starts_with("get_"))
                continue;
            MapperMember member;
            member.name = m.name.substr(4);
            // With a backing field the value is read and written in place and the accessors are
            // never called, so code in them does not run during mapping. Without one, the getter
            // and setter are used.
            if (const ScriptRuntime::Field* backing = FindInstanceField(klass, "<" + member.name + ">k__BackingField"))
            {
                member.type = backing->type;
                member.offset = backing->offset;
            }
            else
            {
                member.type = m.returnType;
                member.getter = &m;
                member.setter = FindAccessor(klass, "set_" + member.name, 1);
            }
            table.push_back(std::move(member));
        }
    // Fields follow in a second pass, after the properties of the whole chain. Backing fields are
    // left out even when public, since their property is already listed.
    for (const Class* c : chain)
        for (const ScriptRuntime::Field& f : c->fields)
            if (!f.IsStatic() && (f.flags & ScriptRuntime::kFieldAccessMask) == ScriptRuntime::kFieldPublic &&
                !IsBackingField(f.name))
                table.push_back({f.name, f.type, f.offset, nullptr, nullptr});
    return table;
}

// The member tables of one call, built once per class; a deque, so a table
// stays in place while nested records add theirs.
class MemberTables
{
public:
    // Returns a reference that callers keep while they loop over it and recurse into nested
    // records. The container must therefore not move its elements when another table is added at
    // the end.
    const MemberTable& Of(const Class* klass)
    {
        for (const auto& [c, table] : m_Tables)
            if (c == klass)
                return table;
        return m_Tables.emplace_back(klass, BuildMemberTable(klass)).second;
    }

private:
    std::deque<std::pair<const Class*, MemberTable>> m_Tables;
};

// Dates have no type code of their own in the switches below, so they are told apart by their
// class.
bool IsDateType(const Type* type) { return type->klass == ScriptRuntime::ClassOf<System::DateTime>(); }

// Offsets count bytes from the start of the object, so the address is formed on a byte pointer.
// The offset must come from the record's own class or one of its bases.
unsigned char* Slot(System::Object* record, int32_t offset) { return reinterpret_cast<unsigned char*>(record) + offset; }

// Does not return, so callers may go on as if the failed condition had been ruled out.
[[noreturn]] void RaiseMapping(const std::string& what)
{
    ScriptRuntime::Raise<System::FormatException>("JSON mapping: " + what);
}

// --- writing ---

class MapperWriter
{
public:
    std::string out;

    // Writes the members in table order and recurses for nested records, so the records must not
    // lead back to themselves.
    void Record(System::Object* record)
    {
        if (!record)
        {
            out += "null";
            return;
        }
        // The table comes from the object's runtime class, not the declared type of the member
        // that holds it, so a derived record also writes the members its class adds.
        const MemberTable& table = m_Tables.Of(record->GetClass());
        out += '{';
        bool first = true;
        for (const MapperMember& member : table)
        {
            if (!std::exchange(first, false))
                out += ',';
            out += '"';
            out += member.name;  // registered names are ASCII identifiers
            out += "\":";
            if (member.offset >= 0)
                Value(member.type, Slot(record, member.offset));
            else
                Computed(record, member);
        }
        out += '}';
    }

    // Elements are written by the array's element type. A null array gives null, an empty one
    // gives [].
    void Array(System::Array* array, const Class* arrayClass)
    {
        if (!array)
        {
            out += "null";
            return;
        }
        const Class* element = arrayClass->elementClass;
        const uint32_t size = array->ElementSize();
        out += '[';
        for (size_t i = 0; i < array->Length(); ++i)
        {
            if (i)
                out += ',';
            Value(&element->type, array->ElementAddress(i, size));
        }
        out += ']';
    }

private:
    // Calls the getter, then hands its result to Value in the form a field would have. An
    // exception thrown by the getter comes back through the out parameter and is raised again
    // here, which abandons the text.
    void Computed(System::Object* record, const MapperMember& member)
    {
        Ref<System::Exception> exception;
        Ref<System::Object> result = ScriptRuntime::Invoke(member.getter, record, nullptr, &exception);
        if (exception.Get())
            ScriptRuntime::Raise(exception);
        // A value type comes back boxed, and Value needs the address of the bare value inside the
        // box.
        if (member.type->klass && member.type->klass->valueType)
        {
            if (!result.Get())
                RaiseMapping("no value for " + member.name);
            Value(member.type, ScriptRuntime::UnboxAddress(result.Get()));
            return;
        }
        // For a reference type Value expects the address of a slot holding the pointer, so a local
        // slot is made; result keeps the object alive meanwhile.
        System::Object* object = result.Get();
        Value(member.type, &object);
    }

    // storage is the address of the value itself: for text, arrays and records that is the address
    // of the pointer, not the object. Types without a case, other than dates, raise an exception.
    void Value(const Type* type, const void* storage)
    {
        switch (type->code)
        {
        case ScriptRuntime::kTypeBoolean: out += *static_cast<const bool*>(storage) ? "true" : "false"; return;
        case ScriptRuntime::kTypeInt32: Whole(*static_cast<const int32_t*>(storage)); return;
        case ScriptRuntime::kTypeInt64: Whole(*static_cast<const int64_t*>(storage)); return;
        case ScriptRuntime::kTypeDouble: Real(*static_cast<const double*>(storage)); return;
        // The float is widened to double first, so 0.1f is written as 0.10000000149011612.
        case ScriptRuntime::kTypeSingle: Real(*static_cast<const float*>(storage)); return;
        case ScriptRuntime::kTypeString:
        {
            const auto* text = *static_cast<System::String* const*>(storage);
            if (text)
                JsonMapper::AppendQuoted(out, text->View());
            else
                out += "null";
            return;
        }
        case ScriptRuntime::kTypeSZArray:
            Array(*static_cast<System::Array* const*>(storage), type->klass);
            return;
        case ScriptRuntime::kTypeClass: Record(*static_cast<System::Object* const*>(storage)); return;
        default:
            if (IsDateType(type))
            {
                out += '"';
                out += JsonMapper::DateToJson(*static_cast<const System::DateTime*>(storage));
                out += '"';
                return;
            }
            RaiseMapping("cannot write a value of " + (type->klass ? type->klass->FullName() : std::string("?")));
        }
    }

    void Whole(int64_t value)
    {
        // The longest 64-bit number, with its minus sign, takes 20 characters, so the conversion
        // always fits. to_chars adds no terminator, hence the append up to end.
        char buffer[24];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        (void)error;
        out.append(buffer, end);
    }

    // Without a precision, to_chars gives the shortest text that reads back to the same double,
    // with a point in every locale. 3.0 becomes "3", which is why RealOf also accepts whole
    // numbers.
    void Real(double value)
    {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        (void)error;
        out.append(buffer, end);
    }

    MemberTables m_Tables;
};

// --- reading ---

class MapperReader
{
public:
    explicit MapperReader(std::string_view utf8) : m_Reader(utf8) {}

    Ref<System::Object> Top(const Class* klass)
    {
        // Text without a first token, such as blanks alone, gives null instead of an exception.
        if (!m_Reader.Read())
            return nullptr;
        Ref<System::Object> result = Record(klass, "the answer");
        return result;
    }

private:
    // On entry the reader stands on the value's first token; after an object it stands on the
    // closing brace. The loops of Record and Array count on this to find the next member or
    // element with a single Read. The record is created from the declared class, whatever class
    // was written.
    Ref<System::Object> Record(const Class* klass, const std::string& where)
    {
        const JsonToken token = m_Reader.Token();
        if (token == JsonToken::Null)
            return nullptr;
        if (token != JsonToken::ObjectStart)
            RaiseMapping(where + " is not an object");
        // AdoptTag takes over the reference that create hands out, so the new object is not
        // counted twice.
        Ref<System::Object> record(klass->create(), ScriptRuntime::AdoptTag{});
        Ref<System::Exception> exception;
        // The constructor runs before any member is filled, so a member missing from the text
        // keeps the value the constructor gave it.
        ScriptRuntime::RunDefaultConstructor(record.Get(), &exception);
        if (exception.Get())
            ScriptRuntime::Raise(exception);
        const MemberTable& table = m_Tables.Of(klass);
        while (m_Reader.Read() && m_Reader.Token() == JsonToken::PropertyName)
        {
            // The name has to be looked up before the next Read, which moves Current on to the
            // value.
            const MapperMember* member = Find(table, m_Reader.Current().text);
            m_Reader.Read();
            if (!member || (member->offset < 0 && !member->setter))
            {
                // Steps over the whole value, nested objects and arrays included; otherwise their
                // inner names would be matched against this record.
                m_Reader.SkipValue();
                continue;
            }
            if (member->offset >= 0)
                Value(member->type, Slot(record.Get(), member->offset), member->name);
            else
                Computed(record.Get(), *member);
        }
        return record;
    }

    static const MapperMember* Find(const MemberTable& table, const std::string& name)
    {
        for (const MapperMember& member : table)
            if (member.name == name)
                return &member;
        return nullptr;
    }

    void Computed(System::Object* record, const MapperMember& member)
    {
        // Read into a temporary slot of the property's type, then call the setter.
        alignas(8) unsigned char slot[32] = {};
        const Class* klass = member.type->klass;
        // Checked before anything is read, because Value would write past the end of the slot for
        // a larger type.
        if (klass && klass->valueType && klass->elementSize > sizeof(slot))
            RaiseMapping("cannot read " + member.name);
        Value(member.type, slot, member.name);
        // Invoke takes the address of a value type but the object pointer itself for a reference
        // type.
        void* args[] = {klass && klass->valueType ? static_cast<void*>(slot) : *reinterpret_cast<void**>(slot)};
        Ref<System::Exception> exception;
        ScriptRuntime::Invoke(member.setter, record, args, &exception);
        // The slot is raw bytes, so no destructor releases the reference that Value stored in it.
        // It is released before the setter's exception is raised, or that path would leak it.
        if (!(klass && klass->valueType))
            reinterpret_cast<Ref<System::Object>*>(slot)->Reset();
        if (exception.Get())
            ScriptRuntime::Raise(exception);
    }

    // The number is read as 64 bits and checked before it is narrowed: 3000000000 fits an int64_t
    // member but raises for an int32_t one. Null and fractional numbers are refused too.
    template <class T>
    T WholeOf(const std::string& name)
    {
        const JsonToken token = m_Reader.Token();
        if (token != JsonToken::Int && token != JsonToken::Long)
            RaiseMapping(name + " is not a whole number");
        const int64_t value = m_Reader.Current().whole;
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            RaiseMapping(name + " is beyond its range");
        return static_cast<T>(value);
    }

    double RealOf(const std::string& name)
    {
        const JsonToken token = m_Reader.Token();
        if (token == JsonToken::Int || token == JsonToken::Long)
            return static_cast<double>(m_Reader.Current().whole);
        if (token != JsonToken::Double)
            RaiseMapping(name + " is not a number");
        return m_Reader.Current().real;
    }

    // Null is accepted for text, arrays and records and clears the slot; for numbers, Booleans and
    // dates it raises an exception. name serves only the message.
    void Value(const Type* type, void* storage, const std::string& name)
    {
        switch (type->code)
        {
        case ScriptRuntime::kTypeBoolean:
            if (m_Reader.Token() != JsonToken::Boolean)
                RaiseMapping(name + " is not a Boolean");
            *static_cast<bool*>(storage) = m_Reader.Current().boolean;
            return;
        case ScriptRuntime::kTypeInt32: *static_cast<int32_t*>(storage) = WholeOf<int32_t>(name); return;
        case ScriptRuntime::kTypeInt64: *static_cast<int64_t*>(storage) = WholeOf<int64_t>(name); return;
        case ScriptRuntime::kTypeDouble: *static_cast<double*>(storage) = RealOf(name); return;
        case ScriptRuntime::kTypeSingle: *static_cast<float*>(storage) = static_cast<float>(RealOf(name)); return;
        case ScriptRuntime::kTypeString:
        {
            auto* slot = static_cast<Ref<System::String>*>(storage);
            if (m_Reader.Token() == JsonToken::Null)
                *slot = nullptr;
            else if (m_Reader.Token() == JsonToken::String)
                *slot = System::String::New(std::string_view(m_Reader.Current().text));
            else
                RaiseMapping(name + " is not a text");
            return;
        }
        case ScriptRuntime::kTypeSZArray: Array(type->klass, storage, name); return;
        case ScriptRuntime::kTypeClass:
            *static_cast<Ref<System::Object>*>(storage) = Record(type->klass, name);
            return;
        default:
            if (IsDateType(type))
            {
                if (m_Reader.Token() != JsonToken::String)
                    RaiseMapping(name + " is not a date");
                *static_cast<System::DateTime*>(storage) = JsonMapper::DateFromJson(m_Reader.Current().text);
                return;
            }
            RaiseMapping("cannot read " + name);
        }
    }

    // The length is known only at the closing bracket, so elements are collected first and copied
    // into an array of the exact size. The member's old array stays in place until the new one is
    // complete.
    void Array(Class* arrayClass, void* storage, const std::string& name)
    {
        auto* slot = static_cast<Ref<System::Array>*>(storage);
        if (m_Reader.Token() == JsonToken::Null)
        {
            *slot = nullptr;
            return;
        }
        if (m_Reader.Token() != JsonToken::ArrayStart)
            RaiseMapping(name + " is not an array");
        Class* element = arrayClass->elementClass;
        const uint32_t size = element->elementSize;
        std::vector<unsigned char> values;  // the elements read so far, in array layout
        size_t count = 0;
        const std::string elementName = name + " element";
        // Holds a reference to each object read, which keeps it alive until the array takes it
        // over.
        std::vector<Ref<System::Object>> objects;
        while (m_Reader.Read() && m_Reader.Token() != JsonToken::ArrayEnd)
        {
            if (element->valueType)
            {
                // Growing may move the bytes, so the element's address is worked out again after
                // each resize.
                values.resize((count + 1) * size);
                Value(&element->type, values.data() + count * size, elementName);
            }
            else
            {
                Ref<System::Object>& object = objects.emplace_back();
                Value(&element->type, &object, elementName);
            }
            ++count;
        }
        Ref<System::Array> array = System::Array::New(element, count);
        for (size_t i = 0; i < count; ++i)
        {
            if (element->valueType)
                std::copy_n(values.data() + i * size, size, static_cast<unsigned char*>(array->ElementAddress(i, size)));
            else
                array->SetObject(i, objects[i].Get());
        }
        *slot = std::move(array);
    }

    JsonReader m_Reader;
    MemberTables m_Tables;
};

// Pads with zeros on the left: 6 with width 2 gives "06". A value wider than the width is written
// in full, not cut.
void AppendDigits(std::string& out, int64_t value, int width)
{
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "%0*lld", width, static_cast<long long>(value));
    out += buffer;
}

// yyyy-MM-ddTHH:mm:ss.fffffff of the ticks.
std::string CalendarText(System::DateTime date)
{
    std::string out;
    // The longest form, with fraction and an offset such as "+02:00", has 33 characters, so
    // DateRoundTrip can add its suffix without a new allocation.
    out.reserve(34);
    AppendDigits(out, date.Year(), 4);
    out += '-';
    AppendDigits(out, date.Month(), 2);
    out += '-';
    AppendDigits(out, date.Day(), 2);
    // For 12:30:05.1234567 the day part holds 45005 seconds: 45005 / 3600 is 12, 45005 / 60 % 60
    // is 30, 45005 % 60 is 5, and the remaining 1234567 ticks are the fraction.
    const int64_t ofDay = date.ticks % kTicksPerDay;
    const int64_t seconds = ofDay / System::DateTime::kTicksPerSecond;
    out += 'T';
    AppendDigits(out, seconds / 3600, 2);
    out += ':';
    AppendDigits(out, seconds / 60 % 60, 2);
    out += ':';
    AppendDigits(out, seconds % 60, 2);
    out += '.';
    AppendDigits(out, ofDay % System::DateTime::kTicksPerSecond, 7);
    return out;
}

// Reads exactly the given number of digits. at moves only on success, whereas value may already
// hold a partial result after a failure.
bool ReadNumber(std::string_view text, size_t& at, size_t digits, int64_t& value)
{
    if (at + digits > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i)
    {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

// Leaves at alone when the character does not match, so it can also test for an optional part such
// as the fraction.
bool Expect(std::string_view text, size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}
} // namespace

Ref<System::String> JsonMapper::ToJson(const Ref<System::Object>& record)
{
    return System::String::New(ToJsonUTF8(record.Get()));
}

std::string JsonMapper::ToJsonUTF8(System::Object* record)
{
    MapperWriter writer;
    writer.Record(record);
    // A member of a local object is not moved on return by itself; without std::move the whole
    // text would be copied.
    return std::move(writer.out);
}

std::string JsonMapper::ArrayToJsonUTF8(System::Array* array, ScriptRuntime::Class* arrayClass)
{
    MapperWriter writer;
    writer.Array(array, arrayClass);
    return std::move(writer.out);
}

Ref<System::Object> JsonMapper::ToObject(const System::String* json, ScriptRuntime::Class* recordClass)
{
    // The null test has to come first, since View is called on the string.
    if (!json || json->View().empty())
        return nullptr;
    return ToObject(json->ToUTF8(), recordClass);
}

Ref<System::Object> JsonMapper::ToObject(std::string_view utf8, ScriptRuntime::Class* recordClass)
{
    if (utf8.empty())
        return nullptr;
    MapperReader reader(utf8);
    return reader.Top(recordClass);
}

void JsonMapper::AppendQuoted(std::string& out, std::u16string_view text)
{
    out += '"';
    for (const char16_t c : text)
    {
        switch (c)
        {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\t': out += "\\t"; break;
        case u'\n': out += "\\n"; break;
        case u'\f': out += "\\f"; break;
        case u'\r': out += "\\r"; break;
        default:
            if (c >= 0x20 && c <= 0x7E)
                out += static_cast<char>(c);
            else
            {
                const char escaped[] = {'\\', 'u', kHex[(c >> 12) & 0xF], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF],
                                        kHex[c & 0xF]};
                out.append(escaped, sizeof(escaped));
            }
        }
    }
    out += '"';
}

std::string JsonMapper::DateToJson(System::DateTime date)
{
    std::string text = CalendarText(date.ToUniversalTime());
    // Only a fraction of exactly zero is dropped, as 8 characters with its point; .5000000 keeps
    // all its digits.
    if (text.ends_with(".0000000"))
        text.resize(text.size() - 8);
    return text + "Z";
}

std::string JsonMapper::DateRoundTrip(System::DateTime date)
{
    std::string text = CalendarText(date);
    if (date.kind == System::DateTimeKind::Utc)
        return text + "Z";
    if (date.kind == System::DateTimeKind::Unspecified)
        return text;
    // The offset is the local clock minus UTC: 12:30 local against 10:30 UTC gives 120 minutes,
    // "+02:00".
    const int64_t offsetMinutes =
        (date.ticks - date.ToUniversalTime().ticks) / (System::DateTime::kTicksPerSecond * 60);
    // Sign and size are split so that hours and minutes do not each carry a minus: -210 gives
    // "-03:30".
    const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    text += offsetMinutes < 0 ? '-' : '+';
    AppendDigits(text, magnitude / 60, 2);
    text += ':';
    AppendDigits(text, magnitude % 60, 2);
    return text;
}

System::DateTime JsonMapper::DateFromJson(std::string_view text)
{
    size_t at = 0;
    int64_t year, month, day, hour, minute, second;
    const bool calendar = ReadNumber(text, at, 4, year) && Expect(text, at, '-') && ReadNumber(text, at, 2, month) &&
                          Expect(text, at, '-') && ReadNumber(text, at, 2, day) && Expect(text, at, 'T') &&
                          ReadNumber(text, at, 2, hour) && Expect(text, at, ':') && ReadNumber(text, at, 2, minute) &&
                          Expect(text, at, ':') && ReadNumber(text, at, 2, second);
    // The time is checked here, so a leap second such as 23:59:60 is refused; day and month are
    // left to DateTime::New.
    if (!calendar || hour > 23 || minute > 59 || second > 59)
        RaiseMapping("\"" + std::string(text) + "\" is not a date");
    int64_t fraction = 0;
    if (Expect(text, at, '.'))
    {
        // Each digit is worth a tenth of the one before: in ".25" the 2 adds 2,000,000 ticks and
        // the 5 adds 500,000, a quarter of a second.
        int64_t scale = System::DateTime::kTicksPerSecond;
        size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        {
            // Digits after the seventh are finer than a tick; they are passed over without
            // rounding.
            if (digits++ < 7)
            {
                scale /= 10;
                fraction += (text[at] - '0') * scale;
            }
            ++at;
        }
        // A point must be followed by at least one digit.
        if (digits == 0)
            RaiseMapping("\"" + std::string(text) + "\" is not a date");
    }
    System::DateTime date;
    try
    {
        date = System::DateTime::New(static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day),
                                     static_cast<int32_t>(hour), static_cast<int32_t>(minute),
                                     static_cast<int32_t>(second));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // Turns the calendar's own exception, for a 30 February or a month 13, into the mapper's
        // FormatException, so callers meet one kind of error.
        RaiseMapping("\"" + std::string(text) + "\" is outside the calendar");
    }
    // The fraction is less than one second, so adding it cannot carry the date past the calendar's
    // last tick.
    date.ticks += fraction;
    // Text without a zone is returned as it stands, with no conversion.
    if (at == text.size())
        return date;
    if (Expect(text, at, 'Z') && at == text.size())
        return System::DateTime::FromTicks(date.ticks, System::DateTimeKind::Utc);
    int64_t offsetHours, offsetMinutes;
    const char sign = at < text.size() ? text[at] : '\0';
    ++at;
    if ((sign != '+' && sign != '-') || !ReadNumber(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
        !ReadNumber(text, at, 2, offsetMinutes) || at != text.size())
        RaiseMapping("\"" + std::string(text) + "\" is not a date");
    const int64_t offset = (offsetHours * 60 + offsetMinutes) * 60 * System::DateTime::kTicksPerSecond;
    // A clock ahead of UTC shows a later time, so a plus offset is subtracted: 12:30:05+02:00 is
    // 10:30:05 UTC.
    const int64_t utc = date.ticks - (sign == '+' ? offset : -offset);
    // The shift can leave the calendar at either end: 0001-01-01T00:00:00+02:00 would fall below
    // tick zero.
    if (utc < 0 || utc > System::DateTime::kMaxTicks)
        RaiseMapping("\"" + std::string(text) + "\" is outside the calendar");
    // The instant is kept but shown in this machine's zone, so the clock time can differ from the
    // one in the text.
    return System::DateTime::FromTicks(utc, System::DateTimeKind::Utc).ToLocalTime();
}
