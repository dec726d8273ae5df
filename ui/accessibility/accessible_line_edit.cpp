// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/accessible_line_edit.h"

#include "ui/accessibility/text_items.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace zefra::ui {

namespace {

class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit LineEditInterface(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return shown();
        }
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QList<QLabel *> labels = labelsBeside();
            if (!labels.isEmpty()) {
                return labels.first()->text().remove(u'&');
            }
            // A combo box's edit field: the combo box's name.
            if (auto *combo = qobject_cast<QComboBox *>(widget()->parentWidget())) {
                QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(combo);
                return owner != nullptr ? owner->text(QAccessible::Name) : QString();
            }
            return {};
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            return edit()->placeholderText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> found;
        if (match & QAccessible::Label) {
            for (QLabel *label : labelsBeside()) {
                found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
            }
        }
        const auto others = QAccessibleWidget::relations(match & ~QAccessible::Label);
        for (const auto &other : others) {
            if (other.second != QAccessible::Label) {
                found.append(other);
            }
        }
        return found;
    }

    // Text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + edit()->selectionLength();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return {};
        }
        return shown().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override {
        return answer(textItemBefore(shown(), resolved(offset), type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override {
        return answer(textItemAfter(shown(), resolved(offset), type), startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override {
        return answer(textItemAt(shown(), resolved(offset), type), startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // From where the edit draws its cursor: the same layout, so only the
    // advance of the characters between the cursor and offset differs.
    QRect characterRect(int offset) const override {
        const QString text = shown();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const QRect local(x, cursor.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          cursor.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local)) {
            return -1;
        }
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    // One run over the whole text: the field has one font and one colour.
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        const int length = characterCount();
        const int at = resolved(offset);
        if (at < 0 || at > length) {
            *startOffset = *endOffset = -1;
        } else {
            *startOffset = 0;
            *endOffset = length;
        }
        return {};
    }

    // Editable text: as typed, but not where the field takes no typing.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        if (edit()->isReadOnly() || startOffset < 0 || startOffset > endOffset ||
            endOffset > edit()->text().size()) {
            return;
        }
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // What the field shows: a password never.
    QString shown() const { return edit()->displayText(); }

    // -2 asks for the cursor, -1 for the end of the text.
    int resolved(int offset) const {
        if (offset == -2) {
            return cursorPosition();
        }
        return offset == -1 ? characterCount() : offset;
    }

    QString answer(const std::optional<TextItem> &item, int *startOffset, int *endOffset) const {
        if (!item) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = item->start;
        *endOffset = item->end;
        return shown().mid(item->start, item->end - item->start);
    }

    // The labels whose buddy the field is, top to bottom and left to right.
    QList<QLabel *> labelsBeside() const {
        QList<QLabel *> labels;
        QWidget *window = widget()->window();
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy() == widget()) {
                labels.append(label);
            }
        }
        const auto place = [window](const QLabel *label) {
            const QPoint at = label->mapTo(window, QPoint(0, 0));
            return std::pair(at.y(), at.x());
        };
        std::ranges::sort(labels, {}, place);
        return labels;
    }
};

} // namespace

QAccessibleInterface *createLineEditInterface(QLineEdit *edit) {
    return new LineEditInterface(edit);
}

} // namespace zefra::ui
