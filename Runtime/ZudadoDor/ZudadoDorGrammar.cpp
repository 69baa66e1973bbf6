// The grammar of shader texts as a recursive-descent parser with one token of
// lookahead, read only when a decision needs it, so that every action runs in
// source order and an unexpected token is reported at the line where it
// stands. Nesting is bounded like the table parser's stack.
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseContext.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"

#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace ZudadoDor
{
namespace
{
// Thrown to leave the descent from any depth, after the error has been reported. The result
// becomes the return value of ParseTokens: 1 for a syntax error, 2 for categories nested too deep.
struct ParseAbort
{
    int result;
};

// Stack entries the table parser holds around a shader's items, and what each
// open category adds to them.
constexpr int kShaderItemsDepth = 8;
constexpr int kCategoryDepth = 5;

// Converting a float outside the range of int is undefined in C++, so such values are clamped and
// NaN becomes 0. Other values lose their fraction toward zero: 3.9 gives 3 and -3.9 gives -3.
int TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // As a float this constant rounds up to 2147483648, so the comparison catches exactly the
    // values that do not fit; the next smaller float is 2147483520.
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// Sets the number alone and leaves the name as constructed; PropertyValue does the reverse.
ParserValue Literal(float value)
{
    ParserValue v;
    v.value = value;
    return v;
}

// Any token other than kTokOn yields 0, so callers must first make sure that the token is On or
// Off.
ParserValue SwitchLiteral(int token) { return Literal(token == kTokOn ? 1.0f : 0.0f); }

ParserValue PropertyValue(const char* name)
{
    ParserValue v;
    v.name.Init(name);
    return v;
}

// A token text owned until this holder goes.
class Text
{
public:
    // Takes over the text and keeps a pointer to the scanner, which therefore has to outlive the
    // holder.
    Text(Scanner& scanner, char* text) : m_Scanner(&scanner), m_Text(text) {}
    Text(Text&& other) noexcept : m_Scanner(other.m_Scanner), m_Text(std::exchange(other.m_Text, nullptr)) {}
    // Two holders of one text would free it twice, so a text can only be moved, and the source is
    // left with null.
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { m_Scanner->FreeText(m_Text); }
    // The pointer is good only while the holder lives; str() makes a copy for anything kept
    // longer.
    const char* c_str() const { return m_Text ? m_Text : ""; }
    std::string str() const { return c_str(); }

private:
    Scanner* m_Scanner;
    char* m_Text;
};

// Tokens come in through Peek and leave through Take, which hands the token's text to the caller,
// or through DropLookahead, which frees it. Results go into the ParseContext: the shader being
// built, the stack of render states and the program slots of the current pass. The parser itself
// keeps only the pending token and the count of open categories.
class Parser
{
public:
    explicit Parser(ParseContext& context) : m(context) {}
    // When a syntax error unwinds the parse, the offending token is still pending, and this frees
    // its text.
    ~Parser() { DropLookahead(); }
    void ParseShader();

private:
    // Tokens.
    int Peek();
    void DropLookahead();
    TokenValue Take(int kind);
    Text TakeText(int kind);
    // The returned value is discarded without freeing its text. Use this only for kinds that carry
    // none; strings, identifiers and property references need TakeText.
    void Expect(int kind) { Take(kind); }
    bool Accept(int kind);
    [[noreturn]] void SyntaxError();

    // Structure.
    void ParseProperties();
    void ParseProperty();
    ParserTextureOptions ParseTextureOptions();
    void ParseShaderItems();
    void OpenCategory();
    void CloseCategory();
    std::unique_ptr<ParserSubShader> ParseSubShader();
    std::unique_ptr<ParserBasePass> ParsePass();
    std::unique_ptr<ParserBasePass> ParseGrabPass();
    ShaderTagMap ParseTagList();

    // State commands.
    static bool IsStateCommand(int token);
    void ParseStateCommands();
    void ParseStateCommand();
    void ParseMaterialBlock();
    void ParseFogBlock();
    void ParseStencilBlock();
    void ParseBindChannels();

    // Texture stages and programs.
    ParserTextureStage ParseTextureStage();
    uint32_t ParseCombineExpr();
    int ParseCombineOperand();
    int ParseCombineScale();
    void ParseProgram();
    std::unique_ptr<ParserProgram> ParseSubPrograms();
    void ParseSubProgramStatement(ParserSubProgram* sub);

    // Values.
    ParserValue NumberOrRef();
    ParserValue CodeOrRef(int codeToken);
    ParserVector ColorValue();
    void LiteralVector(float out[4]);
    float Number() { return Take(kTokNumber).number; }
    int IntNumber() { return TruncateToInt(Number()); }

    ParseContext& m;
    bool m_HaveLookahead = false;
    // The kind and value mean something only while m_HaveLookahead is set. In that time m_Value
    // owns its text.
    int m_Kind = 0;
    TokenValue m_Value;
    int m_CategoryDepth = 0;
};

// Asks the scanner only when no token is pending, so repeated calls return the same kind and do
// not advance.
int Parser::Peek()
{
    if (!m_HaveLookahead)
    {
        m_Kind = m.scanner.LexNextToken(m_Value);
        m_HaveLookahead = true;
    }
    return m_Kind;
}

// Does no harm when nothing is pending. Code that needs the kind, code or text of the token must
// fetch it before this call.
void Parser::DropLookahead()
{
    if (m_HaveLookahead)
        m.scanner.FreeText(m_Value.text);
    m_HaveLookahead = false;
    m_Value = TokenValue();
}

// On a mismatch the token stays pending and SyntaxError throws. On a match its text belongs to the
// caller.
TokenValue Parser::Take(int kind)
{
    if (Peek() != kind)
        SyntaxError();
    TokenValue value = m_Value;
    m_HaveLookahead = false;
    // Clears the text pointer without freeing it, since the caller now owns that text and a later
    // DropLookahead must not see it.
    m_Value = TokenValue();
    return value;
}

Text Parser::TakeText(int kind) { return Text(m.scanner, Take(kind).text); }

// Leaves the token in place when the kind differs, so that alternatives can be tried one after
// another.
bool Parser::Accept(int kind)
{
    if (Peek() != kind)
        return false;
    DropLookahead();
    return true;
}

// There is no recovery: the first syntax error is reported and ends the whole parse.
void Parser::SyntaxError()
{
    ReportParseError(m, "syntax error");
    throw ParseAbort{1};
}

void Parser::ParseShader()
{
    Expect(kTokShader);
    {
        Text name = TakeText(kTokString);
        m.shader->name = name.str();
        gCurrentShaderName = name.c_str();
    }
    Expect('{');
    // The Properties block is optional but has to come first. After any shader item it is no
    // longer recognised, and the expected closing brace below rejects it.
    if (Peek() == kTokProperties)
        ParseProperties();
    ParseShaderItems();
    Expect('}');
    // Text after the shader's closing brace is a syntax error.
    Expect(kTokEnd);
}

void Parser::ParseProperties()
{
    Expect(kTokProperties);
    Expect('{');
    // A property begins either with a bracketed attribute, which the scanner delivers as a
    // property reference, or directly with its name.
    while (Peek() == kTokPropertyRef || Peek() == kTokIdentifier)
        ParseProperty();
    Expect('}');
}

// Reads attributes, name, description, type and default value, in that order. The property enters
// the list only after its default has been read, so the list never holds one that is half parsed.
void Parser::ParseProperty()
{
    std::vector<std::string> attributes;
    while (Peek() == kTokPropertyRef)
        attributes.push_back(TakeText(kTokPropertyRef).str());
    std::string name = TakeText(kTokIdentifier).str();
    Expect('(');
    std::string description = TakeText(kTokString).str();
    Expect(',');
    ParserPropertyList& list = m.shader->properties;
    float v[4];
    switch (Peek())
    {
    case kTokColor:
    case kTokVector:
    {
        // The kind must be saved now, because DropLookahead discards it and the default value is
        // read before it is needed.
        bool color = Peek() == kTokColor;
        DropLookahead();
        Expect(')');
        Expect('=');
        LiteralVector(v);
        if (color)
            AddColorProperty(list, name, description, attributes, v[0], v[1], v[2], v[3]);
        else
            AddVectorProperty(list, name, description, attributes, v[0], v[1], v[2], v[3]);
        return;
    }
    case kTokFloat:
        DropLookahead();
        Expect(')');
        Expect('=');
        // A parenthesised default turns a Float property into a vector property. The scanner
        // returns the same token for Int and Float, so Int properties take this path too.
        if (Peek() == '(')
        {
            LiteralVector(v);
            AddVectorProperty(list, name, description, attributes, v[0], v[1], v[2], v[3]);
        }
        else
            AddFloatProperty(list, name, description, attributes, Number());
        return;
    case kTokRange:
    {
        DropLookahead();
        Expect('(');
        float minimum = Number();
        Expect(',');
        float maximum = Number();
        Expect(')');
        // The first parenthesis closes the range and this one closes the property's head.
        Expect(')');
        Expect('=');
        // The default comes last in the text but is passed before the limits: Range(0, 2)) = 1
        // gives value 1, minimum 0 and maximum 2.
        AddRangeProperty(list, name, description, attributes, Number(), minimum, maximum);
        return;
    }
    case kTokDimensionWord:
    {
        int dimension = Take(kTokDimensionWord).code;
        Expect(')');
        Expect('=');
        std::string defaultTexture = TakeText(kTokString).str();
        ParserTextureOptions options;
        if (Peek() == '{')
            options = ParseTextureOptions();
        // Has to follow ParseTextureOptions, whose result replaces the whole options object and
        // would wipe these two fields.
        options.defaultTexture = defaultTexture;
        options.dimension = dimension;
        AddTextureProperty(list, name, description, attributes, options);
        return;
    }
    default:
        SyntaxError();
    }
}

ParserTextureOptions Parser::ParseTextureOptions()
{
    ParserTextureOptions options;
    Expect('{');
    for (;;)
    {
        switch (Peek())
        {
        // Dimension words and lightmap modes are accepted inside the braces but have no effect on
        // the options.
        case kTokDimensionWord:
        case kTokLightmapMode:
            DropLookahead();
            break;
        case kTokTexGen:
            DropLookahead();
            options.texGen = Take(kTokTexGenMode).code;
            break;
        case kTokMatrix:
            DropLookahead();
            options.matrixName = TakeText(kTokPropertyRef).str();
            break;
        default:
            Expect('}');
            return options;
        }
    }
}

// Categories nest without recursion, so that the depth limit and not the
// machine stack bounds them: an open category closes where its items end.
void Parser::ParseShaderItems()
{
    for (;;)
    {
        switch (Peek())
        {
        case kTokCategory:
            OpenCategory();
            break;
        case kTokSubShader:
            m.shader->subShaders.push_back(ParseSubShader());
            break;
        case kTokFallback:
            DropLookahead();
            if (Accept(kTokOff))
                m.shader->fallbackOff = true;
            else
            {
                m.shader->fallback = TakeText(kTokString).str();
                // A number after the fallback name is read and thrown away.
                if (Accept(','))
                    Number();
            }
            break;
        case kTokDependency:
        {
            DropLookahead();
            std::string dependency = TakeText(kTokString).str();
            Expect('=');
            m.shader->dependencies.emplace_back(dependency, TakeText(kTokString).str());
            break;
        }
        case kTokCustomEditor:
            DropLookahead();
            m.shader->customEditor = TakeText(kTokString).str();
            break;
        default:
            // Any token that starts no item ends the innermost category. CloseCategory then
            // insists on a closing brace, or at depth 0 ParseShader does, so a stray token still
            // ends in a syntax error.
            if (m_CategoryDepth == 0)
                return;
            CloseCategory();
        }
    }
}

void Parser::OpenCategory()
{
    Expect(kTokCategory);
    // Counts the category about to open: the first needs 8 + 5 = 13 entries, the second 18. The
    // check stands before the counter and the state stack change, so a refused category leaves
    // both alone.
    if (kShaderItemsDepth + kCategoryDepth * (m_CategoryDepth + 1) > kParseStackLimit)
    {
        ReportParseError(m, "memory exhausted");
        throw ParseAbort{2};
    }
    ++m_CategoryDepth;
    Expect('{');
    PushParserState(m);
    // State commands are accepted only here, ahead of the category's items. One that follows a
    // SubShader is a syntax error. The items inherit these settings because their own states start
    // as copies of the top one.
    ParseStateCommands();
}

void Parser::CloseCategory()
{
    Expect('}');
    PopParserState(m);
    --m_CategoryDepth;
}

std::unique_ptr<ParserSubShader> Parser::ParseSubShader()
{
    Expect(kTokSubShader);
    Expect('{');
    PushParserState(m);
    auto subShader = std::make_unique<ParserSubShader>();
    // The body needs at least one pass. State commands may precede each pass and affect that pass
    // and later ones, but commands after the last pass lead to the default branch and a syntax
    // error.
    do
    {
        ParseStateCommands();
        switch (Peek())
        {
        case kTokPass:
            subShader->passes.push_back(ParsePass());
            break;
        case kTokGrabPass:
            subShader->passes.push_back(ParseGrabPass());
            break;
        case kTokUsePass:
            DropLookahead();
            subShader->passes.push_back(std::make_unique<ParserUsePass>(TakeText(kTokString).c_str()));
            break;
        default:
            SyntaxError();
        }
    } while (Peek() != '}');
    Expect('}');
    // Tags and level of detail must be taken over before the pop, which deletes the state that
    // holds them.
    subShader->tags = m.Top().tags;
    subShader->lod = m.Top().lod;
    PopParserState(m);
    return subShader;
}

std::unique_ptr<ParserBasePass> Parser::ParsePass()
{
    Expect(kTokPass);
    Expect('{');
    PushParserState(m);
    // Empties the slots so that the pass receives only programs from within its own braces, not
    // ones read earlier at SubShader or Category level.
    for (auto& slot : m.programs)
        slot.reset();
    ParseStateCommands();
    std::vector<ParserTextureStage> stages;
    // Texture stages come after the state commands; once the first stage has been read, another
    // state command is a syntax error.
    while (Peek() == kTokSetTexture)
        stages.push_back(ParseTextureStage());
    Expect('}');
    // The pass is built from the top state, so this has to happen before PopParserState deletes
    // it.
    auto pass = std::make_unique<ParserPass>(m.Top());
    for (int i = 0; i < kParserProgramSlotCount; ++i)
        pass->programs[i] = std::move(m.programs[i]);
    pass->textureStages = std::move(stages);
    PopParserState(m);
    return pass;
}

std::unique_ptr<ParserBasePass> Parser::ParseGrabPass()
{
    Expect(kTokGrabPass);
    Expect('{');
    // A grab pass pushes no state and reads none, so settings of the enclosing SubShader do not
    // enter it here.
    auto grab = std::make_unique<ParserGrabPass>();
    for (;;)
    {
        switch (Peek())
        {
        case kTokTags:
        {
            DropLookahead();
            Expect('{');
            ShaderTagMap tags = ParseTagList();
            Expect('}');
            grab->tags.InsertMissing(tags);
            break;
        }
        case kTokName:
        {
            DropLookahead();
            std::string name = TakeText(kTokString).str();
            // Names are stored in upper case here and in the Name state command, so both kinds of
            // pass hold them in the same form.
            name = ToUpperAscii(name);
            grab->name = name.c_str();
            break;
        }
        case kTokString:
            grab->textureName = TakeText(kTokString).str();
            break;
        default:
            Expect('}');
            return grab;
        }
    }
}

ShaderTagMap Parser::ParseTagList()
{
    ShaderTagMap tags;
    while (Peek() == kTokIdentifier || Peek() == kTokString)
    {
        // The value must be of the same kind as its key: both quoted or both bare. A mix of the
        // two is a syntax error.
        int kind = Peek();
        Text key = TakeText(kind);
        Expect('=');
        Text value = TakeText(kind);
        // Within a single call C++ would leave open which ID is looked up first; the separate
        // statement puts the value before the key.
        int valueID = GetShaderTagID(value.c_str());
        tags.Set(GetShaderTagID(key.c_str()), valueID);
    }
    return tags;
}

// Keep this list in step with the switch in ParseStateCommand. A token listed only here ends there
// in a syntax error, and one handled only there is never reached.
bool Parser::IsStateCommand(int token)
{
    switch (token)
    {
    case kTokLOD: case kTokName: case kTokTags: case kTokBindChannels: case kTokMaterial: case kTokFog:
    case kTokStencil: case kTokColor: case kTokLighting: case kTokSeparateSpecular: case kTokAlphaToMask:
    case kTokZWrite: case kTokZTest: case kTokColorMaterial: case kTokColorMask: case kTokAlphaTest:
    case kTokCull: case kTokBlend: case kTokBlendOp: case kTokOffset: case kTokGpuProgramID: case kTokProgram:
        return true;
    default:
        return false;
    }
}

void Parser::ParseStateCommands()
{
    while (IsStateCommand(Peek()))
        ParseStateCommand();
}

void Parser::ParseStateCommand()
{
    int command = Peek();
    // Handled before the keyword is dropped, because ParseProgram expects to read it itself.
    if (command == kTokProgram)
        return ParseProgram();
    DropLookahead();
    // States are allocated one by one and the stack stores pointers, so these references stay good
    // while a nested block pushes and pops its own copy.
    ParserState& top = m.Top();
    ParserRenderState& s = top.state;
    switch (command)
    {
    case kTokLOD:
        top.lod = IntNumber();
        break;
    case kTokName:
    {
        std::string name = TakeText(kTokString).str();
        name = ToUpperAscii(name);
        top.name = name.c_str();
        break;
    }
    case kTokTags:
    {
        Expect('{');
        ShaderTagMap tags = ParseTagList();
        Expect('}');
        m.Top().tags.InsertMissing(tags);
        break;
    }
    case kTokBindChannels: ParseBindChannels(); break;
    case kTokMaterial: ParseMaterialBlock(); break;
    case kTokFog: ParseFogBlock(); break;
    case kTokStencil: ParseStencilBlock(); break;
    case kTokColor: s.color = ColorValue(); break;
    case kTokLighting:
    case kTokSeparateSpecular:
    {
        // Has to be read before Accept consumes the token. True and False work as well, since the
        // scanner returns them as On and Off.
        bool on = Peek() == kTokOn;
        if (!Accept(kTokOn))
            Expect(kTokOff);
        (command == kTokLighting ? s.lighting : s.separateSpecular) = on;
        break;
    }
    case kTokAlphaToMask:
    case kTokZWrite:
    {
        ParserValue value;
        if (Peek() == kTokOn || Peek() == kTokOff)
        {
            value = SwitchLiteral(Peek());
            DropLookahead();
        }
        else
            value = PropertyValue(TakeText(kTokPropertyRef).c_str());
        (command == kTokZWrite ? s.zWrite : s.alphaToMask) = value;
        break;
    }
    case kTokZTest:
        // On and Off have tokens of their own and are not comparison names, so they must be tried
        // before CodeOrRef, which would reject them.
        if (Accept(kTokOn))
            s.zTest = Literal(4);
        else if (Accept(kTokOff))
            s.zTest = Literal(0);
        else
            s.zTest = CodeOrRef(kTokCompareFunc);
        break;
    case kTokColorMaterial:
        s.colorMaterial = Take(kTokColorMaterialMode).code;
        break;
    case kTokColorMask:
        // Mask words arrive as a sum of bits: RGBA is 15, RGB 14 and AR 9. Off gives the same 0 as
        // the mask "0".
        s.colorMask = Accept(kTokOff) ? Literal(0) : CodeOrRef(kTokColorMaskValue);
        break;
    case kTokAlphaTest:
        // Off takes no reference value and leaves the earlier one in place; the other forms
        // require one after the function.
        if (Accept(kTokOff))
            s.alphaTestFunc = Literal(0);
        else
        {
            ParserValue func = Accept(kTokOn) ? Literal(4) : CodeOrRef(kTokCompareFunc);
            ParserValue ref = NumberOrRef();
            s.alphaTestFunc = func;
            s.alphaTestRef = ref;
        }
        break;
    case kTokCull:
        s.cull = Accept(kTokOff) ? Literal(0) : CodeOrRef(kTokCullMode);
        break;
    case kTokBlend:
        if (Accept(kTokOff))
        {
            // Off is stored as factors 1 and 0 for colour and alpha, the same as "Blend One Zero".
            s.srcBlend = s.srcBlendAlpha = Literal(1);
            s.dstBlend = s.dstBlendAlpha = Literal(0);
        }
        else
        {
            ParserValue src = CodeOrRef(kTokBlendFactor);
            ParserValue dst = CodeOrRef(kTokBlendFactor);
            // Without a second pair the alpha factors repeat the colour ones: "Blend SrcAlpha
            // OneMinusSrcAlpha" stores 5 and 10 in both. BlendOp below follows the same rule.
            ParserValue srcAlpha = src, dstAlpha = dst;
            if (Accept(','))
            {
                srcAlpha = CodeOrRef(kTokBlendFactor);
                dstAlpha = CodeOrRef(kTokBlendFactor);
            }
            s.srcBlend = src;
            s.dstBlend = dst;
            s.srcBlendAlpha = srcAlpha;
            s.dstBlendAlpha = dstAlpha;
        }
        break;
    case kTokBlendOp:
    {
        ParserValue op = CodeOrRef(kTokBlendOpValue);
        ParserValue opAlpha = Accept(',') ? CodeOrRef(kTokBlendOpValue) : op;
        s.blendOp = op;
        s.blendOpAlpha = opAlpha;
        break;
    }
    case kTokOffset:
    {
        ParserValue factor = NumberOrRef();
        Expect(',');
        ParserValue units = NumberOrRef();
        s.offsetFactor = factor;
        s.offsetUnits = units;
        break;
    }
    case kTokGpuProgramID:
        s.gpuProgramID = IntNumber();
        break;
    default:
        SyntaxError();
    }
}

void Parser::ParseBindChannels()
{
    Expect('{');
    ParserChannelBindings bindings;
    // An empty block is a syntax error, as at least one Bind is required. The bindings gather in a
    // local object and reach the state in one merge after the closing brace.
    do
    {
        Expect(kTokBind);
        Text channelName = TakeText(kTokString);
        Expect(',');
        int target = Take(kTokChannel).code;
        bindings.Bind(GetShaderChannelFromName(channelName.str()), target, true, *m.errors);
    } while (Peek() != '}');
    Expect('}');
    m.Top().state.channels.Merge(bindings);
}

// The block scopes work on their own copy of the state and copy back only
// their group of fields.
void Parser::ParseMaterialBlock()
{
    Expect('{');
    PushParserState(m);
    ParserRenderState& s = m.Top().state;
    for (;;)
    {
        switch (Peek())
        {
        case kTokAmbient: DropLookahead(); s.ambient = ColorValue(); continue;
        case kTokDiffuse: DropLookahead(); s.diffuse = ColorValue(); continue;
        case kTokSpecular: DropLookahead(); s.specular = ColorValue(); continue;
        case kTokEmission: DropLookahead(); s.emission = ColorValue(); continue;
        case kTokShininess: DropLookahead(); s.shininess = NumberOrRef(); continue;
        default: break;
        }
        // Reached only through the default case. The other cases use continue, because a break
        // inside the switch would end up here and leave the loop.
        break;
    }
    Expect('}');
    // Copied by value because s refers to the state that the pop deletes.
    ParserRenderState block = s;
    PopParserState(m);
    ParserRenderState& outer = m.Top().state;
    outer.diffuse = block.diffuse;
    outer.ambient = block.ambient;
    outer.specular = block.specular;
    outer.emission = block.emission;
    outer.shininess = block.shininess;
}

void Parser::ParseFogBlock()
{
    Expect('{');
    PushParserState(m);
    ParserRenderState& s = m.Top().state;
    for (bool more = true; more;)
    {
        switch (Peek())
        {
        case kTokColor: DropLookahead(); s.fogColor = ColorValue(); break;
        case kTokMode: DropLookahead(); s.fogMode = Take(kTokFogModeValue).code; break;
        case kTokDensity: DropLookahead(); s.fogDensity = NumberOrRef(); break;
        case kTokRange:
        {
            DropLookahead();
            ParserValue start = NumberOrRef();
            Expect(',');
            ParserValue end = NumberOrRef();
            s.fogStart = start;
            s.fogEnd = end;
            break;
        }
        default: more = false; break;
        }
    }
    Expect('}');
    ParserRenderState block = s;
    PopParserState(m);
    ParserRenderState& outer = m.Top().state;
    // A field that the loop sets but this list omits is lost with the popped state, so a new fog
    // command needs a line here too.
    outer.fogColor = block.fogColor;
    outer.fogMode = block.fogMode;
    outer.fogDensity = block.fogDensity;
    outer.fogStart = block.fogStart;
    outer.fogEnd = block.fogEnd;
}

void Parser::ParseStencilBlock()
{
    Expect('{');
    PushParserState(m);
    ParserRenderState& s = m.Top().state;
    for (bool more = true; more;)
    {
        int command = Peek();
        switch (command)
        {
        case kTokRef: DropLookahead(); s.stencilRef = NumberOrRef(); break;
        case kTokReadMask: DropLookahead(); s.stencilReadMask = NumberOrRef(); break;
        case kTokWriteMask: DropLookahead(); s.stencilWriteMask = NumberOrRef(); break;
        // The common, front and back operations are stored separately; a common command does not
        // overwrite the values for either face.
        case kTokComp: DropLookahead(); s.stencilOps.comp = CodeOrRef(kTokCompareFunc); break;
        case kTokCompFront: DropLookahead(); s.stencilOpsFront.comp = CodeOrRef(kTokCompareFunc); break;
        case kTokCompBack: DropLookahead(); s.stencilOpsBack.comp = CodeOrRef(kTokCompareFunc); break;
        // Inside a stencil block the scanner returns its own token for "Pass", so the word cannot
        // be mistaken for the start of a pass.
        case kTokStencilPass: DropLookahead(); s.stencilOps.pass = CodeOrRef(kTokStencilOpValue); break;
        case kTokFail: DropLookahead(); s.stencilOps.fail = CodeOrRef(kTokStencilOpValue); break;
        case kTokZFail: DropLookahead(); s.stencilOps.zFail = CodeOrRef(kTokStencilOpValue); break;
        case kTokPassFront: DropLookahead(); s.stencilOpsFront.pass = CodeOrRef(kTokStencilOpValue); break;
        case kTokFailFront: DropLookahead(); s.stencilOpsFront.fail = CodeOrRef(kTokStencilOpValue); break;
        case kTokZFailFront: DropLookahead(); s.stencilOpsFront.zFail = CodeOrRef(kTokStencilOpValue); break;
        case kTokPassBack: DropLookahead(); s.stencilOpsBack.pass = CodeOrRef(kTokStencilOpValue); break;
        case kTokFailBack: DropLookahead(); s.stencilOpsBack.fail = CodeOrRef(kTokStencilOpValue); break;
        case kTokZFailBack: DropLookahead(); s.stencilOpsBack.zFail = CodeOrRef(kTokStencilOpValue); break;
        default: more = false; break;
        }
    }
    Expect('}');
    ParserRenderState block = s;
    PopParserState(m);
    ParserRenderState& outer = m.Top().state;
    outer.stencilRef = block.stencilRef;
    outer.stencilReadMask = block.stencilReadMask;
    outer.stencilWriteMask = block.stencilWriteMask;
    outer.stencilOps = block.stencilOps;
    outer.stencilOpsFront = block.stencilOpsFront;
    outer.stencilOpsBack = block.stencilOpsBack;
}

ParserTextureStage Parser::ParseTextureStage()
{
    Expect(kTokSetTexture);
    Text texture = TakeText(kTokPropertyRef);
    ParserTextureStage stage;
    // The braces are optional: a bare SetTexture with a property reference gives a stage with
    // default settings.
    if (Accept('{'))
    {
        for (bool more = true; more;)
        {
            switch (Peek())
            {
            case kTokConstantColor:
                DropLookahead();
                stage.constantColor = ColorValue();
                stage.hasConstantColor = true;
                break;
            case kTokCombine:
            {
                DropLookahead();
                uint32_t color = ParseCombineExpr();
                // An explicit alpha expression gets 4 set in both operand fields, the amount by
                // which alpha sources differ. "One - Primary Double" packs to 0x020B0000 and
                // becomes 0x020F0004. Without a comma the colour value is used unchanged.
                uint32_t alpha = Accept(',') ? ParseCombineExpr() | 0x40004u : color;
                stage.colorCombiner = color;
                stage.alphaCombiner = alpha;
                break;
            }
            case kTokMatrix:
                DropLookahead();
                stage.matrix.Init(TakeText(kTokPropertyRef).c_str());
                break;
            default:
                more = false;
                break;
            }
        }
        Expect('}');
    }
    stage.texture.Init(texture.c_str());
    return stage;
}

int Parser::ParseCombineOperand()
{
    if (Accept(kTokOne))
    {
        Expect('-');
        // Adding 8 marks the inverted source: with Primary as 3, "One - Primary" is 11.
        return Take(kTokCombineSource).code + 8;
    }
    return Take(kTokCombineSource).code;
}

int Parser::ParseCombineScale()
{
    if (Accept(kTokDouble))
        return 2;
    if (Accept(kTokQuad))
        return 4;
    return 1;
}

// Packs one expression into 32 bits: the scale in the top byte, then the first operand, the
// operator and the second operand in the lowest. "previous alpha * Texture" has operands 4 and 1,
// operator 1 and scale 1, which gives 0x01040101.
uint32_t Parser::ParseCombineExpr()
{
    uint32_t a = uint32_t(ParseCombineOperand());
    uint32_t op = 0, b = 0;
    switch (Peek())
    {
    case '*':
    {
        DropLookahead();
        uint32_t factor = uint32_t(ParseCombineOperand());
        // With a third operand the factor moves into the operator byte, since the two operand
        // fields are taken. For Texture, code 1, the operator becomes 0xA1 for plus, 0xC1 for plus
        // minus and 0xE1 for minus.
        if (Accept('+'))
        {
            op = Accept('-') ? 0xC0 + factor : 0xA0 + factor;
            b = uint32_t(ParseCombineOperand());
        }
        else if (Accept('-'))
        {
            op = 0xE0 + factor;
            b = uint32_t(ParseCombineOperand());
        }
        else
        {
            // A plain product has no third operand, so the factor goes into the second operand's
            // field.
            op = 1;
            b = factor;
        }
        break;
    }
    case '+':
        DropLookahead();
        op = Accept('-') ? 3 : 2;
        b = uint32_t(ParseCombineOperand());
        break;
    case '-':
        DropLookahead();
        op = 4;
        b = uint32_t(ParseCombineOperand());
        break;
    case kTokDot3:
    case kTokDot3RGBA:
        // The token is compared before it is dropped, as it alone tells the two operators apart.
        op = Peek() == kTokDot3 ? 6 : 7;
        DropLookahead();
        b = uint32_t(ParseCombineOperand());
        break;
    case kTokLerp:
        DropLookahead();
        Expect('(');
        // The blend source is taken directly and not through ParseCombineOperand, so an inverted
        // "One -" form is refused here.
        op = 0x80 + uint32_t(Take(kTokCombineSource).code);
        Expect(')');
        b = uint32_t(ParseCombineOperand());
        break;
    // A lone operand leaves operator and second operand at 0, and the pending token is left for
    // the scale or the caller.
    default:
        break;
    }
    uint32_t scale = uint32_t(ParseCombineScale());
    return (op << 8) | (a << 16) | b | (scale << 24);
}

void Parser::ParseProgram()
{
    Expect(kTokProgram);
    std::string kind = TakeText(kTokString).str();
    Expect('{');
    // The body is parsed before the kind is judged, so an unknown kind costs one error and parsing
    // continues after the closing brace.
    std::unique_ptr<ParserProgram> program = ParseSubPrograms();
    Expect('}');
    // Slot 0 stands for no match. Its null entry must stay out of the loop below, because
    // comparing a std::string with a null pointer is undefined.
    static const char* const kKinds[kParserProgramSlotCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    int slot = 0;
    for (int i = 1; i < kParserProgramSlotCount; ++i)
        if (kind == kKinds[i])
            slot = i;
    if (slot == 0)
    {
        m.errors->AddShaderError("Shader program had errors", m.scanner.GetLine(), false);
        return;
    }
    // A second program of the same kind is reported, yet it still replaces the first.
    if (m.programs[slot])
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Shader program of type '%s' already exists", kind.c_str());
        m.errors->AddShaderError(message, m.scanner.GetLine(), false);
    }
    m.programs[slot] = std::move(program);
}

std::unique_ptr<ParserProgram> Parser::ParseSubPrograms()
{
    auto program = std::make_unique<ParserProgram>();
    while (Accept(kTokSubProgram))
    {
        if (Peek() == kTokString)
        {
            Text platform = TakeText(kTokString);
            Expect('{');
            m.skipSubProgram = ShouldSkipSubProgram(m.rendererType, platform.c_str());
        }
        else
            Expect('{');
        std::unique_ptr<ParserSubProgram> sub;
        // A null pointer marks a skipped sub-program: its statements are still checked against the
        // grammar, but nothing is stored.
        if (!m.skipSubProgram)
            sub = std::make_unique<ParserSubProgram>();
        // At the end of the input the statement parser meets the end token and throws, so an
        // unclosed body cannot keep this loop running.
        while (Peek() != '}')
            ParseSubProgramStatement(sub.get());
        Expect('}');
        if (sub)
            program->subPrograms.push_back(std::move(sub));
        // Needed because a following SubProgram without a platform string does not set the flag
        // and would otherwise be skipped as well.
        m.skipSubProgram = false;
    }
    return program;
}

// Reads one statement of a sub-program body; a skipped sub-program (null)
// reads the same text and records nothing.
void Parser::ParseSubProgramStatement(ParserSubProgram* sub)
{
    int statement = Peek();
    // Must be handled before the DropLookahead below, which would free the text. A second string
    // replaces the first.
    if (statement == kTokString)
    {
        Text text = TakeText(kTokString);
        if (sub)
            sub->text = text.str();
        return;
    }
    DropLookahead();
    switch (statement)
    {
    case kTokBind:
    {
        Text channelName = TakeText(kTokString);
        // Unlike in BindChannels, no comma stands between the name and the target.
        int target = Take(kTokChannel).code;
        if (sub)
            sub->channels.Bind(GetShaderChannelFromName(channelName.str()), target, false, *m.errors);
        return;
    }
    case kTokFloat: case kTokVector: case kTokScalarInt: case kTokVectorInt: case kTokScalarBool:
    case kTokVectorBool: case kTokScalarHalf: case kTokVectorHalf: case kTokScalarShort: case kTokVectorShort:
    {
        // The type is 0 for float, 1 for int, 2 for bool, 3 for half and 4 for short; scalar and
        // vector forms share the number and differ only in the flag.
        int type = 0;
        bool vector = false;
        switch (statement)
        {
        case kTokVector: vector = true; break;
        case kTokScalarInt: type = 1; break;
        case kTokVectorInt: type = 1; vector = true; break;
        case kTokScalarBool: type = 2; break;
        case kTokVectorBool: type = 2; vector = true; break;
        case kTokScalarHalf: type = 3; break;
        case kTokVectorHalf: type = 3; vector = true; break;
        case kTokScalarShort: type = 4; break;
        case kTokVectorShort: type = 4; vector = true; break;
        default: break;
        }
        int index = IntNumber();
        Text name = TakeText(kTokPropertyRef);
        // Scalars always count 1. A float vector may leave its count out and then has 4, while the
        // other vector types must state theirs.
        int count = 1;
        if (statement == kTokVector)
            count = Peek() == kTokNumber ? IntNumber() : 4;
        else if (vector)
            count = IntNumber();
        if (sub)
            sub->AddValueParam(type, index, count, name.str());
        return;
    }
    case kTokMatrix:
    case kTokMatrixHalf:
    {
        int index = IntNumber();
        Text name = TakeText(kTokPropertyRef);
        int rows = Peek() == kTokNumber ? IntNumber() : 4;
        // The types 0 and 3 match the float and half numbers used for value parameters.
        if (sub)
            sub->AddMatrixParam(statement == kTokMatrix ? 0 : 3, index, name.str(), rows);
        return;
    }
    case kTokSetTexture:
    {
        // The short form has no index. The texture takes the next free position, the number of
        // textures so far, as both index and sampler: after two textures it gets 2 and 2.
        if (Peek() == kTokPropertyRef)
        {
            Text name = TakeText(kTokPropertyRef);
            int dimension = Take(kTokDimensionWord).code;
            if (sub)
            {
                int next = int(sub->textureParams.size());
                sub->AddTextureParam(next, name.str(), dimension, next);
            }
            return;
        }
        int index = IntNumber();
        Text name = TakeText(kTokPropertyRef);
        int dimension = Take(kTokDimensionWord).code;
        // The sampler number is optional and defaults to the texture's index, so "SetTexture 3
        // [_A] 2D" uses sampler 3.
        int sampler = Peek() == kTokNumber ? IntNumber() : index;
        if (sub)
            sub->AddTextureParam(index, name.str(), dimension, sampler);
        return;
    }
    case kTokKeywords:
    {
        Expect('{');
        std::vector<std::string> keywords;
        while (Peek() == kTokString)
            keywords.push_back(TakeText(kTokString).str());
        Expect('}');
        if (sub)
            sub->SetKeywords(keywords);
        return;
    }
    case kTokConstBuffer:
    case kTokBindCB:
    {
        Text name = TakeText(kTokString);
        int number = IntNumber();
        if (sub && statement == kTokConstBuffer)
            sub->AddConstantBuffer(name.str(), number);
        else if (sub)
            sub->AddConstantBufferBinding(name.str(), number);
        return;
    }
    case kTokSetBuffer:
    {
        int index = IntNumber();
        Text name = TakeText(kTokPropertyRef);
        if (sub)
            sub->AddBuffer(index, name.str());
        return;
    }
    default:
        SyntaxError();
    }
}

// Any token other than a number or a property reference fails inside TakeText as a syntax error.
ParserValue Parser::NumberOrRef()
{
    if (Peek() == kTokNumber)
        return Literal(Number());
    return PropertyValue(TakeText(kTokPropertyRef).c_str());
}

// Accepts only the given keyword kind or a property reference. A bare number is refused, even one
// equal to a valid code.
ParserValue Parser::CodeOrRef(int codeToken)
{
    if (Peek() == codeToken)
        return Literal(float(Take(codeToken).code));
    return PropertyValue(TakeText(kTokPropertyRef).c_str());
}

// A property reference stands for the whole colour; in parentheses each component may be a number
// or a reference of its own.
ParserVector Parser::ColorValue()
{
    ParserVector color;
    if (Peek() == kTokPropertyRef)
    {
        color.name.Init(TakeText(kTokPropertyRef).c_str());
        return color;
    }
    Expect('(');
    color.x = NumberOrRef();
    Expect(',');
    color.y = NumberOrRef();
    Expect(',');
    color.z = NumberOrRef();
    // The fourth component is optional and defaults to 1, so (1, 0.5, 0) has w = 1.
    color.w = Accept(',') ? NumberOrRef() : Literal(1);
    Expect(')');
    return color;
}

// Property defaults use this stricter form, in which references are not allowed.
void Parser::LiteralVector(float out[4])
{
    Expect('(');
    out[0] = Number();
    Expect(',');
    out[1] = Number();
    Expect(',');
    out[2] = Number();
    out[3] = Accept(',') ? Number() : 1.0f;
    Expect(')');
}
} // namespace

void ReportParseError(ParseContext& context, const char* message)
{
    ReportParseError(*context.errors, context.scanner.GetLine(), message);
}

// The new state starts as a copy of the top one, which is how nested scopes inherit settings, so
// the stack must already hold a base state. A ParseAbort passes over the matching pops, and after
// a failed parse the stack can hold more than that base.
void PushParserState(ParseContext& context)
{
    context.stateStack.push_back(new ParserState(context.Top()));
}

void PopParserState(ParseContext& context)
{
    // The base state is never removed, so Top() still has something to return.
    if (context.stateStack.size() <= 1)
        return;
    delete context.stateStack.back();
    context.stateStack.pop_back();
}

// Returns 0 when the text matches the grammar, 1 for a syntax error and 2 for too many nested
// categories. A 0 does not mean an empty error list: an unknown or repeated program kind adds an
// error without stopping the parse.
int ParseTokens(ParseContext& context)
{
    try
    {
        // Lives inside the try block, so its destructor has freed the pending token before the
        // handler runs.
        Parser parser(context);
        parser.ParseShader();
        return 0;
    }
    catch (const ParseAbort& abort)
    {
        return abort.result;
    }
}
} // namespace ZudadoDor
