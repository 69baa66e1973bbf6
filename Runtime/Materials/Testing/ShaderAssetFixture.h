/*
 * Runs shader tests against a known set of shaders: SetUp starts the shader properties, answers
 * name lookups from a map and installs an error shader, and TearDown undoes this in reverse
 * dependency order. Shaders made through NewShader are recorded and destroyed by the fixture. The
 * lookup maps and the search counter are process-wide, so TearDown clears them for the next test.
 * SetUp installs only the by-name hook; a test of built-in lookups sets FindInBuiltinTable itself.
 */
#pragma once
// Test support: a recording device, an error shader installed as the
// default, a name table for unbaked lookups and shader texts the device runs.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ShaderAssetTesting
{
using ShaderBytes = std::vector<std::uint8_t>;

inline std::string ShaderTestPass(const std::string& name = "")
{
    return "Pass { " + (name.empty() ? std::string() : "Name \"" + name + "\" ") +
           "Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
           "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } }";
}

// The rest lands after the subshader, inside the outer braces, so it can add a fallback or further
// subshaders.
inline std::string ShaderText(const std::string& name, const std::string& rest = "")
{
    return "Shader \"" + name + "\" { SubShader { " + ShaderTestPass() + " } " + rest + " }";
}

// A text of the content's built-in shaders, empty when missing.
inline std::string ReadBuiltinShaderText(const std::string& fileName)
{
    std::string path = BUILTIN_SHADERS_DIR;
    path += '/';
    path += fileName;
    std::ifstream file(path);
    std::stringstream text;
    // When the file did not open, nothing is inserted and the result is the empty string.
    text << file.rdbuf();
    return text.str();
}

inline std::map<std::string, Shader*> gShadersByName;

inline Shader* FindInTestTable(const char* name)
{
    auto found = gShadersByName.find(name);
    if (found == gShadersByName.end())
    {
        // The old name is translated only after a direct miss, so an entry stored under the old
        // name wins.
        const char* newName = Shader::FindLegacyShaderName(name);
        found = newName ? gShadersByName.find(newName) : gShadersByName.end();
    }
    return found == gShadersByName.end() ? nullptr : found->second;
}

// The built-in resources by name, with the number of searches made.
inline std::map<std::string, Shader*> gBuiltinShaders;
inline int gBuiltinSearches = 0;

inline Shader* FindInBuiltinTable(const char* resourceName)
{
    // Counted before the lookup, so misses count too.
    ++gBuiltinSearches;
    auto found = gBuiltinShaders.find(resourceName);
    return found == gBuiltinShaders.end() ? nullptr : found->second;
}

class ShaderAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZudadoDor::StartUp();
        savedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasFixedFunction = false;
        GetEngineHooks().shaderByName = FindInTestTable;
        errorShader = NewShader(ShaderText("Hidden/InternalErrorShader"));
        Shader::SetDefault(errorShader);
    }
    void TearDown() override
    {
        // The error shader is left out because its parsed form may still be in use by the others;
        // they go first, then that parsed form, then the error shader itself. A test must not
        // destroy a recorded shader, or it would be destroyed twice here.
        for (Shader* shader : made)
            if (shader != errorShader)
                DestroySingleObject(shader);
        Shader::DeleteDefaultParsedShader();
        DestroySingleObject(errorShader);
        Shader::SetDefault(nullptr);
        GetEngineHooks().shaderByName = nullptr;
        GetEngineHooks().builtinShader = nullptr;
        gShadersByName.clear();
        gBuiltinShaders.clear();
        gBuiltinSearches = 0;
        GetGraphicsCaps() = savedCaps;
        ZudadoDor::ShutDown();
    }
    Shader* NewShader(const std::string& text, ObjectCreationMode mode = kCreateObjectDefault)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, mode));
        made.push_back(shader);
        if (!text.empty())
            shader->SetScriptText(EngineString(text.c_str()), false);
        return shader;
    }
    Shader* Known(const std::string& text)
    {
        Shader* shader = NewShader(text);
        // The key is the name declared in the text, known only after parsing. A second shader of
        // the same name replaces the first in the table, but both stay recorded for destruction.
        gShadersByName[shader->GetName()] = shader;
        return shader;
    }

    // As a member, the device outlives TearDown, so the shaders are destroyed while it still
    // exists.
    ShaderTestDevice device;
    GraphicsCaps savedCaps;
    LogCapture log;
    Shader* errorShader = nullptr;
    std::vector<Shader*> made;
};
} // namespace ShaderAssetTesting
