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

const ControlSpec* FindControl(const std::vector<ControlSpec>& specs, std::string_view name) {
    for (const ControlSpec& spec : specs)
        if (spec.Name == name) return &spec;
    return nullptr;
}

std::u16string WithoutHotKeyMark(std::u16string caption) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            caption.erase(i, 1);
            if (i < caption.size() && caption[i] == u'&') continue;  // "&&" stands for "&"
        }
    }
    return caption;
}
