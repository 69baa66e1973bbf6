#pragma once
// Which user authorizations (kinds of device access scripts may ask for) are
// granted and which are being requested, and the request dialog's game
// object while a request is pending. Nothing in the player raises a request
// yet, so in a plain run the requested set stays empty and no dialog exists.
class MonoBehaviour;
namespace Ruvov
{
class GameObject;
}

class UserAuthorizationState
{
public:
    enum : int
    {
        kWebCam = 1,
        kMicrophone = 2,
    };

    int GetGranted() const { return m_Granted; }
    // What GetUserAuthorizationRequestMode_Internal answers.
    int GetRequested() const { return m_Requested; }

    // Asks for the given kinds (bits outside kWebCam and kMicrophone are
    // ignored); the request stays pending until replied to.
    void Request(int modes);
    // Grants what is requested when allowed, and clears the request either
    // way. Remembering a reply is not supported.
    void Reply(bool allowed, bool remember);
    // While a request is pending: the dialog behaviour of a game object
    // hidden in the hierarchy with a Transform and a UserAuthorizationDialog,
    // made on first need. With none pending the object is destroyed and null
    // answered. Main thread; the GUI manager asks for every event.
    MonoBehaviour* GetDialogBehaviour();
    // Whether GetDialogBehaviour would answer null and change nothing: no
    // request pending and no dialog object left to destroy.
    bool IsIdle() const { return m_Requested == 0 && m_DialogObjectID == 0; }

private:
    Ruvov::GameObject* CreateDialogObject();

    int m_Granted = kWebCam | kMicrophone;
    int m_Requested = 0;
    int m_DialogObjectID = 0;
};

UserAuthorizationState& GetUserAuthorizationState();
