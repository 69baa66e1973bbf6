/*
 * Matches the excuse panel to whether a continue is allowed. One answer from the controller, taken
 * at each enabling, sets the button's collider, the analytics event and the alpha of the pictures,
 * so the three agree.
 */
#include "Game/Screens/PopUpsFailedExcuses.h"

#include "Game/Classroom/GameController.h"
#include "Game/Services/FlurryWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

// Runs before OnEnable; if no controller exists by then, the panel keeps its authored look.
void PopUpsFailedExcuses::Awake() { _gameController = GameController::GetInstance(); }

void PopUpsFailedExcuses::OnEnable()
{
    if (!_gameController.Get())
        return;
    const bool can = _gameController->CanUseContinue();
    if (Ref<DivivUvozev::BoxCollider2D> button = GetComponentInChildren<DivivUvozev::BoxCollider2D>(); button.Get())
        button->set_enabled(can);
    // Reported only when the offer can be used; the level index 0 is sent as 1.
    if (can)
        FlurryWrapper::ExcuseAppear(GameController::GetCurrentLevel() + 1);
    for (const Ref<DivivUvozev::SpriteRenderer>& picture : GetComponentsInChildren<DivivUvozev::SpriteRenderer>())
    {
        DivivUvozev::Color colour = picture->color();
        // Only alpha is replaced, so each picture keeps its own tint.
        colour.a = can ? kAllowedAlpha : kRefusedAlpha;
        picture->set_color(colour);
    }
}

void PopUpsFailedExcuses::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpsFailedExcuses>& b)
{
    using P = PopUpsFailedExcuses;
    b.Name("", "PopUpsFailedExcuses")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_gameController", &P::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&P::Awake>("Awake")
        .Method<&P::OnEnable>("OnEnable");
}
