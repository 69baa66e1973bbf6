// The default content built into a temporary bundle and read back through
// the engine's readers: the persistent manager, the global-manager preload,
// level and shared-asset files, the resource index and the built-in files.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Base/File.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "Runtime/Materials/Shader.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Builds a copy of the real content into a temporary bundle for each test and opens its Data
// folder for the engine's loaders. The tests then take one of three ways in: whole files through
// the bundle reader, single objects through the persistent manager by path and file ID, or the
// managers and level operations a player would use. SetUp has to build before it opens the reader,
// and the built-in resource path is remapped to the file in this bundle. TearDown lets go of the
// engine's state before the folder's own destructor runs.
class BundleRoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        // The builder works on a copy inside the temporary folder, with the bundle beside it, so
        // content and output both go away with the fixture.
        CopyContentForBuilderTests(RUVOV_CONTENT_DIR, m_Folder / "Content");
        BuildBundle(m_Folder / "Content", m_Folder / "Bundle");
        m_Data = m_Folder / "Bundle/Data";
        m_Reader.emplace(m_Data);
        GetPersistentManager()->SetPathRemap("library/ruvov default resources", m_Data + "/ruvov default resources");
        // The level's scripts (the canvas scaler) read the screen as they wake.
        InitScreenManager();
    }
    void TearDown() override
    {
        // Runs after every test, including those that start no level operation. The preload
        // manager goes first, while the reader its operations load through still exists.
        DestroyPreloadManager();
        m_Reader.reset();
        ReleaseScreenManager();
    }


    // Gives the first game object with the name, in list order. Null entries and other classes are
    // skipped before the cast, so a list of mixed objects can be passed as loaded. A null result
    // means no match, which some tests expect in order to show that an object is absent.
    static Ruvov::GameObject* FindNamed(const std::vector<Object*>& objects, const std::string& name)
    {
        for (Object* object : objects)
            if (object != nullptr && object->Is<Ruvov::GameObject>() && name == object->GetName())
                return static_cast<Ruvov::GameObject*>(object);
        return nullptr;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the reader
    // that works on files inside it.
    TempFolder m_Folder;
    // Optional because the reader can only be made once the bundle exists, and so that TearDown
    // can end it at a chosen point.
    std::optional<BundleDataReader> m_Reader;
    std::string m_Data;
};
} // namespace

TEST_F(BundleRoundTrip, TheFivePreloadedManagersComeFromMainData)
{
    std::string error;
    PreloadGlobalManagers(error, "mainData");
    EXPECT_EQ("", error);
    auto* build = static_cast<BuildSettings*>(GetManagerPtrFromContext(ManagerContext::kBuildSettings));
    ASSERT_NE(nullptr, build);
    EXPECT_EQ((std::vector<std::string>{"Scenes/Main.json", "Scenes/Second.json", "Scenes/MapScene.json",
                                        "Scenes/XmasMap.json", "Scenes/LevelMap.json"}),
              build->levels);
    build->AwakeFromLoad(kDidLoadFromDisk);
    // Level files are numbered one behind the scenes: scene 0 is stored in mainData, so scene 1 is
    // in level0. The level's name is the scene path without folder and extension,
    // "Scenes/Second.json" giving "Second".
    EXPECT_EQ("level0", build->GetLevelPathName(1));
    EXPECT_EQ("Second", build->GetLevelName(1));
    // The dynamic cast gives null both for an empty manager slot and for a manager of another
    // class, so one check covers the two.
    EXPECT_NE(nullptr, dynamic_cast<GraphicsSettings*>(GetManagerPtrFromContext(ManagerContext::kGraphicsSettings)));
    auto* player = dynamic_cast<PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
    ASSERT_NE(nullptr, player);
    EXPECT_EQ("Ruvov Classroom", player->productName);
}

