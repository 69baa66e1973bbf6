#pragma once
// SceneBuilderSc: the classroom scene's builder. Here its typed readers of
// the level data, which every component's reader uses: GetPref reads a key
// through its text form (so 12, 12.0 and "12" serve alike), logging a text
// that does not parse and answering the default; PlistTraverse walks a path
// of keys down the dictionaries.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/PropertyListReader.h"

class SceneBuilderSc : public DivivUvozev::MonoBehaviour
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    using String = Ref<System::String>;

    // A missing key, or one without a value, answers the default; a null
    // dictionary is the null-reference error.
    static int32_t GetPref(const Ref<Dictionary>& dictionary, const String& key, int32_t defaultValue);
    static bool GetPref(const Ref<Dictionary>& dictionary, const String& key, bool defaultValue);
    static float GetPref(const Ref<Dictionary>& dictionary, const String& key, float defaultValue);
    static String GetPref(const Ref<Dictionary>& dictionary, const String& key, const String& defaultValue);
    // The dictionary at the end of the path (the root for an empty one); a
    // missing key raises; a value that is no dictionary ends the walk with
    // none, and a further step is the null-reference error.
    static Ref<Dictionary> PlistTraverse(Ref<Dictionary> root, const System::ArrayOf<String>& path);

    // The builder of the scene, on the object tagged "SceneBuilder"; none without one.
    static Ref<SceneBuilderSc> GetInstance();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SceneBuilderSc>& b);
};
