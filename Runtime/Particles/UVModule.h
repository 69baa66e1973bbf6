#pragma once
// Texture-sheet animation: which tile of a sheet a particle shows over its
// life, as a position in the whole sheet in [0, 1), and the tile counts the
// renderer asks for.
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

class UVModule : public ParticleSystemModule
{
public:
    UVModule() : ParticleSystemModule(false) {}

    // One animation type of 0 or 1, at least one tile each way, a whole
    // number of cycles from 1, a row inside the sheet, progress in [0, 1].
    void CheckConsistency();
    // Writes sheetFrames[i] for i in [first, end).
    void FillSheetFrames(const ParticleBuffer& particles, float* sheetFrames, size_t first, size_t end) const;
    void GetTileCounts(int& outX, int& outY) const
    {
        outX = tilesX;
        outY = tilesY;
    }
    MinMaxCurve& GetFrameOverTime() { return frameOverTime; }
    // Sets the sheet layout and animation, then applies the clamps.
    void SetSheet(int tilesXCount, int tilesYCount, int type, int row, float cycleCount, bool random)
    {
        tilesX = tilesXCount;
        tilesY = tilesYCount;
        animationType = type;
        rowIndex = row;
        cycles = cycleCount;
        randomRow = random;
        CheckConsistency();
    }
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
