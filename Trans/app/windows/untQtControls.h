#pragma once

// Widgets built from the control descriptions of the dialogs' logic: each
// control gets its name, kind, parent, place, caption and items, and shows
// the value the logic holds for it.  The user's changes come back through
// callbacks.

#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "untFormControls.h"

class QButtonGroup;

// A group box of radio buttons laid out in columns, filled top to bottom.
class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    void SetItems(const std::vector<std::u16string>& items, int columns);
    int ItemIndex() const;
    // kNoItem: no button is chosen.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(buttons_.size()); }
    // The user chose an item.
    std::function<void(int index)> OnChosen;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QButtonGroup* group_;
    std::vector<QWidget*> buttons_;
    int columns_ = 1;
};

// A list of items with ticks, in columns that fill top to bottom.
class TCheckListBox : public QListWidget {
public:
    explicit TCheckListBox(QWidget* parent = nullptr);
    void SetColumns(int columns);
    // Replaces the items; every tick off.
    void SetItems(const std::vector<std::u16string>& items);
    void SetTicks(const std::vector<bool>& ticks);
    bool Ticked(int row) const;
    // The user ticked or cleared a row, or chose one.
    std::function<void(int row, bool ticked)> OnTicked;
    std::function<void(int row)> OnChosen;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    int columns_ = 1;
    bool filling_ = false;
};

// A page control that tells the size its pages get.
class TPageControl : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QSize PageSize() const;
};

class QtControls {
public:
    explicit QtControls(QWidget* root) : root_(root) {}

    // Creates the controls of Looks that do not exist yet (a parent comes
    // before its children) and gives every one its place, visibility,
    // caption and items.
    void Apply(const std::vector<ControlLook>& looks);
    QWidget* Widget(const std::string& name) const;
    template <class T>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(Widget(name));
    }

    // Shows the value of every control that holds one; the user's changes
    // are not reported back while this runs.
    void ShowValues(const ControlValues& values);
    void SetEnabled(const std::string& name, bool enabled);

    // A control that holds a value changed it at the user's hand.
    std::function<void(const std::string& name, int value)> OnValueChanged;
    // A button was clicked.
    std::function<void(const std::string& name)> OnClicked;

private:
    QWidget* create(const ControlLook& look);
    void place(QWidget* widget, const ControlLook& look);

    QWidget* root_;
    std::map<std::string, QWidget*> widgets_;
    std::map<std::string, ControlKind> kinds_;
    bool showing_ = false;
};
