// The engine's cleanup frees the storage kept for intermediate renderers:
// both what frames gave back and what the world's cameras still held.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Renderers/IntermediateRendererPool.h"
#include "Runtime/Renderers/RendererScene.h"

#include <gtest/gtest.h>

TEST(IntermediateRendererCleanup, EngineCleanupFreesWhatFramesAndCamerasLeft)
{
    TestPlayer player;
    player.BootWithCodeManagers();
    CleanupIntermediateRendererPool();
    Ruvov::GameObject* cameraObject = CreateGameObject("camera", {"Transform", "Camera"});
    Camera* camera = cameraObject->QueryComponent<Camera>();
    Matrix4x4f matrix;
    matrix.SetIdentity();
    for (int i = 0; i < 3; ++i)
        QueueSortedMeshRenderer(matrix, nullptr, i, AABB(), PPtr<Ruvov::Material>(), 0, false, false, 0, nullptr);
    GetRendererScene().ClearIntermediateRenderers(); // as the end of a frame does
    ASSERT_EQ(GetKeptIntermediateRendererCount(), 3);
    for (int i = 0; i < 2; ++i)
        QueueSortedMeshRenderer(matrix, nullptr, i, AABB(), PPtr<Ruvov::Material>(), 0, false, false, 0, camera);
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 1);

    player.Shutdown(); // destroys the camera with its two, then frees every block kept
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 0);
}
