/*
 * Translates one vertex or fragment function of Metal source into a GLSL ES 3.00 shader without
 * building a syntax tree. The source is cut into tokens, and one walk over file scope records
 * structures, turns helper functions into GLSL and, at the entry, parses its parameters and
 * rewrites its body token by token. Interface declarations are then made from the recorded
 * parameters and structures, and the pieces are joined into one text. The result also carries
 * buffer layouts, texture names and attribute locations. The first construct without a translation
 * stops the work and is returned in place of GLSL.
 */
#include "Platform/Metal/MetalShaderTranslator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace
{
using TokenList = std::vector<std::string>;

struct NamePair
{
    std::string_view from, to;
};

template<size_t N> bool IsOneOf(const std::string_view (&names)[N], std::string_view token)
{
    return std::find(std::begin(names), std::end(names), token) != std::end(names);
}

// Works on tables whose entries have a member named from as their key, such as NamePair and
// NamedLayout. The answer points into the table itself, so the table must outlive its use; nullptr
// means no entry.
template<class Entry, size_t N> const Entry* FindEntry(const Entry (&entries)[N], std::string_view key)
{
    const auto it = std::find_if(std::begin(entries), std::end(entries), [&](const Entry& e) { return e.from == key; });
    return it != std::end(entries) ? it : nullptr;
}

// The cast matters where char is signed: a byte above 127 would be negative, and std::isalpha is
// undefined for such values.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifier(const std::string& token) { return !token.empty() && IsIdentStart(token[0]); }

// Comments and preprocessor lines dropped; numbers lose their f/h suffix.
TokenList TokenizeMetalSource(const std::string& text)
{
    // Pairs are tried before single characters, so a<=b gives a, <= and b. The double brackets of
    // an attribute are not listed and arrive as two tokens each, which ParseAttribute relies on.
    static constexpr std::string_view pairs[] = {"&&", "||", "==", "<=", ">=", "!=", "+=", "-=",
                                                 "*=", "/=", "++", "--", "::", "->"};
    // No token is ever empty, which lets Peek use an empty string as the mark for the end of the
    // source.
    TokenList tokens;
    size_t i = 0;
    bool lineStart = true;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '\n')
        {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
            continue;
        }
        // Only a # with nothing but white space before it on its line starts a preprocessor line.
        // The line is dropped unread, so macros are not expanded and includes are not followed.
        if (lineStart && c == '#')
        {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        lineStart = false;
        if (text.compare(i, 2, "//") == 0)
        {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0)
        {
            const size_t end = text.find("*/", i + 2);
            // An unclosed comment takes the rest of the source with it.
            i = end == std::string::npos ? text.size() : end + 2;
            continue;
        }
        if (IsIdentStart(c))
        {
            size_t end = i;
            while (end < text.size() && IsIdentChar(text[end]))
                ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
            continue;
        }
        // 1.5e-3f is read as digits and dots, then the exponent with its sign, then the suffix,
        // and leaves the token 1.5e-3; .5h leaves .5.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))))
        {
            size_t end = i;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
            {
                ++end;
                if (end < text.size() && (text[end] == '+' || text[end] == '-'))
                    ++end;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                    ++end;
            }
            std::string number = text.substr(i, end - i);
            if (end < text.size() && std::strchr("fFhH", text[end]))
                ++end;
            // An integer drops its u as well, so 4u becomes 4; the type table below has no
            // unsigned types.
            if (number.find_first_of(".eE") == std::string::npos && end < text.size() &&
                std::strchr("uU", text[end]))
                ++end;
            tokens.push_back(number);
            i = end;
            continue;
        }
        if (i + 1 < text.size() && IsOneOf(pairs, std::string_view(text).substr(i, 2)))
        {
            tokens.push_back(text.substr(i, 2));
            i += 2;
            continue;
        }
        tokens.push_back(std::string(1, c));
        ++i;
    }
    return tokens;
}

struct StructMember
{
    std::string type;
    std::string name;
    std::string attribute; // "attribute", "position", "color", "point_size", "stage_in" or empty
    // Stays -1 for an attribute without an index, such as [[position]].
    int attributeIndex = -1;
};

