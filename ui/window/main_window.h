// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one window of the calculator, Form1.
//
// Data flows one way. A user action on an input control (a typed character, a
// pick from a list, a chosen option, a tick) is copied into the window model,
// zefra::Form1; the control's handler, named after control and event as the
// program names them (TxtF_Change, CmbD_click, Opt3_Click, ...), calls
// Ricalcola; the core checks the inputs and writes the result captions and the
// error label into the model; the window copies them to its labels. The window
// never computes and the core never sees a widget. Nothing the window writes
// raises an input event: the handlers listen to signals of user edits only
// (textEdited, picks from a list, toggled option buttons, clicked boxes), so a
// recalculation never starts another.
//
// The constructor builds every control from the layout table with its start
// values, connects the events and then runs Form_Load, so the window is first
// shown with every result filled in and the focus in TxtF.
//
// The window never waits for the disk or the print server. A recalculation
// that gives a report hands its bytes to the report writer's thread, and a
// failed write comes back to the GUI thread as a queued call that shows the
// warning. When the program leaves, the window is already gone; the process
// then waits, each within its bound, for the last report to reach the disk
// and for a print under way to reach the print server or be cancelled.

#include "core/form1.h"
#include "report_file/report_writer.h"
#include "ui/accessibility/window_accessibility.h"
#include "ui/printing/window_printer.h"
#include "ui/window/report_notice.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace zefra::ui {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // How long the program, once left, waits for a disk that does not answer
    // before it ends without the last report: on a slow SD card with a copy
    // running one write was seen to take 6.6 s.
    static constexpr std::chrono::seconds kLastReportBound{20};

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    const zefra::Form1 &model() const { return model_; }
    WindowPrinter &windowPrinter() { return windowPrinter_; }
    zefra::ReportWriter &reportWriter() { return reportWriter_; }

signals:
    // Emitted once after every Ricalcola, when the widgets show its captions
    // and before its report, if any, is handed to the writer. Form_Load's
    // Ricalcola runs inside the constructor, before anyone can connect: the
    // first emission a receiver can see is a user action's.
    void recalculated();

protected:
    // An option group is one tab stop, landing on its selected button.
    bool focusNextPrevChild(bool next) override;

private:
    using TabStop = std::vector<QWidget *>;

    void buildControls();
    void stackControls();
    void groupOptionButtons();
    void orderTabStops();
    void connectTextBoxes();
    void connectComboBoxes();
    void connectOptionButtons();
    void connectCheckBox();
    void connectCommands();

    template <typename Widget> Widget *control(std::string_view name) const;

    // Runs the model's recalculation and shows its outcome.
    void Ricalcola();
    void showResults();
    void leave();

    void Form_Load();
    void TxtF_Change();
    void TxtDimOgg_Change();
    void CmbD_change();
    void CmbD_click();
    void CmbFormato_click();
    void OptGradi_Click();
    void OptPrimi_Click();
    void OptSecondi_Click();
    void Opt1_Click();
    void Opt2_Click();
    void Opt3_Click();
    void Opt4_Click();
    void Opt5_Click();
    void Opt6_Click();
    void ChkOutput_Click();
    void Command2_Click();
    void CmdEsci_Click();

    // First of the members: it must see the controls being created.
    WindowAccessibility accessibility_{*this};
    zefra::Form1 model_;
    ReportNotice reportNotice_;
    // After reportNotice_, which its queued calls reach.
    zefra::ReportWriter reportWriter_;
    WindowPrinter windowPrinter_{*this};
    std::map<std::string_view, QWidget *, std::less<>> controls_;
    std::vector<TabStop> tabStops_;
};

} // namespace zefra::ui
