#pragma once
// Which user authorizations (kinds of device access scripts may ask for) are
// granted and which are being requested. Nothing in this program raises a
// request, so the requested set stays empty and no request dialog exists.
class MonoBehaviour;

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

    // Grants what is requested when allowed, and clears the request either
    // way. Remembering a reply is not supported.
    void Reply(bool allowed, bool remember);
    // The behaviour that draws a request dialog: none.
    MonoBehaviour* GetDialogBehaviour() const { return nullptr; }

private:
    int m_Granted = kWebCam | kMicrophone;
    int m_Requested = 0;
};

UserAuthorizationState& GetUserAuthorizationState();