struct ParsedStruct
{
    std::vector<StructMember> members;
};

enum class ParamKind
{
    kStageIn,
    kBuffer,
    kTexture,
    kSampler,
};

// index is the n in [[buffer(n)]], [[texture(n)]] or [[sampler(n)]], and -1 after parsing when
// there is none. cube and shadow are set for textures only, and type stays empty for textures and
// samplers.
struct FunctionParam
{
    ParamKind kind;
    std::string type;
    std::string name;
    int index = 0;
    bool cube = false;
    bool shadow = false;
};

// One object serves one translation: m_At moves through the tokens, and the structures, parameters
// and text pieces gather as it goes. Nothing is reset, so Run is meant to be called once.
class MetalTranslator
{
public:
    MetalTranslator(const std::string& source, const std::string& entry) : m_Tokens(TokenizeMetalSource(source)), m_Entry(entry) {}
    MetalTranslatedFunction Run();

private:
    // Past the last token this answers an empty string, so callers can look ahead without a bounds
    // check. The reference stays good because the token list does not change after construction.
    const std::string& Peek(size_t ahead = 0) const
    {
        static const std::string end;
        return m_At + ahead < m_Tokens.size() ? m_Tokens[m_At + ahead] : end;
    }
    std::string Take() { return m_At < m_Tokens.size() ? m_Tokens[m_At++] : std::string(); }
    bool Accept(const char* token)
    {
        if (Peek() != token)
            return false;
        ++m_At;
        return true;
    }
    // A mismatch records the failure and leaves the token where it is, so a loop built on this has
    // to test Failed() to be sure of ending.
    bool Expect(const char* token)
    {
        if (Accept(token))
            return true;
        Fail(std::string("'") + token + "' expected before '" + Peek() + "'");
        return false;
    }
    // The first failure is kept and later ones are ignored, as they may just follow from it.
    void Fail(const std::string& construct)
    {
        if (m_Missing.empty())
            m_Missing = construct;
    }
    bool Failed() const { return !m_Missing.empty(); }

    // [[name(index)]] after a declarator; false without one.
    bool ParseAttribute(std::string& name, int& index);
    void ParseStruct();
    void SkipBalanced(const char* open, const char* close);
    void ParseFunction(bool vertex);
    // A fragment input member marked [[position]]: the window position.
    bool IsFragmentPosition(const std::string& structName, const std::string& member) const;
    bool ParseParams();
    void TranslateBody(size_t begin, size_t end);
    // A function other than the entry: prototypes are dropped, definitions
    // translated for the entry to call.
    void ParseHelperFunction();
    // Tokens without a special meaning: types mapped, names kept clear of
    // GLSL's reserved words. Answers false when the token has no GLSL form.
    bool AppendPlainToken(size_t i, size_t end, size_t& skipTo, std::string& out);
    std::string DeclareHelperStructs() const;
    std::string DeclareInterface();
    std::string MapType(const std::string& type);

    TokenList m_Tokens;
    size_t m_At = 0;
    std::string m_Entry;
    std::string m_Missing;
    std::map<std::string, ParsedStruct> m_Structs;
    bool m_Found = false;
    bool m_Vertex = false;
    std::string m_OutputStruct;
    std::vector<FunctionParam> m_Params;
    std::string m_Body;
    std::string m_Helpers;
    std::set<size_t> m_DoubleClose; // closing tokens of rewritten sample_compare calls
    MetalTranslatedFunction m_Result;
};

// Half types fold into the float ones, as GLSL ES has no half type. A type that is not in this
// table makes MapType fail.
constexpr NamePair kMetalToGLSLTypes[] = {
    {"float", "float"},   {"float2", "vec2"},   {"float3", "vec3"},   {"float4", "vec4"},
    {"half", "float"},    {"half2", "vec2"},    {"half3", "vec3"},    {"half4", "vec4"},
    {"float2x2", "mat2"}, {"float3x3", "mat3"}, {"float4x4", "mat4"}, {"half3x3", "mat3"},
    {"half4x4", "mat4"},  {"int", "int"},       {"int2", "ivec2"},    {"int3", "ivec3"},
    {"int4", "ivec4"},    {"bool", "bool"},
};

