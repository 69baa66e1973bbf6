/*
 * Checks URL text and keeps the list of loads a web view was given. Direct loads are appended
 * without asking the delegate; only Navigate asks it, and a refusal leaves the list as it was.
 */
#include "Platform/Application/Views/HostWebView.h"

#include <cctype>
#include <string_view>

namespace
{
bool IsURLCharacter(unsigned char c)
{
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    return std::isalnum(c) || kAllowed.find(char(c)) != std::string_view::npos;
}
} // namespace

std::optional<std::string> HostURLFromString(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%')
        {
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return std::nullopt;
            // Skips the two digits; the loop's own step then passes the "%".
            i += 2;
        }
        else if (!IsURLCharacter(c))
            return std::nullopt;
    }
    return text;
}

void HostWebView::LoadRequest(const std::optional<std::string>& url)
{
    if (url)
        m_Loads.push_back({HostWebLoad::Kind::Request, *url});
}

void HostWebView::LoadHTMLString(const std::string& html) { m_Loads.push_back({HostWebLoad::Kind::HTMLString, html}); }

bool HostWebView::Navigate(const std::string& url, WebNavigationType type)
{
    if (m_Delegate && !m_Delegate->ShouldStartLoad(*this, url, type))
        return false;
    m_Loads.push_back({HostWebLoad::Kind::Request, url});
    return true;
}

void HostWebView::FinishLoad()
{
    if (m_Delegate)
        m_Delegate->DidFinishLoad(*this);
}
