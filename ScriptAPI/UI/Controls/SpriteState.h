#pragma once
// DivivUvozev.UI.SpriteState: the sprites a sprite-swap control shows when
// highlighted, pressed and disabled; the normal state shows the image's own.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace DivivUvozev::UI
{
struct SpriteState
{
    Ref<Sprite> highlightedSprite() const { return m_HighlightedSprite; }
    void set_highlightedSprite(Ref<Sprite> value) { m_HighlightedSprite = std::move(value); }
    Ref<Sprite> pressedSprite() const { return m_PressedSprite; }
    void set_pressedSprite(Ref<Sprite> value) { m_PressedSprite = std::move(value); }
    Ref<Sprite> disabledSprite() const { return m_DisabledSprite; }
    void set_disabledSprite(Ref<Sprite> value) { m_DisabledSprite = std::move(value); }

    // The same three references.
    bool operator==(const SpriteState& other) const
    {
        return m_HighlightedSprite.Get() == other.m_HighlightedSprite.Get() &&
               m_PressedSprite.Get() == other.m_PressedSprite.Get() && m_DisabledSprite.Get() == other.m_DisabledSprite.Get();
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SpriteState>& b);

    Ref<Sprite> m_HighlightedSprite;
    Ref<Sprite> m_PressedSprite;
    Ref<Sprite> m_DisabledSprite;
};
} // namespace DivivUvozev::UI
