/*
 * Turns a shader text into tokens that a caller pulls one at a time through LexNextToken, after
 * BeginScanning has made a private, NUL-terminated copy. The main loop skips blanks, comments and
 * line breaks, then hands numbers, words and colour material modes to their own scan methods,
 * which finish through ReturnText or ReturnKeyword. Those methods share the read position, the
 * line counter and the context; a keyword may switch the context, which changes how the next word
 * is read. An error goes to the ShaderErrors object and sets the finished flag, so that later
 * calls keep answering the end of input.
 */
#include "Runtime/ZudadoDor/ZudadoDorScanner.h"

#include "Runtime/Base/StringUtility.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ZudadoDorKeywords.h"

#include <climits>
#include <cstring>
#include <string>

namespace ZudadoDor
{
namespace
{
// These tests take unsigned char and compare ASCII ranges directly, so bytes from 128 up match
// none of them and the result does not depend on the locale.
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// '#' counts as a word character so that directives such as #line arrive in ScanWord as one word.
bool IsWordStart(unsigned char c) { return IsLetter(c) || c == '_' || c == '#'; }
bool IsWordChar(unsigned char c) { return IsWordStart(c) || IsDigit(c); }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(unsigned char c) { return c == '\r' || c == '\n'; }
char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); }
bool IsPropertyRefChar(unsigned char c)
{
    // Line breaks are left out, so a bracketed reference has to close on its own line.
    return IsWordChar(c) || c == ' ' || c == '(' || c == ')' || c == ',' || c == '.';
}

// Answers the bit of one mask letter, or -1 for any other character. '0' gives 0, which is a valid
// mask without bits, so callers test for >= 0 and not for non-zero.
int ColorMaskBit(unsigned char c)
{
    switch (Lower(c))
    {
    case '0': return 0;
    case 'r': return 8;
    case 'g': return 4;
    case 'b': return 2;
    case 'a': return 1;
    default: return -1;
    }
}

// ASCII case-insensitive: does text start with the lower-case word?
bool StartsWithWord(const char* text, const char* lowerWord)
{
    // A NUL in the text differs from every letter of the word and ends the comparison, so this
    // never reads past the terminator. It matches a prefix; callers that need a whole word check
    // the length themselves.
    for (; *lowerWord; ++text, ++lowerWord)
        if (Lower(static_cast<unsigned char>(*text)) != *lowerWord)
            return false;
    return true;
}

// The keyword groups enabled in each context, in the order they are tried.
struct ContextGroups
{
    // Entries of groups beyond this count are mere filler.
    int count;
    KeywordGroup groups[2];
};

// The order decides between meanings: when a word has an entry in both groups, ScanWord takes the
// first one. In StencilBlock the main group is absent, so a word known to that group alone comes
// out there as an identifier.
ContextGroups GroupsOf(ScanContext context)
{
    switch (context)
    {
    case ScanContext::Main: return {2, {kGroupMain, kGroupTextureProgram}};
    case ScanContext::TextureBlock: return {2, {kGroupTextureBlock, kGroupTextureProgram}};
    case ScanContext::FogBlock: return {1, {kGroupFog, kGroupFog}};
    case ScanContext::StencilBlock: return {2, {kGroupStencil, kGroupCompare}};
    case ScanContext::TexGenContext: return {2, {kGroupTexGen, kGroupMain}};
    case ScanContext::BindContext: return {2, {kGroupChannel, kGroupMain}};
    case ScanContext::CompareContext: return {2, {kGroupCompare, kGroupMain}};
    case ScanContext::ColorMaskContext: return {1, {kGroupMain, kGroupMain}};
    case ScanContext::ColorMaterialContext: break;
    }
    // ColorMaterialContext ends up here with no groups, because LexNextToken sends that context to
    // ScanColorMaterial before any word lookup.
    return {0, {kGroupMain, kGroupMain}};
}

bool HasTextureProgramWords(ScanContext context)
{
    return context == ScanContext::Main || context == ScanContext::TextureBlock;
}

// Negative, so it cannot be mistaken for a token kind, which is 0 or above.
constexpr int kContinue = -1; // skipped text: scan on
constexpr int kMaxLineDigits = 255;
} // namespace

void ReportParseError(ShaderErrors& errors, int line, const char* message)
{
    errors.AddShaderError(std::string("Parse error: ") + message, line, false);
}

