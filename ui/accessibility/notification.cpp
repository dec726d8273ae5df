// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/notification.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace zefra::ui {

namespace {

class NotificationInterface : public QAccessibleObject {
public:
    explicit NotificationInterface(Notification *notification)
        : QAccessibleObject(notification) {}

    QWindow *window() const override {
        QAccessibleInterface *owner = parent();
        return owner != nullptr ? owner->window() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(notification()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? notification()->message() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Seen once it has a message; a screen reader ignores what has no state.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = notification()->message().isEmpty();
        return state;
    }

private:
    Notification *notification() const { return static_cast<Notification *>(object()); }
};

} // namespace

Notification::Notification(QWidget &window)
    : QObject(&window) {
    QAccessible::registerAccessibleInterface(new NotificationInterface(this));
}

void Notification::say(const QString &message) {
    // The new name first: a screen reader keeps the names it has read.
    if (message != message_) {
        message_ = message;
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace zefra::ui
