#pragma once
// TouchManagementSc: turns the finger on the classroom into touches on
// classmates, tables and chairs. Each frame it reduces the touches to one
// screen position; when the finger rests at a new position it casts a 2D
// point there and tells the classmate or table hit. The first frame without
// touches (and not paused) releases the objects it remembered. In
// non-sticky play every later untouched frame sends the hero home.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Input/Touch.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Physics2D/RaycastHit2D.h"

class ChairSc;
class GameController;
class Mate;
class Table;

class TouchManagementSc : public DivivUvozev::MonoBehaviour
{
public:
    using Vector2 = DivivUvozev::Vector2;

    Ref<GameController> _gameController;
    DivivUvozev::Touch _lastTouch{};
    Ref<Mate> _mateSc;
    Ref<Table> _tableSc;
    Ref<ChairSc> _chairSc;
    DivivUvozev::Ray _ray{};
    DivivUvozev::RaycastHit _hitInfo{};
    DivivUvozev::RaycastHit2D _hitInfo2D{};
    Vector2 _lastTouchStatPosition{};
    Vector2 _lastRecordedPosition{};
    bool _screenTouched = false;
    Vector2 _lastTouchPosition{};
    bool returnToChairNeedToBeCalled = true;

    void Start();
    void Update() { CheckTouches_RayHit2(); }
    void CheckTouches_RayHit2();
    // The device's back key (Escape) pressed in this frame goes to the level
    // controller. Update leaves it alone.
    void CheckBackButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchManagementSc>& b);

private:
    void Released();
    void Touched();
    void TouchObjectAt(Vector2 screen);
};
