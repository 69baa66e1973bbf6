#pragma once
// StorySequence: a story told on the interface canvas from a list of
// elements (pictures and speech texts) that slide, fade or grow in and out.
// OnClick elements wait for the player's click once something is showing;
// Timed ones run at once, each after its own delay. An element without a
// picture, or the end of the list, closes the story: it shrinks away and
// its object is destroyed. Deactivate entries send out the object that the
// Activate entry of the same identity made, with their own motion.
#include <cstdint>
#include <span>

#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Sprite.h"

class StorySequence : public DivivUvozev::MonoBehaviour
{
public:
    enum class StoryTextType : int32_t { None = 0, SmallRight = 1, SmallLeft = 2, BigRight = 3, BigLeft = 4 };
    enum class StoryElementTransition : int32_t { Position = 0, Alpha = 1, Scale = 2 };
    enum class StoryElementStartCondition : int32_t { OnClick = 0, Timed = 1 };
    enum class StoryElementAction : int32_t { Activate = 0, Deactivate = 1 };

    struct StoryElement
    {
        int32_t elementId = 0;
        Ref<DivivUvozev::Sprite> storySprite;
        StoryTextType textType = StoryTextType::None;
        Ref<System::String> text;
        int32_t fontSize = 0;
        bool flipSprite = false;
        DivivUvozev::Vector3 startPosition;
        DivivUvozev::Vector3 endPosition;
        float startTime = 0;
        float animationDuration = 0;
        StoryElementTransition transitionType = StoryElementTransition::Position;
        StoryElementStartCondition startCondition = StoryElementStartCondition::OnClick;
        StoryElementAction elementAction = StoryElementAction::Activate;
        Ref<DivivUvozev::GameObject> elementGo;

        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StoryElement>& b);
    };
    using StoryElementList = System::Collections::Generic::List<StoryElement>;

    static constexpr float kClosingSeconds = 0.2f;

    bool playOnEndOfLevel = false;
    Ref<StoryElementList> storyElements = MakeRef<StoryElementList>();
    Ref<DivivUvozev::GameObject> elementPrefab;
    Ref<DivivUvozev::GameObject> smallLeftTextPrefab, smallRightTextPrefab, bigLeftTextPrefab, bigRightTextPrefab;
    Ref<DivivUvozev::RectTransform> skipButton;

    // The level numbers that have an end-of-level story: none yet.
    static constexpr std::span<const int32_t> STORY_SEQUENCE_ARRAY{};

    // The story of a level number listed in STORY_SEQUENCE_ARRAY; null for
    // any other level, which then advances at once.
    static Ref<DivivUvozev::GameObject> LoadStoryForLevel(int32_t level);
    // A story already below "Canvas" (inactive ones too), else a new one
    // from "Prefabs/Story/Sequences/StorySequence" + level; null with an
    // error line when that prefab is missing.
    static Ref<DivivUvozev::GameObject> LoadStory(int32_t level);

    void Start();
    void StoryClicked();
    void SkipStory();
    void ActionComplete(Ref<System::Object> unused);
    void DestroyElement(Ref<System::Object> element);

    static StoryElement UpdateElement(const StoryElement& element, const StoryElement& from);
    StoryElement PrepareAndActivateElement(StoryElement element);
    int32_t get_currentElement() const { return _currentElement; }
    bool get_closingStory() const { return _closingStory; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StorySequence>& b);
    // The element type and its enumerations, before the class itself.
    static void RegisterElementClasses(ScriptRuntime::Image& image);

private:
    void TryNextElement();
    // False when the element's prefab is missing; the story then closes.
    bool CreateElement(StoryElement& element);
    void PrepareTransition(const StoryElement& element);
    void ActivateElement(const StoryElement& element);
    void DeactivateElement(const StoryElement& element);
    void EndStorySequence();
    void DestroyStory(Ref<System::Object> unused);
    Ref<DivivUvozev::GameObject> PrefabFor(StoryTextType type) const;

    bool _storyClicked = false;
    bool _closingStory = false;
    int32_t _currentElement = 0;
    int32_t _elementCounterBetweenClicks = 0;
};
