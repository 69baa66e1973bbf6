// An animator driven by a script in the player: the teacher's sprite loops
// through its idle clip (seen in the written frames and in the log), the
// script's trigger takes it to the catch pose, whose clip event calls the
// script with the event's parameters, and the run gives the same frames,
// log and event order with and without job workers. A second script drives
// a legacy animation component, a keyframe curve and an event it makes.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Read by all the probe scripts as the current frame. It starts at 0 and then holds the count last
// handed to CountAnimProbeFrames, so the first frame's scripts see 0.
int gAnimProbeFrame = 0;

// The tests cut this prefix off by length: "animprobe: frame 1: " has 20 characters, and a
// two-digit frame makes it 21. Changing the text means changing those offsets.
void AnimProbeLine(const std::string& line) { LogPrintf("animprobe: frame %d: %s\n", gAnimProbeFrame, line.c_str()); }

std::string Text(const Ref<System::String>& text) { return text != nullptr ? text->ToUTF8() : "(null)"; }

// The teacher's script. Update acts before the animators' pass of the frame and LateUpdate reports
// what the pass made of it, so a cause and its effect can carry the same frame number.
class AnimProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Update()
    {
        Ref<DivivUvozev::Animator> animator = GetComponent<DivivUvozev::Animator>();
        if (gAnimProbeFrame == 20)
        {
            animator->SetTrigger(System::String::New("catch"));
            // Asked for twice on purpose: the test expects a single warning in the log for the two
            // calls.
            animator->SetTrigger(System::String::New("katch"));
            animator->SetTrigger(System::String::New("katch"));
            // Still within Update, before a pass has run, so the trigger reads as set; LateUpdate
            // of the same frame finds it cleared.
            AnimProbeLine(std::string("trigger ") + (animator->GetBool(System::String::New("catch")) ? "set" : "clear"));
        }
        // OnCatch kept its event, and the first Update after that call reads it once. The expected
        // outcome is the exception's message, because the event's data belongs to the call.
        if (m_Event != nullptr && !m_EventProbed)
        {
            // Set before the read, so the probe stays at one line whether the read answers or
            // throws.
            m_EventProbed = true;
            try
            {
                AnimProbeLine("after the call: " + std::to_string(m_Event->intParameter()));
            }
            catch (const ScriptRuntime::ScriptException& e)
            {
                AnimProbeLine("after the call: " + Text(e.GetException()->Message()));
            }
        }
    }
    void LateUpdate()
    {
        Ref<DivivUvozev::Animator> animator = GetComponent<DivivUvozev::Animator>();
        const DivivUvozev::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // Matches on the short state name; AnimPlayProbe below checks the hash of the path with
        // the layer in front.
        const bool catching = state.IsName(System::String::New("Catch"));
        Ref<DivivUvozev::SpriteRenderer> renderer = GetComponent<DivivUvozev::SpriteRenderer>();
        // Written in all frames, which makes these lines the record by which runs with and without
        // workers are compared.
        AnimProbeLine("sprite " + Text(renderer->sprite()->name()) + " state " + (catching ? "Catch" : "Idle") +
                      " catch " + (animator->GetBool(System::String::New("catch")) ? "set" : "clear"));
        if (gAnimProbeFrame == 1)
        {
            std::string clips;
            for (const DivivUvozev::AnimationInfo& info : animator->GetCurrentAnimationClipState(0))
                clips += " " + (info.clip() != nullptr ? Text(info.clip()->name()) : "(gone)") + " " +
                         std::to_string(int(info.weight() * 100));
            // The controller has one layer; asking for layer 3 must give an empty array and no
            // exception.
            AnimProbeLine("clips" + clips + " beyond the layers " +
                          std::to_string(animator->GetCurrentAnimationClipState(3).Length()));
        }
    }
    // Found by name through the "function" entry of the pose clip's event; the int 7 and the
    // object "blue" come from the same entry.
    void OnCatch(Ref<DivivUvozev::AnimationEvent> event)
    {
        Ref<DivivUvozev::Object> object = event->objectReferenceParameter();
        AnimProbeLine("event " + Text(event->functionName()) + " int " + std::to_string(event->intParameter()) +
                      " object " + (object != nullptr ? Text(object->name()) : "(none)"));
        // Held beyond the call on purpose, for the next Update to probe.
        m_Event = event;
    }

