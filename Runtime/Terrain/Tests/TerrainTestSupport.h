/*
 * Creates named terrain data for tests and searches captured log output.
 */
#pragma once
// Objects and checks shared by the terrain module's tests.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Terrain/TerrainData.h"

#include <string>

inline TerrainData& MakeTerrainData(const char* name = "Hills")
{
    // Produce returns a plain Object; the class ID passed in is what makes this cast valid.
    auto& data = *static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    data.SetName(name);
    return data;
}

inline bool Logged(const LogCapture& capture, const std::string& text)
{
    for (const CapturedPrint& print : capture.Prints())
        if (print.text.find(text) != std::string::npos)
            return true;
    return false;
}
