#include "Game/Kit/ZQUPauseMessageSc.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"

void ZQUPauseMessageSc::SetShown(bool shown)
{
    renderer()->set_enabled(shown);
    collider2D()->set_enabled(shown);
}

void ZQUPauseMessageSc::Awake() { SetShown(false); }

void ZQUPauseMessageSc::Update()
{
    const float scale = DivivUvozev::Time::timeScale();
    if (scale == 0.0f && !renderer()->enabled())
        SetShown(true);
    if (DivivUvozev::Time::timeScale() == 1.0f && renderer()->enabled())
        SetShown(false);
}

void ZQUPauseMessageSc::OnMouseUpAsButton()
{
    using DivivUvozev::Time;
    if (Time::timeScale() != 0.0f)
        return;
    Time::set_timeScale(1.0f);
    DivivUvozev::Debug::Log(KitText::Join("Game resumed ! ", Time::timeScale()));
    SetShown(false);
}

void ZQUPauseMessageSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUPauseMessageSc>& b)
{
    b.Name("", "ZQUPauseMessageSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ZQUPauseMessageSc::Awake>("Awake")
        .Method<&ZQUPauseMessageSc::Update>("Update")
        .Method<&ZQUPauseMessageSc::OnMouseUpAsButton>("OnMouseUpAsButton");
}
