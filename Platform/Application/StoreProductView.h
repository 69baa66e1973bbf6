#pragma once
// The store's product page as a view controller the application presents:
// this host has no store, so a load answers on a later turn of the main run
// loop, loaded unless the device profile says the store is unavailable. The
// user's "done" is a call a test (standing for the user) makes. Main thread.
#include "Platform/Application/Views/HostWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class StoreProductViewController;

class StoreProductViewDelegate
{
public:
    virtual ~StoreProductViewDelegate() = default;
    virtual void productViewControllerDidFinish(StoreProductViewController& controller) = 0;
};

class StoreProductViewController : public HostViewController
{
public:
    StoreProductViewController();
    ~StoreProductViewController() override;

    void SetDelegate(StoreProductViewDelegate* delegate) { m_Delegate = delegate; }
    StoreProductViewDelegate* Delegate() const { return m_Delegate; }

    // The completion gets whether the page loaded and, when not, why. It is
    // dropped when the controller goes first.
    void LoadProduct(int64_t itemIdentifier, std::function<void(bool loaded, const std::string& error)> completion);
    int64_t RequestedItem() const { return m_Item; }

    // The user taps "done".
    void TapDone();

    uint32_t SupportedInterfaceOrientations() const override { return 2; }

private:
    StoreProductViewDelegate* m_Delegate = nullptr;
    int64_t m_Item = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
