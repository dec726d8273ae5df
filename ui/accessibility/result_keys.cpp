// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/result_keys.h"

#include "ui/accessibility/accessible_texts.h"
#include "ui/accessibility/notification.h"
#include "ui/accessibility/result_texts.h"
#include "ui/controls/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStringList>

#include <algorithm>

namespace zefra::ui {

namespace {

// The line edit that has the focus in widget: its own or a combo box's.
QLineEdit *editOf(QWidget *widget) {
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit *>(widget);
}

} // namespace

ResultKeys::ResultKeys(QWidget &window, Notification &notification)
    : QObject(&window)
    , notification_(notification) {
    for (const ResultQuantity &result : kResultQuantities) {
        auto *label = window.findChild<QLabel *>(toQString(result.control));
        label->installEventFilter(this);
        results_.push_back(label);
    }
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F6), &window);
    connect(shortcut, &QShortcut::activated, this, &ResultKeys::toggle);
}

void ResultKeys::toggle() {
    QWidget *focus = QApplication::focusWidget();
    if (std::ranges::find(results_, focus) != results_.end()) {
        leave();
        return;
    }
    before_ = focus;
    caret_ = {};
    if (QLineEdit *edit = editOf(focus)) {
        const int cursor = edit->cursorPosition();
        const int start = edit->hasSelectedText() ? edit->selectionStart() : cursor;
        const int end = start + static_cast<int>(edit->selectedText().size());
        caret_ = {.edit = edit, .cursor = cursor, .anchor = cursor == start ? end : start};
    }
    show(current_);
}

void ResultKeys::show(std::size_t index) {
    current_ = index;
    results_[index]->setFocus(Qt::ShortcutFocusReason);
}

// Not as a shortcut's focus, which a line edit takes by selecting its whole
// text: the next BackSpace would empty the field.
void ResultKeys::leave() {
    if (before_ == nullptr) {
        return;
    }
    before_->setFocus(Qt::OtherFocusReason);
    if (caret_.edit != nullptr && editOf(before_) == caret_.edit) {
        caret_.edit->setSelection(caret_.anchor, caret_.cursor - caret_.anchor);
    }
}

void ResultKeys::copy(std::size_t index) {
    QApplication::clipboard()->setText(resultText(*results_[index]));
    notification_.say(toQString(kResultCopied));
}

void ResultKeys::copyAll() {
    QStringList lines;
    for (const QLabel *result : results_) {
        lines << resultText(*result);
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    notification_.say(toQString(kAllResultsCopied));
}

bool ResultKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto found = std::ranges::find(results_, watched);
    if (found == results_.end()) {
        return false;
    }
    const auto at = static_cast<std::size_t>(found - results_.begin());
    const std::size_t last = results_.size() - 1;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_C && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        copyAll();
        return true;
    }
    if (key->matches(QKeySequence::Copy)) {
        copy(at);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        show(at > 0 ? at - 1 : 0);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        show(std::min(at + 1, last));
        return true;
    case Qt::Key_Home:
        show(0);
        return true;
    case Qt::Key_End:
        show(last);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Back where the user was, then on as the key goes from there.
        leave();
        if (before_ != nullptr) {
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(before_, &again);
        }
        return true;
    default:
        return false;
    }
}

} // namespace zefra::ui
