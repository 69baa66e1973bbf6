#include "Platform/Metal/MetalStates.h"

#include <cctype>

NSError::NSError(std::string description, std::string failureReason)
    : MTLObject("NSError"), m_Description(std::move(description)), m_FailureReason(std::move(failureReason))
{
}

namespace
{
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool ContainsWord(const std::string& text, const std::string& word)
{
    if (word.empty())
        return false;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    {
        const bool startsWord = at == 0 || !IsIdentifierChar(text[at - 1]);
        const size_t end = at + word.size();
        const bool endsWord = end == text.size() || !IsIdentifierChar(text[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
} // namespace

MTLFunction* MTLLibrary::newFunctionWithName(const std::string& name)
{
    LogMetalCall(this, "newFunctionWithName:", name);
    return ContainsWord(m_Source, name) ? new MTLFunction(name) : nullptr;
}
