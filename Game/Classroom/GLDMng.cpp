/*
 * Loads the level property list once on waking and answers which scene class a level index uses.
 * GetLevelScene goes from index to level name, from name to that level's dictionary, and from
 * there to its class type.
 */
#include "Game/Classroom/GLDMng.h"

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"

void GLDMng::Awake()
{
    // The base singleton's Awake runs before the list is loaded.
    ZQUSingleton<GLDMng>::Awake();
    _plist = ZOLTWrapper::GetGLDInfo();
}

Ref<System::String> GLDMng::GetLevelScene(int32_t index)
{
    using Brenvik::Plugins::ZOLT::PropertyListArray;
    if (_plist.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<PropertyListArray> names = DivivUvozev::As<PropertyListArray>((*_plist)[System::String::New("levelNames")]);
    if (names.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    // Checked here so that a bad index raises a script exception before the array is read.
    if (index < 0 || index >= names->Count())
        ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("Index was out of range.");
    const Ref<System::Object>& name = (*names)[index];
    Ref<System::Object> level;
    // A null name or one without an entry falls back to "level1". The null test comes first, so a
    // null name is never converted to a string.
    if (name.Get() == nullptr || !_plist->TryGetValue(DivivUvozev::ScriptToString(name), level))
        _plist->TryGetValue(System::String::New("level1"), level);
    Ref<Dictionary> levelData = DivivUvozev::As<Dictionary>(level);
    // Null when neither entry exists or when the entry found is not a dictionary.
    if (levelData.Get() == nullptr)
    {
        DivivUvozev::Debug::Log(System::String::New("SceneBuilder::GetLevelClassType  no levels "));
        DivivUvozev::Application::Quit();
        // Quit only requests the exit and returns, so the raise is what keeps a null dictionary
        // from reaching GetPref.
        ScriptRuntime::Raise<System::InvalidOperationException>("The level data has neither the level nor \"level1\".");
    }
    return SceneBuilderSc::GetPref(levelData, System::String::New("levelClassType"),
                                   System::String::New(kDefaultLevelClassType));
}

void GLDMng::DescribeScriptClass(ScriptRuntime::ClassBuilder<GLDMng>& b)
{
    b.Name("", "GLDMng")
        .Base<ZQUSingleton<GLDMng>>()
        .Field("_plist", &GLDMng::_plist, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&GLDMng::GetLevelScene>("GetLevelScene")
        .Method<&GLDMng::Start>("Start")
        .Method<&GLDMng::ReadPlistFromFile>("ReadPlistFromFile");
}