bool IsMetalTypeName(const std::string& token) { return FindEntry(kMetalToGLSLTypes, token) != nullptr; }

// Names Metal allows that GLSL ES 3.00 reserves get a suffix.
std::string GLSLName(const std::string& name)
{
    // Whole names are compared: filter becomes filter_mtl, while filterSize stays as it is.
    static constexpr std::string_view reserved[] = {
        "packed", "input",  "output",  "filter",   "sample",   "common", "partition", "active",   "superp",
        "buffer", "shared", "texture", "sampler1D", "image1D", "cast",   "namespace", "template", "noinline",
        "inline", "public", "static",  "extern",   "external", "interface", "long",   "short",     "double",
        "half",   "fixed",  "unsigned", "union",   "enum",     "typedef", "goto",   "sizeof",    "volatile"};
    return IsOneOf(reserved, name) ? name + "_mtl" : name;
}

// Interface variables live in their own name spaces, so a vertex input, its
// output and a local variable may share a member name: "_in_" vertex inputs,
// "_v_" the values passed between the stages, "_out_" fragment outputs.
std::string StageInputName(bool vertex, const std::string& member) { return (vertex ? "_in_" : "_v_") + member; }
// A vertex output uv and a fragment input uv both become _v_uv. GLSL links the two stages by that
// equal spelling, so this prefix and the one in StageInputName have to change together.
std::string StageOutputName(bool vertex, const std::string& member) { return (vertex ? "_v_" : "_out_") + member; }

std::string MetalTranslator::MapType(const std::string& type)
{
    if (const NamePair* glsl = FindEntry(kMetalToGLSLTypes, type))
        return std::string(glsl->to);
    // The unmapped type is still returned so the caller can finish its line; Run tests Failed()
    // before it assembles the shader, so that text goes nowhere.
    Fail("the type " + type);
    return type;
}

bool MetalTranslator::ParseAttribute(std::string& name, int& index)
{
    // [[buffer(2)]] gives the name buffer and the index 2, [[position]] the name position and -1.
    // Nothing is taken when there is no double bracket, so callers can try this where an attribute
    // is optional.
    if (Peek() != "[" || Peek(1) != "[")
        return false;
    m_At += 2;
    name = Take();
    index = -1;
    if (Accept("("))
    {
        index = std::atoi(Take().c_str());
        Expect(")");
    }
    Expect("]");
    Expect("]");
    return true;
}

// Starts after the struct keyword. Each member is one type, one name, an optional attribute and a
// semicolon, so a list such as float a, b; ends in a failure at the comma.
void MetalTranslator::ParseStruct()
{
    const std::string name = Take();
    ParsedStruct parsed;
    if (!Expect("{"))
        return;
    while (!Failed() && Peek() != "}" && !Peek().empty())
    {
        StructMember member;
        member.type = Take();
        member.name = Take();
        if (!IsIdentifier(member.type) || !IsIdentifier(member.name))
        {
            Fail("the structure member '" + member.type + " " + member.name + "'");
            return;
        }
        // A single bracket opens an array bound, a double one an attribute.
        if (Peek() == "[" && Peek(1) != "[")
        {
            Fail("arrays in structures");
            return;
        }
        ParseAttribute(member.attribute, member.attributeIndex);
        Expect(";");
        parsed.members.push_back(member);
    }
    Expect("}");
    Expect(";");
    // TranslateBody and DeclareInterface look structures up by name, so those used by the entry
    // must stand before it in the source.
    m_Structs[name] = parsed;
}

// Takes tokens up to the close that matches the first open. Counting is needed because parameter
// lists nest: in ( constant U & u [[buffer(0)]] ) the depth goes 1, 2, 1, 0 and only the last
// parenthesis ends the skip. Without a match it runs to the end of the source.
void MetalTranslator::SkipBalanced(const char* open, const char* close)
{
    int depth = 0;
    while (!Peek().empty())
    {
        const std::string token = Take();
        if (token == open)
            ++depth;
        else if (token == close && --depth == 0)
            return;
    }
}

