#pragma once
// The problems found while one shader is parsed and built, or one GPU program
// is read: an ordered set without duplicates. Errors sort before warnings,
// then by the second extra text, line, extra number and message.
#include <set>
#include <string>

struct ShaderError
{
    std::string message;
    std::string extraText1;
    std::string extraText2;
    int extraNumber = -1;
    int line = -1;
    bool warning = false;
    bool keep = false;

    // The set's order; fields outside it do not tell entries apart.
    friend bool operator<(const ShaderError& a, const ShaderError& b);
};

class ShaderErrors
{
public:
    using ErrorSet = std::set<ShaderError>;

    // An entry equal under the order to one present is not added again.
    void AddShaderError(const std::string& message, int line, bool warning, bool keep = false);
    bool HasErrors() const;
    void ClearUnkept();

    const ErrorSet& GetErrors() const { return m_Errors; }
    size_t size() const { return m_Errors.size(); }
    bool empty() const { return m_Errors.empty(); }

private:
    ErrorSet m_Errors;
};
