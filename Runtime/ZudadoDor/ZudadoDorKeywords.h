#pragma once
// The keyword tables of the scanner, grouped by the contexts that enable
// them. A word is looked up once (ASCII case ignored) and answers its entry in
// every group that has it.
#include "Runtime/ZudadoDor/ZudadoDorTokens.h"

#include <string_view>

namespace ZudadoDor
{
enum KeywordGroup
{
    kGroupMain,
    kGroupTextureProgram,
    kGroupTextureBlock,
    kGroupFog,
    kGroupStencil,
    kGroupTexGen,
    kGroupCompare,
    kGroupChannel,
    kGroupColorMaterial,
    kKeywordGroupCount
};

constexpr int kKeepContext = -1;

struct KeywordEntry
{
    int token = 0; // 0: not in this group
    int code = 0;
    int nextContext = kKeepContext; // a ScanContext, or kKeepContext
};

struct KeywordEntries
{
    KeywordEntry group[kKeywordGroupCount];
};

// Null when the word is in no table; `lowerWord` must be in lower case.
const KeywordEntries* FindKeyword(std::string_view lowerWord);
constexpr size_t kLongestKeyword = 24;
} // namespace ZudadoDor
