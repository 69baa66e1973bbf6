/*
 * Runs the object tests with a startup list that holds the four classes of
 * GetMaterialClassImplementations plus TextAsset and Texture2D. The list is written out here, so a
 * class added there does not appear in these tests by itself.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Materials/ComputeShader.h"
#include "Runtime/Shaders/Materials/Material.h"
#include "Runtime/Shaders/Materials/ScriptMapper.h"
#include "Runtime/Shaders/Materials/Shader.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<TextAsset>(), MakeClassImplementation<Shader>(),
                        MakeClassImplementation<Ruvov::Material>(), MakeClassImplementation<Texture2D>(),
                        MakeClassImplementation<ScriptMapper>(),
                        MakeClassImplementation<ComputeShader>()};
    return RunObjectTests(argc, argv, startup);
}
