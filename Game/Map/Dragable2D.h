#pragma once
// Dragable2D: a 2D body pushed along x after the pointer while pressed; its
// push is capped, and shrinks to a nudge while it touches more than its
// usual number of bodies.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class Dragable2D : public DivivUvozev::MonoBehaviour
{
public:
    int32_t normalCollisionCount = 1;
    float moveLimit = 0.5f;
    float collisionMoveFactor = 0.01f;
    float addHeightWhenClicked = 0;
    Ref<DivivUvozev::Camera> cam;

    void Start();
    void OnMouseDown();
    void OnMouseUp() { canMove = false; }
    void OnCollisionEnter() { ++collisionCount; }
    void OnCollisionExit() { --collisionCount; }
    void FixedUpdate();

    // The push toward `target` from `at` (y ignored), capped as above.
    static DivivUvozev::Vector3 Push(DivivUvozev::Vector3 target, DivivUvozev::Vector3 at, bool crowded, float limit,
                                     float crowdedFactor);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Dragable2D>& b);

private:
    Ref<DivivUvozev::Rigidbody2D> myRigidbody;
    Ref<DivivUvozev::Transform> myTransform;
    bool canMove = false;
    float yPos = 0;
    float sqrMoveLimit = 0;
    int32_t collisionCount = 0;
    Ref<DivivUvozev::Transform> camTransform;
};
