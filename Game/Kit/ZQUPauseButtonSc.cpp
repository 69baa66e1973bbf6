#include "Game/Kit/ZQUPauseButtonSc.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"

void ZQUPauseButtonSc::OnMouseUpAsButton()
{
    using DivivUvozev::Time;
    if (Time::timeScale() == 1.0f)
    {
        Time::set_timeScale(0.0f);
        DivivUvozev::Debug::Log(KitText::Join("Game paused ! ", Time::timeScale()));
    }
    else
    {
        Time::set_timeScale(1.0f);
        DivivUvozev::Debug::Log(KitText::Join("Game resumed ! ", Time::timeScale()));
    }
}

void ZQUPauseButtonSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUPauseButtonSc>& b)
{
    b.Name("", "ZQUPauseButtonSc").Base<DivivUvozev::MonoBehaviour>().Method<&ZQUPauseButtonSc::OnMouseUpAsButton>(
        "OnMouseUpAsButton");
}
