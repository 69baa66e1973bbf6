/*
 * Starts the test program for the shader tests: it lists the object classes to be set up, hands
 * them to the shared test runner and returns its result. A test that needs objects of a further
 * class needs that class added here.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/ComputeShader.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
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
