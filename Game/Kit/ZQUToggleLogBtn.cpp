/*
 * Keeps three things in step: the kit's log level, its stored copy and the button's sprite. Awake
 * seeds a missing preference and then applies the stored level, so the choice of an earlier run
 * takes hold again; a tap applies the opposite one. Both go through SetLogLevel or SetErrorLevel,
 * which set the level before the sprite.
 */
#include "Game/Kit/ZQUToggleLogBtn.h"

#include "Game/Kit/Debug.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Brenvik::Ruvov::Game
{
int32_t ZQUToggleLogBtn::LogLevel()
{
    return ZQUPlayerPrefsWrapperSc::GetValue(System::String::New(LOG_LEVEL_KEY), Debug::LogLevel());
}

void ZQUToggleLogBtn::set_LogLevel(int32_t value)
{
    Debug::set_LogLevel(value);
    // Reads the level back from Debug, so the stored value is what the kit holds after its setter
    // ran.
    ZQUPlayerPrefsWrapperSc::SetValue(System::String::New(LOG_LEVEL_KEY), Debug::LogLevel());
}

void ZQUToggleLogBtn::Awake()
{
    if (!DivivUvozev::PlayerPrefs::HasKey(System::String::New(LOG_LEVEL_KEY)))
        set_LogLevel(Debug::ERROR);
    // Every stored level other than LOG counts as errors only: a stored 1 is rewritten as 2 here.
    if (LogLevel() != Debug::LOG)
        SetErrorLevel();
    else
        SetLogLevel();
}

void ZQUToggleLogBtn::OnMouseUpAsButton()
{
    if (LogLevel() != Debug::LOG)
        SetLogLevel();
    else
        SetErrorLevel();
}

void ZQUToggleLogBtn::SetLogLevel()
{
    set_LogLevel(Debug::LOG);
    // The sprite renderer has to sit on the same object as this component.
    GetComponent<DivivUvozev::SpriteRenderer>()->set_enabled(true);
}

void ZQUToggleLogBtn::SetErrorLevel()
{
    set_LogLevel(Debug::ERROR);
    GetComponent<DivivUvozev::SpriteRenderer>()->set_enabled(false);
}

void ZQUToggleLogBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUToggleLogBtn>& b)
{
    using B = ZQUToggleLogBtn;
    b.Name("Brenvik.Ruvov.Game", "ZQUToggleLogBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&B::LogLevel>("get_LogLevel")
        .Method<&B::set_LogLevel>("set_LogLevel")
        .Method<&B::Awake>("Awake")
        .Method<&B::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&B::SetLogLevel>("SetLogLevel")
        .Method<&B::SetErrorLevel>("SetErrorLevel");
}
} // namespace Brenvik::Ruvov::Game