bool MetalTranslator::ParseParams()
{
    if (!Expect("("))
        return false;
    while (!Failed() && !Accept(")"))
    {
        FunctionParam param;
        std::string attribute;
        int index = -1;
        // Only a reference to one structure passes; a pointer, as used for arrays of constants,
        // fails at the expected &.
        if (Accept("constant"))
        {
            param.kind = ParamKind::kBuffer;
            param.type = Take();
            Expect("&");
            param.name = Take();
            if (!ParseAttribute(attribute, index) || attribute != "buffer")
                Fail("a constant argument without a buffer index");
        }
        else if (Peek() == "texture2d" || Peek() == "texturecube" || Peek() == "depth2d")
        {
            param.kind = ParamKind::kTexture;
            const std::string kind = Take();
            param.cube = kind == "texturecube";
            param.shadow = kind == "depth2d";
            // The template argument is taken and dropped, as each texture becomes a highp sampler.
            // A second argument, such as an access mode, fails at the expected >.
            Expect("<");
            Take();
            Expect(">");
            param.name = Take();
            if (!ParseAttribute(attribute, index) || attribute != "texture")
                Fail("a texture argument without a texture index");
        }
        else if (Accept("sampler"))
        {
            // A sampler may stand without an attribute. It gets no GLSL variable, because GLSL ES
            // joins texture and sampler in one uniform; it is recorded here so that a use outside
            // a sampling call is noticed in TranslateBody.
            param.kind = ParamKind::kSampler;
            param.name = Take();
            ParseAttribute(attribute, index);
        }
        else
        {
            param.kind = ParamKind::kStageIn;
            param.type = Take();
            param.name = Take();
            if (!ParseAttribute(attribute, index) || attribute != "stage_in")
                Fail("the argument '" + param.type + " " + param.name + "'");
        }
        param.index = index;
        m_Params.push_back(param);
        if (!Accept(","))
        {
            Expect(")");
            break;
        }
    }
    return !Failed();
}

void MetalTranslator::ParseFunction(bool vertex)
{
    const std::string returnType = Take();
    const std::string name = Take();
    // Other vertex and fragment functions are stepped over untranslated, so a construct in them
    // that has no GLSL form does not fail the entry.
    if (name != m_Entry)
    {
        SkipBalanced("(", ")");
        SkipBalanced("{", "}");
        return;
    }
    m_Found = true;
    m_Vertex = vertex;
    m_OutputStruct = returnType;
    if (!ParseParams() || Peek() != "{")
    {
        Fail("the function head of " + name);
        return;
    }
    // SkipBalanced leaves m_At just behind the closing brace, so the range passed on holds the
    // body without its braces: with { at token 10 and } at 13, tokens 11 and 12 are translated.
    const size_t begin = m_At;
    SkipBalanced("{", "}");
    TranslateBody(begin + 1, m_At - 1);
}

bool MetalTranslator::IsFragmentPosition(const std::string& structName, const std::string& member) const
{
    const auto found = m_Structs.find(structName);
    // In a vertex function a position member is an output and is handled through the output
    // structure instead.
    if (m_Vertex || found == m_Structs.end())
        return false;
    for (const StructMember& m : found->second.members)
        if (m.name == member)
            return m.attribute == "position";
    return false;
}

