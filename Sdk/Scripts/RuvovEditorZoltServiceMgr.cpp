#include "Sdk/Scripts/RuvovEditorZoltServiceMgr.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"

namespace Brenvik::Plugins::ZOLT
{
bool RuvovEditorZoltServiceMgr::Setup(Ref<System::String>, Ref<System::String>)
{
    DivivUvozev::Debug::Log(System::String::New("RuvovEditor::initializeZoltService stub"));
    return true;
}

AppLifeCycleResumeState RuvovEditorZoltServiceMgr::OnResume()
{
    DivivUvozev::Debug::Log(System::String::New("RuvovEditor::OnResume stub"));
    return AppLifeCycleResumeState::ALCRS_RESUME;
}

void RuvovEditorZoltServiceMgr::OnPaused()
{
    DivivUvozev::Debug::Log(System::String::New("RuvovEditor::OnPaused stub"));
}

void RuvovEditorZoltServiceMgr::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltServiceMgr>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltServiceMgr")
        .Implements<IZoltServiceManager>()
        .ConstructorOf<IZoltServiceManager>()
        .Field("_rootZoltServiceMgr", &RuvovEditorZoltServiceMgr::_rootZoltServiceMgr, ScriptRuntime::kFieldPrivate)
        .Field("onResumeEvent", &RuvovEditorZoltServiceMgr::onResumeEvent, DivivUvozev::kEventField)
        .Method<&RuvovEditorZoltServiceMgr::OnResume>("OnResume")
        .Method<&RuvovEditorZoltServiceMgr::OnPaused>("OnPaused");
}
} // namespace Brenvik::Plugins::ZOLT
