/*
 * Turns nested markup into complete formats: an opening change pushes an edited copy of the top
 * entry, so popping it on the closing change restores the enclosing format.
 */
#include "Runtime/Fonts/TextFormat.h"

TextFormatStack::TextFormatStack(std::uint32_t color, std::int32_t size, std::uint32_t style)
{
    TextFormat base;
    base.style = style;
    base.color = color;
    base.size = size;
    m_Entries.push_back(base);
}

void TextFormatStack::Apply(const TextFormatChange& change)
{
    if (change.flags & TextFormatChange::kClosing)
    {
        if (m_Entries.size() > 1)
            m_Entries.pop_back();
        return;
    }
    TextFormat top = m_Entries.back();
    // Style bits are only added: italic (2) inside bold (1) gives 3.
    top.style |= std::uint32_t(change.flags & (TextFormatChange::kBold | TextFormatChange::kItalic));
    if (change.flags & TextFormatChange::kColor)
    {
        top.color = change.color;
        top.colourFromTag = true;
    }
    if (change.flags & TextFormatChange::kSize)
        top.size = change.size;
    if (change.flags & TextFormatChange::kMaterial)
        top.material = change.material;
    m_Entries.push_back(top);
}
