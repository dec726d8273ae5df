// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A message for screen readers that has no place on the screen: an accessible
// notification of the window, not a widget and not in the tree of its
// controls, which a screen reader speaks each time it shows a message. Qt 6.4
// has no event that asks a screen reader to speak a text (Qt 6.8 has
// QAccessibleAnnouncementEvent); a notification that appears is what Orca
// speaks.

#include <QObject>
#include <QString>

class QWidget;

namespace zefra::ui {

class Notification : public QObject {
public:
    explicit Notification(QWidget &window);

    void say(const QString &message);
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace zefra::ui
