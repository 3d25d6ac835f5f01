/*
 * Stores control values by name, finds a control's description and strips hot-key marks from
 * captions.
 */
#include "untFormControls.h"

int ControlValues::Get(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? kNoItem : found->second;
}

void ControlValues::Set(std::string_view name, int value) {
    const auto found = values_.find(name);
    if (found == values_.end())
        values_.emplace(std::string(name), value);
    else
        found->second = value;
}

// The pointer refers into Looks, so it is valid only while that vector lives unchanged.
const ControlLook* FindControl(const std::vector<ControlLook>& looks, std::string_view name) {
    for (const ControlLook& look : looks)
        if (look.Name == name) return &look;
    return nullptr;
}

std::u16string WithoutHotKeyMark(std::u16string caption) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // The next character moves into place i and the loop steps over it, so "A&&B" becomes
            // "A&B".
            caption.erase(i, 1);
            if (i < caption.size() && caption[i] == u'&') continue;  // "&&" stands for "&"
        }
    }
    return caption;
}