// Each case looks ahead from token i, writes its replacement and leaves i on the last token it
// used up, as the loop then adds one. Tokens that belong to no special case go to
// AppendPlainToken. The order of the cases matters: parameter names have to be caught before they
// could pass as plain names.
void MetalTranslator::TranslateBody(size_t begin, size_t end)
{
    std::map<std::string, const FunctionParam*> params;
    for (const FunctionParam& param : m_Params)
        params[param.name] = &param;
    const auto outputs = m_Structs.find(m_OutputStruct);
    // The entry has to return a structure that was parsed earlier; a function returning a bare
    // float4 or void fails here.
    if (outputs == m_Structs.end())
    {
        Fail("the structure " + m_OutputStruct);
        return;
    }
    std::string outputVariable;
    // Uniforms of both stages share one name space in a linked program, so the stage is part of
    // the name and equally named arguments of the two functions stay apart.
    const char* prefix = m_Vertex ? "_vs_" : "_fs_";
    for (size_t i = begin; i < end && !Failed(); ++i)
    {
        const std::string& token = m_Tokens[i];
        auto next = [&](size_t ahead) -> const std::string& {
            static const std::string none;
            return i + ahead < end ? m_Tokens[i + ahead] : none;
        };
        // Outputs are global variables in GLSL, so the local declaration of the output structure
        // disappears. Its name is kept to recognise member accesses and the return.
        if (token == m_OutputStruct && IsIdentifier(next(1)) && next(2) == ";")
        {
            outputVariable = next(1);
            i += 2;
            continue;
        }
        // The values are already in the globals, so a bare return is enough. It leaves xlat_main
        // only, and main still runs its position adjustment afterwards.
        if (token == "return" && next(1) == outputVariable && next(2) == ";")
        {
            m_Body += "return ; ";
            i += 2;
            continue;
        }
        // Refuses (float) x. The form float(x) is a constructor in both languages and passes
        // through as plain tokens.
        if (token == "(" && IsMetalTypeName(next(1)) && next(2) == ")")
        {
            Fail("C-style casts");
            return;
        }
        if (token == "discard_fragment" && next(1) == "(" && next(2) == ")")
        {
            m_Body += "discard ";
            i += 2;
            continue;
        }
        if (token == outputVariable && next(1) == ".")
        {
            // With an output variable o, o.uv becomes _v_uv in a vertex function and _out_uv in a
            // fragment function, while a member marked position or point_size goes to the GLSL
            // built-in.
            const std::string& member = next(2);
            std::string mapped = StageOutputName(m_Vertex, member);
            for (const StructMember& m : outputs->second.members)
                if (m.name == member && m.attribute == "position")
                    mapped = "gl_Position";
                else if (m.name == member && m.attribute == "point_size")
                    mapped = "gl_PointSize";
            m_Body += mapped + " ";
            i += 2;
            continue;
        }
        if (const auto it = params.find(token); it != params.end() && IsIdentifier(token))
        {
            const FunctionParam& param = *it->second;
            if (param.kind == ParamKind::kTexture && param.shadow && next(1) == "." && next(2) == "sample_compare" &&
                next(3) == "(")
            {
                // name.sample_compare(sampler, uv, reference) -> texture(name, vec3(uv, reference))
                m_Body += std::string("texture ( ") + prefix + param.name + " , vec3 ( ";
                // Walks over the sampler argument to the comma behind it. The depth count keeps a
                // comma inside a nested call from ending the walk early.
                size_t j = i + 4;
                int depth = 0;
                while (j < end && !(depth == 0 && m_Tokens[j] == ","))
                {
                    depth += m_Tokens[j] == "(" ? 1 : m_Tokens[j] == ")" ? -1 : 0;
                    ++j;
                }
                // Finds the parenthesis that closes the call: in map.sample_compare(s, uv, f(d))
                // the pair of f is counted and passed over. Its index is remembered rather than
                // the arguments copied, so they still go through the normal cases, and the extra
                // parenthesis for vec3 is written when the loop gets there.
                size_t close = j + 1;
                for (depth = 0; close < end && !(depth == 0 && m_Tokens[close] == ")"); ++close)
                    depth += m_Tokens[close] == "(" ? 1 : m_Tokens[close] == ")" ? -1 : 0;
                m_DoubleClose.insert(close);
                // The comma itself is skipped, because one was already written before vec3.
                i = j;
                continue;
            }
            if (param.kind == ParamKind::kTexture && next(1) == "." && next(2) == "sample" && next(3) == "(")
            {
                // name.sample(sampler, uv) -> texture(name, uv)
                m_Body += std::string("texture ( ") + prefix + param.name + " ";
                size_t j = i + 4;
                int depth = 0;
                while (j < end && !(depth == 0 && (m_Tokens[j] == "," || m_Tokens[j] == ")")))
                {
                    depth += m_Tokens[j] == "(" ? 1 : m_Tokens[j] == ")" ? -1 : 0;
                    ++j;
                }
                // Stops one token short, so the loop meets the comma next and writes it behind the
                // texture name: map.sample(s, uv) gives texture ( _fs_map , uv ).
                i = j - 1;
                continue;
            }
            if ((param.kind == ParamKind::kStageIn || param.kind == ParamKind::kBuffer) && next(1) == ".")
            {
                // A member mvp of the buffer argument u becomes _vs_u_mvp in a vertex function,
                // the same spelling that DeclareInterface gives the uniform. Stage inputs leave
                // out the argument's name, since they must match the other stage.
                std::string mapped = prefix + param.name + "_" + next(2);
                if (param.kind == ParamKind::kStageIn)
                    mapped = IsFragmentPosition(param.type, next(2)) ? "gl_FragCoord" : StageInputName(m_Vertex, next(2));
                m_Body += mapped + " ";
                i += 2;
                continue;
            }
            // Arguments no longer exist as objects in the GLSL, only their members do, so handing
            // a whole structure, texture or sampler to a helper function cannot be expressed.
            Fail("the argument " + token + " used as a value");
            return;
        }
        if (m_DoubleClose.count(i))
        {
            m_Body += ") ) ";
            continue;
        }
        size_t skipTo = i;
        if (!AppendPlainToken(i, end, skipTo, m_Body))
            return;
        i = skipTo;
    }
}

