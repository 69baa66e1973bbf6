#include "Sdk/AppShelf/ZoltShelfCallbackQuery.h"

#include "Runtime/Base/StringUtility.h"

std::optional<std::string> UnescapeShelfASCII(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%')
        {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexDigitValue(text[i + 1]), low = HexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            c = static_cast<unsigned char>(high * 16 + low);
            i += 2;
        }
        if (c > 0x7F)
            return std::nullopt;
        out.push_back(char(c));
    }
    return out;
}

ZoltJson ParseShelfCallbackQuery(const std::string& url)
{
    ZoltJson params = ZoltJson::object();
    const size_t question = url.find('?');
    if (question == std::string::npos)
        return params;
    const std::string query = url.substr(question + 1, url.find('#', question) - question - 1);
    size_t at = 0;
    while (at <= query.size())
    {
        size_t end = query.find('&', at);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(at, end - at);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
        {
            const std::optional<std::string> name = UnescapeShelfASCII(pair.substr(0, equals));
            const std::optional<std::string> value = UnescapeShelfASCII(pair.substr(equals + 1));
            if (name && value)
                params[*name] = *value;
        }
        at = end + 1;
    }
    return params;
}
