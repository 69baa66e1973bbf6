#pragma once
// One raycast hit: the object, the raycaster that found it and the keys the
// event system sorts all hits by.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev::EventSystems
{
class BaseRaycaster;

struct RaycastResult
{
    Ref<GameObject> m_GameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    float index = 0;
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;

    Ref<GameObject> gameObject() const { return m_GameObject; }
    void set_gameObject(Ref<GameObject> value) { m_GameObject = std::move(value); }
    // Both the raycaster and the object are there (the raycaster asked first).
    bool isValid() const;
    // Unlike a new result, a cleared one has the up vector as its normal.
    void Clear();
    // For valid results only: names the object.
    Ref<System::String> ToString() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastResult>& b);
};
} // namespace DivivUvozev::EventSystems
