#pragma once
// YearBookController: the yearbook's seen flag (the preference
// "DidSeeYearbook1": 1 seen, 0 something new), the newest level the player
// has reached, and the yearbook scene's filling: the loader's entries, in
// level order, move under the teacher and student containers. Starting a
// level announces the characters first met one level back.
#include <cstdint>

#include "Game/Map/YearBookLoader.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class YearBookController : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* DID_SEE_YEARBOOK_KEY = "DidSeeYearbook1";
    static constexpr int32_t kYearbookSceneIndex = 1;
    static constexpr int32_t kMapSceneIndex = 2;

    Ref<DivivUvozev::GameObject> TeachersRoot;
    Ref<DivivUvozev::GameObject> StudentsRoot;
    Ref<DivivUvozev::GameObject> NewYBStuffNotifyIcon;

    static inline int32_t LastNewLevel = 1;
    static void ResetStatics() { LastNewLevel = 1; }

    static void UpdateNewLevel(int32_t level);
    static bool DidSeeYearbook();
    static void SetYearbookSeen();
    static void SetYearbookUnseen();
    static void SetYBNotify(bool state);
    void SetYBIcon(bool on);
    void OpenStudents() {}
    void OpenTeachers() {}
    void OpenDances() {}
    void OnLevelWasLoaded(int32_t level);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookController>& b);

private:
    static int32_t SeenFlag(int32_t defaultValue);
    static void SetSeenFlag(int32_t value);
    // Puts the entries found below goPath under photosParent, by level; the first one is selected.
    void SetYBPhotos(Ref<YearBookLoader::PhotoList> allObjects, const std::string& goPath,
                     Ref<DivivUvozev::GameObject> photosParent);
};
