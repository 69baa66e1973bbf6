#pragma once
// The state a scroll view keeps between GUI.BeginScrollView and the next
// one: where it was, what fits, and a wheel movement that EndScrollView
// hands back to the next BeginScrollView.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class ScrollViewState : public System::Object
{
public:
    Rect position;
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    bool apply = false;
    bool hasScrollTo = false;

    // Moves the scroll position the least that shows r (in the view's
    // coordinates) whole, or its start when it is larger than the visible
    // area; the next BeginScrollView takes it. False when it already shows.
    bool ScrollTo(Rect r);

    void Construct() {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollViewState>& b);
};
} // namespace DivivUvozev
