#pragma once
// LevelsMapSc: the root of the level map, a vertical strip of numbered
// buttons. At start it opens the buttons up to one past the furthest level
// reached and marks the current one; each frame a moving finger scrolls the
// strip vertically, faster for faster strokes, within +-kScrollLimit.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

class LevelMapLevelButtonSc;

class LevelsMapSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kScrollLimit = 4290.0f;
    static constexpr float kStrokeDivisor = 15.0f;

    DivivUvozev::Vector3 screenPoint;
    DivivUvozev::Vector3 offset;
    System::ArrayOf<Ref<LevelMapLevelButtonSc>> levelButton;

    // The strip's y after one moved touch; a touch without time moves nothing.
    static float ScrolledY(float y, DivivUvozev::Vector2 delta, float deltaTime);

    void Start();
    void Update() { CheckTouches(); }
    void CheckTouches();
    void OnMouseDown();
    void OnMouseDrag();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelsMapSc>& b);

private:
    int32_t _currentLevel = 0;
    int32_t _maxLevelReached = 0;

    void SetUpButtons(DivivUvozev::Transform& buttons);
};
