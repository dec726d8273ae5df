// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/accessible_interfaces.h"

#include "ui/accessibility/accessible_line_edit.h"
#include "ui/accessibility/accessible_texts.h"
#include "ui/accessibility/result_texts.h"
#include "ui/controls/entry_combo_box.h"
#include "ui/controls/layout_table.h"
#include "ui/controls/qt_text.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <ranges>
#include <vector>

namespace zefra::ui {

namespace {

bool inWindow(const QWidget &widget) {
    const QWidget *window = widget.window();
    return window != nullptr && window->objectName() == toQString(kWindowName);
}

bool notAccessible(const QObject &object) {
    return std::ranges::find(kNotAccessible, toUtf8(object.objectName())) != kNotAccessible.end();
}

// The group's name, or empty when its container forms no named group.
QString groupName(const QButtonGroup &group) {
    const QObject *container = group.parent();
    if (container == nullptr) {
        return {};
    }
    const auto row = std::ranges::find(kAccessibleGroups, toUtf8(container->objectName()),
                                       &AccessibleGroup::container);
    return row != kAccessibleGroups.end() ? toQString(row->name) : QString();
}

// The named group a radio button belongs to, if any.
QButtonGroup *namedGroup(const QAbstractButton &button) {
    QButtonGroup *group = button.group();
    return group != nullptr && !groupName(*group).isEmpty() ? group : nullptr;
}

QString withoutAccessKey(QString text) {
    return text.remove(u'&');
}

// A frame or the window: its child controls without the decorations, with a
// named group in place of the option buttons it holds.
class ContainerInterface : public QAccessibleWidget {
public:
    ContainerInterface(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface *child(int index) const override {
        const std::vector<QObject *> all = children();
        if (index < 0 || index >= static_cast<int>(all.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<QObject *> all = children();
        const auto found = std::ranges::find(all, child->object());
        return found != all.end() ? static_cast<int>(found - all.begin()) : -1;
    }

    // The control on top where controls overlap: the one raised last.
    QAccessibleInterface *childAt(int x, int y) const override {
        for (QObject *object : children() | std::views::reverse) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            if (iface != nullptr && !iface->state().invisible && iface->rect().contains(x, y)) {
                return iface;
            }
        }
        return nullptr;
    }

private:
    std::vector<QObject *> children() const {
        std::vector<QObject *> found;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child == nullptr || child->isWindow() || notAccessible(*child)) {
                continue;
            }
            QObject *entry = child;
            if (auto *button = qobject_cast<QRadioButton *>(child)) {
                if (QButtonGroup *group = namedGroup(*button)) {
                    entry = group;
                }
            }
            if (std::ranges::find(found, entry) == found.end()) {
                found.push_back(entry);
            }
        }
        return found;
    }
};

// The option buttons of one container, as a named grouping.
class OptionGroupInterface : public QAccessibleObject {
public:
    explicit OptionGroupInterface(QButtonGroup *group)
        : QAccessibleObject(group) {}