private:
    Ref<DivivUvozev::AnimationEvent> m_Event;
    bool m_EventProbed = false;
};

// Disables and destroys its own animator from the clip event's method: the
// animator's later steps skip it and its sprite keeps the last pose.
class AnimQuitter : public DivivUvozev::MonoBehaviour
{
public:
    void Update()
    {
        if (gAnimProbeFrame == 20)
            GetComponent<DivivUvozev::Animator>()->SetTrigger(System::String::New("catch"));
    }
    void LateUpdate()
    {
        const bool present = GetComponent<DivivUvozev::Animator>() != nullptr;
        Ref<DivivUvozev::SpriteRenderer> renderer = GetComponent<DivivUvozev::SpriteRenderer>();
        // Silent before the trigger frame, since the earlier frames say nothing about the
        // animator's end.
        if (gAnimProbeFrame >= 20)
            AnimProbeLine(std::string("quitter ") + (present ? "animated" : "alone") + " sprite " +
                          Text(renderer->sprite()->name()));
    }
    void OnCatch(Ref<DivivUvozev::AnimationEvent>)
    {
        // Logged ahead of the destruction, so the line gives the event's frame, 22. The test
        // expects the component gone at frame 23 and leaves open what LateUpdate sees in frame 22.
        AnimProbeLine("quitter destroys its animator");
        Ref<DivivUvozev::Animator> animator = GetComponent<DivivUvozev::Animator>();
        animator->set_enabled(false);
        DivivUvozev::Object::Destroy(animator);
    }
};

// Plays states by name: the catch pose at frame 2, an unknown state at frame 4.
class AnimPlayProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Update()
    {
        Ref<DivivUvozev::Animator> animator = GetComponent<DivivUvozev::Animator>();
        // The pose lasts 0.5 s and starts at frame 2, so it is still playing when the unknown
        // state is asked for at frame 4 and when the last line is written at frame 5.
        if (gAnimProbeFrame == 2)
            animator->Play(System::String::New("Catch"));
        if (gAnimProbeFrame == 4)
            animator->Play(System::String::New("Nowhere"));
    }
    void LateUpdate()
    {
        // Frames 1 to 5 give five lines, which the test picks by index: entry 0 is frame 1, entry
        // 4 is frame 5.
        if (gAnimProbeFrame < 1 || gAnimProbeFrame > 5)
            return;
        const DivivUvozev::AnimatorStateInfo state = GetComponent<DivivUvozev::Animator>()->GetCurrentAnimatorStateInfo(0);
        const bool catching = state.IsName(System::String::New("Catch"));
        // nameHash covers the layer and the state, as in "Base Layer.Catch", whereas IsName above
        // is content with "Catch". Hashing the short name here would report "differs".
        AnimProbeLine(std::string("player state ") + (catching ? "Catch" : "Idle") + " path hash " +
                      (state.nameHash() == DivivUvozev::Animator::StringToHash(System::String::New(
                                               catching ? "Base Layer.Catch" : "Base Layer.Idle"))
                           ? "matches"
                           : "differs"));
    }
    // The pose this object plays carries an OnCatch event, so the class gives it a receiver that
    // does nothing.
    void OnCatch(Ref<DivivUvozev::AnimationEvent>) {}
};

// One of a crowd of animators, each started at its own point of the idle
// loop (its x position in tenths of the loop) so that their sprites differ.
class AnimCrowdProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Update()
    {
        // Started once, so the loop then runs on undisturbed. An x of 3 gives a start at 0.3 of
        // the 0.5 s loop, or 0.15 s, in the blue stretch.
        if (gAnimProbeFrame == 1)
            GetComponent<DivivUvozev::Animator>()->Play(System::String::New("Idle"), 0,
                                                        transform()->localPosition().x / 10.0f);
    }
    void LateUpdate()
    {
        // Two samples per animator keep the log short while still catching one that has drifted or
        // taken another's pose.
        if (gAnimProbeFrame == 6 || gAnimProbeFrame == 12)
            AnimProbeLine("crowd " + Text(gameObject()->name()) + " sprite " +
                          Text(GetComponent<DivivUvozev::SpriteRenderer>()->sprite()->name()));
    }
};

