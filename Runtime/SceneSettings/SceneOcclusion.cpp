/*
 * Implements the occlusion services with the occlusion kit and the renderer scene. Calls go both
 * ways: the level classes reach the kit and the scene through the service table, while the scene
 * pulls its baked data and binds portals through the two callbacks it is given when created.
 */
#include "Runtime/SceneSettings/SceneOcclusion.h"

#include "Platform/Occlusion/OcclusionTome.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"
#include "Runtime/SceneSettings/OcclusionServices.h"
#include "Runtime/SceneSettings/SceneSettings.h"

namespace
{
// The services pass the kit's tome through as an opaque type.
Occlusion::Tome* KitTome(OcclusionTome* tome) { return reinterpret_cast<Occlusion::Tome*>(tome); }
const Occlusion::Tome& KitTome(const OcclusionTome& tome) { return reinterpret_cast<const Occlusion::Tome&>(tome); }
OcclusionTome* ServiceTome(Occlusion::Tome* tome) { return reinterpret_cast<OcclusionTome*>(tome); }

// Returns false, leaving out untouched, when there are no scene settings or they have no tome. The
// tome is lent, not handed over: SceneSettings still releases it. The IDs are appended in array
// order, null references included, because the tome refers to renderers and portals by index; out
// should therefore arrive with empty lists.
bool ReadBakedData(BakedOcclusionData& out)
{
    auto* settings = static_cast<SceneSettings*>(GetManagerPtrFromContext(ManagerContext::kSceneSettings));
    if (settings == nullptr || settings->GetTome() == nullptr)
        return false;
    out.tome = &KitTome(*settings->GetTome());
    out.tomeWord = std::uint32_t(settings->GetTomeExtraWord());
    for (const PPtr<Renderer>& renderer : settings->GetPVSObjectsArray())
        out.rendererIDs.push_back(renderer.GetInstanceID());
    for (const PPtr<OcclusionPortal>& portal : settings->GetPVSPortalsArray())
        out.portalIDs.push_back(portal.GetInstanceID());
    return true;
}

// Gives the portal its gate and returns its current state in one step, so later changes reach the
// right gate. When the portal can't be found, open is left as it was.
bool BindPortal(int portalInstanceID, int gate, bool& open)
{
    OcclusionPortal* portal = PPtr<OcclusionPortal>(portalInstanceID);
    if (portal == nullptr)
        return false;
    portal->SetGateIndex(gate);
    open = portal->IsOpenForCulling();
    return true;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the table.
OcclusionServices MakeServices()
{
    OcclusionServices s;
    s.loadTome = [](const uint8_t* bytes, std::size_t size) { return ServiceTome(Occlusion::LoadTome(bytes, size)); };
    s.isTomeUsable = [](const OcclusionTome& tome) {
        return Occlusion::GetTomeStatus(KitTome(tome)) == Occlusion::TomeStatus::kOK;
    };
    s.releaseTome = [](OcclusionTome* tome) { Occlusion::FreeTome(KitTome(tome)); };
    s.tomeByteSize = [](const OcclusionTome& tome) { return KitTome(tome).GetByteSize(); };
    s.tomeBytes = [](const OcclusionTome& tome) { return KitTome(tome).GetBytes(); };
    // This and the next two services may be called while no renderer scene exists, hence the null
    // tests.
    s.occlusionDataChanged = [] {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->OcclusionDataChanged();
    };
    s.setPortalState = [](int gate, bool open) {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->SetPortalState(gate, open);
    };
    s.currentTome = []() -> const OcclusionTome* {
        RendererScene* scene = GetRendererScenePtr();
        return scene != nullptr ? reinterpret_cast<const OcclusionTome*>(scene->GetOcclusionTome()) : nullptr;
    };
    s.initializeRendererScene = [] {
        // The scene has to exist before its data source can be set.
        CreateRendererScene();
        GetRendererScene().SetOcclusionDataSource(&ReadBakedData, &BindPortal);
    };
    s.cleanupRendererScene = [] { DestroyRendererScene(); };
    return s;
}
} // namespace

// Has to run before the SceneSettings class is initialized; otherwise that step finds no service
// and creates no renderer scene.
void InstallSceneOcclusion() { SetOcclusionServices(MakeServices()); }
