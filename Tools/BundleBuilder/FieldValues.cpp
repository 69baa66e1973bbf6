/*
 * Rewrites an object's serialized bytes in one pass over its type tree, with a read position in
 * the stored bytes and a growing output. Node picks a handler by the shape of each tree node;
 * structures and arrays recurse through it, and a null value pointer means that the stored data is
 * kept. Stored bytes are consumed even where a JSON value replaces them, since a field is found
 * only by walking past the ones before it. Two depth counters alter the low-level reads and
 * writes: one makes stored data read as zeros, the other drops the output.
 */
#include "Tools/BundleBuilder/FieldValues.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using nlohmann::json;

enum class BasicKind
{
    kBool,
    kSigned,
    kUnsigned,
    kFloat,
    kNone
};

// How a basic type is stored: size is the number of bytes read and written, kind decides which
// JSON values it accepts.
struct BasicType
{
    const char* name;
    BasicKind kind;
    int size;
};

constexpr BasicType kBasicTypes[] = {
    {"bool", BasicKind::kBool, 1},       {"char", BasicKind::kSigned, 1},    {"SInt8", BasicKind::kSigned, 1},
    {"UInt8", BasicKind::kUnsigned, 1},  {"SInt16", BasicKind::kSigned, 2},  {"UInt16", BasicKind::kUnsigned, 2},
    {"int", BasicKind::kSigned, 4},      {"unsigned int", BasicKind::kUnsigned, 4},
    {"SInt64", BasicKind::kSigned, 8},   {"UInt64", BasicKind::kUnsigned, 8}, {"float", BasicKind::kFloat, 4},
    {"double", BasicKind::kFloat, 8},
};

// Matches by type name, and only nodes without children, so a structure is not taken for a basic
// field. The result points into the static table; nullptr means the node is something else.
const BasicType* FindBasicType(const TypeTree& node)
{
    if (!node.m_Children.empty())
        return nullptr;
    for (const BasicType& type : kBasicTypes)
        if (node.m_Type == type.name)
            return &type;
    return nullptr;
}

bool IsReference(const TypeTree& node)
{
    return std::strncmp(node.m_Type.c_str(), "PPtr<", 5) == 0 && node.m_Children.size() == 2;
}

// The class a reference node names ("PPtr<Camera>" -> Camera; a script
// field's "PPtr<$Sprite>" -> Sprite), -1 when unknown.
int ReferencedClassID(const TypeTree& node)
{
    std::string type(node.m_Type.c_str());
    // Drops the 5 characters of "PPtr<" and the closing ">": "PPtr<Camera>" has 12 characters, so
    // 12 - 6 = 6 are taken from position 5. Relies on IsReference having matched the prefix.
    std::string name = type.substr(5, type.size() - 6);
    if (!name.empty() && name.front() == '$')
        name.erase(0, 1);
    return Object::StringToClassID(name);
}

// A structure whose only child is an array ("vector", "string", "map"):
// its value is the array's.
bool IsArrayWrapper(const TypeTree& node)
{
    return !node.m_IsArray && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray;
}

// " (its fields: a, b)" for a message naming an unknown field; empty for
// a structure without fields.
std::string FieldNames(const TypeTree& node)
{
    std::string names;
    for (const TypeTree& child : node.m_Children)
        names += (names.empty() ? "" : ", ") + std::string(child.m_Name.c_str());
    return names.empty() ? std::string(" (it has no fields)") : " (its fields: " + names + ")";
}

// A top-level field has an empty parent path and gets no leading dot; "a" and "b" give "a.b".
std::string Join(const std::string& path, const std::string& child)
{
    return path.empty() ? child : path + "." + child;
}

// Serves a single run, because the position and the output are not reset. It keeps references to
// the stored bytes and the context, which must outlive it.
class FieldRewriter
{
public:
    FieldRewriter(const std::vector<std::uint8_t>& stored, const FieldContext& context)
        : m_Stored(stored), m_Context(context)
    {
    }

    std::vector<std::uint8_t> Run(const TypeTree& root, const json& fields)
    {
        if (!fields.is_object())
            Fail("", "the fields must be a JSON object");
        Structure(root, &fields, "");
        return std::move(m_Out);
    }

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const { m_Context.Fail(field, message); }

