// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/control_factory.h"

#include "ui/controls/control_font.h"
#include "ui/controls/entry_combo_box.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/shape_widgets.h"
#include "ui/controls/twips.h"

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>

#include <limits>

namespace zefra::ui {

namespace {

constexpr QColor kAlarmRed{255, 0, 0};

// In the button face of the palette with its button text, as the window
// itself: a dark palette stays legible. The window and every frame fill
// themselves with that face, so the controls on them need not fill it again.
void useButtonColours(QWidget &widget) {
    widget.setBackgroundRole(QPalette::Button);
    widget.setForegroundRole(QPalette::ButtonText);
}

void useAlarmColours(QWidget &widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ButtonText));
    palette.setColor(QPalette::WindowText, kAlarmRed);
    widget.setPalette(palette);
    widget.setBackgroundRole(QPalette::Window);
    widget.setForegroundRole(QPalette::WindowText);
    widget.setAutoFillBackground(true);
}

QRect pixelRect(const ControlRow &row) {
    // A line is one pixel thick whatever its height in the table.
    const int height = row.kind == Kind::Line ? 1 : twipsToPixels(row.height);
    return {twipsToPixels(row.left), twipsToPixels(row.top), twipsToPixels(row.width), height};
}

QWidget *createLabel(const ControlRow &row, QWidget *container) {
    auto *label = new QLabel(toQString(row.text), container);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((row.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    if (row.border == Border::Single) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    if (row.colours == Colours::Alarm) {
        useAlarmColours(*label);
    } else {
        // A label stays opaque: drawn on its own, as when its image is taken
        // alone, it still shows the button face.
        useButtonColours(*label);
        label->setAutoFillBackground(true);
    }
    return label;
}

QWidget *createTextBox(const ControlRow &row, QWidget *container) {
    auto *edit = new QLineEdit(toQString(row.text), container);
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QWidget *createComboBox(const ControlRow &row, QWidget *container) {
    auto *combo = new EntryComboBox(container);
    for (const std::string_view entry : row.entries) {
        combo->addItem(toQString(entry));
    }
    // The start text need not be an entry: no entry is selected at start.
    combo->setCurrentIndex(-1);
    combo->setEditText(toQString(row.text));
    return combo;
}

QWidget *createOptionButton(const ControlRow &row, QWidget *container) {
    auto *button = new QRadioButton(toQString(row.text), container);
    button->setChecked(row.selected);
    useButtonColours(*button);
    return button;
}

QWidget *createCheckBox(const ControlRow &row, QWidget *container) {
    auto *box = new QCheckBox(toQString(row.text), container);
    useButtonColours(*box);
    return box;
}

QWidget *createCommandButton(const ControlRow &row, QWidget *container) {
    auto *button = new QPushButton(toQString(row.text), container);
    // Enter presses the button that has the focus; no button is the window's
    // default one.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QWidget *createFrame(const ControlRow &row, QWidget *container) {
    auto *frame = new QFrame(container);
    if (row.border == Border::Etched) {
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setLineWidth(1);
        frame->setMidLineWidth(0);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
    useButtonColours(*frame);
    return frame;
}

QWidget *createKind(const ControlRow &row, QWidget *container) {
    switch (row.kind) {
    case Kind::Label:
        return createLabel(row, container);
    case Kind::TextBox:
        return createTextBox(row, container);
    case Kind::ComboBox:
        return createComboBox(row, container);
    case Kind::OptionButton:
        return createOptionButton(row, container);
    case Kind::CheckBox:
        return createCheckBox(row, container);
    case Kind::CommandButton:
        return createCommandButton(row, container);
    case Kind::Frame:
        return createFrame(row, container);
    case Kind::Shape:
        return new OutlineBox(container);
    case Kind::Line:
        return new DottedLine(container);
    }
    return nullptr;
}

} // namespace

QWidget *createControl(const ControlRow &row, QWidget *container) {
    QWidget *control = createKind(row, container);
    control->setObjectName(toQString(row.name));
    control->setGeometry(pixelRect(row));
    // A control whose font is its container's takes it from the container:
    // setting it again would cost a font change on the control and all its
    // parts (a combo box would build its list at once, not when opened).
    const QFont font = controlFont(row.font);
    if (font != container->font()) {
        control->setFont(font);
    }
    if (!row.toolTip.empty()) {
        control->setToolTip(toQString(row.toolTip));
    }
    return control;
}

} // namespace zefra::ui