// Drives a legacy animation component, a keyframe curve and a script-made
// animation event from script.
class AnimLegacyProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Update()
    {
        // The whole probe runs once, at frame 1; later frames just watch the walker from
        // LateUpdate.
        if (gAnimProbeFrame != 1)
            return;
        std::string hashes = "hashes";
        // Null is hashed apart from the list, because the list holds strings and cannot express
        // it.
        hashes += " " + std::to_string(DivivUvozev::Animator::StringToHash(nullptr));
        for (const std::string& name : HashedNames())
            hashes += " " + std::to_string(DivivUvozev::Animator::StringToHash(System::String::New(name.c_str())));
        AnimProbeLine(hashes);

        Ref<DivivUvozev::Animation> animation = GetComponent<DivivUvozev::Animation>();
        int enumerated = 0;
        Ref<DivivUvozev::Animation::Enumerator> states = animation->GetEnumerator();
        while (states->MoveNext())
            enumerated += states->get_Current() != nullptr ? 1 : 100;
        AnimProbeLine("legacy states " + std::to_string(animation->GetStateCount()) + " enumerated " +
                      std::to_string(enumerated));
        try
        {
            // Two clips make indexes 0 and 1 valid, so 2 is the first one outside and has to
            // throw; the "answered" line is reached just when it does not.
            animation->GetStateAtIndex(2);
            AnimProbeLine("legacy index 2 answered");
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            AnimProbeLine(std::string("legacy index 2: ") + e.what());
        }
        AnimProbeLine(std::string("legacy missing state ") +
                      (animation->get_Item(System::String::New("run")) == nullptr ? "null" : "found"));
        // Half-way through the walk, held there.
        Ref<DivivUvozev::AnimationState> walk = animation->get_Item(System::String::New("walk"));
        // Speed 0 stops the state from advancing, and the time set next then stays. Walk moves x
        // from 0 to 1, so the middle of the clip gives 0.5.
        walk->set_speed(0);
        walk->set_normalizedTime(0.5f);

        // Keys out of order are sorted; outside them the curve clamps.
        System::ArrayOf<DivivUvozev::Keyframe> keys = System::ArrayOf<DivivUvozev::Keyframe>::New(3);
        // Each key is a time and a value. In time order they are 0 at 0, 10 at 1 and 10 at 2, so
        // the samples below give 0 (before the first key), 5 (half-way up), 10 (on the flat part)
        // and 10 (past the last key). A curve without keys gives 0.
        keys[0] = DivivUvozev::Keyframe(2, 10);
        keys[1] = DivivUvozev::Keyframe(0, 0);
        keys[2] = DivivUvozev::Keyframe(1, 10);
        Ref<DivivUvozev::AnimationCurve> curve = DivivUvozev::AnimationCurve::New(keys);
        AnimProbeLine("curve " + Number(curve->Evaluate(-1)) + " " + Number(curve->Evaluate(0.5f)) + " " +
                      Number(curve->Evaluate(1.5f)) + " " + Number(curve->Evaluate(3)) + " empty " + Number(DivivUvozev::AnimationCurve::New()->Evaluate(3)));

        // Sets the event's fields and reads them back in one line, the string parameter by way of
        // data(). No clip fired this event, so it has no animation state.
        Ref<DivivUvozev::AnimationEvent> event = DivivUvozev::AnimationEvent::New();
        event->set_functionName(System::String::New("Ping"));
        event->set_intParameter(3);
        event->set_stringParameter(System::String::New("hi"));
        event->set_floatParameter(1.5f);
        event->set_time(0.25f);
        event->set_messageOptions(DivivUvozev::SendMessageOptions::DontRequireReceiver);
        // The script's own object serves as the reference, so its name, Walker, is what the test
        // expects to read back.
        event->set_objectReferenceParameter(gameObject());
        Ref<DivivUvozev::Object> object = event->objectReferenceParameter();
        AnimProbeLine("made event " + Text(event->functionName()) + " " + std::to_string(event->intParameter()) + " " +
                      Text(event->data()) + " " + Number(event->floatParameter()) + " " + Number(event->time()) + " " +
                      std::to_string(int(event->messageOptions())) + " " + (object != nullptr ? Text(object->name()) : "(none)") +
                      " state " + (event->animationState() == nullptr ? "none" : "some"));
        // A destroyed object is kept as none.
        Ref<DivivUvozev::GameObject> gone = DivivUvozev::GameObject::New(System::String::New("gone"));
        DivivUvozev::Object::DestroyImmediate(gone);
        event->set_objectReferenceParameter(gone);
        AnimProbeLine(std::string("destroyed reference ") +
                      (event->objectReferenceParameter() == nullptr ? "none" : "kept"));
    }
    void LateUpdate()
    {
        // The frame in which the time was set and one nine frames later: equal values show that
        // the state is held and not playing on.
        if (gAnimProbeFrame == 1 || gAnimProbeFrame == 10)
            AnimProbeLine("walker x " + Number(transform()->localPosition().x));
    }

    // Empty, short ASCII, non-ASCII and longer than 64 units.
    static std::vector<std::string> HashedNames()
    {
        return {"", "Base Layer.Idle", "Zo\xc3\xab \xe2\x82\xac", std::string(70, 'k')};
    }