void Scanner::BeginScanning(const char* text, size_t length, ShaderErrors& errors, StackAllocator& strings)
{
    // Releases the copy of an earlier scan, so one scanner can be started again.
    EndScanning();
    // The error sink and the line are set before the allocation, since Fail uses both when it does
    // not succeed.
    m_Errors = &errors;
    m_Strings = &strings;
    m_Line = 1;
    m_Context = ScanContext::Main;
    m_Finished = false;
    // The size check keeps length + 2 from wrapping round to a tiny allocation.
    m_Buffer = length > SIZE_MAX - 2 ? nullptr
                                     : static_cast<char*>(MallocInternal(length + 2, 16, kMemShader,
                                                                         kAllocateOptionReturnNullIfOutOfMemory,
                                                                         __FILE__, __LINE__));
    if (m_Buffer == nullptr)
    {
        Fail("out of dynamic memory in yy_scan_bytes()");
        return;
    }
    // With an empty text the pointer may be null, which memcpy does not permit even for zero
    // bytes.
    if (length != 0)
        std::memcpy(m_Buffer, text, length);
    m_Buffer[length] = 0;
    m_Buffer[length + 1] = 0;
    m_Pos = m_Buffer;
}

void Scanner::EndScanning()
{
    if (m_Buffer != nullptr)
        FreeInternal(m_Buffer, kMemShader);
    // Clearing the pointers lets the destructor or a second call run without freeing twice, and
    // makes LexNextToken answer the end. m_Strings stays set, so texts already handed out can
    // still be given to FreeText.
    m_Buffer = nullptr;
    m_Pos = nullptr;
}

void Scanner::FreeText(char* text)
{
    if (text != nullptr && m_Strings != nullptr)
        m_Strings->Deallocate(text);
}

int Scanner::ReadScannerChar()
{
    if (m_Pos == nullptr || *m_Pos == 0)
        return 0;
    // The cast keeps bytes from 128 up positive, so they cannot look like a negative value. Line
    // breaks are not counted here; SkipBlockComment does that for itself.
    return static_cast<unsigned char>(*m_Pos++);
}

// Returns kTokEnd so that a scan method can report and leave in one statement.
int Scanner::Fail(const char* message)
{
    if (m_Errors != nullptr)
        ReportParseError(*m_Errors, m_Line, message);
    m_Finished = true;
    return kTokEnd;
}

// Copies the text out of the scan buffer, so the result outlives EndScanning. Unlike ReturnKeyword
// it does not move the read position; the caller has to do that first.
int Scanner::ReturnText(int token, const char* begin, size_t length, TokenValue& value)
{
    // Word-aligned: the allocator keeps a header in front of each text.
    char* text = static_cast<char*>(m_Strings->Allocate(length + 1, alignof(void*)));
    if (text == nullptr)
        return Fail("out of dynamic memory in yy_scan_bytes()");
    std::memcpy(text, begin, length);
    text[length] = 0;
    value.text = text;
    return token;
}

int Scanner::ReturnKeyword(int token, int code, int nextContext, size_t length, TokenValue& value)
{
    m_Pos += length;
    value.code = code;
    // kKeepContext is -1 and no ScanContext value, so it must be filtered out before the cast.
    if (nextContext != kKeepContext)
        m_Context = static_cast<ScanContext>(nextContext);
    return token;
}

// Expects the position to be on a line break. Two different break characters in a row count as one
// line, so "\r\n" adds 1 while "\n\n" takes two calls and adds 2.
bool Scanner::SkipLineBreak()
{
    char first = *m_Pos++;
    char second = *m_Pos;
    if (IsLineBreak(static_cast<unsigned char>(second)) && second != first)
        ++m_Pos;
    ++m_Line;
    return true;
}

bool Scanner::SkipBlockComment()
{
    int depth = 1;
    for (;;)
    {
        int c = ReadScannerChar();
        switch (c)
        {
        case 0:
            return false;
        case '/':
            if (*m_Pos == '*')
            {
                ++m_Pos;
                ++depth;
            }
            break;
        case '*':
            while (*m_Pos == '*')
                ++m_Pos;
            if (*m_Pos == '/')
            {
                ++m_Pos;
                if (--depth == 0)
                    return true;
            }
            break;
        case '\n':
            ++m_Line;
            break;
        case '\r':
            ++m_Line;
            if (*m_Pos == '\n')
                ++m_Pos;
            break;
        default:
            break;
        }
    }
}

void Scanner::ReadLineDirective()
{
    // Values beyond the line counter's range saturate.
    long long line = 0;
    int digits = 0;
    for (;;)
    {
        unsigned char c = static_cast<unsigned char>(*m_Pos);
        if (c == 0)
            break;
        ++m_Pos;
        if (IsBlank(c))
            continue;
        if (!IsDigit(c))
            break;
        line = line * 10 + (c - '0');
        // Capping after each digit also keeps the sum itself from overflowing, as INT_MAX * 10 + 9
        // fits in a long long.
        if (line > INT_MAX)
            line = INT_MAX;
        if (++digits == kMaxLineDigits)
        {
            if (IsDigit(static_cast<unsigned char>(*m_Pos)))
                ++m_Pos;
            break;
        }
    }
    m_Line = int(line);
}

