#pragma once
// Tween: starts value tweens over the given seconds of game time, linear
// unless the handle sets another ease. Object tweens are bound to their
// object; a duration of 0 or less ends at the first step.
#include "Game/Tween/TweenHandle.h"

class Tween : public System::Object
{
public:
    using Vector3 = DivivUvozev::Vector3;
    using GameObject = DivivUvozev::GameObject;

    static Ref<TweenHandle> Move(Ref<GameObject> target, Vector3 to, float duration);
    // The anchored position of the object's rect transform.
    static Ref<TweenHandle> MoveAnchored(Ref<GameObject> target, DivivUvozev::Vector2 to, float duration);
    static Ref<TweenHandle> MoveX(Ref<GameObject> target, float to, float duration);
    static Ref<TweenHandle> MoveY(Ref<GameObject> target, float to, float duration);
    // The y of the local position: where the object stands under its parent.
    static Ref<TweenHandle> MoveLocalY(Ref<GameObject> target, float to, float duration);
    static Ref<TweenHandle> Scale(Ref<GameObject> target, Vector3 to, float duration);
    // The colour of the object's sprite renderer, else of its UI graphic.
    static Ref<TweenHandle> Alpha(Ref<GameObject> target, float to, float duration);
    // The alpha of the first UI text on the object or below it.
    static Ref<TweenHandle> TextAlpha(Ref<GameObject> target, float to, float duration);
    static Ref<TweenHandle> Colour(Ref<GameObject> target, DivivUvozev::Color to, float duration);
    // A plain value handed to `onUpdate` each step; bound to `owner` when one is given.
    static Ref<TweenHandle> Value(Ref<GameObject> owner, float from, float to, float duration,
                                  Ref<TweenRecord::UpdateCall> onUpdate);
    // `call(argument)` after `delay` seconds, unless `owner` is destroyed first.
    static Ref<TweenHandle> DelayedCall(Ref<GameObject> owner, float delay, Ref<TweenRecord::CompleteCall> call,
                                        Ref<System::Object> argument);
    // Ends every tween bound to `owner`, without completion calls.
    static void Cancel(Ref<GameObject> owner);
    static int32_t runningCount();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Tween>& b);

private:
    static Ref<TweenHandle> Start(TweenRecord record);
    static TweenRecord OnObject(const Ref<GameObject>& target, TweenProperty property, DivivUvozev::Vector4 to,
                                float duration);
};
