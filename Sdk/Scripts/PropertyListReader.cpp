#include "Sdk/Scripts/PropertyListReader.h"

#include <plist/plist.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// 2001-01-01 00:00:00 UTC, the property lists' epoch, in runtime ticks.
constexpr int64_t kPlistEpochTicks = 631139040000000000;

bool IsKnownPlistElement(std::string_view name)
{
    // By length first: at most two names share one.
    switch (name.size())
    {
    case 3: return name == "key";
    case 4: return name == "dict" || name == "real" || name == "true" || name == "date" || name == "data";
    case 5: return name == "plist" || name == "array" || name == "false";
    case 6: return name == "string";
    case 7: return name == "integer";
    default: return false;
    }
}

bool IsPlistSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that end an element's name in a tag: a space, '/' or '>'.
constexpr std::array<bool, 256> kEndsName = [] {
    std::array<bool, 256> ends{};
    for (const char c : {' ', '\t', '\n', '\r', '/', '>'})
        ends[static_cast<unsigned char>(c)] = true;
    return ends;
}();

bool IsBase64Text(std::string_view text)
{
    size_t length = 0;
    size_t padding = 0;
    for (char c : text)
    {
        if (IsPlistSpace(c))
            continue;
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '+' || c == '/';
        if (c == '=')
            ++padding;
        else if (!alphabet || padding > 0)
            return false;
        ++length;
    }
    return length % 4 == 0 && padding <= 2;
}

void CheckPlistInteger(std::string_view text)
{
    // Plain decimal digits of at most nine places always fit; anything else
    // (spaces, a sign, hexadecimal, more places) goes the careful way.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    std::string digits;
    for (char c : text)
        if (!IsPlistSpace(c))
            digits += c;
    errno = 0;
    char* end = nullptr;
    const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const long long value = std::strtoll(digits.c_str(), &end, hex ? 16 : 10);
    if (digits.empty() || *end != '\0')
        ScriptRuntime::Raise<System::FormatException>("Property list integer \"" + digits + "\" is not a number");
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        ScriptRuntime::Raise<System::OverflowException>("Property list integer " + digits + " does not fit 32 bits");
}

// The first c at or after `at`, or npos. Text between tags is mostly a few
// bytes: a byte loop finds those without a library call; longer runs go to
// memchr.
size_t FindByte(std::string_view xml, char c, size_t at)
{
    for (const size_t stop = std::min(xml.size(), at + 16); at < stop; ++at)
        if (xml[at] == c)
            return at;
    if (at >= xml.size())
        return std::string_view::npos;
    const void* hit = std::memchr(xml.data() + at, c, xml.size() - at);
    return hit ? size_t(static_cast<const char*>(hit) - xml.data()) : std::string_view::npos;
}

// Skips a markup declaration ("<?...?>", "<!--...-->", "<![CDATA[...]]>",
// "<!...>") starting at `at`; answers where the text goes on.
size_t SkipDeclaration(std::string_view xml, size_t at)
{
    const std::string_view rest = xml.substr(at);
    const std::string_view close = rest.starts_with("<?")         ? "?>"
                                   : rest.starts_with("<!--")     ? "-->"
                                   : rest.starts_with("<![CDATA[") ? "]]>"
                                                                  : ">";
    const size_t end = xml.find(close, at);
    if (end == std::string_view::npos)
        ScriptRuntime::Raise<System::FormatException>("Property list text ends inside a markup declaration");
    return end + close.size();
}

// What the library does not report by name: every element's kind, the
// nesting depth, the Base64 of data and the range of integers.
void CheckPlistText(std::string_view xml)
{
    int depth = 0;
    size_t at = 0;
    while ((at = FindByte(xml, '<', at)) != std::string_view::npos)
    {
        if (at + 1 < xml.size() && (xml[at + 1] == '?' || xml[at + 1] == '!'))
        {
            at = SkipDeclaration(xml, at);
            continue;
        }
        // The name runs to a space, a '/' or the tag's '>', which usually ends it.
        const bool closing = at + 1 < xml.size() && xml[at + 1] == '/';
        const size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < xml.size() && !kEndsName[static_cast<unsigned char>(xml[nameEnd])])
            ++nameEnd;
        const size_t end = nameEnd < xml.size() && xml[nameEnd] == '>' ? nameEnd : FindByte(xml, '>', nameEnd);
        if (end == std::string_view::npos)
            ScriptRuntime::Raise<System::FormatException>("Property list text ends inside a tag");
        const bool empty = xml[end - 1] == '/';
        const std::string_view name = xml.substr(nameStart, nameEnd - nameStart);
        if (!IsKnownPlistElement(name))
            ScriptRuntime::Raise<System::FormatException>("Unknown property list element <" + std::string(name) + ">");
        if (closing)
            --depth;
        else if (!empty && ++depth > PropertyListReader::kMaxDepth)
            ScriptRuntime::Raise<System::FormatException>("Property list nests deeper than " +
                                                          std::to_string(PropertyListReader::kMaxDepth));
        at = end + 1;
        if (!closing && !empty && (name == "data" || name == "integer"))
        {
            const size_t contentEnd = FindByte(xml, '<', at);
            const std::string_view content =
                xml.substr(at, (contentEnd == std::string_view::npos ? xml.size() : contentEnd) - at);
            if (name == "data" && !IsBase64Text(content))
                ScriptRuntime::Raise<System::FormatException>("Property list data is not Base64");
            if (name == "integer")
                CheckPlistInteger(content);
        }
    }
}

struct PlistFree
{
    void operator()(plist_t node) const { plist_free(node); }
};

