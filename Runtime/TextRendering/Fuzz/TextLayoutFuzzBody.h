#pragma once
// One fuzz input laid out with rich text on: the first bytes choose the
// wrap width, maximum height, alignment, snapping, scale and vertex room,
// the rest is UTF-16 text (two bytes a unit). Every vertex must come out
// finite and every index must name a written vertex.
#include "Runtime/TextRendering/TextFormatter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdlib>

inline void FuzzTextLayoutInput(Font& font, const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return;
    const float scales[] = {1.0f, 0.0f, -1.0f, 2.5f, std::nanf(""), 1e9f, 0.5f, INFINITY};
    TextFormatterSettings settings;
    settings.font = &font;
    settings.extents = {float(data[0]) - 16.0f, data[1] == 255 ? std::nanf("") : float(data[1]) * 4.0f};
    settings.alignment = data[2] % 3;
    settings.pixelCorrect = (data[2] & 4) != 0;
    settings.continuePastHeight = (data[2] & 8) != 0;
    settings.scale = scales[(data[2] >> 4) & 7];
    settings.tagSizeFactor = (data[2] & 128) ? 0.5f : 1.0f;
    settings.tabSize = data[3] & 7;
    std::u16string text((size - 4) / 2, u' ');
    std::memcpy(text.data(), data + 4, text.size() * 2);
    settings.text = text;

    // Room for all of the text, or (odd fourth byte) for part of it.
    std::vector<UI::UIVertex> vertices((data[3] & 8) ? text.size() * 2 + 2 : text.size() * 4 + 4);
    TextFormatter formatter(settings, vertices);
    formatter.Prepare();
    formatter.Layout();
    Rectf bounds;
    formatter.GetBounds(bounds);
    for (const UI::UIVertex& vertex : vertices)
        if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y))
            std::abort();
    for (const auto& list : formatter.indices)
        for (std::uint16_t index : list)
            if (index >= vertices.size())
                std::abort();
}