private:
    static std::string Number(float value)
    {
        char text[32];
        // %g drops trailing zeros, which gives the short forms the tests compare with: 10 for 10.0
        // and 0.5 for 0.500000.
        std::snprintf(text, sizeof text, "%g", double(value));
        return text;
    }
};

// The engine and the clip events find methods by the names given here, so a method a script gains
// has to be added to its list. The image name must match the assembly passed to WriteTestContent,
// and the class names the "AnimatorTests." entries in the scene.
void RegisterAnimProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("AnimatorTests.dll");
    ScriptRuntime::ClassBuilder<AnimProbe>(image)
        .Name("AnimatorTests", "AnimProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&AnimProbe::Update>("Update")
        .Method<&AnimProbe::LateUpdate>("LateUpdate")
        .Method<&AnimProbe::OnCatch>("OnCatch");
    ScriptRuntime::ClassBuilder<AnimQuitter>(image)
        .Name("AnimatorTests", "AnimQuitter")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&AnimQuitter::Update>("Update")
        .Method<&AnimQuitter::LateUpdate>("LateUpdate")
        .Method<&AnimQuitter::OnCatch>("OnCatch");
    ScriptRuntime::ClassBuilder<AnimPlayProbe>(image)
        .Name("AnimatorTests", "AnimPlayProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&AnimPlayProbe::Update>("Update")
        .Method<&AnimPlayProbe::LateUpdate>("LateUpdate")
        .Method<&AnimPlayProbe::OnCatch>("OnCatch");
    // No OnCatch here: the crowd's trigger is never set, so these animators stay in the idle loop
    // and do not reach the pose with the event.
    ScriptRuntime::ClassBuilder<AnimCrowdProbe>(image)
        .Name("AnimatorTests", "AnimCrowdProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&AnimCrowdProbe::Update>("Update")
        .Method<&AnimCrowdProbe::LateUpdate>("LateUpdate");
    ScriptRuntime::ClassBuilder<AnimLegacyProbe>(image)
        .Name("AnimatorTests", "AnimLegacyProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&AnimLegacyProbe::Update>("Update")
        .Method<&AnimLegacyProbe::LateUpdate>("LateUpdate");
}

// Handed to RunPlayer as its frame callback; it is the link between the player's frame count and
// the probes.
void CountAnimProbeFrames(int shownFrames) { gAnimProbeFrame = shownFrames; }

void WriteProbeTexture(const std::string& path)
{
    // The vector starts zeroed, which is why the green byte needs no line below.
    std::vector<unsigned char> rgba(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            unsigned char* p = &rgba[std::size_t(y * 64 + x) * 4];
            p[0] = x < 32 ? 255 : 0;
            p[2] = x < 32 ? 0 : 255;
            p[3] = 255;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 64;
    image.height = 32;
    image.format = PNG_FORMAT_RGBA;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // On failure this returns from the helper and marks the suite's set-up as failed; the caller
    // still runs on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr));
}

// The centre pixel of a written frame: "red", "blue" or "other".
std::string CentreColour(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return "unreadable";
    // Set after the header is read and before the size is taken: PNG_IMAGE_SIZE depends on the
    // format, and the buffer needs four bytes a pixel to match the indexing below.
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr))
        return "unreadable";
    // For a 64 x 32 picture this is row 16, column 32, at byte (16 * 64 + 32) * 4 = 4224.
    const unsigned char* p = &rgba[(std::size_t(png.height / 2) * png.width + png.width / 2) * 4];
    // Wide limits, so a small change from rendering does not matter. The camera's green background
    // fails both tests and gives "other", which tells a missing sprite from a wrong one.
    if (p[0] > 200 && p[2] < 50)
        return "red";
    if (p[2] > 200 && p[0] < 50)
        return "blue";
    return "other";
}

// The times here fix the frames the tests name. At 30 frames a second the event at 0.05 s falls
// between the first and second frame after the pose begins, and the pose's 0.5 s last 15 frames.
// The two clips at the end have no "generic" kind and belong to the legacy component; hold has x
// at 0, so the walker's 0.5 must come from walk.
const char* const kProbeAssets = R"({"objects": [
  {"class": "Texture2D", "id": "colours", "image": "../Images/Colours.png", "fields": {"m_Name": "Colours", "m_TextureSettings": {"m_FilterMode": 0}}},
  {"class": "Sprite", "id": "red", "fields": {"m_Name": "red"}, "sprite": {"texture": "colours", "rect": [0, 0, 32, 32]}},
  {"class": "Sprite", "id": "blue", "fields": {"m_Name": "blue"}, "sprite": {"texture": "colours", "rect": [32, 0, 32, 32]}},
  {"class": "AnimationClip", "id": "flip", "fields": {"m_Name": "flip"},
   "clip": {"kind": "generic", "loop": true, "sampleRate": 30, "curves": [
     {"path": "", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "red"], [0.1, "blue"], [0.3, "red"], [0.5, "red"]]}]}},
  {"class": "AnimationClip", "id": "pose", "fields": {"m_Name": "pose"},
   "clip": {"kind": "generic", "sampleRate": 30, "curves": [
     {"path": "", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "blue"], [0.5, "blue"]]}],
     "events": [{"time": 0.05, "function": "OnCatch", "int": 7, "object": "blue"}]}},
  {"class": "AnimatorController", "id": "teacher", "fields": {"m_Name": "teacher"},
   "controller": {"parameters": [{"name": "catch", "type": "trigger"}],
     "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
       {"name": "Idle", "clip": "flip", "loop": true,
        "transitions": [{"to": "Catch", "duration": 0, "conditions": [{"mode": "if", "parameter": "catch"}]}]},
       {"name": "Catch", "clip": "pose", "transitions": [{"to": "Idle", "duration": 0, "exitTime": 1}]}]}]}},
  {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
   "clip": {"curves": [{"path": "", "component": "Transform", "property": "m_LocalPosition",
                        "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
  {"class": "AnimationClip", "id": "hold", "fields": {"m_Name": "hold"},
   "clip": {"curves": [{"path": "", "component": "Transform", "property": "m_LocalPosition",
                        "keys": [[0, [0, 10, 0]], [1, [0, 10, 0]]]}]}}
]})";

// Animators beyond the camera, enough for three batches of the passes, so
// that workers share them.
constexpr int kCrowdSize = 260;

// Each object starts with a comma, since the text follows the scene's last object. The x positions
// repeat from 0 to 9, which gives 26 animators to each starting point, and y = 20 keeps them out
// of the camera's view, which reaches half a unit up and down.
std::string CrowdObjects()
{
    std::string crowd;
    for (int i = 0; i < kCrowdSize; ++i)
        crowd += R"(,
  {"class": "GameObject", "name": "Crowd)" + std::to_string(i) + R"(", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(i % 10) + R"(, "y": 20, "z": 0}}},
     {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "red"}, "m_Materials": [{"ref": "spritesDefaultMaterial"}]}},
     {"class": "Animator", "fields": {"m_Controller": {"ref": "teacher"}}},
     {"class": "MonoBehaviour", "script": "AnimatorTests.AnimCrowdProbe"}]})";
    return crowd;
}

