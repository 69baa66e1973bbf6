#pragma once
// The once-a-frame cloth step: every cloth scene is stepped on a job of its
// own by the smoothed frame time, gravity and cloth accelerations scaled to
// the fixed step, and its cloths write their results back on that job. The
// skinned-mesh side (a module above this one) plugs in the skinning pass
// before the step, its finish after the wait, and the per-cloth write-back.
#include <vector>

namespace PhysicsKit
{
class Cloth;
class Scene;
}

struct ClothStepServices
{
    // Skins the renderers that feed cloths and hands the cloths their buffers.
    void (*prepareSkinnedMeshes)() = nullptr;
    // Writes the prepared (and cloth-overwritten) vertices to the renderers.
    void (*finishSkinnedMeshes)() = nullptr;
    // Runs on the job thread right after the cloth's scene stepped.
    void (*writeBack)(PhysicsKit::Cloth& cloth) = nullptr;
    // The cloth's scene is about to be released: its owner lets go of it.
    void (*sceneGoing)(PhysicsKit::Cloth& cloth) = nullptr;
};

// Tells the owners of the scene's cloths that it is going (before a release).
void ForgetClothsOfScene(PhysicsKit::Scene& scene);

void SetClothStepServices(const ClothStepServices& services);
const ClothStepServices& GetClothStepServices();

// One slot on a single processor, else four per processor, at most 32.
int ClothSceneSlotCount(int processors);
// The cloth scenes' slots (each a scene or null); sized when the main scene is made.
std::vector<PhysicsKit::Scene*>& GetClothSceneSlots();
// The least-loaded cloth scene, making one in the first empty slot when
// needed; null without an SDK or slots.
PhysicsKit::Scene* GetClothScene();
// Smoothing of the cloth step's time: the frame time at first, then one
// hundredth of each new frame time.
float SmoothClothDeltaTime(float previous, float frameDelta);
// The player-loop entry: BeginClothUpdate then EndClothUpdate.
void PhysicsClothUpdate();