    // The order of the tests matters. References and array wrappers have children too, so they
    // must be caught before Structure, which would demand an object with their inner field names.
    // Alignment comes last, after whichever branch took the node; when a wrapper and its array
    // both ask for it, the second time changes nothing.
    void Node(const TypeTree& node, const json* value, const std::string& path)
    {
        if (node.m_IsArray)
            Array(node, value, path);
        else if (const BasicType* basic = FindBasicType(node))
            Basic(*basic, value, path);
        else if (IsReference(node))
            Reference(node, value, path);
        else if (IsArrayWrapper(node))
            Node(node.m_Children.front(), value, path);
        else if (node.m_Children.empty())
        {
            // A childless type outside the table has no known layout, so its bytes can only be
            // copied, by the size the tree gives. A negative size counts as zero.
            if (value != nullptr)
                Fail(path, "a field of type \"" + std::string(node.m_Type.c_str()) + "\" cannot be set");
            CopyBytes(node.m_ByteSize > 0 ? std::size_t(node.m_ByteSize) : 0);
        }
        else
            Structure(node, value, path);
        if (node.m_MetaFlag & kAlignAfterMetaFlag)
            Align();
    }

    void Structure(const TypeTree& node, const json* value, const std::string& path)
    {
        if (value != nullptr)
        {
            if (!value->is_object())
                Fail(path, "expected a JSON object of fields");
            // The walk below looks up only names the tree has, so a misspelt key would go
            // unnoticed without this check.
            for (const auto& item : value->items())
            {
                bool known = false;
                for (const TypeTree& child : node.m_Children)
                    known = known || child.m_Name == item.key().c_str();
                if (!known)
                    Fail(Join(path, item.key()),
                         "unknown field of \"" + std::string(node.m_Type.c_str()) + "\"" + FieldNames(node));
            }
        }
        // Output follows the tree's order, not the JSON's. A child the JSON leaves out is still
        // visited, with nullptr, which copies its bytes and moves the read position on.
        for (const TypeTree& child : node.m_Children)
        {
            const std::string name(child.m_Name.c_str());
            const json* childValue = nullptr;
            if (value != nullptr)
            {
                auto found = value->find(name);
                if (found != value->end())
                    childValue = &*found;
            }
            Node(child, childValue, Join(path, name));
        }
    }

