/*
 * Answers a product load through the main run loop, never inside LoadProduct itself, and passes
 * the user's "done" to the delegate if one is set.
 */
#include "Platform/Application/StoreProductView.h"

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/RunLoop.h"

StoreProductViewController::StoreProductViewController() = default;

StoreProductViewController::~StoreProductViewController() { *m_Alive = false; }

void StoreProductViewController::LoadProduct(int64_t itemIdentifier,
                                             std::function<void(bool, const std::string&)> completion)
{
    m_Item = itemIdentifier;
    const bool available = GetDeviceProfile().storeAvailable;
    // The posted task holds only a weak pointer, which expires with the controller's last
    // reference to the flag; the completion is then skipped.
    std::weak_ptr<bool> alive = m_Alive;
    GetMainRunLoop().Post([alive, available, completion = std::move(completion)] {
        if (!alive.lock())
            return;
        completion(available, available ? std::string() : std::string("the store cannot be reached"));
    });
}

void StoreProductViewController::TapDone()
{
    if (m_Delegate)
        m_Delegate->productViewControllerDidFinish(*this);
}