TEST_F(BundleRoundTrip, LevelZeroHoldsTheTaggedMainCameraAndTheHierarchy)
{
    // The level file is read as a plain list of objects, with no level operation, so these checks
    // are about what the builder stored.
    const std::vector<Object*> objects = BundleDataReader::LoadFile("mainData");
    Ruvov::GameObject* camera = FindNamed(objects, "Main Camera");
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(5, camera->GetTag());
    // Three components, with the transform at 0 and the listener at 2, leave index 1 for the
    // camera found by class below. The count is asserted first so that the indexed reads stay in
    // range.
    ASSERT_EQ(3, camera->GetComponentCount());
    EXPECT_EQ(Transform::kClassID, camera->GetComponentClassIDAt(0));
    EXPECT_EQ(AudioListener::kClassID, camera->GetComponentClassIDAt(2));
    auto* component = static_cast<Camera*>(camera->QueryComponentExactType(Camera::kClassID));
    ASSERT_NE(nullptr, component);
    // The link is stored on both sides; the component has to point back to the object that lists
    // it.
    EXPECT_EQ(camera, component->GetGameObjectPtr());
    EXPECT_EQ(2u, component->m_ClearFlags);
    EXPECT_TRUE(component->m_Orthographic);
    EXPECT_FLOAT_EQ(1000.0f, component->m_FarClip); // untouched fields keep their defaults
    EXPECT_FLOAT_EQ(-10.0f, camera->GetTransform()->GetLocalPosition().z);

    // The music plays on awake and loops.
    Ruvov::GameObject* music = FindNamed(objects, "Music");
    ASSERT_NE(nullptr, music);
    auto* source = static_cast<AudioSource*>(music->QueryComponentExactType(AudioSource::kClassID));
    ASSERT_NE(nullptr, source);
    EXPECT_TRUE(source->m_PlayOnAwake);
    EXPECT_TRUE(source->GetLoop());
    EXPECT_FLOAT_EQ(0.5f, source->GetVolume());
    // The reference to the clip has to resolve to an object before its name is read, hence the
    // fatal check.
    ASSERT_NE(nullptr, source->GetAudioClip());
    EXPECT_STREQ("music", source->GetAudioClip()->GetName());

    Ruvov::GameObject* world = FindNamed(objects, "World");
    ASSERT_NE(nullptr, world);
    Transform* root = world->GetTransform();
    // Children keep their order, so the player can be taken by index. Parent and child links are
    // both checked, since each end of the hierarchy is read separately.
    ASSERT_EQ(2, root->GetChildCount());
    EXPECT_EQ(nullptr, root->GetParent());
    Transform* player = root->GetChild(1);
    EXPECT_STREQ("Player", player->GetGameObjectPtr()->GetName());
    EXPECT_EQ(root, player->GetParent());
    ASSERT_EQ(1, player->GetChildCount());
    // This is the object's own active flag, not the state it gets from its parents. An object
    // switched off in the scene is still written and loaded.
    EXPECT_FALSE(player->GetChild(0)->GetGameObjectPtr()->IsSelfActive());
}

TEST_F(BundleRoundTrip, SceneReferencesReachTheSharedAssetsWhosePreloadDataListsThem)
{
    const std::vector<Object*> objects = BundleDataReader::LoadFile("mainData");
    Ruvov::GameObject* ground = FindNamed(objects, "Ground");
    ASSERT_NE(nullptr, ground);
    ASSERT_EQ(2, ground->GetComponentCount());
    auto* collider = static_cast<BoxCollider2D*>(ground->QueryComponentExactType(BoxCollider2D::kClassID));
    ASSERT_NE(nullptr, collider);
    // Taking the reference as a pointer resolves it across files, from the level to the shared
    // assets; a reference that leads nowhere would show up as null here.
    PhysicsMaterial2D* material = collider->m_Material;
    ASSERT_NE(nullptr, material);
    EXPECT_FLOAT_EQ(0.8f, material->friction);
    EXPECT_STREQ("Ground", material->GetName());

    PersistentManager& persistent = *GetPersistentManager();
    // File ID 1 is the preload list in both shared-asset files read here. Path and ID are turned
    // into an instance ID, the conversion to a pointer loads the object, and the dynamic cast
    // turns an object of another class into null.
    auto* preload = dynamic_cast<PreloadData*>(
        static_cast<Object*>(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1))));
    ASSERT_NE(nullptr, preload);
    // Instance IDs are compared rather than pointers, so the search does not have to load the
    // other assets on the list.
    const auto listed = std::find_if(preload->m_Assets.begin(), preload->m_Assets.end(),
                                     [&](const PPtr<Object>& asset) { return asset.GetInstanceID() == material->GetInstanceID(); });
    EXPECT_NE(listed, preload->m_Assets.end());
    auto* second = dynamic_cast<PreloadData*>(
        static_cast<Object*>(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID("sharedassets1.assets", 1))));
    ASSERT_NE(nullptr, second);
    // The second level's list is there but empty: a level without assets to preload still gets its
    // shared-asset file with the list at ID 1.
    EXPECT_TRUE(second->m_Assets.empty());
}

