/*
 * Records shader problems in a sorted set whose comparison decides both the listing order and
 * which entries count as duplicates.
 */
#include "Runtime/Shaders/ShaderErrors.h"

#include <tuple>

// Neither extraText1 nor keep is compared, so of two entries differing only there the first one
// added stays.
bool operator<(const ShaderError& a, const ShaderError& b)
{
    // false sorts before true, so errors come first.
    return std::tie(a.warning, a.extraText2, a.line, a.extraNumber, a.message) <
           std::tie(b.warning, b.extraText2, b.line, b.extraNumber, b.message);
}

void ShaderErrors::AddShaderError(const std::string& message, int line, bool warning, bool keep)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.keep = keep;
    m_Errors.insert(std::move(error));
}

bool ShaderErrors::HasErrors() const
{
    // Errors sort first, so the loop goes past the first entry only when there are no errors.
    for (const ShaderError& error : m_Errors)
        if (!error.warning)
            return true;
    return false;
}

void ShaderErrors::ClearUnkept()
{
    std::erase_if(m_Errors, [](const ShaderError& error) { return !error.keep; });
}
