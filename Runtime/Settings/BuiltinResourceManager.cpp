/*
 * Keeps a table of the engine's resources and finds them by name and class. The runtime callbacks
 * registered below create and destroy the process's manager; creation leaves it empty.
 * InitializeResources then feeds kRows through RegisterResource, which asks the persistent manager
 * for instance IDs, and sorts the result. GetResource searches that order, so it finds nothing
 * before the fill, and resolves the instance ID to an object on request. Sorting and searching
 * share CompareKey and must stay in step.
 */
#include "Runtime/Settings/BuiltinResourceManager.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PersistentManager/PersistentManager.h"

#include <algorithm>
#include <cstring>

namespace
{
ManagerSlot<BuiltinResourceManager> gManager;
// Constructing this object during static initialization hooks the two callbacks into runtime start
// and cleanup; kRuntimeOrderBuiltinResources sets their place among the others.
RegisterRuntimeInitializeAndCleanup gRegistration(&CreateBuiltinResourceManagers, &DestroyBuiltinResourceManagers,
                                                   kRuntimeOrderBuiltinResources);

struct Row
{
    // Goes to the persistent manager together with the resource path to get an instance ID. The
    // order of the rows does not matter for lookups, as the list is sorted afterwards.
    std::int32_t localIdentifier;
    const char* name;
    const char* className;
};

// The engine's resources in registration order.
constexpr Row kRows[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "VazuDave/VazuDave.guiskin", "MonoBehaviour"},
    {11001, "VazuDave/box.png", "Texture2D"},
    {11002, "VazuDave/button active.png", "Texture2D"},
    {11003, "VazuDave/button hover.png", "Texture2D"},
    {11004, "VazuDave/button on hover.png", "Texture2D"},
    {11005, "VazuDave/button on.png", "Texture2D"},
    {11006, "VazuDave/button.png", "Texture2D"},
    {11007, "VazuDave/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "VazuDave/horizontal scrollbar.png", "Texture2D"},
    {11009, "VazuDave/horizontalslider.png", "Texture2D"},
    {11010, "VazuDave/slider thumb active.png", "Texture2D"},
    {11011, "VazuDave/slider thumb.png", "Texture2D"},
    {11012, "VazuDave/slidert humb hover.png", "Texture2D"},
    {11013, "VazuDave/toggle active.png", "Texture2D"},
    {11014, "VazuDave/toggle hover.png", "Texture2D"},
    {11015, "VazuDave/toggle on hover.png", "Texture2D"},
    {11016, "VazuDave/toggle on.png", "Texture2D"},
    {11017, "VazuDave/toggle on active.png", "Texture2D"},
    {11018, "VazuDave/toggle.png", "Texture2D"},
    {11019, "VazuDave/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "VazuDave/vertical scrollbar.png", "Texture2D"},
    {11021, "VazuDave/verticalslider.png", "Texture2D"},
    {11022, "VazuDave/window on.png", "Texture2D"},
    {11023, "VazuDave/window.png", "Texture2D"},
    {11024, "VazuDave/textfield.png", "Texture2D"},
    {11025, "VazuDave/textfield on.png", "Texture2D"},
    {11026, "VazuDave/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

// Orders by name, then by class ID where names are equal. The class is needed because a name can
// repeat: "Arial.ttf" stands in the table as Material, Font and Texture2D. Returns a negative,
// zero or positive value.
int CompareKey(const char* name, int classID, std::string_view otherName, int otherClassID)
{
    // Case-sensitive character order: "VazuDave/button on.png" sorts before "VazuDave/button.png",
    // as a space is below a dot.
    int byName = std::string_view(name).compare(otherName);
    if (byName != 0)
        return byName;
    // Compared rather than subtracted, so class IDs far apart cannot overflow.
    return classID < otherClassID ? -1 : classID > otherClassID ? 1 : 0;
}

bool ResourceLess(const BuiltinResourceManager::Resource& a, const BuiltinResourceManager::Resource& b)
{
    return CompareKey(a.name, a.classID, b.name, b.classID) < 0;
}
} // namespace

// Keeps the name pointer, not a copy of the text, so the string must outlive the manager.
void BuiltinResourceManager::RegisterResource(std::int32_t localIdentifier, const char* name, const char* className)
{
    PersistentManager* persistentManager = GetPersistentManager();
    // Without a persistent manager the row is still added, with instance ID 0, and keeps it until
    // InitializeResources runs again.
    int instanceID = persistentManager ? persistentManager->GetInstanceIDFromPathAndFileID(m_ResourcePath, localIdentifier) : 0;
    m_Resources.push_back(Resource{name, Object::StringToClassID(className), localIdentifier, instanceID});
}

void BuiltinResourceManager::InitializeResources()
{
    m_ResourcePath = kResourcePath;
    // Makes a second call rebuild the list instead of doubling it.
    m_Resources.clear();
    m_Resources.reserve(std::size(kRows));
    for (const Row& row : kRows)
        RegisterResource(row.localIdentifier, row.name, row.className);
    // Must follow the last registration: a row appended later would break the order GetResource
    // searches by.
    std::sort(m_Resources.begin(), m_Resources.end(), ResourceLess);
}

Object* BuiltinResourceManager::GetResource(int classID, std::string_view name) const
{
    auto it = std::lower_bound(m_Resources.begin(), m_Resources.end(), name,
                               [classID](const Resource& resource, std::string_view key) {
                                   return CompareKey(resource.name, resource.classID, key, classID) < 0;
                               });
    // lower_bound stops at the first row not below the key, so a missing pair lands on a neighbour
    // or the end. "Cube.fbx" asked for as a Shader matches no row and gives null without an error.
    if (it == m_Resources.end() || CompareKey(it->name, it->classID, name, classID) != 0)
        return nullptr;
    Object* object = PPtr<Object>(it->instanceID);
    // The class in the row comes from the table, so the object that was really loaded is checked
    // before a caller may cast it.
    if (object != nullptr && object->IsDerivedFrom(classID))
        return object;
    ErrorString("The resource " + std::string(name) + " could not be loaded from the resource file!");
    return nullptr;
}

BuiltinResourceManager& GetBuiltinResourceManager() { return gManager.Get(); }

BuiltinResourceManager* GetBuiltinResourceManagerIfExists() { return gManager.GetIfExists(); }

void CreateBuiltinResourceManagers() { gManager.Create(); }

void DestroyBuiltinResourceManagers() { gManager.Destroy(); }
