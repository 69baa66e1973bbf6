/*
 * Ends a level with a chosen grade, or on the map saves a run of levels with it. EndLevel branches
 * on the scene name that CurrentScene keeps. The map path hands the grade and the parsed count to
 * the persistence manager; the level path sets the grade on the progress bar and then calls the
 * game controller's own ending.
 */
#include "Game/Screens/DebugEndLevel.h"

#include <algorithm>
#include <charconv>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/DebugModeButton.h"

// Trims, parses and clamps: " 42 " gives 42, "0" and "-3" give 1, and "12a" gives 1 because the
// parse has to reach the end of the text.
int32_t DebugEndLevel::LevelCount(const std::string& text)
{
    // As a script integer parse: surrounding white space and a sign allowed.
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    int32_t value = 0;
    if (first != std::string::npos)
    {
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        // from_chars reads a minus sign but no plus, so a plus is stepped over first; "+-5" keeps
        // its plus and so fails to parse.
        if (*begin == '+' && end - begin > 1 && begin[1] != '-')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, end, value);
        // Overflow is an error too, so a number too big for int32_t counts as 1, not as the
        // maximum.
        if (error != std::errc() || stop != end)
            value = 0;
    }
    // More levels than the map has would only fill the save with levels no map shows.
    return std::clamp(value, 1, BrenvikRuvov::Map::MapInitializer::kRegularLevels);
}

void DebugEndLevel::EndLevel()
{
    if (KitText::Of(CurrentScene::Instance()->Scene) == "MapScene")
    {
        PersistenceManager::Instance()->DebugSaveLevels(int32_t(grade), LevelCount(KitText::Of(_inputText)));
        return;
    }
    // Recorded before the controller check, so the grade is set even when there is no level to
    // end.
    DebugModeButton::GradeToPass = grade;
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller)
        return;
    if (controller->_progBarFront)
        controller->_progBarFront->setGrade(grade);
    // Raised before the ending is called and lowered after it returns, so that normal play
    // afterwards keeps the requirement.
    controller->ignoreAngerRequirement = true;
    if (grade == ProgressBarFront::eClassGrade::aPlus)
        controller->WinLevel();
    else
        controller->TimesUp();
    controller->ignoreAngerRequirement = false;
}

void DebugEndLevel::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugEndLevel>& b)
{
    using D = DebugEndLevel;
    b.Name("", "DebugEndLevel")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("grade", &D::grade, ScriptRuntime::kFieldPublic)
        .Field("_inputText", &D::_inputText, ScriptRuntime::kFieldPrivate)
        .Method<&D::inputText>("get_inputText")
        .Method<&D::set_inputText>("set_inputText")
        .Method<&D::EndLevel>("EndLevel");
}
