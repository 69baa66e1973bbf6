/*
 * Builds the store screen on demand, fills it with amounts from the level data and pays coins for
 * finished reward videos. Open creates the prefab and sets isVisible before the screen's Start
 * runs; Start then applies it, subscribes to the ad and internet events, reads the amounts and
 * sets the state of the free-coins button. FreeCoins only starts a video, and the payment follows
 * later in OnVideoCompleteWithResult. What Start subscribes to must be removed again, which
 * OnDisable and OnDestroy do before the screen is gone.
 */
#include "Game/Screens/StoreController.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/StoreLevelData.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"

namespace
{
using DivivUvozev::Color32;
using System::String;

// Turns a failed search into the script null-reference error, so that callers can use the result
// without a check of their own.
Ref<DivivUvozev::GameObject> FindObjectOrRaise(const Ref<String>& name)
{
    Ref<DivivUvozev::GameObject> found = DivivUvozev::GameObject::Find(name);
    if (found.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    return found;
}

// One amount of the store data, written to its text at once.
void ReadStoreAmount(const Ref<StoreLevelData::Dictionary>& node, const char* id, int32_t& amount,
                     const Ref<DivivUvozev::UI::Text>& text)
{
    // If Amount raises, neither the field nor the text has changed yet, and both keep their
    // earlier values. An entry of 150 gives the field 150 and the text "150".
    amount = StoreLevelData::Amount(node, id);
    text->set_text(String::New(std::to_string(amount)));
}

// The analytics calls below take a level twice; both arguments get this one value.
int32_t OpenLevel() { return PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(); }
} // namespace

// Callers must be ready for an empty result, which comes back when there is no "Canvas" or no
// StoreController under it.
Ref<StoreController> StoreController::Open(bool visible)
{
    InstantiateGUIPrefab::CreatePrefab(String::New("Store"));
    Ref<DivivUvozev::GameObject> canvas = DivivUvozev::GameObject::Find(String::New("Canvas"));
    if (canvas.Get() == nullptr)
        return nullptr;
    // The argument true includes inactive objects in the search, so a store that is not active yet
    // is found as well.
    System::ArrayOf<Ref<StoreController>> stores = canvas->GetComponentsInChildren<StoreController>(true);
    if (stores.Length() == 0)
        return nullptr;
    // This has to be set before the screen's Start, where SetVisibility reads it; a later change
    // needs another call of SetVisibility.
    stores[0]->isVisible = visible;
    return stores[0];
}

// Open's result is not used here: the tab and its new parent are looked up by object name across
// the scene. Both are found before the parent is changed, so a missing one leaves the tab where it
// was.
void StoreController::OpenTabByName(Ref<String> name)
{
    Open(true);
    Ref<DivivUvozev::GameObject> root = FindObjectOrRaise(String::New("PanelsRoot"));
    Ref<DivivUvozev::GameObject> tab = FindObjectOrRaise(name);
    tab->transform()->SetParent(root->transform());
}

// The backdrop image and the "bg" child are both optional, and each is skipped when absent. Only
// these two are switched; the rest of the screen does not depend on isVisible.
void StoreController::SetVisibility()
{
    if (Ref<DivivUvozev::UI::Image> backdrop = GetComponent<DivivUvozev::UI::Image>(); backdrop.Get())
        backdrop->set_enabled(isVisible);
    if (Ref<DivivUvozev::Transform> bg = transform()->Find(String::New("bg")); bg.Get())
        bg->gameObject()->SetActive(isVisible);
}

void StoreController::Start()
{
    SetVisibility();
    OnStoreClosed += ClosedHandler::New<&StoreController::IgnoreClosed>();
    // The subscriptions come before the level data is read, because a bad entry there raises an
    // error and ends Start. OnDestroy can then still remove them in the usual way.
    RegisterZOLTEvents();
    m_Verifier = InternetVerifier::Instance();
    if (m_Verifier.Get())
        m_Verifier->OnInternetStatusChanged +=
            InternetVerifier::StatusHandler::New<&StoreController::UpdateFreeCoinsButton>(Ref<StoreController>(this));
    GetStoreDataFromGLD();
    // The event reports changes only, so the present connection state has to be applied once by
    // hand.
    UpdateFreeCoinsButton(InternetVerifier::HasInternetConnection());
}

void StoreController::GetStoreDataFromGLD()
{
    Ref<StoreLevelData::Dictionary> levelData = ZOLTWrapper::GetGLDInfo();
    const Ref<String> key = String::New(GLDStoreNodeName);
    // Without level data or its store node the amounts keep their present values, at first the
    // defaults in the class, and the texts stay as the prefab has them.
    if (levelData.Get() == nullptr || !levelData->ContainsKey(key))
    {
        DivivUvozev::Debug::Log(String::New("No StoreData node found"));
        return;
    }
    Ref<StoreLevelData::Dictionary> node = DivivUvozev::CastTo<StoreLevelData::Dictionary>((*levelData)[key]);
    if (node.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The entries are read one by one, and the first bad one ends the reading. If the small coins
    // entry is negative, the large coins are already updated while the excuses and free coins keep
    // their old amounts.
    ReadStoreAmount(node, LargeCoinsItemID, LargeCoinsAmount, LargeCoinsAmountText);
    ReadStoreAmount(node, SmallCoinsItemID, SmallCoinsAmount, SmallCoinsAmountText);
    ReadStoreAmount(node, LargeExcusesItemID, LargeExcusesAmount, LargeExcusesAmountText);
    ReadStoreAmount(node, SmallExcusesItemID, SmallExcusesAmount, SmallExcusesAmountText);
    ReadStoreAmount(node, FreeCoinsID, FreeCoinsAmount, FreeCoinsAmountText);
}

void StoreController::UpdateFreeCoinsButton(bool hasInternet)
{
    // The ad service is asked only when there is a connection. Within this class the state is
    // worked out at Start and at each reported change of the connection.
    const bool ready = hasInternet && ZOLTWrapper::Instance()->IsRewardedAdReady();
    FreeCoinsImage->set_color(ready ? Color32(255, 255, 255, 255) : Color32(99, 99, 99, 199));
    FreeCoinsPriceText->set_color(ready ? Color32(255, 255, 255, 255) : Color32(56, 56, 56, 255));
    // Outline and button are optional components, while the image and the price text must be set.
    // Disabling the button component is what stops taps; the grey colours only show it.
    if (Ref<DivivUvozev::UI::Outline> outline = FreeCoinsPriceText->GetComponent<DivivUvozev::UI::Outline>(); outline.Get())
        outline->set_enabled(ready);
    if (Ref<DivivUvozev::UI::Button> button = FreeCoinsImage->GetComponent<DivivUvozev::UI::Button>(); button.Get())
        button->set_enabled(ready);
}

void StoreController::RegisterZOLTEvents()
{
    ZOLTWrapper::onRewardedAdDidCloseWithResult +=
        ZOLTWrapper::ResultNotice::New<&StoreController::OnVideoCompleteWithResult>(Ref<StoreController>(this));
}

// Also called when nothing is registered any more, as OnDisable and OnDestroy both use it. The
// handler is a new object each time and has to match the registered one by object and method.
void StoreController::UnRegisterZOLTEvents()
{
    ZOLTWrapper::onRewardedAdDidCloseWithResult -=
        ZOLTWrapper::ResultNotice::New<&StoreController::OnVideoCompleteWithResult>(Ref<StoreController>(this));
}

// No coins are added here, since the player may still close the video early; the analytics event
// records only the start.
void StoreController::FreeCoins()
{
    ZOLTWrapper::Instance()->ShowRewardedAd();
    const int32_t level = OpenLevel();
    DeltaDNA::DeltaDNAHelper::RewardedVideoStarted(level, level);
}

void StoreController::OnVideoCompleteWithResult(bool completed)
{
    // A video closed before its end pays nothing and sends no transaction event.
    if (!completed)
        return;
    Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    // AddCoins stops at the 32-bit maximum, so a very rich player's balance cannot wrap to a
    // negative number. The new balance is saved before the analytics event is sent.
    persistence->User->set_Coins(StoreLevelData::AddCoins(persistence->User->Coins(), FreeCoinsAmount));
    persistence->Save();
    const int32_t level = OpenLevel();
    DeltaDNA::DeltaDNAHelper::FreeCoinsVideoTransaction(level, level, FreeCoinsAmount);
}

void StoreController::OnDisable()
{
    UnRegisterZOLTEvents();
    // Listeners get HasPurchased as it stands now; OnEnable sets it back to false for the next
    // showing.
    OnStoreClosed.Invoke(HasPurchased);
}

void StoreController::OnDestroy()
{
    UnRegisterZOLTEvents();
    OnStoreClosed.Invoke(HasPurchased);
    // The reference kept since Start is used, so the verifier need not be looked up during
    // destruction. Moving it out also clears the member; it is empty when Start did not run or
    // found no verifier.
    if (Ref<InternetVerifier> verifier = std::move(m_Verifier); verifier.Get())
        verifier->OnInternetStatusChanged -=
            InternetVerifier::StatusHandler::New<&StoreController::UpdateFreeCoinsButton>(Ref<StoreController>(this));
}

// Fields and methods are registered under the names scripts and scenes know them by. isVisible,
// HasPurchased and m_Verifier are marked as not serialized, since they belong to one showing of
// the screen.
void StoreController::DescribeScriptClass(ScriptRuntime::ClassBuilder<StoreController>& b)
{
    using S = StoreController;
    constexpr uint32_t kPublic = ScriptRuntime::kFieldPublic;
    b.Name("", "StoreController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("SmallExcusesAmount", &S::SmallExcusesAmount, kPublic)
        .Field("LargeExcusesAmount", &S::LargeExcusesAmount, kPublic)
        .Field("SmallCoinsAmount", &S::SmallCoinsAmount, kPublic)
        .Field("LargeCoinsAmount", &S::LargeCoinsAmount, kPublic)
        .Field("FreeCoinsAmount", &S::FreeCoinsAmount, kPublic)
        .Field("SmallCoinsAmountText", &S::SmallCoinsAmountText, kPublic)
        .Field("LargeCoinsAmountText", &S::LargeCoinsAmountText, kPublic)
        .Field("SmallExcusesAmountText", &S::SmallExcusesAmountText, kPublic)
        .Field("LargeExcusesAmountText", &S::LargeExcusesAmountText, kPublic)
        .Field("FreeCoinsAmountText", &S::FreeCoinsAmountText, kPublic)
        .Field("FreeCoinsImage", &S::FreeCoinsImage, kPublic)
        .Field("FreeCoinsPriceText", &S::FreeCoinsPriceText, kPublic)
        .Field("isVisible", &S::isVisible, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("HasPurchased", &S::HasPurchased, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Verifier", &S::m_Verifier, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&S::Open>("Open")
        .Method<&S::OpenTabByName>("OpenTabByName")
        .Method<&S::OpenCoinsTab>("OpenCoinsTab")
        .Method<&S::OpenExcusesTab>("OpenExcusesTab")
        .Method<&S::add_OnStoreClosed>("add_OnStoreClosed")
        .Method<&S::remove_OnStoreClosed>("remove_OnStoreClosed")
        .Method<&S::Start>("Start")
        .Method<&S::OnEnable>("OnEnable")
        .Method<&S::OnDisable>("OnDisable")
        .Method<&S::OnDestroy>("OnDestroy")
        .Method<&S::SetVisibility>("SetVisibility")
        .Method<&S::GetStoreDataFromGLD>("GetStoreDataFromGLD")
        .Method<&S::UpdateFreeCoinsButton>("UpdateFreeCoinsButton")
        .Method<&S::RegisterZOLTEvents>("RegisterZOLTEvents")
        .Method<&S::UnRegisterZOLTEvents>("UnRegisterZOLTEvents")
        .Method<&S::FreeCoins>("FreeCoins")
        .Method<&S::OnVideoCompleteWithResult>("OnVideoCompleteWithResult")
        .Method<&S::IgnoreClosed>("IgnoreClosed");
}
