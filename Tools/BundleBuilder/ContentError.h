#pragma once
// A fault in the content: where it is (file, object, field) and what is wrong.
#include <stdexcept>
#include <string>

struct ContentLocation
{
    std::string file;   // below the content folder
    std::string object; // the object's id or name; empty for the file as a whole
    std::string field;  // dotted field path; empty for the object as a whole
};

class ContentError : public std::runtime_error
{
public:
    ContentError(const ContentLocation& where, const std::string& message)
        : std::runtime_error(Describe(where, message)), m_Where(where)
    {
    }
    const ContentLocation& GetLocation() const { return m_Where; }

    // "file: object "x": field "y": message"
    static std::string Describe(const ContentLocation& where, const std::string& message)
    {
        std::string text = where.file;
        if (!where.object.empty())
            text += ": object \"" + where.object + "\"";
        if (!where.field.empty())
            text += ": field \"" + where.field + "\"";
        return text + ": " + message;
    }

private:
    ContentLocation m_Where;
};
