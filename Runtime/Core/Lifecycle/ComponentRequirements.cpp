/*
 * Answers which components a class needs and whether a game object may take another one, from
 * tables held in gTables. The first query builds them through GetTables; runtime start, cleanup
 * and ClearComponentRequirementTables empty them again. Class names are resolved during the build,
 * so the classes must be registered before the first query: a name unknown at that moment stays
 * left out until the tables are cleared and rebuilt.
 */
#include "Runtime/Core/Lifecycle/ComponentRequirements.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"

namespace
{
struct Tables
{
    bool built = false;
    std::map<int, std::vector<int>> required;
    std::vector<int> multiple; // sorted
    std::vector<int> none; // stays empty: the answer for a class that requires nothing
};

Tables gTables;

// Replaces everything, so references handed out by GetRequiredComponentClasses must not be used
// afterwards.
void ResetTables() { gTables = Tables{}; }
// The tables start empty at runtime start and are forgotten at cleanup.
RegisterRuntimeInitializeAndCleanup sRegisterTables(ResetTables, ResetTables, kRuntimeOrderComponentRequirements);

// Keeps the set sorted and free of duplicates, which binary_search relies on: 9 put into {4, 20}
// gives {4, 9, 20}, and a second 20 changes nothing.
void InsertSorted(std::vector<int>& set, int classID)
{
    auto it = std::lower_bound(set.begin(), set.end(), classID);
    if (it == set.end() || *it != classID)
        set.insert(it, classID);
}

void AddRequiredClass(const char* className, const char* requiredName)
{
    const int classID = Object::StringToClassID(className);
    const int requiredID = Object::StringToClassID(requiredName);
    if (classID == -1 || requiredID == -1)
        return;
    std::vector<int> derived;
    Object::FindAllDerivedClasses(classID, derived, false);
    // The requirement is stored under each class found, so a query is a single lookup with no walk
    // up the base classes.
    for (int d : derived)
        InsertSorted(gTables.required[d], requiredID);
}

// Rows for one class add up, as the two for Joint2D do. Chains are not followed: the ConstantForce
// row adds Rigidbody, not the Transform that Rigidbody's own row asks for.
constexpr std::pair<const char*, const char*> kRequirements[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"SpriteRenderer", "Transform"},
    {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},
    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},
    {"Joint2D", "Rigidbody2D"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"TextMesh", "MeshRenderer"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Canvas", "RectTransform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

// May be listed in any order; the build sorts them.
constexpr int kAllowedMoreThanOnce[] = {231, 232, 233, 234, 235, 59, 138, 144, 153, 145, 82, 191,
                                        45,  114, 148, 65,  135, 136, 64, 58, 61,  68,  60};

void BuildComponentRequirementTables()
{
    gTables.built = true;
    gTables.required.clear();
    gTables.multiple.clear();
    for (const auto& [className, requiredName] : kRequirements)
        AddRequiredClass(className, requiredName);
    for (int classID : kAllowedMoreThanOnce)
        InsertSorted(gTables.multiple, classID);
}

Tables& GetTables()
{
    if (!gTables.built)
        BuildComponentRequirementTables();
    return gTables;
}
} // namespace

const std::vector<int>& GetRequiredComponentClasses(int classID)
{
    const Tables& tables = GetTables();
    // Uses find, not operator[], so asking about an unlisted class adds no entry to the map.
    auto it = tables.required.find(classID);
    return it != tables.required.end() ? it->second : tables.none;
}

bool AllowsMultipleInclusion(int classID)
{
    const std::vector<int>& multiple = GetTables().multiple;
    return std::binary_search(multiple.begin(), multiple.end(), classID);
}

bool CanAddComponent(Ruvov::GameObject& gameObject, int classID)
{
    // The count includes derived components, while the exception is for the exact ID. With one
    // component present, 65 passes this test because it is listed, and 108 is refused. Missing
    // required classes are not checked here.
    if (gameObject.CountDerivedComponents(classID) != 0 && !AllowsMultipleInclusion(classID))
        return false;
    return gameObject.FindConflictingComponent(classID) == nullptr;
}

void ClearComponentRequirementTables()
{
    // The next query builds the tables again from the classes registered by then.
    ResetTables();
}