// The array is left open at the end: the set-up adds the crowd and then the closing bracket. The
// teacher stands at the origin, in the centre of the picture, and the quitter and the crowd are
// placed away from it so that they do not cover the pixel the tests read.
const char* const kProbeScene = R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
     {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 1, "b": 0, "a": 1},
                                    "orthographic": true, "orthographic size": 0.5}}]},
  {"class": "GameObject", "name": "Teacher", "components": [
     {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "red"}, "m_Materials": [{"ref": "spritesDefaultMaterial"}]}},
     {"class": "Animator", "fields": {"m_Controller": {"ref": "teacher"}}},
     {"class": "MonoBehaviour", "script": "AnimatorTests.AnimProbe"}]},
  {"class": "GameObject", "name": "Quitter", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 5, "y": 0, "z": 0}}},
     {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "red"}, "m_Materials": [{"ref": "spritesDefaultMaterial"}]}},
     {"class": "Animator", "fields": {"m_Controller": {"ref": "teacher"}}},
     {"class": "MonoBehaviour", "script": "AnimatorTests.AnimQuitter"}]},
  {"class": "GameObject", "name": "Player", "components": [
     {"class": "Animator", "fields": {"m_Controller": {"ref": "teacher"}}},
     {"class": "MonoBehaviour", "script": "AnimatorTests.AnimPlayProbe"}]},
  {"class": "GameObject", "name": "Walker", "components": [
     {"class": "Animation", "fields": {"m_Animation": {"ref": "walk"}, "m_Animations": [{"ref": "walk"}, {"ref": "hold"}]}},
     {"class": "MonoBehaviour", "script": "AnimatorTests.AnimLegacyProbe"}]})";

