#pragma once

// The controls of a dialog as its logic describes them, without a toolkit:
// each control's name, kind, parent, place, caption and items in the
// interface language, and the values the controls hold.  A window builds
// its widgets from these descriptions and shows the values; the logic
// decides both, so tests read them without a window.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untHtmlHelp.h"  // ControlKind

// Left and top are relative to the parent's client area.  A width or height
// of 0 leaves the control its natural size (a label's text).
struct ControlBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const ControlBounds&) const = default;
};

// One control as the window shows it.
struct ControlLook {
    ControlLook() = default;
    ControlLook(std::string name, ControlKind kind, std::string parent, ControlBounds bounds, bool visible = true,
                std::u16string caption = {}, std::vector<std::u16string> items = {}, int columns = 1)
        : Name(std::move(name)),
          Kind(kind),
          Parent(std::move(parent)),
          Bounds(bounds),
          Visible(visible),
          Caption(std::move(caption)),
          Items(std::move(items)),
          Columns(columns) {}

    std::string Name;
    ControlKind Kind = ControlKind::Label;
    std::string Parent;  // empty: the window itself
    ControlBounds Bounds;
    bool Visible = true;
    std::u16string Caption;
    std::vector<std::u16string> Items;
    int Columns = 1;
};

// The item chosen when no item is: radio groups, lists and combo boxes.
inline constexpr int kNoItem = -1;

// What the controls of a dialog hold, by control name: a check box 0 or 1,
// a radio group, combo box or list the item chosen.
class ControlValues {
public:
    // A control never set holds kNoItem.
    int Get(std::string_view name) const;
    void Set(std::string_view name, int value);
    bool Checked(std::string_view name) const { return Get(name) == 1; }
    void SetChecked(std::string_view name, bool checked) { Set(name, checked ? 1 : 0); }

private:
    std::map<std::string, int, std::less<>> values_;
};

// The look of Name among Looks; nullptr when there is none.
const ControlLook* FindControl(const std::vector<ControlLook>& looks, std::string_view name);

// A caption without its hot-key marks ("&&" stays one "&").
std::u16string WithoutHotKeyMark(std::u16string caption);
