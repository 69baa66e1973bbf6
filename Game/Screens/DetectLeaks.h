#pragma once
// DetectLeaks: a memory overlay for developers. While Enebled, OnGUI draws
// five buttons: unload unused assets, collect the script garbage, and list
// the loaded textures, sounds or game objects to the log. A list is logged
// in parts, the first ending with the object at position kSplitPosition.
#include <string>
#include <string_view>
#include <vector>

#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Object.h"

class DetectLeaks : public ZQUSingleton<DetectLeaks>
{
public:
    static constexpr int32_t kSplitPosition = 500;

    bool Enebled() const { return _enebled; }
    void set_Enebled(bool value) { _enebled = value; }

    void OnGUI();
    // Logs every loaded object of the type, by position and name.
    template <class T> static void ListLoaded() { LogParts(ListParts(LoadedObjects(DivivUvozev::TypeOf<T>()))); }
    // The list's texts: "position. name\n" for each named object, cut after kSplitPosition.
    static std::vector<std::string> ListParts(const System::ArrayOf<Ref<DivivUvozev::Object>>& objects);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DetectLeaks>& b);

private:
    bool _enebled = false;

    static System::ArrayOf<Ref<DivivUvozev::Object>> LoadedObjects(Ref<System::Type> type);
    static void LogParts(const std::vector<std::string>& parts);
    static void AppendLine(std::string& text, std::string_view prefix, DivivUvozev::Object& object);
};
