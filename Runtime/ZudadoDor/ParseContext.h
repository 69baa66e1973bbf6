#pragma once
// The working state of one parse, shared by the scanner and the grammar:
// created by ParseShaderSource for one call and gone when it returns.
#include "Runtime/ZudadoDor/ParserTree.h"
#include "Runtime/ZudadoDor/ZudadoDorScanner.h"

#include <deque>
#include <memory>

class ShaderErrors;
class StackAllocator;

namespace ZudadoDor
{
struct ParseContext
{
    Scanner scanner;
    ShaderErrors* errors = nullptr;
    StackAllocator* strings = nullptr;
    ParserShader* shader = nullptr;
    int rendererType = 0;
    bool skipSubProgram = false;
    // The bottom entry is the entry's default state (not owned); the rest are.
    std::deque<ParserState*> stateStack;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlotCount];

    ParserState& Top() { return *stateStack.back(); }
};

// Parses the whole token stream: 0 accepted, 1 syntax error, 2 parse stack exhausted.
int ParseTokens(ParseContext& context);
// Pushes a copy of the top state / deletes the top state (never the bottom one).
void PushParserState(ParseContext& context);
void PopParserState(ParseContext& context);
// "Parse error: " and the message, as an error at the scanner's line.
void ReportParseError(ParseContext& context, const char* message);

constexpr int kParseStackInitial = 200;
constexpr int kParseStackLimit = 10000;
} // namespace ZudadoDor