bool MetalTranslator::AppendPlainToken(size_t i, size_t end, size_t& skipTo, std::string& out)
{
    const std::string& token = m_Tokens[i];
    // "(void)name;" only silences a compiler warning: dropped.
    if (token == "(" && i + 4 < end && m_Tokens[i + 1] == "void" && m_Tokens[i + 2] == ")" &&
        IsIdentifier(m_Tokens[i + 3]) && m_Tokens[i + 4] == ";")
    {
        // The semicolon stands four tokens after the parenthesis, so the whole statement goes. As
        // this starts at the parenthesis, an argument named in it is never reached and refused as
        // a value.
        skipTo = i + 4;
        return true;
    }
    static constexpr std::string_view unsupported[] = {"constant", "device", "thread", "threadgroup", "struct",
                                                       "sampler", "texture2d", "texturecube", "as_type"};
    if (IsOneOf(unsupported, token))
    {
        Fail(token + " inside a function");
        return false;
    }
    static constexpr NamePair renamed[] = {{"rsqrt", "inversesqrt"}};
    // Order counts here: a renamed function or a type is replaced before the reserved words are
    // considered. Names behind a dot are left alone, so a swizzle such as .xyz stays as written.
    if (const NamePair* it = FindEntry(renamed, token))
        out += std::string(it->to) + " ";
    else if (IsMetalTypeName(token))
        out += MapType(token) + " ";
    else if (IsIdentifier(token) && (i == 0 || m_Tokens[i - 1] != "."))
        out += GLSLName(token) + " ";
    else
        out += token + " ";
    if (token == ";" || token == "{" || token == "}")
        out += "\n";
    return true;
}

// Copies the function from its return type to its closing brace through AppendPlainToken alone.
// Sampling calls and stage arguments are not rewritten here, so a helper with a constant or
// texture2d argument fails.
void MetalTranslator::ParseHelperFunction()
{
    const size_t begin = m_At;
    while (!Peek().empty() && Peek() != "(")
        ++m_At;
    SkipBalanced("(", ")");
    if (Accept(";"))
        return; // a prototype
    if (Peek() != "{")
    {
        Fail("the declaration '" + m_Tokens[begin] + "' at file scope");
        return;
    }
    SkipBalanced("{", "}");
    for (size_t i = begin; i < m_At && !Failed(); ++i)
    {
        size_t skipTo = i;
        if (!AppendPlainToken(i, m_At, skipTo, m_Helpers))
            return;
        i = skipTo;
    }
}

std::string MetalTranslator::DeclareHelperStructs() const
{
    // Structures used by the entry's signature are left out, as their members have become separate
    // interface variables. The rest are declared for helpers and the body to use as ordinary
    // types.
    std::set<std::string> interfaceStructs = {m_OutputStruct};
    for (const FunctionParam& param : m_Params)
        interfaceStructs.insert(param.type);
    std::string text;
    for (const auto& [name, parsed] : m_Structs)
    {
        if (interfaceStructs.count(name))
            continue;
        text += "struct " + name + " {";
        for (const StructMember& member : parsed.members)
        {
            const NamePair* type = FindEntry(kMetalToGLSLTypes, member.type);
            text += " highp " + (type ? std::string(type->to) : member.type) + " " +
                    GLSLName(member.name) + ";";
        }
        text += " };\n";
    }
    return text;
}

