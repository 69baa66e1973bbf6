#pragma once
// YearBookController: the yearbook's screen. Here only the start of a new
// level, which records the level for the yearbook's badge.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class YearBookController : public DivivUvozev::MonoBehaviour
{
public:
    static inline int32_t LastNewLevel = 0;

    static void UpdateNewLevel(int32_t level) { LastNewLevel = level; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookController>& b);
};
