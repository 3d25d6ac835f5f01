/*
 * Creates Qt widgets from a list of ControlLook records and moves values between them and a dialog
 * by control name. Apply() creates a widget the first time its name appears and updates it
 * afterwards, ShowValues() writes the values, and user changes come back through OnValueChanged
 * and OnClicked. While either of the first two runs, showing_ is set so that the widgets' own
 * signals are not reported as user input. The radio group, check list and page control add the
 * column layout, silent filling and page measuring that the plain Qt classes lack.
 */
#include "untQtControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTabWidgetFrame>

#include "untQtPlatform.h"

// ---- Radio group --------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    // idClicked comes from clicks and not from setChecked(), so SetItemIndex() does not call
    // OnChosen.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (OnChosen) OnChosen(id);
    });
}

// Reuses the existing buttons and adds or removes them only at the end, so a button's id in the
// group stays equal to its index in buttons_.
void TRadioGroup::SetItems(const std::vector<std::u16string>& items, int columns) {
    columns_ = std::max(columns, 1);
    // Read before any button is deleted, as deleting the checked one would lose the choice.
    const int checked = ItemIndex();
    while (buttons_.size() > items.size()) {
        QWidget* button = buttons_.back();
        buttons_.pop_back();
        // A deleted button leaves its group and its parent by itself, so the group keeps no stale
        // pointer.
        delete button;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == buttons_.size()) {
            auto* button = new QRadioButton(this);
            button->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
            group_->addButton(button, static_cast<int>(i));
            buttons_.push_back(button);
            // A child added to a parent that is already visible stays hidden until it is shown.
            button->show();
        }
        static_cast<QRadioButton*>(buttons_[i])->setText(ToQString(items[i]));
    }
    // The choice survives a change of captions. With item 4 chosen and only 3 items left, nothing
    // is chosen.
    SetItemIndex(checked < Count() ? checked : kNoItem);
    arrange();
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    // An index outside the items, kNoItem included, falls through to clearing the choice.
    if (index >= 0 && index < Count()) {
        group_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button on; none is chosen only with the
    // exclusion off for a moment.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons()) button->setChecked(false);
    group_->setExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrange();
}

void TRadioGroup::arrange() {
    // Items fill the columns top to bottom; the rows share the height below
    // the caption.
    if (buttons_.empty()) return;
    const int count = Count();
    // Rounded up so that every item gets a place: 5 items in 2 columns give 3 per column, items 0
    // to 2 in the first and 3 and 4 in the second.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int textHeight = fontMetrics().height();
    const int columnWidth = (width() - 10) / columns_;
    const int rowsSpace = height() - textHeight - 5;
    const int rowHeight = rowsSpace / perColumn;
    // Half of the pixels left over by the division go above the first row: 62 pixels for 4 rows
    // give rows of 15, remainder 2, so 1 pixel is added on top.
    const int topMargin = textHeight + 1 + (rowsSpace % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->setGeometry(8 + (i / perColumn) * columnWidth,
                                                           topMargin + (i % perColumn) * rowHeight, columnWidth - 4,
                                                           rowHeight);
}

// ---- Check list box ------------------------------------------------------------

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFlow(QListView::TopToBottom);
    // Wrapping a top-to-bottom flow is what makes the columns: rows that do not fit below start
    // the next one.
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged also fires when code sets a tick, so filling_ keeps SetItems() and
        // SetTicks() from reporting back as the user.
        if (!filling_ && OnTicked) OnTicked(row(item), item->checkState() == Qt::Checked);
    });
    connect(this, &QListWidget::currentRowChanged, this, [this](int current) {
        if (!filling_ && OnChosen) OnChosen(current);
    });
}

void TCheckListBox::SetColumns(int columns) {
    // At least 1, because arrange() divides by it.
    columns_ = std::max(columns, 1);
    arrange();
}

