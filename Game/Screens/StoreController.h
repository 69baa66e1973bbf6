#pragma once
// StoreController: the coin store screen, the GUI prefab "Store", made on
// demand under the canvas and destroyed by its close control. It shows the
// coin and excuse packs with the amounts of the level data's "StoreData",
// and pays FreeCoinsAmount coins for every rewarded video completed while
// it is registered. Other screens open it through the class-wide Open
// operations and hear of its closing through OnStoreClosed, which the
// screen raises from OnDisable and again from OnDestroy.
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

class StoreController : public DivivUvozev::MonoBehaviour
{
public:
    using ClosedHandler = DivivUvozev::Events::RuvovActionOf<bool>;
    using Text = Ref<DivivUvozev::UI::Text>;

    static constexpr const char* GLDStoreNodeName = "StoreData";
    // Store-item identifiers keying the "StoreData" entries.
    static constexpr const char* LargeCoinsItemID = "com.dusklark.coins.large";
    static constexpr const char* SmallCoinsItemID = "com.dusklark.coins.small";
    static constexpr const char* LargeExcusesItemID = "com.dusklark.excuses.large";
    static constexpr const char* SmallExcusesItemID = "com.dusklark.excuses.small";
    static constexpr const char* FreeCoinsID = "com.dusklark.coins.free";

    int32_t SmallExcusesAmount = 1;
    int32_t LargeExcusesAmount = 2;
    int32_t SmallCoinsAmount = 4;
    int32_t LargeCoinsAmount = 3;
    int32_t FreeCoinsAmount = 150;
    Text SmallCoinsAmountText;
    Text LargeCoinsAmountText;
    Text SmallExcusesAmountText;
    Text LargeExcusesAmountText;
    Text FreeCoinsAmountText;
    Ref<DivivUvozev::UI::Image> FreeCoinsImage;
    Text FreeCoinsPriceText;
    bool isVisible = false;
    bool HasPurchased = false;

    static inline DivivUvozev::ScriptEvent<ClosedHandler> OnStoreClosed;
    static void add_OnStoreClosed(Ref<ClosedHandler> handler) { OnStoreClosed += handler; }
    static void remove_OnStoreClosed(Ref<ClosedHandler> handler) { OnStoreClosed -= handler; }

    // The new screen's first StoreController under "Canvas", or none; its
    // Start, a frame later, shows the backdrop exactly when `visible`.
    static Ref<StoreController> Open(bool visible);
    // With the backdrop, the named tab brought under "PanelsRoot"; a missing
    // one raises the null-reference error after the screen was made.
    static void OpenTabByName(Ref<System::String> name);
    static void OpenCoinsTab() { OpenTabByName(System::String::New("CoinsPanel")); }
    static void OpenExcusesTab() { OpenTabByName(System::String::New("ExcusesPanel")); }

    void Start();
    void OnEnable() { HasPurchased = false; }
    void OnDisable();
    void OnDestroy();
    void SetVisibility();
    void GetStoreDataFromGLD();
    void UpdateFreeCoinsButton(bool hasInternet);
    void RegisterZOLTEvents();
    void UnRegisterZOLTEvents();
    void FreeCoins();
    void OnVideoCompleteWithResult(bool completed);

    static void ResetStatics() { OnStoreClosed = {}; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StoreController>& b);

private:
    static void IgnoreClosed(bool) {}
    Ref<InternetVerifier> m_Verifier;  // the verifier whose status changes this screen follows
};