// Size and alignment in bytes as Metal lays the type out in a buffer; float3 takes up 16 bytes,
// the same as float4.
struct MetalTypeLayout
{
    MetalShaderValueType type;
    uint32_t size;
    uint32_t alignment;
};

struct NamedLayout
{
    std::string_view from;
    MetalTypeLayout layout;
};

// Covers fewer types than the GLSL table: int, half3 or float3x3 can be used inside functions, but
// as a member of a constant buffer they make DeclareInterface fail.
bool FindMetalTypeLayout(const std::string& type, MetalTypeLayout& out)
{
    static constexpr NamedLayout layouts[] = {
        {"float", {MetalShaderValueType::kFloat, 4, 4}},
        {"float2", {MetalShaderValueType::kFloat2, 8, 8}},
        {"float3", {MetalShaderValueType::kFloat3, 16, 16}},
        {"float4", {MetalShaderValueType::kFloat4, 16, 16}},
        {"float4x4", {MetalShaderValueType::kFloat4x4, 64, 16}},
        {"half", {MetalShaderValueType::kHalf, 2, 2}},
        {"half2", {MetalShaderValueType::kHalf2, 4, 4}},
        {"half4", {MetalShaderValueType::kHalf4, 8, 8}},
    };
    const NamedLayout* found = FindEntry(layouts, type);
    if (!found)
        return false;
    out = found->layout;
    return true;
}

std::string MetalTranslator::DeclareInterface()
{
    std::string text;
    const char* prefix = m_Vertex ? "_vs_" : "_fs_";
    for (const FunctionParam& param : m_Params)
    {
        if (param.kind == ParamKind::kSampler)
            continue;
        if (param.kind == ParamKind::kTexture)
        {
            if (m_Vertex)
                Fail("textures in vertex functions");
            text += std::string("uniform highp ") +
                    (param.shadow ? "sampler2DShadow " : param.cube ? "samplerCube " : "sampler2D ") + prefix +
                    param.name + ";\n";
            // Pairs the Metal texture index with the uniform's name, which carries no index of its
            // own.
            m_Result.textures.push_back({param.index, prefix + param.name, param.cube, param.shadow});
            continue;
        }
        const auto found = m_Structs.find(param.type);
        if (found == m_Structs.end())
        {
            Fail("the structure " + param.type);
            return text;
        }
        if (param.kind == ParamKind::kBuffer)
        {
            MetalShaderBuffer buffer;
            buffer.index = param.index;
            uint32_t offset = 0;
            for (const StructMember& member : found->second.members)
            {
                MetalTypeLayout layout;
                if (!FindMetalTypeLayout(member.type, layout))
                {
                    Fail("the constant type " + member.type);
                    return text;
                }
                // Rounds up to the member's alignment, so the offsets match the bytes the
                // application wrote. For float a, float3 b, float c: a is at 0, b moves from 4 to
                // (4 + 15) / 16 * 16 = 16, and c follows at 32.
                offset = (offset + layout.alignment - 1) / layout.alignment * layout.alignment;
                const std::string uniform = prefix + param.name + "_" + member.name;
                buffer.constants.push_back({uniform, layout.type, offset});
                offset += layout.size;
                text += "uniform highp " + MapType(member.type) + " " + uniform + ";\n";
            }
            m_Result.buffers.push_back(buffer);
            continue;
        }
        for (const StructMember& member : found->second.members)
        {
            const std::string type = MapType(member.type);
            // The number in [[attribute(3)]] becomes location 3, and the same number goes into the
            // result for whoever sets up the vertex arrays.
            if (m_Vertex && member.attribute == "attribute")
            {
                text += "layout(location = " + std::to_string(member.attributeIndex) + ") in highp " + type + " " +
                        StageInputName(true, member.name) + ";\n";
                m_Result.attributes.push_back(member.attributeIndex);
            }
            else if (!m_Vertex && member.attribute.empty())
                text += "in highp " + type + " " + StageInputName(false, member.name) + ";\n";
            else if (!m_Vertex && member.attribute == "position" && member.type == "float4")
                continue; // read as gl_FragCoord: rows from the top, as the clip space is flipped
            else
                Fail("the input attribute " + member.attribute);
        }
    }
    // The lookup cannot add an empty entry: Run gets here only without a failure, and
    // TranslateBody fails when the output structure is unknown. Position and point size need no
    // declaration, being built-ins of the vertex stage.
    for (const StructMember& member : m_Structs[m_OutputStruct].members)
    {
        const std::string type = MapType(member.type);
        if (m_Vertex && member.attribute.empty())
            text += "out highp " + type + " " + StageOutputName(true, member.name) + ";\n";
        else if (!m_Vertex && member.attribute == "color")
            text += "layout(location = " + std::to_string(member.attributeIndex) + ") out highp " + type + " " +
                    StageOutputName(false, member.name) + ";\n";
        else if (!m_Vertex || (member.attribute != "position" && member.attribute != "point_size"))
            Fail("the output attribute " + member.attribute);
    }
    return text;
}

