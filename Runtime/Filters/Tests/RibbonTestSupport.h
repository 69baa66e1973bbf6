/*
 * Extends the filter fixture with what ribbon tests need around the renderers. SetUp registers two
 * managers in the global context after the base has set itself up, and TearDown takes them out
 * once the base has finished. Tests make a camera current, let a renderer draw, then read the
 * result back either as vertex bytes from the recording buffer or as a count of logged device
 * calls.
 */
#pragma once
// Line and trail renderers on game objects, a current camera at the origin
// looking down -z, a time manager with a settable clock, and the ribbon
// vertices the recording device's dynamic buffer received.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/Fonts/StripVertices.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Time/TimeManager.h"

#include <cstring>

class RibbonTest : public FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        delayed = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, delayed);
    }
    void TearDown() override
    {
        // The current camera is dropped first, so the render manager keeps no pointer to it during
        // the base teardown.
        GetRenderManager().SetCurrentCamera(nullptr);
        FilterTest::TearDown();
        // Each manager leaves the context before it is destroyed, so the context never points at a
        // dead object.
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
        DestroySingleObject(delayed);
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        DestroySingleObject(time);
    }

    Camera* MakeCurrentCamera()
    {
        Ruvov::GameObject* gameObject = CreateGameObject("camera", {"Transform", "Camera"});
        gameObjects.push_back(gameObject);
        Camera* camera = gameObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    // The vertices of the last chunk.
    std::vector<StripVertex> ChunkVertices(std::size_t count)
    {
        // The copy length comes from count alone, so count must not exceed the vertices the buffer
        // recorded.
        auto& vbo = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
        std::vector<StripVertex> out(count);
        std::memcpy(out.data(), vbo.vertices.data(), count * sizeof(StripVertex));
        return out;
    }
    static ChannelAssigns RibbonChannels()
    {
        ChannelAssigns channels;
        channels.Bind(0, 1);
        channels.Bind(2, 2);
        channels.Bind(3, 3);
        return channels;
    }
    std::size_t Logged(const std::string& prefix) const
    {
        std::size_t n = 0;
        // rfind from position 0 can match only at the start, so this counts calls beginning with
        // prefix; an empty prefix counts every call.
        for (const std::string& call : device.log.calls)
            n += call.rfind(prefix, 0) == 0;
        return n;
    }

    TimeManager* time = nullptr;
    DelayedCallManager* delayed = nullptr;
};
