// Script components written by the builder and read back by the engine: the
// behaviour names its script, the script its class, and the class's own
// fields come back with the values the content gave, references included.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/File.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Materials/Material.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Writes a small scene from JSON, builds it into a bundle and loads the result in the test's own
// process, so that the tests can look at live objects instead of bytes. BuildAndLoad does the
// whole path and returns the objects of "mainData"; OfClass then picks those of one type. The
// reader it opens stays in m_Reader for the rest of the test, because the loaded objects are
// examined after BuildAndLoad has returned. Each test calls BuildAndLoad once, with its own scene.
class ScriptComponentBundle : public testing::Test
{
protected:
    void TearDown() override
    {
        // Lets the reader go while the temporary folder still exists. If building threw before a
        // reader was made, this does nothing.
        m_Reader.reset();
    }

    // Builds the scene and loads its file with the managers, as the player does.
    std::vector<Object*> BuildAndLoad(const std::string& sceneObjects)
    {
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, sceneObjects);
        BuildBundle(content, m_Folder / "Bundle");
        // The order matters: the bundle must be on disk before a reader is opened on its Data
        // folder, and the global managers are loaded before the scene's objects. LoadFile is
        // static, so nothing in its call shows that it comes after these steps.
        m_Reader.emplace(m_Folder / "Bundle/Data");
        std::string error;
        PlayerLoadGlobalManagers(error, "mainData");
        return BundleDataReader::LoadFile("mainData");
    }

    template<class T> static std::vector<T*> OfClass(const std::vector<Object*>& objects)
    {
        // Keeps the order of the input and also takes objects of classes derived from T. Null
        // entries are passed over, since dynamic_cast of null gives null. The pointers are
        // borrowed.
        std::vector<T*> found;
        for (Object* object : objects)
            if (T* typed = dynamic_cast<T*>(object))
                found.push_back(typed);
        return found;
    }

    // Declared before the reader, so it is destroyed after it.
    TempFolder m_Folder;
    // Optional because a reader can be opened only once the bundle has been built.
    std::optional<BundleDataReader> m_Reader;
};
} // namespace

TEST_F(ScriptComponentBundle, TheClassFieldsComeBackWithTheirValues)
{
    const std::vector<Object*> objects = BuildAndLoad(R"([
        {"class": "Material", "id": "tint", "fields": {"m_Name": "Tint"}},
        {"class": "GameObject", "name": "Panel", "components": [
            {"class": "RectTransform"}, {"class": "CanvasRenderer"},
            {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image",
             "fields": {"m_Material": {"ref": "tint"}, "m_Color": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 1},
                        "m_Type": 3, "m_FillAmount": 0.5}}]}])");

    const std::vector<MonoBehaviour*> behaviours = OfClass<MonoBehaviour>(objects);
    ASSERT_EQ(1u, behaviours.size());
    MonoBehaviour& behaviour = *behaviours[0];
    EXPECT_EQ("DivivUvozev.UI.Image", behaviour.GetScriptFullClassName());
    ASSERT_NE(nullptr, behaviour.GetInstance());
    // The cast is unchecked and relies on the script class name tested above.
    auto& image = *static_cast<DivivUvozev::UI::Image*>(behaviour.GetInstance());
    EXPECT_FLOAT_EQ(0.25f, image.m_Color.r);
    EXPECT_FLOAT_EQ(0.75f, image.m_Color.b);
    // The content gives the enum as its number: 3 has to come back as Filled.
    EXPECT_EQ(DivivUvozev::UI::Image::Type::Filled, image.m_Type);
    EXPECT_FLOAT_EQ(0.5f, image.m_FillAmount);
    EXPECT_TRUE(image.m_FillCenter); // not given: the class's default
    ASSERT_NE(nullptr, image.m_Material);
    const std::vector<Ruvov::Material*> materials = OfClass<Ruvov::Material>(objects);
    ASSERT_EQ(1u, materials.size());
    // The script field and the loaded object are different material types, so they are matched by
    // instance ID instead of by pointer.
    EXPECT_EQ(materials[0]->GetInstanceID(), image.m_Material->GetInstanceID());
}

TEST_F(ScriptComponentBundle, OneScriptPerClassAndFile)
{
    const std::vector<Object*> objects = BuildAndLoad(R"([
        {"class": "GameObject", "components": [{"class": "RectTransform"}, {"class": "CanvasRenderer"},
            {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image"}]},
        {"class": "GameObject", "components": [{"class": "RectTransform"}, {"class": "CanvasRenderer"},
            {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image"}]}])");

    const std::vector<MonoScript*> scripts = OfClass<MonoScript>(objects);
    // Two behaviours use the class, yet the file may hold one script object.
    ASSERT_EQ(1u, scripts.size());
    EXPECT_EQ("Image", scripts[0]->GetClassName());
    // The content's single name "DivivUvozev.UI.Image" comes back in two parts, the class after
    // the last dot and the namespace before it.
    EXPECT_EQ("DivivUvozev.UI", scripts[0]->GetNameSpace());
    EXPECT_EQ("DivivUvozev.UI.dll", scripts[0]->GetAssemblyName());
    // Comparing pointers shows that both behaviours share that very object, not an equal copy.
    for (MonoBehaviour* behaviour : OfClass<MonoBehaviour>(objects))
        EXPECT_EQ(scripts[0], static_cast<MonoScript*>(behaviour->GetScript()));
}

// A script field may name a behaviour that the content lists after it: the
// button comes before the image it targets, and still finds it.
TEST_F(ScriptComponentBundle, AFieldFindsABehaviourListedAfterIt)
{
    const std::vector<Object*> objects = BuildAndLoad(R"([
        {"class": "GameObject", "name": "Button", "components": [
            {"class": "RectTransform"}, {"class": "CanvasRenderer"},
            {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Button",
             "fields": {"m_TargetGraphic": {"ref": "laterImage"}}}]},
        {"class": "GameObject", "name": "Later", "components": [
            {"class": "RectTransform"}, {"class": "CanvasRenderer"},
            {"class": "MonoBehaviour", "id": "laterImage", "script": "DivivUvozev.UI.Image"}]}])");

    DivivUvozev::UI::Selectable* button = nullptr;
    MonoBehaviour* image = nullptr;
    for (MonoBehaviour* behaviour : OfClass<MonoBehaviour>(objects))
    {
        // Only two behaviours are in the scene, so whatever is not the button is taken as the
        // image. The button is held as a Selectable, which is enough to reach targetGraphic().
        if (behaviour->GetScriptFullClassName() == "DivivUvozev.UI.Button")
            button = static_cast<DivivUvozev::UI::Selectable*>(behaviour->GetInstance());
        else
            image = behaviour;
    }
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, image);
    ASSERT_NE(nullptr, button->targetGraphic().Get());
    // The field leads to the script instance and not to the MonoBehaviour that carries it, so the
    // image's instance is what it must equal.
    EXPECT_EQ(image->GetInstance(), button->targetGraphic().Get());
}
