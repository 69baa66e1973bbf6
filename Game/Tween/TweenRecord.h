#pragma once
// One running tween as the runner keeps it: what it moves, where from and
// to, its timing and loops, and whom it tells when it ends.
#include <cstdint>

#include "Game/Tween/TweenEase.h"
#include "Platform/ScriptRuntime/Action.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/UI/Core/Graphic.h"

enum class TweenProperty : uint8_t
{
    Position,
    AnchoredPosition,  // a rect transform's anchored position
    X,       // world axes
    Y,
    LocalY,  // the local axis, under the object's parent
    LocalScale,
    Alpha,
    Colour,
    Value,
    Call,  // a delayed call: nothing moves
};

struct TweenRecord
{
    using CompleteCall = System::Action<Ref<System::Object>>;
    using UpdateCall = System::Action<float>;
    static constexpr int32_t kEndless = -1;

    int32_t id = 0;
    TweenProperty property = TweenProperty::Value;
    TweenEase ease = TweenEase::Linear;
    bool bound = false;    // tied to `owner`: its destruction ends the tween without a call
    bool started = false;  // the delay is over and `from` was taken
    bool paused = false;
    bool done = false;
    bool pingPong = false;
    int32_t legs = 1;  // legs still to run; a ping-pong loop is two; kEndless runs on
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    DivivUvozev::Vector4 from;
    DivivUvozev::Vector4 to;
    Ref<DivivUvozev::GameObject> owner;
    Ref<DivivUvozev::Transform> transform;
    Ref<DivivUvozev::RectTransform> rect;
    Ref<DivivUvozev::SpriteRenderer> sprite;
    Ref<DivivUvozev::UI::Graphic> graphic;
    Ref<UpdateCall> onUpdate;
    Ref<CompleteCall> onComplete;
    Ref<System::Object> argument;
};
