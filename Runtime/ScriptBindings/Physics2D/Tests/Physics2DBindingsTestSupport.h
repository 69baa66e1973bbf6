#pragma once
// A fixture for the 2D physics bindings: the script runtime with the engine
// image, the 2D classes and their natives, a fresh world per test, and a
// script behaviour that writes down the 2D messages it receives.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Physics2D/Collision2D.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace Physics2DBindingsTests
{
// Writes "<message>:<other game object>" for every 2D message, and keeps
// the last collision it was handed.
class Watcher : public DivivUvozev::MonoBehaviour
{
public:
    static inline std::vector<std::string> heard;
    static inline Ref<DivivUvozev::Collision2D> lastCollision;
    static inline Ref<DivivUvozev::Collider2D> lastTrigger;

    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other) { Trigger("TriggerEnter", other); }
    void OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other) { Trigger("TriggerStay", other); }
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other) { Trigger("TriggerExit", other); }
    void OnCollisionEnter2D(Ref<DivivUvozev::Collision2D> collision) { Collide("CollisionEnter", collision); }

private:
    void Trigger(const char* message, const Ref<DivivUvozev::Collider2D>& other);
    void Collide(const char* message, const Ref<DivivUvozev::Collision2D>& collision);
};

// On entering a trigger pair it disables the other collider.
class Disabler : public DivivUvozev::MonoBehaviour
{
public:
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other);
};

class Physics2DBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ruvov::GameObject& MakeObject(const char* name, Vector3f position);
    BoxCollider2D& AddBox(Ruvov::GameObject& gameObject, Vector2f size, bool trigger = false);
    Rigidbody2D& AddBody(Ruvov::GameObject& gameObject, bool kinematic);
    Ref<DivivUvozev::GameObject> Wrap(Ruvov::GameObject& gameObject);
    template <class S, class E> Ref<S> Wrap(E& object);
    Ref<Watcher> Watch(Ruvov::GameObject& gameObject);
    void Step(int count = 1);

    std::unique_ptr<LogCapture> console;
    std::vector<Ruvov::GameObject*> made;
};

template <class S, class E>
Ref<S> Physics2DBindingsTest::Wrap(E& object)
{
    return ScriptingWrapperFor<S>(&object);
}

// The script exception a call raises: class full name; empty when none.
template <class F>
std::string RaisedClass(F&& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName();
    }
    return {};
}
} // namespace Physics2DBindingsTests
