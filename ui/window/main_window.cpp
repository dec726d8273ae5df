// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_window.h"

#include "core/app_info.h"
#include "core/credits.h"
#include "report_file/report_file.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/control_font.h"
#include "ui/controls/entry_combo_box.h"
#include "ui/controls/layout_table.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/result_captions.h"
#include "ui/controls/twips.h"
#include "ui/controls/ui_texts.h"
#include "ui/window/farewell_text.h"
#include "ui/window/program_icon.h"
#include "ui/window/window_style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ranges>

namespace zefra::ui {

namespace {

constexpr bool takesFocus(Kind kind) {
    switch (kind) {
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::OptionButton:
    case Kind::CheckBox:
    case Kind::CommandButton:
        return true;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Shape:
    case Kind::Line:
        return false;
    }
    return false;
}

// The list index that goes with the text in a combo box's field: the entry
// that the text equals, or -1 when it equals none. Qt's own current index may
// still name the last pick after the user typed over it; the model follows
// what the box shows.
std::int16_t entryIndex(const QComboBox &combo, const QString &text) {
    return static_cast<std::int16_t>(
        combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , reportWriter_(std::string(zefra::kReportFileName), [this](const std::string &failure) {
        QMetaObject::invokeMethod(
            this, [this, failure] { reportNotice_.update(failure, this); }, Qt::QueuedConnection);
    }) {
    setObjectName(toQString(kWindowName));
    setWindowTitle(toQString(kWindowTitlePrefix) + toQString(kProgramVersion));
    setWindowIcon(programIcon());
    // Fixed single border, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFont(controlFont({}));

    buildControls();
    keepFittingStyle(*this);
    stackControls();
    groupOptionButtons();
    accessibility_.controlsBuilt();
    orderTabStops();
    connectTextBoxes();
    connectComboBoxes();
    connectOptionButtons();
    connectCheckBox();
    connectCommands();

    Form_Load();
    control<QLineEdit>("TxtF")->setFocus();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::leave);
    reportWriter_.waitAtExit(kLastReportBound);
}

MainWindow::~MainWindow() {
    // The controls outlive the members of the window by a little: QWidget
    // deletes its children afterwards, and a control losing the focus then
    // may still signal. Nothing of the window may answer by then.
    for (const auto &[name, widget] : controls_) {
        widget->disconnect(this);
    }
}

template <typename Widget> Widget *MainWindow::control(std::string_view name) const {
    auto *widget = qobject_cast<Widget *>(controls_.at(name));
    Q_ASSERT(widget != nullptr);
    return widget;
}

void MainWindow::buildControls() {
    for (const ControlRow &row : kLayout) {
        QWidget *container = row.container == kWindowName ? this : controls_.at(row.container);
        controls_.emplace(row.name, createControl(row, container));
    }
}

void MainWindow::stackControls() {
    // Qt puts the control created last on top; the layout puts the one listed
    // first on top. Raising the rows from the last to the first turns the
    // order round within every container.
    for (const ControlRow &row : kLayout | std::views::reverse) {
        controls_.at(row.name)->raise();
    }
}

void MainWindow::groupOptionButtons() {
    // One exclusive group per container holding option buttons.
    std::map<std::string_view, QButtonGroup *> groups;
    for (const ControlRow &row : kLayout) {
        if (row.kind != Kind::OptionButton) {
            continue;
        }
        auto [group, created] = groups.try_emplace(row.container, nullptr);
        if (created) {
            group->second = new QButtonGroup(controls_.at(row.container));
        }
        group->second->addButton(control<QRadioButton>(row.name));
    }
}

void MainWindow::orderTabStops() {
    std::vector<const ControlRow *> focusable;
    for (const ControlRow &row : kLayout) {
        if (takesFocus(row.kind)) {
            focusable.push_back(&row);
        } else {
            controls_.at(row.name)->setFocusPolicy(Qt::NoFocus);
        }
    }
    std::ranges::sort(focusable, {}, &ControlRow::tab);

    const ControlRow *previous = nullptr;
    for (const ControlRow *row : focusable) {
        QWidget *widget = controls_.at(row->name);
        if (previous != nullptr) {
            setTabOrder(controls_.at(previous->name), widget);
        }
        // Option buttons that follow each other in one container form one stop.
        const bool sameGroup = previous != nullptr && row->kind == Kind::OptionButton &&
                               previous->kind == Kind::OptionButton &&
                               row->container == previous->container;
        if (sameGroup) {
            tabStops_.back().push_back(widget);
        } else {
            tabStops_.push_back({widget});
        }
        previous = row;
    }
}

bool MainWindow::focusNextPrevChild(bool next) {
    QWidget *focus = focusWidget();
    const auto current = std::ranges::find_if(
        tabStops_, [focus](const TabStop &stop) { return std::ranges::count(stop, focus) > 0; });
    if (current == tabStops_.end()) {
        return QWidget::focusNextPrevChild(next);
    }
    const auto count = static_cast<std::ptrdiff_t>(tabStops_.size());
    const std::ptrdiff_t index = (current - tabStops_.begin() + (next ? 1 : count - 1)) % count;
    const TabStop &stop = tabStops_[static_cast<std::size_t>(index)];
    const auto selected = std::ranges::find_if(stop, [](QWidget *widget) {
        auto *button = qobject_cast<QRadioButton *>(widget);
        return button != nullptr && button->isChecked();
    });
    QWidget *target = selected != stop.end() ? *selected : stop.front();
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainWindow::connectTextBoxes() {
    struct Binding {
        std::string_view control;
        zefra::TextBox zefra::Form1::*value;
        void (MainWindow::*change)();
    };
    static constexpr std::array<Binding, 2> kBindings{{
        {.control = "TxtF", .value = &zefra::Form1::TxtF, .change = &MainWindow::TxtF_Change},
        {.control = "TxtDimOgg",
         .value = &zefra::Form1::TxtDimOgg,
         .change = &MainWindow::TxtDimOgg_Change},
    }};
    for (const Binding &binding : kBindings) {
        connect(control<QLineEdit>(binding.control), &QLineEdit::textEdited, this,
                [this, binding](const QString &text) {
                    (model_.*binding.value).Text = toUtf8(text);
                    (this->*binding.change)();
                });
    }
}

void MainWindow::connectComboBoxes() {
    struct Binding {
        std::string_view control;
        zefra::ComboBox zefra::Form1::*value;
        void (MainWindow::*change)(); // null: typing recalculates nothing
        void (MainWindow::*click)();
    };
    static constexpr std::array<Binding, 2> kBindings{{
        {.control = "CmbD",
         .value = &zefra::Form1::CmbD,
         .change = &MainWindow::CmbD_change,
         .click = &MainWindow::CmbD_click},
        {.control = "CmbFormato",
         .value = &zefra::Form1::CmbFormato,
         .change = nullptr,
         .click = &MainWindow::CmbFormato_click},
    }};
    for (const Binding &binding : kBindings) {
        auto *combo = control<EntryComboBox>(binding.control);
        connect(combo, &EntryComboBox::typed, this, [this, binding, combo](const QString &text) {
            zefra::ComboBox &value = model_.*binding.value;
            value.Text = toUtf8(text);
            value.ListIndex = entryIndex(*combo, text);
            if (binding.change != nullptr) {
                (this->*binding.change)();
            }
        });
        connect(combo, &EntryComboBox::picked, this, [this, binding, combo](int index) {
            zefra::ComboBox &value = model_.*binding.value;
            value.Text = toUtf8(combo->itemText(index));
            value.ListIndex = static_cast<std::int16_t>(index);
            (this->*binding.click)();
        });
    }
}

void MainWindow::connectOptionButtons() {
    struct Binding {
        std::string_view control;
        zefra::OptionButton zefra::Form1::*value;
        void (MainWindow::*click)();
    };
    static constexpr std::array<Binding, 9> kBindings{{
        {.control = "OptGradi",
         .value = &zefra::Form1::OptGradi,
         .click = &MainWindow::OptGradi_Click},
        {.control = "OptPrimi",
         .value = &zefra::Form1::OptPrimi,
         .click = &MainWindow::OptPrimi_Click},
        {.control = "OptSecondi",
         .value = &zefra::Form1::OptSecondi,
         .click = &MainWindow::OptSecondi_Click},
        {.control = "Opt1", .value = &zefra::Form1::Opt1, .click = &MainWindow::Opt1_Click},
        {.control = "Opt2", .value = &zefra::Form1::Opt2, .click = &MainWindow::Opt2_Click},
        {.control = "Opt3", .value = &zefra::Form1::Opt3, .click = &MainWindow::Opt3_Click},
        {.control = "Opt4", .value = &zefra::Form1::Opt4, .click = &MainWindow::Opt4_Click},
        {.control = "Opt5", .value = &zefra::Form1::Opt5, .click = &MainWindow::Opt5_Click},
        {.control = "Opt6", .value = &zefra::Form1::Opt6, .click = &MainWindow::Opt6_Click},
    }};
    // In a group the button that is cleared reports first, so by the time the
    // newly selected one calls its handler the model holds the whole group.
    // Clicking the button already selected changes nothing and recalculates
    // nothing.
    for (const Binding &binding : kBindings) {
        connect(control<QRadioButton>(binding.control), &QRadioButton::toggled, this,
                [this, binding](bool selected) {
                    (model_.*binding.value).Value = selected;
                    if (selected) {
                        (this->*binding.click)();
                    }
                });
    }
}

void MainWindow::connectCheckBox() {
    connect(control<QCheckBox>("ChkOutput"), &QCheckBox::clicked, this, [this](bool ticked) {
        model_.ChkOutput.Value = ticked ? 1 : 0;
        ChkOutput_Click();
    });
}

void MainWindow::connectCommands() {
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this,
            &MainWindow::Command2_Click);
    connect(control<QPushButton>("CmdEsci"), &QPushButton::clicked, this,
            &MainWindow::CmdEsci_Click);
}

void MainWindow::Ricalcola() {
    model_.Ricalcola();
    showResults();
    accessibility_.recalculated();
    emit recalculated();
    if (model_.report) {
        reportWriter_.write(*model_.report);
    }
}

void MainWindow::leave() {
    const auto left = std::chrono::steady_clock::now();
    const bool printEnded = windowPrinter_.leave(left);
    const bool reportOnDisk = reportWriter_.caughtUp(left + kLastReportBound);
    if (!printEnded || !reportOnDisk) {
        // A thread still waits on the outside world: the application's
        // teardown must not run under it, nor wait for it.
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
}

void MainWindow::showResults() {
    for (const ResultCaption &result : kResultCaptions) {
        control<QLabel>(result.control)->setText(toQString((model_.*result.caption).Caption));
    }
    control<QLabel>(kErrorLabel)->setVisible(model_.LabelErrore.Visible);
}

void MainWindow::Form_Load() {
    Ricalcola();
}
void MainWindow::TxtF_Change() {
    Ricalcola();
}
void MainWindow::TxtDimOgg_Change() {
    Ricalcola();
}
void MainWindow::CmbD_change() {
    Ricalcola();
}
void MainWindow::CmbD_click() {
    Ricalcola();
}
void MainWindow::CmbFormato_click() {
    Ricalcola();
}
void MainWindow::OptGradi_Click() {
    Ricalcola();
}
void MainWindow::OptPrimi_Click() {
    Ricalcola();
}
void MainWindow::OptSecondi_Click() {
    Ricalcola();
}
void MainWindow::Opt1_Click() {
    Ricalcola();
}
void MainWindow::Opt2_Click() {
    Ricalcola();
}
void MainWindow::Opt3_Click() {
    Ricalcola();
}
void MainWindow::Opt4_Click() {
    Ricalcola();
}
void MainWindow::Opt5_Click() {
    Ricalcola();
}
void MainWindow::Opt6_Click() {
    Ricalcola();
}
void MainWindow::ChkOutput_Click() {
    Ricalcola();
}

void MainWindow::Command2_Click() {
    if (windowPrinter_.busy()) {
        windowPrinter_.tellBusy();
    } else if (confirm(this, toQString(kPrintPrompt))) {
        windowPrinter_.print();
    }
}

void MainWindow::CmdEsci_Click() {
    if (confirm(this, farewellText(zefra::kContactEmail))) {
        close();
    }
}

} // namespace zefra::ui
