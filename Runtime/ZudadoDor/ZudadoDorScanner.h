#pragma once
// The scanner of shader texts: longest match over a private copy of the text,
// with a lexical context that decides which words are keywords. Texts of
// identifiers, strings and property references come from the parse's
// temporary-string allocator; the grammar frees each once it is consumed.
#include "Runtime/ZudadoDor/ZudadoDorTokens.h"

#include <cstddef>

class ShaderErrors;
class StackAllocator;

namespace ZudadoDor
{
// Adds "Parse error: " and the message as an error at that line.
void ReportParseError(ShaderErrors& errors, int line, const char* message);

class Scanner
{
public:
    Scanner() = default;
    ~Scanner() { EndScanning(); }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Copies the text with two NUL bytes behind it; line 1, context Main.
    // Without memory for the copy an error is reported and the scanner
    // answers only the end of input.
    void BeginScanning(const char* text, size_t length, ShaderErrors& errors, StackAllocator& strings);
    // The next token kind with its value in `value`; 0 at the end or after an error.
    int LexNextToken(TokenValue& value);
    void EndScanning();
    // The next raw character; 0 at the end and for a NUL byte (not consumed then).
    int ReadScannerChar();

    void FreeText(char* text);
    int GetLine() const { return m_Line; }
    ScanContext GetContext() const { return m_Context; }

private:
    int ScanWord(TokenValue& value);
    int ScanDigitStart(TokenValue& value);
    int ScanColorMaterial(TokenValue& value);
    int ReturnText(int token, const char* begin, size_t length, TokenValue& value);
    int ReturnKeyword(int token, int code, int nextContext, size_t length, TokenValue& value);
    bool SkipLineBreak();
    bool SkipBlockComment();
    void ReadLineDirective();
    bool ReadMessageDirective(bool warning);
    int Fail(const char* message);

    char* m_Buffer = nullptr;
    const char* m_Pos = nullptr;
    int m_Line = 1;
    ScanContext m_Context = ScanContext::Main;
    bool m_Finished = false;
    ShaderErrors* m_Errors = nullptr;
    StackAllocator* m_Strings = nullptr;
};
} // namespace ZudadoDor
