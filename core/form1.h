// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window model of Form1: the values of the window's controls, by control
// name, and the recalculation cycle that turns the inputs into the result
// captions. The window layer owns one Form1, copies every user change into it,
// calls Ricalcola and copies the captions and the error label back to the
// widgets. Nothing here knows about widgets, and nothing survives from one
// recalculation to the next except these control values and the report file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zefra {

struct TextBox {
    std::string Text;
};

struct ComboBox {
    std::string Text;
    std::int16_t ListIndex = -1; // -1: no entry of the list is selected
};

struct OptionButton {
    bool Value = false;
};

struct CheckBox {
    std::int16_t Value = 0; // 0 unticked, 1 ticked
};

struct Label {
    std::string Caption;
};

struct ErrorLabel {
    bool Visible = true; // created visible; the recalculation at load hides it
};

// Values that live for one run of Calcola and start empty in each run.
struct RunValues {
    std::string focalLength; // the three input texts after NormalizzaPunto
    std::string objectSize;
    std::string declination;
    // Sides of the negative in millimetres: whole ones for the window's list,
    // any for the sensor of a run without the window.
    double width = 0;
    double height = 0;
    double scale = 0;        // S, arc seconds per millimetre of negative
    double negativeSize = 0; // N, millimetres on the negative
    std::string_view unitWord;
    std::string_view printWord;
};

class Form1 {
public:
    // Inputs, at the values the window has when it is created.
    TextBox TxtF{"2000"};
    TextBox TxtDimOgg{"0,5"};
    OptionButton OptGradi{true};
    OptionButton OptPrimi;
    OptionButton OptSecondi;
    ComboBox CmbFormato{"24 x 36", -1};
    OptionButton Opt1{true};
    OptionButton Opt2;
    OptionButton Opt3;
    OptionButton Opt4;
    OptionButton Opt5;
    OptionButton Opt6;
    ComboBox CmbD{"0", -1};
    CheckBox ChkOutput;

    // Results, at their placeholders until the first recalculation.
    Label LblSecondi{"0,28 secondi"};
    Label LblScalaSec{"Scala in secondi"};
    Label LblScalaPrimi{"Scala in primi"};
    Label LblXG{"XG"};
    Label LblYG{"YG"};
    Label LblZG{"ZG"};
    Label LblXP{"XP"};
    Label LblYP{"YP"};
    Label LblZP{"ZP"};
    Label LblXS{"XS"};
    Label LblYS{"YS"};
    Label LblZS{"ZS"};
    Label LblDimPellicola{"Dimensioni sulla pellicola"};
    Label DimStampa{"Dimensioni sulla stampa"};

    ErrorLabel LabelErrore;

    // Set by every recalculation: the bytes of the report file it wrote, in
    // Windows-1252, or none when no report was due. The core never touches
    // the disk; the window hands the bytes to its writer.
    std::optional<std::string> report;

    void Ricalcola();
    void SegnalaErrore();

    bool CheckDatiNumerici();
    bool CheckDatiPositivi();
    bool CheckVirgolePuntiFocalL();
    bool CheckVirgolePuntiTxtDimOgg();
    bool CheckDecl();
    bool CheckVirgolePuntiCmbD();

    void Calcola();
    void CalcolaTempoMassimo(const RunValues &run);
    void LatiNegativo(RunValues &run) const;
    void CalcolaScala(RunValues &run);
    void CalcolaCampo(const RunValues &run);
    void CalcolaDimPellicola(RunValues &run);
    void CalcolaDimStampa(RunValues &run);
    void ScriviFileOutput(const RunValues &run);
};

} // namespace zefra
