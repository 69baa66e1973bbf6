#pragma once
// ExcusesMng: the old excuse counter. Its count always reads 0, so it never
// lets a level continue; the excuses the player spends are the user record's.
// Setting the count stores it (never below 0) in "NumOfExcuses", and only
// when the stored value changes.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class ExcusesMng : public ZQUSingleton<ExcusesMng>
{
public:
    static constexpr const char* KEY_NUM_OF_EXCUSES = "NumOfExcuses";

    int32_t get_NumOfExcuses() const { return 0; }
    void set_NumOfExcuses(int32_t value);
    int32_t get_NumOfExcusesOnPurchase() const { return 0; }
    bool HasExcuses() const { return get_NumOfExcuses() > 0; }
    void UseExcuse();
    void AddExcusesOnPurchase();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ExcusesMng>& b);
};

// The excuse count on a popup's text.
class NoOfExcusesTxt : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::TextMesh> _txt;

    void Start();
    // Writes the count each frame it differs from the text shown.
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NoOfExcusesTxt>& b);

private:
    int32_t _shown = -1;
};
