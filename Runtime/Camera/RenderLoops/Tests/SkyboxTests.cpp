/*
 * Checks which skybox material a camera picks and what drawing it then sends to the recording test
 * device. The fixture builds a six-pass and a one-pass sky material, installs its own render
 * settings as the manager and makes a camera object that carries a Skybox. The drawing tests clear
 * the device log just before the call under test, so set-up calls are not counted.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace ShaderAssetTesting;

namespace
{
// The count sets both the shader name and the number of passes, so 6 gives "Sky/6" with six passes
// and the two materials get differently named shaders.
std::string SkyPasses(int count)
{
    std::string passes;
    for (int k = 0; k < count; ++k)
        passes += ShaderTestPass();
    return "Shader \"Sky/" + std::to_string(count) + "\" { SubShader { Tags { \"Queue\"=\"Background\" } " + passes + " } }";
}

class SkyboxTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        sixPass = Ruvov::Material::CreateWithShader(NewShader(SkyPasses(6)), 0);
        onePass = Ruvov::Material::CreateWithShader(NewShader(SkyPasses(1)), 0);
        settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, settings);
        cameraObject = CreateGameObjectWithHideFlags("sky cam", 0, 0, {"Transform", "Camera", "Skybox"});
        camera = cameraObject->QueryComponent<Camera>();
        skybox = cameraObject->QueryComponent<Skybox>();
        cameraObject->Activate();
    }
    void TearDown() override
    {
        DestroyObjectHighLevel(cameraObject);
        // The context lets go of the settings before they are destroyed, so it is not left
        // pointing at a dead object.
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        DestroySingleObject(settings);
        DestroySingleObject(sixPass);
        DestroySingleObject(onePass);
        ShaderAssetTest::TearDown();
    }
    Ruvov::Material* sixPass = nullptr;
    Ruvov::Material* onePass = nullptr;
    RenderSettings* settings = nullptr;
    Ruvov::GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Skybox* skybox = nullptr;
};
} // namespace

TEST_F(SkyboxTest, OwnMaterialUnlessDisabledOrEmpty)
{
    settings->m_SkyboxMaterial = onePass;
    EXPECT_EQ(camera->GetSkyboxMaterial(), onePass);
    skybox->SetCustomSkybox(sixPass);
    EXPECT_EQ(camera->GetSkyboxMaterial(), sixPass);
    // A disabled component counts as none: the camera falls back to the settings material, and to
    // null once that is empty too.
    skybox->SetEnabled(false);
    EXPECT_EQ(camera->GetSkyboxMaterial(), onePass);
    settings->m_SkyboxMaterial = PPtr<Ruvov::Material>();
    EXPECT_EQ(camera->GetSkyboxMaterial(), nullptr);
}

TEST_F(SkyboxTest, SixPassesDrawOneFaceEachAndMatricesComeBack)
{
    skybox->SetCustomSkybox(sixPass);
    camera->SetClearFlags(1);
    Matrix4x4f view;
    // A translated view makes a matrix that was put back distinguishable from one that was merely
    // reset.
    view.SetTranslate(Vector3f(0, 1, 0));
    device.SetViewMatrix(view);
    const Matrix4x4f projection = device.GetProjectionMatrix();
    device.log.Clear();
    camera->RenderSkybox();
    EXPECT_EQ(device.log.Count("DynamicVBO::DrawCommittedChunk"), 6u);
    // Immediate mode belongs to the one-pass cube, so none of it may show up here.
    EXPECT_EQ(device.log.Count("ImmediateBegin"), 0u);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(device.GetProjectionMatrix()[k], projection[k]) << k;
        EXPECT_EQ(device.GetViewMatrix()[k], view[k]) << k;
    }

    camera->SetClearFlags(2); // a solid colour camera draws no skybox
    device.log.Clear();
    camera->RenderSkybox();
    EXPECT_EQ(device.log.Count("DynamicVBO::DrawCommittedChunk"), 0u);
}

TEST_F(SkyboxTest, OnePassDrawsTheCubeWithPositionsAsCoordinates)
{
    device.log.Clear();
    DrawSkybox(onePass, *camera);
    EXPECT_EQ(device.log.Count("ImmediateBegin 2"), 1u);
    // Six faces of four corners make 24 vertices; shared among eight corners, that is three per
    // corner.
    EXPECT_EQ(device.log.Count("ImmediateVertex"), 24u);
    // Each corner of the cube touches three faces.
    EXPECT_EQ(device.log.Count("ImmediateTexCoordAll 1 1 1"), 3u);
    EXPECT_EQ(device.log.Count("ImmediateTexCoordAll -1 -1 -1"), 3u);
    device.log.Clear();
    // A null material must leave the log empty, with no state calls either.
    DrawSkybox(nullptr, *camera);
    EXPECT_TRUE(device.log.calls.empty());
}
