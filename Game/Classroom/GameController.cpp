#include "Game/Classroom/GameController.h"

#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Debug.h"

Ref<System::String> GameController::GetCurrentLevelName()
{
    if (s_CurrentLevel < 0 || static_cast<size_t>(s_CurrentLevel) >= s_AllGameLevels.size())
        ScriptRuntime::Raise<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    return System::String::New(s_AllGameLevels[static_cast<size_t>(s_CurrentLevel)]);
}

Ref<System::String> GameController::SetLevelManagement(
    const Ref<System::Collections::Generic::List<Ref<System::Object>>>& levelNames)
{
    if (levelNames.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    s_AllGameLevels.clear();
    for (int i = 0; i < levelNames->Count(); ++i)
    {
        const Ref<System::Object>& name = (*levelNames)[i];
        s_AllGameLevels.push_back(name.Get() ? KitText::Of(DivivUvozev::ScriptToString(name)) : std::string());
    }
    const Ref<System::String> currentKey = System::String::New("currentLevel");
    s_CurrentLevel = PlayerPrefsWrapper::GetInt(currentKey, -1);
    s_MaxReachedLevel = PlayerPrefsWrapper::GetInt(System::String::New("maxReachedLevel"), s_CurrentLevel);
    // Any negative index (not only the missing one) starts over: a stored index the list cannot name would fail every load.
    if (s_CurrentLevel < 0 || s_CurrentLevel >= static_cast<int32_t>(s_AllGameLevels.size()))
    {
        PlayerPrefsWrapper::SetInt(currentKey, 0);
        PlayerPrefsWrapper::Save();
        s_CurrentLevel = 0;
    }
    return GetCurrentLevelName();
}

void GameController::ResetStatics()
{
    lookingAMinTime = lookingAMaxTime = lookingBMinTime = lookingBMaxTime = 0;
    lookingCMinTime = lookingCMaxTime = lookingDMinTime = lookingDMaxTime = 0;
    rvButtonShown = false;
    rvTemplatedID = 0;
    s_CurrentLevel = 0;
    s_MaxReachedLevel = 0;
    s_AllGameLevels.clear();
}
