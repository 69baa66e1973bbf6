#pragma once
// Texture-sheet animation: which tile of a sheet a particle shows over its
// life. Its particle work lands with the render data; here are its stored
// form and clamps, and the tile counts the renderer asks for.
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstdint>

class UVModule : public ParticleSystemModule
{
public:
    UVModule() : ParticleSystemModule(false) {}

    // One animation type of 0 or 1, at least one tile each way, a whole
    // number of cycles from 1, a row inside the sheet, progress in [0, 1].
    void CheckConsistency();
    void GetTileCounts(int& outX, int& outY) const
    {
        outX = tilesX;
        outY = tilesY;
    }
    MinMaxCurve& GetFrameOverTime() { return frameOverTime; }
    int GetAnimationType() const { return animationType; }
    int GetRowIndex() const { return rowIndex; }
    float GetCycles() const { return cycles; }
    bool GetRandomRow() const { return randomRow; }

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }

private:
    MinMaxCurve frameOverTime;
    std::int32_t tilesX = 1;
    std::int32_t tilesY = 1;
    std::int32_t animationType = 0;
    std::int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};