TEST_F(BundleRoundTrip, TheClassroomAtlasAndItsSpritesComeFromThePicture)
{
    const std::vector<Object*> assets = BundleDataReader::LoadFile("sharedassets0.assets");
    Texture2D* atlas = nullptr;
    std::vector<Sprite*> sprites;
    for (Object* object : assets)
    {
        // The file holds more than this room's assets, so the atlas is chosen by class and name,
        // while sprites of all rooms are collected now and filtered once the atlas is known.
        if (object != nullptr && object->Is<Texture2D>() && std::string("Classroom") == object->GetName())
            atlas = static_cast<Texture2D*>(object);
        if (object != nullptr && object->Is<Sprite>())
            sprites.push_back(static_cast<Sprite*>(object));
    }
    ASSERT_NE(nullptr, atlas);
    EXPECT_EQ(512, atlas->GetDataWidth());
    EXPECT_EQ(512, atlas->GetDataHeight());
    EXPECT_FALSE(atlas->HasMipMap());
    ColorRGBAf wall{};
    // A block of one pixel at column 10, row 200. With the bottom row first, that is row 311 from
    // the top of the 512-row picture (511 - 200), so a picture stored upside down would be read at
    // another height.
    ASSERT_TRUE(atlas->GetPixels(10, 200, 1, 1, 0, &wall));
    // One step of an 8-bit channel is about 0.0039, so a tolerance of 0.001 accepts 214 but
    // neither 213 nor 215.
    EXPECT_NEAR(wall.r, 214 / 255.0f, 1e-3f) << "rows are stored bottom first";
    EXPECT_NEAR(wall.a, 1.0f, 1e-3f);

    // Other rooms' drawings share the file: only the classroom atlas's sprites count here.
    std::erase_if(sprites, [atlas](Sprite* s) { return s->GetRenderData().texture.GetInstanceID() != atlas->GetInstanceID(); });
    ASSERT_EQ(8u, sprites.size()); // six drawings and the teacher's two animated poses
    // Four vertices make a plain rectangle; a sprite cut to a tighter outline would fail here.
    for (Sprite* sprite : sprites)
        EXPECT_EQ(4u, sprite->GetRenderData().vertices.size()) << sprite->GetName();
    auto hero = std::find_if(sprites.begin(), sprites.end(), [](Sprite* s) { return std::string("Hero") == s->GetName(); });
    ASSERT_NE(hero, sprites.end());
    // The rectangle is in atlas pixels: columns 312 to 344 and rows 0 to 48, counted from the same
    // bottom edge as the pixel rows above.
    EXPECT_EQ((*hero)->GetRenderData().textureRect, (Rectf{312, 0, 32, 48}));
}

TEST_F(BundleRoundTrip, TheSecondLevelHasItsOwnFile)
{
    const std::vector<Object*> objects = BundleDataReader::LoadFile("level0");
    EXPECT_NE(nullptr, FindNamed(objects, "Second Level"));
    Ruvov::GameObject* camera = FindNamed(objects, "Main Camera");
    ASSERT_NE(nullptr, camera);
    EXPECT_NE(nullptr, camera->QueryComponentExactType(Camera::kClassID));
    // Both levels have a "Main Camera", so finding one proves little by itself. The absence of
    // "World" shows that the first scene's objects were not written here as well.
    EXPECT_EQ(nullptr, FindNamed(objects, "World"));
}

