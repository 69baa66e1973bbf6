// Typing one character at the end of a focused field holding 1000 (the key
// event, validation, insertion, the change event, the label's layout and
// window, the text's rebuild and the caret geometry) against a fresh
// Populate of the same 1000 characters.
#include <benchmark/benchmark.h>
#include <string>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Input/InputEventQueue.h"
#include "ScriptAPI/EventSystems/Testing/EventSceneTest.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Controls/InputField.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"

namespace
{
namespace S = DivivUvozev;
constexpr int kFieldCharacters = 1000;

// A field on a desktop platform, where keys edit in place.
class BenchInputField : public S::UI::InputField
{
public:
    // With this value KeyboardSupported and MobileInputPlatform are both false (they accept only
    // 8, 11, 21, 22 and 23), so focusing the field opens no touch keyboard.
    S::RuntimePlatform platform() override { return S::RuntimePlatform(2); }
};

void RegisterBenchFieldClasses()
{
    S::UI::RegisterUIControlsClasses();
    ScriptRuntime::ClassBuilder<BenchInputField>(ScriptRuntime::CreateImage("UITests.dll"))
        .Name("UIBench", "BenchInputField")
        .Base<S::UI::InputField>();
}

// Registered before any benchmark starts the environment.
const bool kBenchFieldClassesAdded = (UITesting::AddTestImageRegistration(&RegisterBenchFieldClasses), true);

struct FieldScene
{
    Ref<BenchInputField> field;
    Ref<S::UI::Text> text;
    // The field's starting text, kept so that the Populate baseline works on the same characters.
    std::string letters;
};

FieldScene& Scene()
{
    static FieldScene scene = [] {
        UITesting::StartUIEnvironment();
        UITesting::StartScreenAndInput(400, 300);
        // Static, because the text component goes on using the font after this lambda has
        // returned.
        static UITesting::TextTestFont font;
        FieldScene made;
        Ref<S::GameObject> root = UITesting::MakeRectGameObject("FieldCanvas");
        root->AddComponent<S::Canvas>();
        Ref<S::GameObject> object = UITesting::MakeRectGameObject("Field", root);
        As<S::RectTransform>(object->transform())->set_sizeDelta({300, 30});
        made.field = object->AddComponent<BenchInputField>();
        Ref<S::GameObject> label = UITesting::MakeRectGameObject("Label", object);
        As<S::RectTransform>(label->transform())->set_sizeDelta({300, 30});
        made.text = label->AddComponent<S::UI::Text>();
        made.text->set_font(font.Script());
        made.text->set_horizontalOverflow(S::HorizontalWrapMode::Overflow);
        // The text component is set while the field is disabled, because OnEnable is what
        // registers the field's callbacks on it; set_textComponent only stores the reference.
        made.field->set_enabled(false);
        made.field->set_textComponent(made.text);
        made.field->set_enabled(true);
        made.field->set_characterValidation(S::UI::InputField::CharacterValidation::Alphanumeric);
        // Runs through a to z again and again: 1000 = 38 * 26 + 12, so the last letter is 'l'.
        for (int i = 0; i < kFieldCharacters; ++i)
            made.letters += char('a' + i % 26);
        made.field->set_text(System::String::New(made.letters));
        // ActivateInputField only asks for focus and LateUpdate takes it, so both calls are
        // needed, in this order, before typing can start.
        made.field->ActivateInputField();
        made.field->LateUpdate();
        made.field->MoveTextEnd(false);
        S::Canvas::ForceUpdateCanvases();
        return made;
    }();
    return scene;
}

void PushKey(int keyCode, char16_t character)
{
    InputEvent event;
    event.type = InputEvent::kKeyDown;
    event.keyCode = uint16_t(keyCode);
    event.character = character;
    GetInputEventQueue().Push(event);
}

void BM_TypeOneCharacterInto1000(benchmark::State& state)
{
    FieldScene& scene = Scene();
    for (auto _ : state)
    {
        PushKey(0, u'x');
        scene.field->OnUpdateSelected(nullptr);
        S::Canvas::ForceUpdateCanvases();
        // Removing the letter and rebuilding after it are not timed. Without the removal the text
        // would grow by one letter per iteration and later iterations would measure a longer
        // field.
        state.PauseTiming();
        PushKey(8, 0); // back to 1000 characters
        scene.field->OnUpdateSelected(nullptr);
        S::Canvas::ForceUpdateCanvases();
        state.ResumeTiming();
    }
    // Reads 1000 when every typed letter was removed again, which makes it a check on the loop
    // above.
    state.counters["characters"] = double(scene.field->text()->Length());
}

void BM_FreshPopulateOf1000(benchmark::State& state)
{
    FieldScene& scene = Scene();
    Ref<S::TextGenerator> generator = S::TextGenerator::New(kFieldCharacters);
    Ref<System::String> text = System::String::New(scene.letters);
    S::TextGenerationSettings settings = scene.text->GetGenerationSettings({300, 30});
    // UpdateLabel sets the same flag, so the baseline also generates the characters outside the
    // rect.
    settings.generateOutOfBounds = true;
    for (auto _ : state)
    {
        // Drops the generator's last result; the text and settings never change here, so Populate
        // could otherwise reuse it.
        generator->Invalidate();
        benchmark::DoNotOptimize(generator->Populate(text, settings));
    }
}
} // namespace

BENCHMARK(BM_TypeOneCharacterInto1000);
BENCHMARK(BM_FreshPopulateOf1000);