// One bundle serves the suite, and each test runs the player over it anew. The members hold the
// results of the last run.
class AnimatorScriptPlayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        // Done before the build and the runs, because the registered function takes effect when an
        // engine image is created.
        DivivUvozev::AddEngineImageRegistration(&RegisterAnimProbeImage);
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, kProbeScene + CrowdObjects() + "]", {"AnimatorTests.dll"});
        WriteContentFile(content, "Assets/Teacher.json", kProbeAssets);
        WriteProbeTexture(content + "/Images/Colours.png");
        // The sprite material and its shader come with the built-in resources.
        std::filesystem::copy(std::string(RUVOV_CONTENT_DIR) + "/BuiltinResources", content + "/BuiltinResources",
                              std::filesystem::copy_options::recursive);
        BuildPlayerBundle(content, *s_Folder / "Bundle");
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    // Runs the bundle on a job scheduler of that many processors (workers
    // one fewer) and answers the probe's lines; frames go to framesFolder.
    std::vector<std::string> Play(int processors, const std::string& framesFolder)
    {
        // Put back for each run: a second run in the same process would otherwise begin at the
        // first one's last count, and its probes would miss their frames.
        gAnimProbeFrame = 0;
        CreateJobScheduler(processors);
        // One processor means no workers, with the jobs done on the calling thread. This is an
        // EXPECT because gtest's fatal checks cannot be used in a function that returns a value.
        EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), processors - 1);
        // Named after the processor count, so the two runs of the worker test write separate logs.
        const std::string logPath = *s_Folder / ("run" + std::to_string(processors) + ".log");
        // Forty frames, 0 to 39, leave room for the trigger at 20, the 15 frames of the pose and
        // the return to the idle loop. Callers check m_Status before they trust the lines.
        m_Status = RunPlayer({"player", "--data", *s_Folder / "Bundle", "--frames", "40", "--log", logPath,
                              "--write-frames", framesFolder}, &CountAnimProbeFrames);
        std::ifstream log(logPath);
        std::stringstream text;
        text << log.rdbuf();
        // The whole log is kept beside the probe's lines, since engine messages such as warnings
        // do not carry the probe's prefix.
        m_Log = text.str();
        return LogLinesStartingWith(logPath, {"animprobe: "});
    }

    // Plain substring search that keeps the order of the lines. The colon in a part like "frame 1:
    // hashes" is needed to keep frames 10 to 19 out.
    static std::vector<std::string> Containing(const std::vector<std::string>& lines, const std::string& part)
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

    static inline std::unique_ptr<TempFolder> s_Folder;
    int m_Status = -1;
    std::string m_Log;
};
} // namespace