TEST_F(BundleRoundTrip, ResourcesAreFoundByLowerCasePathWithoutExtension)
{
    std::string error;
    PlayerLoadGlobalManagers(error, "mainData");
    ResourceManager* resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
    ASSERT_NE(nullptr, resources);
    // The query has capitals while the stored key does not, so the lookup itself has to ignore
    // case.
    ResourceManager::Range found = resources->FindPath("Texts/Greeting");
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("texts/greeting", found[0].first);
    // The entry's value is a reference: converting it loads the object, and only then can its
    // class be checked.
    TextAsset* text = dynamic_cast<TextAsset*>(static_cast<Object*>(found[0].second));
    ASSERT_NE(nullptr, text);
    // The whole text is compared, the line break at its end included, so trimming during the build
    // would show.
    EXPECT_EQ(std::string("Hello from the resource folder.\n"), text->GetScript().c_str());
}

TEST_F(BundleRoundTrip, BuiltinFilesAndStreamingAssetsAreInPlace)
{
    // As in the player, the managers (the script manager among them) come first.
    std::string error;
    PlayerLoadGlobalManagers(error, "mainData");
    // The path is the remapped one from SetUp, so the lookup reaches the default resources inside
    // this bundle. Built-in objects are found by fixed file IDs, which the builder has to keep.
    Object* script = PPtr<Object>(GetPersistentManager()->GetInstanceIDFromPathAndFileID("library/ruvov default resources", 12001));
    ASSERT_NE(nullptr, dynamic_cast<MonoScript*>(script));
    EXPECT_STREQ("GUISkin", script->GetName());
    // Raw files are read straight from disk, not through the persistent manager. A file that
    // cannot be opened leaves the text empty, and the search below then fails.
    std::ifstream raw(m_Data + "/Raw/readme.txt");
    std::stringstream text;
    text << raw.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("Data/Raw"));
}

TEST_F(BundleRoundTrip, TheBuiltinFilesCarryTheShaderTexts)
{
    // Each shader's stored text is the whole file it names.
    auto expectShader = [](Object* object, const char* name, const char* textFile)
    {
        // A fatal check inside the lambda leaves only the lambda, so one bad shader does not keep
        // the following ones from being checked. The file name in the message tells which call
        // failed.
        ASSERT_NE(nullptr, dynamic_cast<Shader*>(object)) << textFile;
        // Opened as binary so that line endings reach the comparison unchanged.
        std::ifstream in(std::string(RUVOV_CONTENT_DIR) + "/BuiltinResources/Shaders/" + textFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Without this check, a source file that cannot be read would match an empty stored text.
        ASSERT_FALSE(text.str().empty()) << textFile;
        EXPECT_EQ(text.str(), static_cast<Shader*>(object)->GetScript().c_str()) << textFile;
        // The stored name; the shader's own name comes from its parse, which needs a device.
        EXPECT_STREQ(name, static_cast<Shader*>(object)->GetNameString().c_str()) << textFile;
    };
    PersistentManager& persistent = *GetPersistentManager();
    const char* builtin = "library/ruvov default resources";
    expectShader(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID(builtin, 17)), "Hidden/InternalErrorShader",
                 "Internal-ErrorShader.shader");
    expectShader(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID(builtin, 68)), "Hidden/Internal-Clear",
                 "Internal-Clear.shader");
    // The ID is kept because the sprite material below has to refer to this very shader; comparing
    // IDs tests the stored link itself.
    const int spriteShader = persistent.GetInstanceIDFromPathAndFileID(builtin, 10753);
    expectShader(PPtr<Object>(spriteShader), "Sprites/Default", "Sprites-Default.shader");
    // The sprite renderer's default material, on the sprite shader.
    auto* spriteMaterial = dynamic_cast<Ruvov::Material*>(
        static_cast<Object*>(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID(builtin, 10754))));
    ASSERT_NE(nullptr, spriteMaterial);
    EXPECT_STREQ("Sprites-Default", spriteMaterial->GetName());
    EXPECT_EQ(spriteShader, spriteMaterial->GetShaderPPtr().GetInstanceID());
    const std::vector<Object*> extra = BundleDataReader::LoadFile("Resources/ruvov_builtin_extra");
    // The shaders are taken by position, so the count is asserted before any index is used. It
    // covers all thirteen objects, of which indices 0 to 9 are compared with their sources below.
    ASSERT_EQ(13u, extra.size());
    expectShader(extra[0], "Diffuse", "Diffuse.shader");
    expectShader(extra[1], "UI/Default", "UI-Default.shader");
    expectShader(extra[2], "UI/Default Font", "UI-DefaultFont.shader");
    expectShader(extra[3], "Nature/Terrain/Diffuse", "TerrainSplatFirstPass.shader");
    expectShader(extra[4], "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "TerrainSplatAddPass.shader");
    expectShader(extra[5], "Particles/Alpha Blended", "Particles-AlphaBlended.shader");
    expectShader(extra[6], "Particles/Additive", "Particles-Additive.shader");
    expectShader(extra[7], "Hidden/TerrainEngine/BillboardTree", "TerrainBillboardTree.shader");
    expectShader(extra[8], "Nature/Soft Occlusion", "TreeSoftOcclusion.shader");
    expectShader(extra[9], "Hidden/Nature/Soft Occlusion Rendertex", "TreeSoftOcclusionRendertex.shader");
}

