#pragma once

// A collection of browser windows that an owner (the main window's logic)
// may keep while the test keeps the real one: calls and events pass
// through.

#include <memory>

#include "untBrowserInt.h"

namespace browser_test {

class SharedShellWindows : public IShellWindows {
public:
    explicit SharedShellWindows(IShellWindows& real) : real_(real) {
        real_.OnWindowRegistered = [this] {
            if (OnWindowRegistered) OnWindowRegistered();
        };
        real_.OnWindowRevoked = [this] {
            if (OnWindowRevoked) OnWindowRevoked();
        };
        real_.OnWindowChanged = [this] {
            if (OnWindowChanged) OnWindowChanged();
        };
    }
    ~SharedShellWindows() override {
        real_.OnWindowRegistered = nullptr;
        real_.OnWindowRevoked = nullptr;
        real_.OnWindowChanged = nullptr;
    }
    int Count() override { return real_.Count(); }
    std::shared_ptr<IWebBrowser> Item(int index) override { return real_.Item(index); }

private:
    IShellWindows& real_;
};

}  // namespace browser_test