std::string PlistText(plist_t node, void (*get)(plist_t, char**))
{
    char* value = nullptr;
    get(node, &value);
    std::string text = value ? value : "";
    std::free(value);
    return text;
}

// Builds the runtime's values from the library's tree. A key repeated
// across the document (every level's "mateType") becomes one string.
class ValueBuilder
{
public:
    Ref<System::Object> Value(plist_t node) { return Value(node, 0); }

private:
    Ref<System::Object> Value(plist_t node, int depth);
    Ref<System::String> DictionaryKey(plist_t value, int depth, uint32_t position);

    // The table's entry for a key text, made on first use; its text stays
    // in place while the builder lives.
    const std::pair<const std::string, Ref<System::String>>& Key(std::string_view text)
    {
        auto found = m_Keys.find(text);
        if (found == m_Keys.end())
            found = m_Keys.emplace(std::string(text), System::String::New(text)).first;
        return *found;
    }

    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Ref<System::String>, TextHash, std::equal_to<>> m_Keys;

    // The key last met at a depth and place in a dictionary: sibling
    // dictionaries (every level, every table) repeat their keys in order, so
    // the library's key is compared in place instead of copied out.
    struct PlacedKey
    {
        const std::string* text = nullptr;  // the key table's, which outlives it
        const Ref<System::String>* value = nullptr;
    };
    static constexpr int kPlacedDepths = 8;
    static constexpr uint32_t kPlacedPositions = 16;
    std::array<std::array<PlacedKey, kPlacedPositions>, kPlacedDepths> m_Placed;
};

Ref<System::String> ValueBuilder::DictionaryKey(plist_t value, int depth, uint32_t position)
{
    plist_t keyNode = plist_dict_item_get_key(value);
    PlacedKey* placed = depth < kPlacedDepths && position < kPlacedPositions ? &m_Placed[depth][position] : nullptr;
    if (placed && placed->text && plist_key_val_compare(keyNode, placed->text->c_str()) == 0)
        return *placed->value;
    char* key = nullptr;
    plist_get_key_val(keyNode, &key);
    const auto& entry = Key(std::string_view(key ? key : ""));
    std::free(key);
    if (placed)
        *placed = {&entry.first, &entry.second};
    return entry.second;
}

Ref<System::Object> ValueBuilder::Value(plist_t node, int depth)
{
    switch (plist_get_node_type(node))
    {
    case PLIST_DICT:
    {
        Ref<PropertyListDictionary> dictionary = MakeRef<PropertyListDictionary>();
        dictionary->Reserve(static_cast<int32_t>(plist_dict_get_size(node)));
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (uint32_t position = 0;; ++position)
        {
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value)
                break;
            Ref<System::String> name = DictionaryKey(value, depth, position);
            dictionary->Set(name, Value(value, depth + 1)); // a repeated key keeps its last value
        }
        std::free(iter);
        return dictionary;
    }
    case PLIST_ARRAY:
    {
        Ref<PropertyListArray> list = MakeRef<PropertyListArray>();
        for (uint32_t i = 0, n = plist_array_get_size(node); i < n; ++i)
            list->Add(Value(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_STRING:
    {
        // Read in place: the node keeps its text until the tree is freed.
        const char* text = plist_get_string_ptr(node, nullptr);
        return System::String::New(std::string_view(text ? text : ""));
    }
    case PLIST_KEY:
        return System::String::New(PlistText(node, &plist_get_string_val));
    case PLIST_UINT:
    {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return ScriptRuntime::Box(static_cast<int32_t>(static_cast<int64_t>(value)));  // range checked before
    }
    case PLIST_REAL:
    {
        double value = 0;
        plist_get_real_val(node, &value);
        return ScriptRuntime::Box(value);
    }
    case PLIST_BOOLEAN:
    {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return ScriptRuntime::Box(value != 0);
    }
    case PLIST_DATE:
    {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        const int64_t ticks = kPlistEpochTicks + int64_t(seconds) * System::DateTime::kTicksPerSecond +
                              int64_t(microseconds) * 10;
        return ScriptRuntime::Box(System::DateTime::FromTicks(ticks, System::DateTimeKind::Utc));
    }
    case PLIST_DATA:
    {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        System::ArrayOf<uint8_t> array = System::ArrayOf<uint8_t>::New(length);
        for (uint64_t i = 0; i < length; ++i)
            array[i] = static_cast<uint8_t>(bytes[i]);
        std::free(bytes);
        return Ref<System::Object>(array.Get());
    }
    default:
        ScriptRuntime::Raise<System::FormatException>("Property list value of an unsupported kind");
    }
}
} // namespace

Ref<System::Object> PropertyListReader::Parse(std::string_view utf8)
{
    CheckPlistText(utf8);
    plist_t root = nullptr;
    plist_from_xml(utf8.data(), static_cast<uint32_t>(utf8.size()), &root);
    if (!root)
        ScriptRuntime::Raise<System::FormatException>("Text is not an XML property list");
    std::unique_ptr<void, PlistFree> owner(root);
    return ValueBuilder().Value(root);
}

Ref<System::Object> PropertyListReader::Parse(Ref<System::String> xml)
{
    if (!xml.Get())
        ScriptRuntime::Raise<System::ArgumentNullException>("xml");
    return Parse(std::string_view(xml->ToUTF8()));
}

void PropertyListReader::DescribeScriptClass(ScriptRuntime::ClassBuilder<PropertyListReader>& b)
{
    using ParseText = Ref<System::Object> (*)(Ref<System::String>);
    b.Name("Brenvik.Plugins.ZOLT", "PropertyListReader").Method<static_cast<ParseText>(&PropertyListReader::Parse)>("Parse");
}
} // namespace Brenvik::Plugins::ZOLT