TEST_F(BundleRoundTrip, TheScriptMapperFindsTheBuiltinExtraShaders)
{
    std::string error;
    // The mapper is fetched only after the managers have loaded, and the shader file after that,
    // the order a player follows.
    PlayerLoadGlobalManagers(error, "mainData");
    ASSERT_NE(nullptr, GetScriptMapper());
    const std::vector<Object*> extra = BundleDataReader::LoadFile("Resources/ruvov_builtin_extra");
    ASSERT_EQ(13u, extra.size());
    // Pointers are compared, not names: the mapper has to hand out the same loaded object the file
    // gives, not a second copy of the shader.
    EXPECT_EQ(extra[0], GetScriptMapper()->FindShader("Diffuse"));
    EXPECT_EQ(extra[1], GetScriptMapper()->FindShader("UI/Default"));
    EXPECT_EQ(extra[2], GetScriptMapper()->FindShader("UI/Default Font"));
    // Index 3 stores the name "Nature/Terrain/Diffuse", yet it is found by another one, so the
    // mapper's names need not equal the shaders' stored names.
    EXPECT_EQ(extra[3], GetScriptMapper()->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"))
        << "the terrain's first pass by its old name";
    EXPECT_EQ(extra[4], GetScriptMapper()->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"));
    EXPECT_EQ(extra[5], GetScriptMapper()->FindShader("Particles/Alpha Blended"));
    EXPECT_EQ(extra[6], GetScriptMapper()->FindShader("Particles/Additive"));
    EXPECT_EQ(extra[7], GetScriptMapper()->FindShader("Hidden/TerrainEngine/BillboardTree"));
    EXPECT_EQ(extra[8], GetScriptMapper()->FindShader("Nature/Soft Occlusion"));
    EXPECT_EQ(extra[9], GetScriptMapper()->FindShader("Hidden/Nature/Soft Occlusion Rendertex"));
    // An unknown name gives null and no substitute shader, so callers have to check the result.
    EXPECT_EQ(nullptr, GetScriptMapper()->FindShader("Bumped Diffuse"));
}

TEST_F(BundleRoundTrip, TheBuiltinResourcesCarryTheDefaultFont)
{
    Object* font = PPtr<Object>(GetPersistentManager()->GetInstanceIDFromPathAndFileID("library/ruvov default resources", 10102));
    ASSERT_NE(nullptr, dynamic_cast<Font*>(font));
    EXPECT_STREQ("Arial.ttf", font->GetName());
    // A lower bound rather than an exact size: it shows that a real face is embedded, and leaves
    // room for the font file to change.
    EXPECT_GT(static_cast<Font*>(font)->m_FontData.size(), 10000u);
    // The face comes from the built-in file, the glyph texture and the text
    // material from the content's entry for the font.
    EXPECT_TRUE(static_cast<Font*>(font)->IsDynamic());
    Object* texture = static_cast<Font*>(font)->m_Texture;
    ASSERT_NE(nullptr, dynamic_cast<Texture2D*>(texture));
    auto* material = dynamic_cast<Ruvov::Material*>(static_cast<Object*>(static_cast<Font*>(font)->m_DefaultMaterial));
    ASSERT_NE(nullptr, material);
    // The material has to draw from the very texture the font fills with glyphs; a different
    // texture, even of the same size, would show no text.
    EXPECT_EQ(texture, static_cast<Object*>(material->GetTexture(FastPropertyName("_MainTex"))));
    ASSERT_NE(nullptr, material->GetShader());
    EXPECT_STREQ("GUI/Text Shader", material->GetShader()->GetNameString().c_str());
}

TEST_F(BundleRoundTrip, TheLevelsLoadThroughTheLevelOperations)
{
    std::string error;
    PlayerLoadGlobalManagers(error, "mainData");
    // The level state is shared by the whole process, so it is set back to its defaults before the
    // first load, lest an earlier test's level carry over.
    GetPlayerLevelState() = PlayerLevelState();
    // Level file, shared-asset file, scene index and load mode belong together: the index passed
    // here is the one GetLoadedLevel reports afterwards.
    PreloadLevelOperation* first = CreatePreloadLevelOperation("mainData", "sharedassets0.assets", 0, kLoadLevelMainData, 1);
    // Runs the queued operation to its end before returning, so the checks below need no waiting
    // or frame loop.
    GetPreloadManager().CompleteAllOperations();
    EXPECT_TRUE(first->IsDone());
    // The caller holds its own reference to the operation and gives it up only after the last use
    // of the pointer.
    first->Release();
    EXPECT_EQ(0, GetLoadedLevel());

    std::vector<Object*> gameObjects;
    // This searches the objects now alive rather than one file's list, so it shows what the
    // operation really brought in.
    Object::FindObjectsOfType(Ruvov::GameObject::kClassID, &gameObjects, true);
    Ruvov::GameObject* ground = FindNamed(gameObjects, "Ground");
    ASSERT_NE(nullptr, ground);
    EXPECT_NE(nullptr, FindNamed(gameObjects, "Main Camera"));
    auto* collider = static_cast<BoxCollider2D*>(ground->QueryComponentExactType(BoxCollider2D::kClassID));
    ASSERT_NE(nullptr, collider);
    // The material lives in the shared-asset file given to the operation, so a resolved reference
    // shows that the two files were joined.
    EXPECT_NE(nullptr, static_cast<PhysicsMaterial2D*>(collider->m_Material));

    // Scene 1 pairs level0 with sharedassets1.assets: the level file is numbered one behind the
    // scene, the shared-asset file by the scene itself. Replace mode has to remove the first
    // level's objects.
    PreloadLevelOperation* second = CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelReplace, 1);
    GetPreloadManager().CompleteAllOperations();
    EXPECT_TRUE(second->IsDone());
    second->Release();
    EXPECT_EQ(1, GetLoadedLevel());
    // The list still holds pointers into the level just replaced, and FindNamed reads every entry,
    // so they have to go before the next search.
    gameObjects.clear();
    Object::FindObjectsOfType(Ruvov::GameObject::kClassID, &gameObjects, true);
    EXPECT_NE(nullptr, FindNamed(gameObjects, "Second Level"));
    EXPECT_EQ(nullptr, FindNamed(gameObjects, "World"));
}
