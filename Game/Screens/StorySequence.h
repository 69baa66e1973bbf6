#pragma once
// StorySequence: a level's story. Here only how the level controller finds
// a level's story and whether it plays at the end of the level; no level
// carries a story yet, so LoadStoryForLevel answers none.
#include <cstdint>

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class StorySequence : public DivivUvozev::MonoBehaviour
{
public:
    bool playOnEndOfLevel = false;

    static Ref<DivivUvozev::GameObject> LoadStoryForLevel(int32_t) { return {}; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StorySequence>& b)
    {
        b.Name("", "StorySequence")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("playOnEndOfLevel", &StorySequence::playOnEndOfLevel, ScriptRuntime::kFieldPublic)
            .template Method<&StorySequence::LoadStoryForLevel>("LoadStoryForLevel");
    }
};