    // The stored form is a 4-byte count followed by the elements, and the second child describes
    // one element. JSON elements are laid over the stored ones by index: with 2 stored and 3
    // given, elements 0 and 1 keep whatever fields their JSON omits and element 2 starts from
    // zeros; with 3 stored and 1 given, the last 2 are skipped.
    void Array(const TypeTree& node, const json* value, const std::string& path)
    {
        if (node.m_Children.size() != 2)
            Fail(path, "an array without an element type");
        const TypeTree& element = node.m_Children.back();
        const std::uint32_t storedCount = std::uint32_t(ReadStored(4));
        if (value == nullptr)
        {
            Write(storedCount, 4);
            CopyStoredElements(element, storedCount);
            return;
        }
        const BasicType* basic = FindBasicType(element);
        // A string supplies one element per byte, without a terminator: "abc" becomes the count 3
        // and three bytes. Padding is left to Node.
        if (value->is_string() && basic != nullptr && basic->size == 1 && basic->kind != BasicKind::kBool)
        {
            SkipStored(element, storedCount);
            const std::string& text = value->get_ref<const std::string&>();
            Write(std::uint64_t(text.size()), 4);
            m_Out.insert(m_Out.end(), text.begin(), text.end());
            return;
        }
        if (!value->is_array())
            Fail(path, "expected a JSON array");
        const std::uint32_t count = std::uint32_t(value->size());
        Write(count, 4);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::string elementPath = path + "[" + std::to_string(i) + "]";
            if (i < storedCount)
                Node(element, &(*value)[i], elementPath);
            else
            {
                // No stored element backs this one, so reads give zeros and the read position
                // stays put; an array inside it therefore begins with a stored count of 0. This is
                // a counter, not a flag, because such arrays can nest.
                ++m_ZeroDepth;
                Node(element, &(*value)[i], elementPath);
                --m_ZeroDepth;
            }
        }
        // Leaves the read position just past the array, where the next field begins.
        if (storedCount > count)
            SkipStored(element, storedCount - count);
    }

    // Walks stored elements without writing them.
    void SkipStored(const TypeTree& element, std::uint32_t count)
    {
        // Reuses the copying walk with the output suppressed, so that skipping follows nested
        // counts and padding exactly as copying does.
        ++m_DiscardDepth;
        CopyStoredElements(element, count);
        --m_DiscardDepth;
    }

    // Stored elements kept as they are. Unaligned basic elements (pixels,
    // samples, vertex and index data) are copied as one run of bytes: the
    // same bytes the element-by-element walk gives.
    void CopyStoredElements(const TypeTree& element, std::uint32_t count)
    {
        const BasicType* basic = FindBasicType(element);
        // Aligned elements carry padding after each one, which a single run would miss: three
        // aligned UInt16 elements take 12 stored bytes, not 6.
        if (basic != nullptr && !(element.m_MetaFlag & kAlignAfterMetaFlag))
        {
            CopyBytes(std::size_t(count) * std::size_t(basic->size));
            return;
        }
        for (std::uint32_t i = 0; i < count; ++i)
            Node(element, nullptr, "");
    }

    void Basic(const BasicType& type, const json* value, const std::string& path)
    {
        const std::uint64_t stored = ReadStored(type.size);
        // A kept value goes back as raw bits, so a float is not converted on the way.
        if (value == nullptr)
        {
            Write(stored, type.size);
            return;
        }
        switch (type.kind)
        {
            case BasicKind::kBool:
                if (!value->is_boolean())
                    Fail(path, "expected true or false");
                Write(value->get<bool>() ? 1 : 0, 1);
                break;
            case BasicKind::kSigned:
            case BasicKind::kUnsigned: WriteInteger(type, *value, path); break;
            case BasicKind::kFloat:
                if (!value->is_number())
                    Fail(path, "expected a number");
                if (type.size == 4)
                {
                    float f = value->get<float>();
                    std::uint32_t bits;
                    // Takes the bit pattern of the float; a cast would convert the number instead.
                    std::memcpy(&bits, &f, 4);
                    Write(bits, 4);
                }
                else
                {
                    double d = value->get<double>();
                    std::uint64_t bits;
                    std::memcpy(&bits, &d, 8);
                    Write(bits, 8);
                }
                break;
            case BasicKind::kNone: break;
        }
    }

    // The limits follow from the byte size: a signed byte allows -128 to 127, an unsigned one 0 to
    // 255. A number outside them fails instead of being cut to size. Comparing as long double lets
    // signed and unsigned JSON integers share one test.
    void WriteInteger(const BasicType& type, const json& value, const std::string& path)
    {
        const int bits = type.size * 8;
        const bool isSigned = type.kind == BasicKind::kSigned;
        const long double low = isSigned ? -std::ldexp(1.0L, bits - 1) : 0.0L;
        const long double high = isSigned ? std::ldexp(1.0L, bits - 1) - 1 : std::ldexp(1.0L, bits) - 1;
        std::string range = "from " + std::to_string(static_cast<long long>(low)) + " to " +
                            (bits == 64 && !isSigned ? std::string("18446744073709551615")
                                                     : std::to_string(static_cast<unsigned long long>(high)));
        if (type.size == 1 && !isSigned && value.is_boolean())
        {
            Write(value.get<bool>() ? 1 : 0, 1);
            return;
        }
        // A number written as 1.0 is a float to the JSON library and fails here.
        if (!value.is_number_integer())
            Fail(path, "expected an integer " + range);
        long double number = value.is_number_unsigned() ? static_cast<long double>(value.get<std::uint64_t>())
                                                        : static_cast<long double>(value.get<std::int64_t>());
        if (number < low || number > high)
            Fail(path, "expected an integer " + range);
        // A negative number becomes its two's complement word, of which Write keeps the low bytes:
        // -2 in a 2-byte field gives FE FF.
        const std::uint64_t word = value.is_number_unsigned() ? value.get<std::uint64_t>()
                                                              : std::uint64_t(value.get<std::int64_t>());
        Write(word, type.size);
    }

    // A pointer is stored as two 4-byte words. Setting one writes the instance ID into the first
    // and zero into the second; JSON null writes zero into both.
    void Reference(const TypeTree& node, const json* value, const std::string& path)
    {
        const std::uint64_t first = ReadStored(4);
        const std::uint64_t second = ReadStored(4);
        if (value == nullptr)
        {
            Write(first, 4);
            Write(second, 4);
            return;
        }
        int instanceID = 0;
        if (!value->is_null())
        {
            auto id = value->find("ref");
            if (!value->is_object() || value->size() != 1 || id == value->end() || !id->is_string())
                Fail(path, "expected null or {\"ref\": \"id\"}");
            const ResolvedReference target = m_Context.resolve(id->get<std::string>(), path);
            const int wanted = ReferencedClassID(node);
            // An unknown class name gives -1 and skips the test; otherwise the target must be of
            // the named class or one derived from it.
            if (wanted >= 0 && !IsDerivedFromClassID(target.classID, wanted))
                Fail(path, "\"" + id->get<std::string>() + "\" is a " + Object::ClassIDToString(target.classID) +
                               ", not a " + Object::ClassIDToString(wanted));
            instanceID = target.instanceID;
        }
        Write(std::uint32_t(instanceID), 4);
        Write(0, 4);
    }

    // Puts the value together low byte first: the bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300.
    std::uint64_t ReadStored(int size)
    {
        if (m_ZeroDepth > 0)
            return 0;
        if (m_Position + std::size_t(size) > m_Stored.size())
            Fail("", "the stored form is shorter than its type tree");
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(m_Stored[m_Position + std::size_t(i)]) << (8 * i);
        m_Position += std::size_t(size);
        return value;
    }

    // Stored bytes written as they are (zeros past the stored elements).
    void CopyBytes(std::size_t size)
    {
        if (m_ZeroDepth > 0)
        {
            if (m_DiscardDepth == 0)
                m_Out.insert(m_Out.end(), size, std::uint8_t(0));
            return;
        }
        // Align may have moved the position past the end, so that is tested first; otherwise the
        // subtraction would wrap round to a huge size.
        if (m_Position > m_Stored.size() || size > m_Stored.size() - m_Position)
            Fail("", "the stored form is shorter than its type tree");
        const auto from = m_Stored.begin() + std::ptrdiff_t(m_Position);
        if (m_DiscardDepth == 0)
            m_Out.insert(m_Out.end(), from, from + std::ptrdiff_t(size));
        m_Position += size;
    }

    void Write(std::uint64_t value, int size)
    {
        if (m_DiscardDepth > 0)
            return;
        for (int i = 0; i < size; ++i)
            m_Out.push_back(std::uint8_t(value >> (8 * i)));
    }

    // Rounds the read position and the output up to 4 bytes separately, as a changed length makes
    // them differ. For a string at offset 0, a stored "abc" ends at 7 and moves to 8, while a new
    // "hello" ends at 9 and is padded to 12.
    void Align()
    {
        if (m_ZeroDepth == 0)
            m_Position = (m_Position + 3) & ~std::size_t(3);
        if (m_DiscardDepth == 0)
            m_Out.resize((m_Out.size() + 3) & ~std::size_t(3), 0);
    }

    const std::vector<std::uint8_t>& m_Stored;
    const FieldContext& m_Context;
    std::vector<std::uint8_t> m_Out;
    // Next stored byte to read; it advances while output is discarded but not while zeros are
    // read.
    std::size_t m_Position = 0;
    // Above zero inside array elements that have no stored counterpart.
    int m_ZeroDepth = 0;
    // Above zero while stored elements are walked only to get past them.
    int m_DiscardDepth = 0;
};
} // namespace

std::vector<std::uint8_t> ApplyFieldValues(const TypeTree& root, const std::vector<std::uint8_t>& stored,
                                           const json& fields, const FieldContext& context)
{
    return FieldRewriter(stored, context).Run(root, fields);
}

// Fills in a copy of the location, so the shared context does not carry the field of an earlier
// fault.
void FieldContext::Fail(const std::string& field, const std::string& message) const
{
    ContentLocation fieldWhere = where;
    fieldWhere.field = field;
    throw ContentError(fieldWhere, message);
}