    QWindow *window() const override {
        QAccessibleInterface *container = parent();
        return container != nullptr ? container->window() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(group()->parent());
    }
    int childCount() const override { return static_cast<int>(group()->buttons().size()); }
    QAccessibleInterface *child(int index) const override {
        const QList<QAbstractButton *> buttons = group()->buttons();
        return index >= 0 && index < buttons.size()
                   ? QAccessible::queryAccessibleInterface(buttons.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(
            group()->buttons().indexOf(qobject_cast<QAbstractButton *>(child->object())));
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? groupName(*group()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QList<QAbstractButton *> buttons = group()->buttons();
        state.invisible = std::ranges::none_of(
            buttons, [](const QAbstractButton *button) { return button->isVisible(); });
        return state;
    }
    QRect rect() const override {
        QRect united;
        for (int i = 0; i < childCount(); ++i) {
            united = united.united(child(i)->rect());
        }
        return united;
    }

private:
    QButtonGroup *group() const { return static_cast<QButtonGroup *>(object()); }
};

// An option button, inside its named group when it has one.
class OptionButtonInterface : public QAccessibleWidget {
public:
    explicit OptionButtonInterface(QRadioButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAccessibleInterface *parent() const override {
        if (QButtonGroup *group = namedGroup(*button())) {
            return QAccessible::queryAccessibleInterface(group);
        }
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return withoutAccessKey(button()->text());
        }
        // Where the button stands in its group ("1 di 3"): Qt has no way to
        // tell a screen reader the members of a group.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            if (QButtonGroup *group = namedGroup(*button())) {
                const QList<QAbstractButton *> buttons = group->buttons();
                return QStringLiteral("%1 di %2")
                    .arg(buttons.indexOf(button()) + 1)
                    .arg(buttons.size());
            }
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == pressAction()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QRadioButton *button() const { return static_cast<QRadioButton *>(widget()); }
};

// An editable combo box named by the label beside it; its value is the text
// of its edit field, its children the list and the edit field.
// Its text is that of the edit field, read only, so that a screen reader's
// review of the screen reads the value, as it does for Qt's own combo boxes,
// which are named by their value.
class ComboBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxInterface(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && field() != nullptr) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        field()->selection(selectionIndex, startOffset, endOffset);
    }
    int selectionCount() const override { return field()->selectionCount(); }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return field()->text(startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override {
        return field()->textBeforeOffset(offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override {
        return field()->textAfterOffset(offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override {
        return field()->textAtOffset(offset, type, startOffset, endOffset);
    }
    int characterCount() const override { return field()->characterCount(); }
    QRect characterRect(int offset) const override { return field()->characterRect(offset); }
    int offsetAtPoint(const QPoint &point) const override { return field()->offsetAtPoint(point); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        return field()->attributes(offset, startOffset, endOffset);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return combo()->currentText();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        return state;
    }
    int childCount() const override { return combo()->lineEdit() != nullptr ? 2 : 1; }
    QAccessibleInterface *child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->lineEdit() != nullptr) {
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == combo()->view()) {
            return 0;
        }
        return child->object() != nullptr && child->object() == combo()->lineEdit() ? 1 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible()) {
                combo()->hidePopup();
            } else {
                combo()->showPopup();
            }
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
    QAccessibleTextInterface *field() const {
        QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return edit != nullptr ? edit->textInterface() : nullptr;
    }
};

// A label: its text is its name, for a result what result_texts.h says of
// it; it labels its buddy. The result keys give a result the focus.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString result = resultName(*label());
            return result.isEmpty() ? label()->text() : result;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = !resultText(*label()).isEmpty();
        return state;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy() != nullptr) {
            found.append(
                {QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        }
        return found;
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object) {
    // Every line edit, whatever it is derived as and wherever it is: Qt's own
    // interface can hang the program (accessible_line_edit.h).
    if (className == QLatin1String("QLineEdit")) {
        auto *edit = qobject_cast<QLineEdit *>(object);
        return edit != nullptr ? createLineEditInterface(edit) : nullptr;
    }
    // Decided once, for the object's own class, not again for its bases.
    if (object == nullptr || className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    if (auto *group = qobject_cast<QButtonGroup *>(object)) {
        return groupName(*group).isEmpty() ? nullptr : new OptionGroupInterface(group);
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget == nullptr || !inWindow(*widget)) {
        return nullptr;
    }
    if (widget->isWindow()) {
        return new ContainerInterface(widget, QAccessible::Window);
    }
    if (auto *combo = qobject_cast<EntryComboBox *>(widget)) {
        return new ComboBoxInterface(combo);
    }
    if (auto *button = qobject_cast<QRadioButton *>(widget)) {
        return new OptionButtonInterface(button);
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        return new LabelInterface(label);
    }
    // A frame only groups and clips: a filler, not another window ("frame" to
    // a screen reader).
    if (widget->metaObject() == &QFrame::staticMetaObject) {
        return new ContainerInterface(widget, QAccessible::Client);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zefra::ui
