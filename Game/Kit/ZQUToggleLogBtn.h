#pragma once
// Brenvik.Ruvov.Game.ZQUToggleLogBtn: a debug button that keeps the kit's log
// level under "LogLevel" and flips it between 0 (everything, sprite shown)
// and 2 (errors only, sprite hidden) on each tap. A fresh install starts at 2.
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace Brenvik::Ruvov::Game
{
class ZQUToggleLogBtn : public DivivUvozev::MonoBehaviour
{
public:
    // The stored level, with the kit's current level as the default; setting
    // it sets the kit's level, then stores it.
    static int32_t LogLevel();
    static void set_LogLevel(int32_t value);

    void Awake();
    void OnMouseUpAsButton();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUToggleLogBtn>& b);

private:
    static constexpr const char* LOG_LEVEL_KEY = "LogLevel";
    void SetLogLevel();
    void SetErrorLevel();
};
} // namespace Brenvik::Ruvov::Game