void TCheckListBox::SetItems(const std::vector<std::u16string>& items) {
    filling_ = true;
    clear();
    for (const std::u16string& text : items) {
        auto* item = new QListWidgetItem(ToQString(text), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Still under filling_, so clearing the current row does not reach OnChosen.
    setCurrentRow(kNoItem);
    filling_ = false;
    arrange();
}

void TCheckListBox::SetTicks(const std::vector<bool>& ticks) {
    filling_ = true;
    for (int i = 0; i < count(); ++i) {
        // Rows beyond the end of the ticks are unticked: with 5 rows and 3 ticks, rows 3 and 4 are
        // cleared.
        const bool ticked = static_cast<std::size_t>(i) < ticks.size() && ticks[static_cast<std::size_t>(i)];
        item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

bool TCheckListBox::Ticked(int row) const {
    // item() gives null for a row out of range, which then counts as unticked.
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    arrange();
}

void TCheckListBox::arrange() {
    // A text height of 13 gives the minimum of 16, and 17 gives 19. The cell width is an equal
    // share of the viewport, so 300 pixels in 3 columns make cells of 100.
    const int rowHeight = std::max(fontMetrics().height() + 2, 16);
    setGridSize(QSize(viewport()->width() / columns_, rowHeight));
}

// ---- Page control --------------------------------------------------------------

QSize TPageControl::PageSize() const {
    // The style works out the contents area from the control's present size and tab bar, so the
    // control must have its final size for the answer to hold.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).size();
}

// ---- Building -------------------------------------------------------------------

QWidget* QtControls::Widget(const std::string& name) const {
    const auto found = widgets_.find(name);
    return found == widgets_.end() ? nullptr : found->second;
}

QWidget* QtControls::create(const ControlLook& look) {
    // A parent has to come before its children in the list; a name not yet created puts the child
    // on the root widget.
    QWidget* parent = look.Parent.empty() ? root_ : Widget(look.Parent);
    if (!parent) parent = root_;
    const std::string name = look.Name;
    QWidget* widget = nullptr;
    switch (look.Kind) {
        case ControlKind::PageControl: widget = new TPageControl(parent); break;
        case ControlKind::Page: {
            // Made without a parent because addTab() takes it over; the fallback sets the parent
            // by hand.
            widget = new QWidget();
            if (auto* pages = dynamic_cast<QTabWidget*>(parent))
                pages->addTab(widget, QString());
            else
                widget->setParent(parent);
            break;
        }
        case ControlKind::Frame: widget = new QFrame(parent); break;
        case ControlKind::GroupBox: widget = new QGroupBox(parent); break;
        case ControlKind::RadioGroup: {
            auto* group = new TRadioGroup(parent);
            // The name is captured by value, since the handler outlives the look it was created
            // from.
            group->OnChosen = [this, name](int index) {
                if (!showing_ && OnValueChanged) OnValueChanged(name, index);
            };
            widget = group;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(parent);
            // toggled also fires when code changes the box, so here the showing_ test is what
            // stops ShowValues() from echoing.
            QObject::connect(box, &QCheckBox::toggled, box, [this, name](bool checked) {
                if (!showing_ && OnValueChanged) OnValueChanged(name, checked ? 1 : 0);
            });
            widget = box;
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            widget = label;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            QObject::connect(combo, &QComboBox::activated, combo, [this, name](int index) {
                if (!showing_ && OnValueChanged) OnValueChanged(name, index);
            });
            widget = combo;
            break;
        }
        case ControlKind::CheckListBox: {
            auto* list = new TCheckListBox(parent);
            // Only the current row travels as the control's value; ticks have their own callback,
            // OnTicked, which the dialog sets.
            list->OnChosen = [this, name](int row) {
                if (!showing_ && OnValueChanged) OnValueChanged(name, row);
            };
            widget = list;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(parent);
            // Otherwise a focused button in a dialog would become the default and take the Enter
            // key.
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, button, [this, name] {
                if (OnClicked) OnClicked(name);
            });
            widget = button;
            break;
        }
        case ControlKind::Edit: widget = new QLineEdit(parent); break;
        case ControlKind::Image: {
            auto* image = new QLabel(parent);
            image->setScaledContents(true);  // the picture is stretched over the control
            widget = image;
            break;
        }
        case ControlKind::Bevel: {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            widget = line;
            break;
        }
        case ControlKind::Other: widget = new QWidget(parent); break;
    }
    widget->setObjectName(QString::fromStdString(name));
    // The Qt parents own the widgets; these maps only find them. Both receive the same names, so a
    // name in kinds_ has its widget here.
    widgets_[name] = widget;
    kinds_[name] = look.Kind;
    return widget;
}

void QtControls::place(QWidget* widget, const ControlLook& look) {
    const ControlBounds& b = look.Bounds;
    switch (look.Kind) {
        case ControlKind::Page: return;  // the page control places its pages
        case ControlKind::Bevel: {
            // The line lies along the foot of the control's place.
            constexpr int kLine = 2;
            // With Top 10 and Height 8 the line is put at 16 and ends at 18; a height below 2
            // leaves it at Top.
            widget->setGeometry(b.Left, b.Top + std::max(b.Height - kLine, 0), b.Width, kLine);
            return;
        }
        default: break;
    }
    if (b.Width > 0 && b.Height > 0) {
        widget->setGeometry(b.Left, b.Top, b.Width, b.Height);
    } else {
        // A missing width or height means the widget takes the size of its content. A given width
        // still applies, and the fitted height is kept.
        widget->adjustSize();
        widget->move(b.Left, b.Top);
        if (b.Width > 0) widget->resize(b.Width, widget->height());
    }
}

// Can be repeated with new captions or bounds. Widgets whose names are absent from the list are
// left as they are.
void QtControls::Apply(const std::vector<ControlLook>& looks) {
    showing_ = true;
    for (const ControlLook& look : looks) {
        QWidget* widget = Widget(look.Name);
        if (!widget) widget = create(look);
        const QString caption = ToQString(look.Caption);
        switch (look.Kind) {
            case ControlKind::Page:
                if (auto* pages = dynamic_cast<QTabWidget*>(Widget(look.Parent))) {
                    const int index = pages->indexOf(widget);
                    pages->setTabText(index, caption);
                    // A hidden page loses its tab as well, which hiding the page widget alone
                    // would not do.
                    pages->setTabVisible(index, look.Visible);
                }
                break;
            case ControlKind::GroupBox: static_cast<QGroupBox*>(widget)->setTitle(caption); break;
            case ControlKind::RadioGroup: {
                auto* group = static_cast<TRadioGroup*>(widget);
                group->setTitle(caption);
                group->SetItems(look.Items, look.Columns);
                break;
            }
            case ControlKind::CheckBox: static_cast<QCheckBox*>(widget)->setText(caption); break;
            case ControlKind::Label: static_cast<QLabel*>(widget)->setText(caption); break;
            case ControlKind::Button: static_cast<QPushButton*>(widget)->setText(caption); break;
            case ControlKind::ComboBox: {
                auto* combo = static_cast<QComboBox*>(widget);
                // clear() loses the choice, and adding to an empty box selects the first item, so
                // the old index is put back, or none if the list became shorter.
                const int current = combo->currentIndex();
                combo->clear();
                for (const std::u16string& item : look.Items) combo->addItem(ToQString(item));
                combo->setCurrentIndex(current < combo->count() ? current : kNoItem);
                break;
            }
            case ControlKind::CheckListBox: {
                auto* list = static_cast<TCheckListBox*>(widget);
                // The rows are not filled here; the dialog does that through SetItems(), so
                // arranging again keeps rows and ticks.
                list->SetColumns(look.Columns);
                break;
            }
            default: break;
        }
        place(widget, look);
        // The tab widget decides which page shows; making pages visible here would bring up ones
        // that are not current.
        if (look.Kind != ControlKind::Page) widget->setVisible(look.Visible);
    }
    showing_ = false;
}

void QtControls::ShowValues(const ControlValues& values) {
    showing_ = true;
    for (const auto& [name, kind] : kinds_) {
        QWidget* widget = Widget(name);
        const int value = values.Get(name);
        switch (kind) {
            case ControlKind::RadioGroup: static_cast<TRadioGroup*>(widget)->SetItemIndex(value); break;
            // Only the value 1 ticks the box; any other value clears it.
            case ControlKind::CheckBox: static_cast<QCheckBox*>(widget)->setChecked(value == 1); break;
            case ControlKind::ComboBox: static_cast<QComboBox*>(widget)->setCurrentIndex(value); break;
            case ControlKind::CheckListBox: {
                auto* list = static_cast<TCheckListBox*>(widget);
                // The list's own filling_ is off here, so it is showing_ that keeps this change of
                // row from being reported.
                if (list->currentRow() != value) list->setCurrentRow(value);
                break;
            }
            default: break;
        }
    }
    showing_ = false;
}

void QtControls::SetEnabled(const std::string& name, bool enabled) {
    // A name without a widget is ignored.
    if (QWidget* widget = Widget(name)) widget->setEnabled(enabled);
}
