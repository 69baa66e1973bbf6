#pragma once
// Fuzz bodies of the shelf's two outside inputs: a content description as
// the server sends it, and a page's call-back URL. A failed check traps.
#include "Sdk/AppShelf/AppShelfContent.h"
#include "Sdk/AppShelf/ZoltShelfCallbackQuery.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The file names the content gives never leave their folder, and the house
// ads, when there are any, are a JSON object holding an "apps" array.
inline void FuzzShelfContent(const uint8_t* data, size_t size)
{
    const ZoltJson content = ZoltJson::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (content.is_discarded() || !content.is_object())
        return;
    auto checkName = [](const std::string& url) {
        if (std::optional<std::string> name = ShelfFileNameOfURL(url))
            if (name->empty() || *name == ".." || *name == "." || name->find('/') != std::string::npos)
                __builtin_trap();
    };
    checkName(ShelfText(content, "skinUrl"));
    if (content.contains("promotionBoxes") && content["promotionBoxes"].is_object())
        for (const ZoltJson& box : content["promotionBoxes"])
            if (box.is_object() && box.contains("apps") && box["apps"].is_array())
                for (const ZoltJson& app : box["apps"])
                {
                    checkName(ShelfText(app, "thumbnail"));
                    checkName(ShelfText(app, "inHouseThumbnail"));
                }
    if (std::optional<std::string> ads = MakeShelfHouseAds(content))
    {
        const ZoltJson parsed = ZoltJson::parse(*ads, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || !parsed["apps"].is_array())
            __builtin_trap();
    }
}

// Every parameter is a text of ASCII bytes.
inline void FuzzShelfCallbackQuery(const uint8_t* data, size_t size)
{
    const ZoltJson params = ParseShelfCallbackQuery(std::string(reinterpret_cast<const char*>(data), size));
    if (!params.is_object())
        __builtin_trap();
    for (auto it = params.begin(); it != params.end(); ++it)
    {
        if (!it->is_string())
            __builtin_trap();
        for (const std::string* text : {&it.key(), &it->get_ref<const std::string&>()})
            for (unsigned char c : *text)
                if (c > 0x7F)
                    __builtin_trap();
    }
}