TEST_F(AnimatorScriptPlayer, TheIdleLoopTheTriggerAndTheClipEventReachTheFrameAndTheScript)
{
    const std::string frames = *s_Folder / "frames";
    const std::vector<std::string> lines = Play(1, frames);
    ASSERT_EQ(m_Status, 0) << m_Log;
    // Frames 0, 6 and 12 of the idle loop: red, blue from 0.1 s, red from 0.3 s.
    EXPECT_EQ(CentreColour(frames + "/frame-00000.png"), "red");
    // Frame 6 is at about 0.2 s and frame 12 at about 0.4 s, each well inside its stretch of the
    // loop.
    EXPECT_EQ(CentreColour(frames + "/frame-00006.png"), "blue");
    EXPECT_EQ(CentreColour(frames + "/frame-00012.png"), "red");

    const std::vector<std::string> trigger = Containing(lines, ": trigger");
    ASSERT_EQ(trigger.size(), 1u) << m_Log;
    EXPECT_EQ(trigger[0], "animprobe: frame 20: trigger set");
    // The trigger is taken in the first pass after the script's Update and
    // cleared once the transition that tested it completes.
    EXPECT_EQ(Containing(lines, "frame 19: sprite")[0].substr(21), "sprite blue state Idle catch clear");
    // The idle loop would be blue at this frame too, so the state name, and not the sprite, proves
    // the move. The trigger was set in this frame's Update and is already clear.
    EXPECT_EQ(Containing(lines, "frame 20: sprite")[0].substr(21), "sprite blue state Catch catch clear");

    // The quitter's animator, destroyed by its own event's method, is
    // skipped by the rest of the pass and gone from then on.
    const std::vector<std::string> destroyed = Containing(lines, "quitter destroys");
    ASSERT_EQ(destroyed.size(), 1u) << m_Log;
    // The pose starts in frame 20. Its event at 0.05 s is not reached in frame 21, at about 0.033
    // s, but is passed in frame 22, at about 0.067 s.
    EXPECT_EQ(destroyed[0].substr(0, 20), "animprobe: frame 22:");
    EXPECT_EQ(Containing(lines, "frame 21: quitter")[0].substr(21), "quitter animated sprite blue");
    EXPECT_EQ(Containing(lines, "frame 23: quitter")[0].substr(21), "quitter alone sprite blue");
    // An animator still at work would have gone back to the idle loop by now; the sprite keeps the
    // last value written to it.
    EXPECT_EQ(Containing(lines, "frame 39: quitter")[0].substr(21), "quitter alone sprite blue");
    // Searched in the whole log, as such a message would come from the engine and not from a
    // probe.
    EXPECT_EQ(m_Log.find("Could not free memory"), std::string::npos) << m_Log;

    const std::vector<std::string> events = Containing(lines, ": event ");
    // A single line shows that the event fired once for the teacher, though the pose went on for
    // many frames after it.
    ASSERT_EQ(events.size(), 1u) << m_Log;
    EXPECT_NE(events[0].find("event OnCatch int 7 object blue"), std::string::npos) << events[0];
    const std::vector<std::string> after = Containing(lines, "after the call");
    ASSERT_EQ(after.size(), 1u) << m_Log;
    EXPECT_NE(after[0].find("after the call: Animation Event is out of scope"), std::string::npos) << after[0];

    // Back to the idle loop by exit time after the half-second pose.
    EXPECT_NE(Containing(lines, "frame 39: sprite")[0].find("state Idle"), std::string::npos);
    // The misspelt trigger is reported once, with its name.
    std::size_t warnings = 0;
    // Searching on from the position after the last hit counts the messages; one is expected for
    // the script's two calls.
    for (std::size_t at = m_Log.find("Parameter 'katch' does not exist."); at != std::string::npos;
         at = m_Log.find("Parameter 'katch' does not exist.", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << m_Log;
}

TEST_F(AnimatorScriptPlayer, SevenWorkersGiveTheSameFramesLogAndEventOrderAsNone)
{
    const std::string inline_ = *s_Folder / "inline";
    const std::string workers = *s_Folder / "workers";
    const std::vector<std::string> alone = Play(1, inline_);
    ASSERT_EQ(m_Status, 0) << m_Log;
    const std::vector<std::string> shared = Play(8, workers);
    ASSERT_EQ(m_Status, 0) << m_Log;
    // Compares the lists in order, so an event or report that merely changes places between the
    // runs fails as well.
    EXPECT_EQ(alone, shared);
    // The crowd's sprites differ, so a mixed-up animator would show.
    const std::vector<std::string> crowd = Containing(alone, "frame 6: crowd");
    // One line from each member, so a skipped or doubled animator is caught before the colours are
    // looked at.
    ASSERT_EQ(crowd.size(), std::size_t(kCrowdSize));
    // Five frames after their start the loops are about 0.167 s further on: a start at 0 is then
    // blue, a start at 0.2 s is red.
    EXPECT_NE(Containing(crowd, "sprite red").size(), 0u);
    EXPECT_NE(Containing(crowd, "sprite blue").size(), 0u);
    for (int frame = 0; frame < 40; ++frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
        std::stringstream a, b;
        a << std::ifstream(inline_ + name, std::ios::binary).rdbuf();
        b << std::ifstream(workers + name, std::ios::binary).rdbuf();
        // A file that cannot be opened reads as empty, and two empty strings are equal, so the
        // comparison below needs this check to mean something.
        EXPECT_FALSE(a.str().empty()) << name;
        // Compared as a truth value so that a mismatch prints the frame's name and not the bytes
        // of two pictures.
        EXPECT_TRUE(a.str() == b.str()) << name;
    }
}

TEST_F(AnimatorScriptPlayer, ScriptPlaysStatesByNameReadsClipStatesAndDrivesLegacyStatesCurvesAndEvents)
{
    const std::vector<std::string> lines = Play(1, *s_Folder / "legacy");
    ASSERT_EQ(m_Status, 0) << m_Log;
    // Hashes are the CRC-32 of the UTF-8 bytes; null and the empty name give 0.
    std::string hashes = "hashes 0";
    for (const std::string& name : AnimLegacyProbe::HashedNames())
        hashes += " " + std::to_string(std::int32_t(ComputeCRC32(name)));
    EXPECT_EQ(Containing(lines, "frame 1: hashes")[0].substr(20), hashes);

    const std::vector<std::string> legacy = Containing(lines, "frame 1: legacy");
    ASSERT_EQ(legacy.size(), 3u) << m_Log;
    // Three "legacy" lines in the order the script wrote them: the counts, the index outside the
    // range and the missing name.
    EXPECT_EQ(legacy[0].substr(20), "legacy states 2 enumerated 2");
        EXPECT_NE(legacy[1].find("Animation State out of bounds!"), std::string::npos) << legacy[1];
    EXPECT_EQ(legacy[2].substr(20), "legacy missing state null");
    // The normalized time takes the state to the middle of its clip; speed 0 keeps it there.
    EXPECT_EQ(Containing(lines, "frame 1: walker")[0].substr(20), "walker x 0.5");
    EXPECT_EQ(Containing(lines, "frame 10: walker")[0].substr(21), "walker x 0.5");
    // Keys given at times 2, 0 and 1 evaluate in time order; the curve clamps outside them.
    EXPECT_EQ(Containing(lines, "frame 1: curve")[0].substr(20), "curve 0 5 10 10 empty 0");
    // In the script's order: function, int, string, float, time, message options as a number, the
    // referenced object and the animation state.
    EXPECT_EQ(Containing(lines, "frame 1: made event")[0].substr(20), "made event Ping 3 hi 1.5 0.25 1 Walker state none");
    EXPECT_EQ(Containing(lines, "frame 1: destroyed reference")[0].substr(20), "destroyed reference none");
    // Play by name moves to the state; an unknown name is reported and changes nothing.
    const std::vector<std::string> played = Containing(lines, ": player state");
    ASSERT_EQ(played.size(), 5u) << m_Log;
    // Entries 0, 1 and 4 are frames 1, 2 and 5: before the request, in the frame of the request
    // and after the unknown name was asked for at frame 4.
    EXPECT_EQ(played[0].substr(20), "player state Idle path hash matches");
    EXPECT_EQ(played[1].substr(20), "player state Catch path hash matches");
    EXPECT_EQ(played[4].substr(20), "player state Catch path hash matches");
    EXPECT_NE(m_Log.find("Animator.GotoState: State could not be found"), std::string::npos) << m_Log;
    // The idle state plays one clip at full weight; a layer beyond the controller's has none.
    EXPECT_EQ(Containing(lines, "frame 1: clips")[0].substr(20), "clips flip 100 beyond the layers 0");
    // The curves and the event let their records go when collected.
    EXPECT_EQ(m_Log.find("Could not free memory"), std::string::npos) << m_Log;
}