// Reports the rest of the line as a warning or an error, and scanning goes on after either. A
// directive with no message, or one that runs into the end of the text, stops the scan instead.
bool Scanner::ReadMessageDirective(bool warning)
{
    const char* notTerminated = warning ? "#warning not terminated" : "#error not terminated";
    while (IsBlank(static_cast<unsigned char>(*m_Pos)))
        ++m_Pos;
    const char* begin = m_Pos;
    while (*m_Pos != 0 && !IsLineBreak(static_cast<unsigned char>(*m_Pos)))
        ++m_Pos;
    if (m_Pos == begin || *m_Pos == 0)
    {
        Fail(notTerminated);
        return false;
    }
    // The line break is still unread at this point, so m_Line is the directive's own line.
    m_Errors->AddShaderError(std::string(begin, m_Pos), m_Line, warning);
    return true;
}

// Skips everything up to one of the two mode words, which are matched at any position without a
// check for word boundaries. Finding one returns to the Main context; reaching the end of the text
// gives kTokEnd without an error.
int Scanner::ScanColorMaterial(TokenValue& value)
{
    for (;;)
    {
        unsigned char c = static_cast<unsigned char>(*m_Pos);
        if (c == 0)
        {
            m_Finished = true;
            return kTokEnd;
        }
        if (IsLineBreak(c))
        {
            SkipLineBreak();
            continue;
        }
        if (StartsWithWord(m_Pos, "ambientanddiffuse"))
            return ReturnKeyword(kTokColorMaterialMode, 2, int(ScanContext::Main), 17, value);
        if (StartsWithWord(m_Pos, "emission"))
            return ReturnKeyword(kTokColorMaterialMode, 1, int(ScanContext::Main), 8, value);
        ++m_Pos;
    }
}

int Scanner::ScanDigitStart(TokenValue& value)
{
    int numberLength = 0;
    float number = SimpleStringToFloat(m_Pos, &numberLength);
    // Tested before the number is accepted, so that "2D" becomes one dimension word with code 2
    // and opens the texture context, rather than the number 2 and a word "D".
    if (HasTextureProgramWords(m_Context) && (m_Pos[0] == '2' || m_Pos[0] == '3') && Lower(m_Pos[1]) == 'd')
        return ReturnKeyword(kTokDimensionWord, m_Pos[0] - '0', int(ScanContext::TextureBlock), 2, value);
    if (m_Context == ScanContext::ColorMaskContext)
    {
        int mask = 0, maskLength = 0;
        for (int bit; (bit = ColorMaskBit(static_cast<unsigned char>(m_Pos[maskLength]))) >= 0; ++maskLength)
            mask |= bit;
        // The longer match wins and a tie goes to the mask: "0" is the mask 0, while in "15" the
        // first digit is no mask character, so it is read as a number.
        if (maskLength >= numberLength)
            return ReturnKeyword(kTokColorMaskValue, mask, int(ScanContext::Main), size_t(maskLength), value);
    }
    m_Pos += numberLength;
    value.number = number;
    return kTokNumber;
}

int Scanner::ScanWord(TokenValue& value)
{
    const char* begin = m_Pos;
    size_t length = 0;
    while (IsWordChar(static_cast<unsigned char>(begin[length])))
        ++length;

    // Directives are recognised before the context is looked at, so they work wherever ScanWord is
    // reached.
    if (begin[0] == '#')
    {
        if (length == 5 && StartsWithWord(begin, "#line"))
        {
            m_Pos += length;
            ReadLineDirective();
            return kContinue;
        }
        if ((length == 8 && StartsWithWord(begin, "#warning")) || (length == 6 && StartsWithWord(begin, "#error")))
        {
            m_Pos += length;
            return ReadMessageDirective(length == 8) ? kContinue : kTokEnd;
        }
    }

    // Goes before the keyword lookup, and the whole word has to consist of mask characters. "RGB"
    // gives 8 | 4 | 2 = 14; a word such as "Red" stops at 'e' and falls through to the keywords.
    if (m_Context == ScanContext::ColorMaskContext)
    {
        int mask = 0;
        size_t maskLength = 0;
        for (int bit; (bit = ColorMaskBit(static_cast<unsigned char>(begin[maskLength]))) >= 0; ++maskLength)
            mask |= bit;
        if (maskLength == length)
            return ReturnKeyword(kTokColorMaskValue, mask, int(ScanContext::Main), length, value);
    }

    // Longer words cannot be keywords, and the check also bounds the copy into the buffer below.
    // That buffer has no terminator; the string_view carries the length.
    if (length <= kLongestKeyword)
    {
        char lower[kLongestKeyword];
        for (size_t i = 0; i < length; ++i)
            lower[i] = Lower(static_cast<unsigned char>(begin[i]));
        if (const KeywordEntries* entries = FindKeyword(std::string_view(lower, length)))
        {
            ContextGroups active = GroupsOf(m_Context);
            for (int g = 0; g < active.count; ++g)
            {
                const KeywordEntry& entry = entries->group[active.groups[g]];
                if (entry.token == 0)
                    continue;
                // Compare words are also enabled inside a stencil block. Following their context
                // change there would leave the block early, and its remaining words would be
                // looked up in the wrong groups.
                int next = entry.nextContext;
                // A compare function ends only the compare context.
                if (entry.token == kTokCompareFunc && m_Context != ScanContext::CompareContext)
                    next = kKeepContext;
                // A source followed by exactly one space and "alpha" is taken as a single token:
                // the code rises by 4 and the 6 extra characters are consumed with it.
                if (entry.token == kTokCombineSource && StartsWithWord(begin + length, " alpha"))
                    return ReturnKeyword(entry.token, entry.code + 4, next, length + 6, value);
                return ReturnKeyword(entry.token, entry.code, next, length, value);
            }
        }
    }
    // Reached when the word is in no table, or has no entry in the groups active now; both make it
    // an identifier in its original case.
    m_Pos += length;
    return ReturnText(kTokIdentifier, begin, length, value);
}

