#pragma once
// StopSignRedSc: the stop sign over a classmate that blocks copying. It
// shows for the block time from SetActivateTimer and then hides itself.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class StopSignRedSc : public DivivUvozev::MonoBehaviour
{
public:
    // The sign's base point above the classmate.
    static constexpr DivivUvozev::Vector3 kBaseOffset{0, 20, -1};

    Ref<DivivUvozev::AudioClip> stopSignAC;
    float yOffset = 150;
    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    float _timer = 0;
    float _fullTime = 5;
    DivivUvozev::Vector3 _initialPos{};
    Ref<DivivUvozev::Transform> _parentTransform;

    void Start();
    void Update();
    void SetInitialTransform(Ref<DivivUvozev::Transform> parent) { _parentTransform = std::move(parent); }
    // Shows the sign for `timer` seconds.
    void SetActivateTimer(float timer);
    void UnRender();
    void CandyPowerUpActivated() { UnRender(); }
    void GoDown() {}
    float GetCurrentTimer() const { return _timer; }
    // The first child's sprite renderer, or null.
    Ref<DivivUvozev::SpriteRenderer> GetChildSpriteRenderer();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StopSignRedSc>& b);
};