MetalTranslatedFunction MetalTranslator::Run()
{
    // Reading stops once the entry has been translated, so helpers and structures behind it do not
    // reach the GLSL. Anything else at file scope, such as a constant declaration, is a failure.
    while (!Failed() && !Peek().empty() && !m_Found)
    {
        if (Accept("using"))
        {
            while (!Peek().empty() && Take() != ";")
                ;
        }
        else if (Accept("struct"))
            ParseStruct();
        else if (Accept("vertex"))
            ParseFunction(true);
        else if (Accept("fragment"))
            ParseFunction(false);
        else if (Accept(";"))
            continue; // after a function body
        else if ((IsMetalTypeName(Peek()) || m_Structs.count(Peek())) && IsIdentifier(Peek(1)) && Peek(2) == "(")
            ParseHelperFunction();
        else
            Fail("the declaration '" + Peek() + "' at file scope");
    }
    if (!m_Found && !Failed())
        Fail("the function " + m_Entry);
    std::string interface;
    // Declaring the interface can fail too, which is why Failed() is tested again below before any
    // text is put together.
    if (!Failed())
        interface = DeclareInterface();
    m_Result.vertex = m_Vertex;
    if (Failed())
    {
        m_Result.missing = m_Missing;
        return m_Result;
    }
    std::string glsl = "#version 300 es\nprecision highp float;\n" + interface + DeclareHelperStructs();
    // Metal has saturate built in and GLSL does not, so it is defined for each float width. It
    // stands before the helpers, as GLSL needs a function declared before it is called.
    glsl += "highp float saturate(highp float x) { return clamp(x, 0.0, 1.0); }\n"
            "highp vec2 saturate(highp vec2 x) { return clamp(x, 0.0, 1.0); }\n"
            "highp vec3 saturate(highp vec3 x) { return clamp(x, 0.0, 1.0); }\n"
            "highp vec4 saturate(highp vec4 x) { return clamp(x, 0.0, 1.0); }\n";
    glsl += m_Helpers;
    // The body sits in a function of its own so that an early return in it still leads back to
    // main, where the vertex position is adjusted. There 2z - w maps Metal's depth range to GL's:
    // with w = 1, a z of 0 becomes -1, 0.5 becomes 0 and 1 stays 1.
    glsl += "void xlat_main() {\n" + m_Body + "}\n";
    // The framework's clip space: y up with rows from the top, depth 0..1.
    glsl += m_Vertex ? "void main() {\n  xlat_main();\n  gl_Position.y = -gl_Position.y;\n"
                       "  gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n}\n"
                     : "void main() { xlat_main(); }\n";
    m_Result.glsl = glsl;
    m_Result.translated = true;
    return m_Result;
}
} // namespace

MetalTranslatedFunction TranslateMetalFunction(const std::string& source, const std::string& entry)
{
    return MetalTranslator(source, entry).Run();
}
