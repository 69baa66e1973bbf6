/*
 * The Awake, Start and touch handlers pass their step text to LogStep, which joins it to the
 * object's name for the debug log, and the derived popup adds only its own removal.
 */
#include "Game/Map/GateDiagnosticPopUps.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"

void Gate1PopUp::LogStep(const char* step) { DivivUvozev::Debug::Log(KitText::Join(name(), step)); }

void Gate1AcheivedPopUp::OnMouseDown()
{
    // The base logs first, before the object is given up for destruction.
    Gate1PopUp::OnMouseDown();
    DivivUvozev::Object::Destroy(gameObject());
}

void Gate1PopUp::DescribeScriptClass(ScriptRuntime::ClassBuilder<Gate1PopUp>& b)
{
    b.Name("", "Gate1PopUp")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&Gate1PopUp::Awake>("Awake")
        .Method<&Gate1PopUp::Start>("Start")
        .Method<&Gate1PopUp::Update>("Update")
        .Method<&Gate1PopUp::OnMouseDown>("OnMouseDown");
}

void Gate1AcheivedPopUp::DescribeScriptClass(ScriptRuntime::ClassBuilder<Gate1AcheivedPopUp>& b)
{
    // Awake, Start and Update are registered by the base, so only the override is named here.
    b.Name("", "Gate1AcheivedPopUp").Base<Gate1PopUp>().Method<&Gate1AcheivedPopUp::OnMouseDown>("OnMouseDown");
}
