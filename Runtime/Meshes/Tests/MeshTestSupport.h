#pragma once
// Meshes made as code makes them, on a recording device, with helpers to
// fill them and to write stored bytes by hand.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

inline void MeshFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

class MeshTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
        {
            mesh->MainThreadCleanup();
            DestroySingleObject(mesh);
        }
    }

    Mesh* NewMesh()
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        meshes.push_back(mesh);
        return mesh;
    }
    // Made by produce only, for reading stored bytes into.
    Mesh* NewEmptyMesh()
    {
        Mesh* mesh = CreateMeshFromCode();
        meshes.push_back(mesh);
        return mesh;
    }
    // A quad of 4 vertices in the x-y plane and two counter-clockwise triangles.
    Mesh* NewQuad()
    {
        Mesh* mesh = NewMesh();
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 4);
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles);
        return mesh;
    }
    std::vector<std::string> ErrorTexts(const LogCapture& capture) const
    {
        std::vector<std::string> texts;
        for (const CapturedPrint& print : capture.Prints())
            texts.push_back(print.text);
        return texts;
    }
    static bool Mentions(const std::vector<std::string>& texts, const std::string& part)
    {
        for (const std::string& text : texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    RecordingGfxDevice device;
    // The device is the main device for the test; the capabilities come back after it.
    GraphicsServicesScope services{device};
    std::vector<Mesh*> meshes;
};
