#pragma once
// MapPlayerViewZoomAnim: the player's move across the map. Here only the
// flag that is set while a move runs; level buttons ignore taps meanwhile.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapPlayerViewZoomAnim : public DivivUvozev::MonoBehaviour
{
public:
    static inline bool isAnimating = false;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapPlayerViewZoomAnim>& b);
};
