#include "Game/Kit/ZQUOverLayMsg.h"

#include "Game/Data/EventManager.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

Ref<GameObject> OverlayChild(const Ref<GameObject>& view, const char* name)
{
    return view->transform()->Find(System::String::New(name))->gameObject();
}

// The world points of the screen's bottom-left and top-right corners.
std::pair<Vector3, Vector3> ScreenCorners()
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    const Vector3 bottomLeft = camera->ScreenToWorldPoint(Vector3{0, 0, 0});
    const Vector3 topRight = camera->ScreenToWorldPoint(Vector3{static_cast<float>(DivivUvozev::Screen::width()),
                                                                static_cast<float>(DivivUvozev::Screen::height()), 0});
    return {bottomLeft, topRight};
}
} // namespace

void ZQUOverLayMsg::Awake()
{
    view = DivivUvozev::CastTo<GameObject>(Instantiate(DivivUvozev::Resources::Load(System::String::New(PREFAB_PATH))));
    DontDestroyOnLoad(view);
    InitBtn();
    InitTxt();
    m_BackButtonHandler = Callback::New<&ZQUOverLayMsg::OnBackButtonPressed>(Ref<System::Object>(this));
    EventManager::backButtonPressed += m_BackButtonHandler;
    Hide();
}

void ZQUOverLayMsg::OnDestroy()
{
    EventManager::backButtonPressed -= m_BackButtonHandler;
    // The handler's target is this box: dropping it ends the cycle.
    m_BackButtonHandler = nullptr;
}

void ZQUOverLayMsg::InitBtn()
{
    _okBtn = OverlayChild(view, "OkBtn");
    _okBtn->AddComponent<ZQUOverLayOkBtn>();
    if (_okBtn->GetComponent<DivivUvozev::BoxCollider2D>() == nullptr)
        _okBtn->AddComponent<DivivUvozev::BoxCollider2D>();
    _yesBtn = OverlayChild(view, "yesBtn");
    _noBtn = OverlayChild(view, "noBtn");
    _loadingAnim = OverlayChild(view, "LoadingAnim");
}

void ZQUOverLayMsg::InitTxt()
{
    _msgTxt = OverlayChild(view, "Txt")->GetComponent<DivivUvozev::TextMesh>();
}

void ZQUOverLayMsg::Show(String msg, bool showBtn, bool notify)
{
    DivivUvozev::Debug::Log(KitText::Join(gameObject()->name(), " Show(", msg, ",", showBtn ? "True" : "False", ")"));
    showed = true;
    _yesBtn->SetActive(false);
    _noBtn->SetActive(false);
    _notifyOnButtonPress = notify;
    view->renderer()->set_enabled(true);
    UpdateCollider();
    UpdatePos();
    _msgTxt->set_text(msg);
    view->SetActive(true);
    _okBtn->SetActive(showBtn);
}

void ZQUOverLayMsg::UpdateCollider()
{
    Ref<DivivUvozev::BoxCollider2D> collider = view->GetComponent<DivivUvozev::BoxCollider2D>();
    if (collider == nullptr)
        collider = view->AddComponent<DivivUvozev::BoxCollider2D>();
    collider->set_isTrigger(true);
    const auto [bottomLeft, topRight] = ScreenCorners();
    collider->set_size(DivivUvozev::Vector2{topRight.x - bottomLeft.x, topRight.y - bottomLeft.y});
}

void ZQUOverLayMsg::UpdatePos()
{
    const auto [bottomLeft, topRight] = ScreenCorners();
    const Vector3 centre = Vector3::Lerp(bottomLeft, topRight, 0.5f);
    const float cameraZ = DivivUvozev::Camera::main()->transform()->position().z;
    view->transform()->set_position(Vector3{centre.x, centre.y, cameraZ + 2});
}

void ZQUOverLayMsg::ShowInvisibleOverlay()
{
    Show(System::String::Empty(), false, false);
    view->renderer()->set_enabled(false);
}

void ZQUOverLayMsg::ShowQuitPopup()
{
    Show(System::String::New("Quit the game?"), true, false);
    _yesBtn->SetActive(true);
    _noBtn->SetActive(true);
    _okBtn->SetActive(false);
    _loadingAnim->SetActive(false);
}

void ZQUOverLayMsg::Hide()
{
    DivivUvozev::Debug::Log(KitText::Join(gameObject()->name(), " HideOverLay()"));
    if (view != nullptr)
    {
        showed = false;
        view->SetActive(false);
    }
}

bool ZQUOverLayMsg::IsVisible() { return gameObject()->activeInHierarchy(); }

void ZQUOverLayMsg::ButtonPressed()
{
    Hide();
    if (_notifyOnButtonPress)
        onButtonPressedEvent.Invoke();
}

void ZQUOverLayMsg::OnBackButtonPressed()
{
    if (_okBtn->activeSelf())
        Hide();
}

void ZQUOverLayMsg::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUOverLayMsg>& b)
{
    using C = ZQUOverLayMsg;
    b.Name("", "ZQUOverLayMsg")
        .Base<ZQUSingleton<ZQUOverLayMsg>>()
        .Field("view", &C::view)
        .Field("_msgTxt", &C::_msgTxt, ScriptRuntime::kFieldPrivate)
        .Field("_okBtn", &C::_okBtn, ScriptRuntime::kFieldPrivate)
        .Field("_yesBtn", &C::_yesBtn, ScriptRuntime::kFieldPrivate)
        .Field("_noBtn", &C::_noBtn, ScriptRuntime::kFieldPrivate)
        .Field("_loadingAnim", &C::_loadingAnim, ScriptRuntime::kFieldPrivate)
        .Field("_notifyOnButtonPress", &C::_notifyOnButtonPress, ScriptRuntime::kFieldPrivate)
        .Field("onButtonPressedEvent", &C::onButtonPressedEvent, DivivUvozev::kEventField)
        .StaticField("showed", &C::showed)
        .Field("m_BackButtonHandler", &C::m_BackButtonHandler, ScriptRuntime::kFieldPrivate)
        .Method<static_cast<void (C::*)(String, bool, bool)>(&C::Show)>("Show")
        .Method<static_cast<void (C::*)(String)>(&C::Show)>("Show")
        .Method<&C::ShowInvisibleOverlay>("ShowInvisibleOverlay")
        .Method<&C::ShowQuitPopup>("ShowQuitPopup")
        .Method<&C::Hide>("Hide")
        .Method<&C::IsVisible>("IsVisible")
        .Method<&C::ButtonPressed>("ButtonPressed")
        .Method<&C::add_onButtonPressedEvent>("add_onButtonPressedEvent")
        .Method<&C::remove_onButtonPressedEvent>("remove_onButtonPressedEvent")
        .Method<&C::Awake>("Awake")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::OnBackButtonPressed>("OnBackButtonPressed")
        .Method<&C::UpdateCollider>("UpdateCollider")
        .Method<&C::UpdatePos>("UpdatePos");
}

void ZQUOverLayOkBtn::OnMouseUpAsButton() { ZQUOverLayMsg::Instance()->ButtonPressed(); }

void ZQUOverLayOkBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUOverLayOkBtn>& b)
{
    b.Name("", "ZQUOverLayOkBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ZQUOverLayOkBtn::OnMouseUpAsButton>("OnMouseUpAsButton");
}