int Scanner::LexNextToken(TokenValue& value)
{
    // Clears what the previous token left, so text is null unless this token sets it.
    value = TokenValue();
    if (m_Finished || m_Pos == nullptr)
        return kTokEnd;
    // Inside the switch, continue means something was skipped and scanning goes on, return
    // delivers a longer token, and break falls to the end of the loop, where the character itself
    // becomes the token.
    for (;;)
    {
        if (m_Context == ScanContext::ColorMaterialContext)
            return ScanColorMaterial(value);
        unsigned char c = static_cast<unsigned char>(*m_Pos);
        switch (c)
        {
        case 0:
            m_Finished = true;
            return kTokEnd;
        case ' ':
        case '\t':
            ++m_Pos;
            continue;
        case '\r':
        case '\n':
            SkipLineBreak();
            continue;
        case '/':
            if (m_Pos[1] == '/')
            {
                while (*m_Pos != 0 && !IsLineBreak(static_cast<unsigned char>(*m_Pos)))
                    ++m_Pos;
                continue;
            }
            if (m_Pos[1] == '*')
            {
                m_Pos += 2;
                if (!SkipBlockComment())
                    return Fail("Block comment not closed (EOF in comment)");
                continue;
            }
            break;
        case '[':
            // "[_Color]" yields the text "_Color" without brackets. If no closing bracket follows
            // the permitted characters, nothing has been consumed and '[' is returned alone.
            if (IsWordStart(static_cast<unsigned char>(m_Pos[1])))
            {
                const char* end = m_Pos + 2;
                while (IsPropertyRefChar(static_cast<unsigned char>(*end)))
                    ++end;
                if (*end == ']')
                {
                    const char* begin = m_Pos + 1;
                    m_Pos = end + 1;
                    return ReturnText(kTokPropertyRef, begin, size_t(end - begin), value);
                }
            }
            break;
        case '"':
        {
            const char* end = m_Pos + 1;
            int lineFeeds = 0;
            // Strings may span lines and have no escape sequences: the next quote ends them. Line
            // feeds are counted apart and added once the closing quote is found, because otherwise
            // just the quote is consumed and the same text is scanned again.
            for (; *end != '"' && *end != 0; ++end)
                lineFeeds += *end == '\n';
            if (*end == '"')
            {
                const char* begin = m_Pos + 1;
                m_Pos = end + 1;
                m_Line += lineFeeds;
                return ReturnText(kTokString, begin, size_t(end - begin), value);
            }
            break;
        }
        case '-':
            // The sign belongs to the number when a digit, or a point and a digit, follows
            // directly, as in "-5" or "-.5"; otherwise '-' is a token of its own.
            if (IsDigit(static_cast<unsigned char>(m_Pos[1])) ||
                (m_Pos[1] == '.' && IsDigit(static_cast<unsigned char>(m_Pos[2]))))
                return ScanDigitStart(value);
            break;
        case '.':
            if (IsDigit(static_cast<unsigned char>(m_Pos[1])))
                return ScanDigitStart(value);
            break;
        case '}':
            // The closing brace ends the block's vocabulary but is still returned as a token.
            // Other contexts are left unchanged by it.
            if (m_Context == ScanContext::TextureBlock || m_Context == ScanContext::FogBlock ||
                m_Context == ScanContext::StencilBlock)
                m_Context = ScanContext::Main;
            break;
        default:
            if (IsDigit(c))
                return ScanDigitStart(value);
            if (IsWordStart(c))
            {
                int token = ScanWord(value);
                if (token == kContinue)
                    continue;
                return token;
            }
            break;
        }
        ++m_Pos;
        return c;
    }
}
} // namespace ZudadoDor
