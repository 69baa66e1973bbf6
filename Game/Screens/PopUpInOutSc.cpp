#include "Game/Screens/PopUpInOutSc.h"

#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

void PopUpInOutSc::Collapse()
{
    Ref<DivivUvozev::GameObject> popup = gameObject();
    if (DivivUvozev::Time::timeScale() == 0)
    {
        DivivUvozev::Object::Destroy(popup);
        return;
    }
    Tween::Scale(popup, DivivUvozev::Vector3(0, 0, 0), kCollapseSeconds)->SetEase(TweenEase::QuadInOut);
    DivivUvozev::Object::Destroy(popup, kCollapseSeconds);
}

void PopUpInOutSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpInOutSc>& b)
{
    b.Name("", "PopUpInOutSc").Base<DivivUvozev::MonoBehaviour>().Method<&PopUpInOutSc::Collapse>("Collapse");
}
