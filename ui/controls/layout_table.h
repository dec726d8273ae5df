// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of Form1: every control of the window with its container, its
// place and size in twips, its text at start, its font, its look and its place
// in the tab order. The window is built from this table alone.
//
// Within one container the rows are in stacking order: where two controls
// overlap, the one listed first lies on top. A container is listed before the
// controls it holds. Positions are measured from the top-left corner of the
// container, sizes are outer sizes.

#include "core/credits.h"
#include "core/tables.h"
#include "core/window_texts.h"
#include "ui/controls/credits_tool_tip.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace zefra::ui {

enum class Kind {
    Label,
    TextBox,
    ComboBox,
    OptionButton,
    CheckBox,
    CommandButton,
    Frame,
    Shape,
    Line
};

enum class Align { Left, Centre };

// Labels have no border or a single line; frames an etched one or none.
enum class Border { None, Single, Etched };

// Standard: the palette's button text on button face (text boxes: text on
// base). Alarm: pure red text on the palette's button-text colour.
enum class Colours { Standard, Alarm };

struct FontLook {
    double points = 8.25;
    bool bold = false;
    bool underline = false;
};

inline constexpr std::string_view kWindowName = "Form1";

// The client area of the window, in twips.
inline constexpr int kClientWidth = 9690;
inline constexpr int kClientHeight = 6960;

struct ControlRow {
    std::string_view name;
    Kind kind;
    std::string_view container; // kWindowName for the controls placed on the window
    // In twips. A Line runs from (left, top) to (left + width, top).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view text = {}; // caption or start text; "&" marks the access key
    FontLook font = {};
    Align align = Align::Left;
    Border border = Border::None;
    Colours colours = Colours::Standard;
    bool selected = false;                          // option buttons: the selected one of its group
    std::span<const std::string_view> entries = {}; // combo boxes: the list, in order
    std::string_view toolTip = {};
    int tab = -1; // place in the tab order; -1 for controls that have none
};

inline constexpr std::array<std::string_view, kNegativeFormats.size()> kFormatEntries = [] {
    std::array<std::string_view, kNegativeFormats.size()> entries{};
    for (std::size_t i = 0; i < kNegativeFormats.size(); ++i) {
        entries[i] = kNegativeFormats[i].entry;
    }
    return entries;
}();

inline constexpr std::array<std::string_view, 6> kDeclinationEntries{"0",  "15", "30",
                                                                     "45", "60", "75"};

inline constexpr FontLook kLarger{.points = 9.75};
inline constexpr FontLook kLargerBold{.points = 9.75, .bold = true};
inline constexpr FontLook kLargerUnderlined{.points = 9.75, .underline = true};
inline constexpr FontLook kBold{.bold = true};

// clang-format off
inline constexpr std::array kLayout{
    // On the window.
    ControlRow{.name = "ChkOutput", .kind = Kind::CheckBox, .container = kWindowName,
               .left = 840, .top = 6600, .width = 3015, .height = 255,
               .text = "Crea file di output (Zefra-out.txt)", .tab = 58},
    ControlRow{.name = "Command2", .kind = Kind::CommandButton, .container = kWindowName,
               .left = 7680, .top = 5640, .width = 975, .height = 375, .text = "Stampa",
               .toolTip = "Stampa la form (la qualità dipende dalla stampante..)", .tab = 56},
    ControlRow{.name = "CmdEsci", .kind = Kind::CommandButton, .container = kWindowName,
               .left = 6360, .top = 5640, .width = 972, .height = 372, .text = "&Esci",
               .toolTip = "Esci dall'applicazione", .tab = 51},
    ControlRow{.name = "Frame6", .kind = Kind::Frame, .container = kWindowName,
               .left = 6000, .top = 6120, .width = 3012, .height = 612,
               .border = Border::Etched, .tab = 49},
    ControlRow{.name = "Frame3", .kind = Kind::Frame, .container = kWindowName,
               .left = 4920, .top = 0, .width = 4695, .height = 5172,
               .border = Border::Etched, .tab = 5},
    ControlRow{.name = "Frame2", .kind = Kind::Frame, .container = kWindowName,
               .left = 120, .top = 2160, .width = 4692, .height = 4332,
               .border = Border::Etched, .tab = 3},
    ControlRow{.name = "Frame1", .kind = Kind::Frame, .container = kWindowName,
               .left = 120, .top = 0, .width = 4692, .height = 2052,
               .border = Border::Etched, .tab = 1},

    // Frame6: the author credit.
    ControlRow{.name = "Label19", .kind = Kind::Label, .container = "Frame6",
               .left = 240, .top = 240, .width = 2655, .height = 255, .text = kAuthorCredit,
               .font = kBold, .toolTip = kCreditsToolTip, .tab = 50},

    // Frame3: scale, object size and print size.
    ControlRow{.name = "Frame4", .kind = Kind::Frame, .container = "Frame3",
               .left = 240, .top = 3000, .width = 3972, .height = 1308, .tab = 39},
    ControlRow{.name = "TxtDimOgg", .kind = Kind::TextBox, .container = "Frame3",
               .left = 240, .top = 2280, .width = 1092, .height = 372, .text = "0,5", .tab = 10},
    ControlRow{.name = "OptGradi", .kind = Kind::OptionButton, .container = "Frame3",
               .left = 1680, .top = 1800, .width = 852, .height = 252, .text = kUnitCaptions[0],
               .selected = true, .tab = 9},
    ControlRow{.name = "OptPrimi", .kind = Kind::OptionButton, .container = "Frame3",
               .left = 1680, .top = 2160, .width = 852, .height = 252, .text = kUnitCaptions[1],
               .tab = 8},
    ControlRow{.name = "OptSecondi", .kind = Kind::OptionButton, .container = "Frame3",
               .left = 1680, .top = 2520, .width = 975, .height = 252, .text = kUnitCaptions[2],
               .tab = 7},
    ControlRow{.name = "Label4", .kind = Kind::Label, .container = "Frame3",
               .left = 2280, .top = 600, .width = 255, .height = 255, .text = kScaleJoin,
               .tab = 57},
    ControlRow{.name = "Label21", .kind = Kind::Label, .container = "Frame3",
               .left = 720, .top = 1200, .width = 2772, .height = 252,
               .text = kObjectSizeHeading, .font = kLargerUnderlined,
               .align = Align::Centre, .tab = 53},
    ControlRow{.name = "DimStampa", .kind = Kind::Label, .container = "Frame3",
               .left = 2520, .top = 4680, .width = 1692, .height = 372,
               .text = "Dimensioni sulla stampa", .align = Align::Centre, .tab = 38},
    ControlRow{.name = "Label17", .kind = Kind::Label, .container = "Frame3",
               .left = 480, .top = 4560, .width = 1812, .height = 492,
               .text = kOnPrintHeading, .font = kLarger, .align = Align::Centre,
               .tab = 37},
    ControlRow{.name = "LblDimPellicola", .kind = Kind::Label, .container = "Frame3",
               .left = 3000, .top = 2400, .width = 1635, .height = 495,
               .text = "Dimensioni sulla pellicola", .align = Align::Centre, .tab = 36},
    ControlRow{.name = "LblScalaPrimi", .kind = Kind::Label, .container = "Frame3",
               .left = 2880, .top = 600, .width = 1572, .height = 372, .text = "Scala in primi",
               .tab = 34},
    ControlRow{.name = "LblScalaSec", .kind = Kind::Label, .container = "Frame3",
               .left = 480, .top = 600, .width = 1575, .height = 255, .text = "Scala in secondi",
               .tab = 33},
    ControlRow{.name = "Line1", .kind = Kind::Line, .container = "Frame3",
               .left = 0, .top = 1080, .width = 4680, .height = 0},
    ControlRow{.name = "Label3", .kind = Kind::Label, .container = "Frame3",
               .left = 3360, .top = 1800, .width = 855, .height = 495, .text = kOnNegativeHeading,
               .align = Align::Centre, .tab = 12},
    ControlRow{.name = "Label2", .kind = Kind::Label, .container = "Frame3",
               .left = 120, .top = 1920, .width = 1335, .height = 375, .text = kObjectHeading,
               .font = kBold, .tab = 11},
    ControlRow{.name = "Shape1", .kind = Kind::Shape, .container = "Frame3",
               .left = 1560, .top = 1680, .width = 1215, .height = 1215},
    ControlRow{.name = "Label1", .kind = Kind::Label, .container = "Frame3",
               .left = 720, .top = 240, .width = 3012, .height = 252,
               .text = kScaleHeading, .font = kLargerUnderlined, .tab = 6},

    // Frame4, inside Frame3, without a border: the print sizes.
    ControlRow{.name = "Opt1", .kind = Kind::OptionButton, .container = "Frame4",
               .left = 600, .top = 600, .width = 972, .height = 372, .text = kPrintCaptions[0],
               .selected = true, .tab = 45},
    ControlRow{.name = "Opt2", .kind = Kind::OptionButton, .container = "Frame4",
               .left = 600, .top = 960, .width = 975, .height = 372, .text = kPrintCaptions[1],
               .tab = 44},
    ControlRow{.name = "Opt3", .kind = Kind::OptionButton, .container = "Frame4",
               .left = 1680, .top = 600, .width = 975, .height = 372, .text = kPrintCaptions[2],
               .tab = 43},
    ControlRow{.name = "Opt4", .kind = Kind::OptionButton, .container = "Frame4",
               .left = 1680, .top = 960, .width = 975, .height = 372, .text = kPrintCaptions[3],
               .tab = 42},
    ControlRow{.name = "Opt5", .kind = Kind::OptionButton, .container = "Frame4",
               .left = 2880, .top = 600, .width = 975, .height = 372, .text = kPrintCaptions[4],
               .tab = 41},
    ControlRow{.name = "Opt6", .kind = Kind::OptionButton, .container = "Frame4",
               .left = 2880, .top = 960, .width = 975, .height = 312, .text = kPrintCaptions[5],
               .tab = 40},
    ControlRow{.name = "Label20", .kind = Kind::Label, .container = "Frame4",
               .left = 1320, .top = 360, .width = 1335, .height = 255,
               .text = kPrintNote, .tab = 52},
    // Lies wholly below the lower edge of Frame4, which clips it: never seen.
    ControlRow{.name = "Label16", .kind = Kind::Label, .container = "Frame4",
               .left = 1680, .top = 1680, .width = 972, .height = 372, .text = "Label16",
               .tab = 47},
    ControlRow{.name = "Label15", .kind = Kind::Label, .container = "Frame4",
               .left = 960, .top = 0, .width = 2055, .height = 255, .text = kPrintHeading,
               .font = kLargerUnderlined, .align = Align::Centre, .tab = 46},

    // Frame2: negative format and field of view.
    ControlRow{.name = "CmbFormato", .kind = Kind::ComboBox, .container = "Frame2",
               .left = 1560, .top = 840, .width = 1812, .height = 315, .text = "24 x 36",
               .entries = kFormatEntries, .tab = 4},
    ControlRow{.name = "LblZS", .kind = Kind::Label, .container = "Frame2",
               .left = 3240, .top = 3720, .width = 1332, .height = 372, .text = "ZS", .tab = 29},
    ControlRow{.name = "LblYS", .kind = Kind::Label, .container = "Frame2",
               .left = 1800, .top = 3720, .width = 1332, .height = 372, .text = "YS", .tab = 28},
    ControlRow{.name = "LblXS", .kind = Kind::Label, .container = "Frame2",
               .left = 360, .top = 3720, .width = 1332, .height = 372, .text = "XS", .tab = 27},
    ControlRow{.name = "LblZP", .kind = Kind::Label, .container = "Frame2",
               .left = 3240, .top = 3120, .width = 1332, .height = 372, .text = "ZP", .tab = 26},
    ControlRow{.name = "LblYP", .kind = Kind::Label, .container = "Frame2",
               .left = 1800, .top = 3120, .width = 1332, .height = 372, .text = "YP", .tab = 25},
    ControlRow{.name = "LblXP", .kind = Kind::Label, .container = "Frame2",
               .left = 360, .top = 3120, .width = 1332, .height = 372, .text = "XP", .tab = 24},
    ControlRow{.name = "LblZG", .kind = Kind::Label, .container = "Frame2",
               .left = 3240, .top = 2520, .width = 1332, .height = 372, .text = "ZG", .tab = 23},
    ControlRow{.name = "LblYG", .kind = Kind::Label, .container = "Frame2",
               .left = 1800, .top = 2520, .width = 1332, .height = 372, .text = "YG", .tab = 22},
    ControlRow{.name = "LblXG", .kind = Kind::Label, .container = "Frame2",
               .left = 360, .top = 2520, .width = 1332, .height = 372, .text = "XG", .tab = 21},
    ControlRow{.name = "Label14", .kind = Kind::Label, .container = "Frame2",
               .left = 1560, .top = 1440, .width = 1932, .height = 492,
               .text = kFieldHeading, .font = kLarger, .align = Align::Centre,
               .tab = 20},
    ControlRow{.name = "Label13", .kind = Kind::Label, .container = "Frame2",
               .left = 120, .top = 3720, .width = 132, .height = 132, .text = kSecondsMark,
               .font = kLarger,
               .tab = 19},
    ControlRow{.name = "Label12", .kind = Kind::Label, .container = "Frame2",
               .left = 120, .top = 3120, .width = 132, .height = 132, .text = kMinutesMark,
               .font = kLarger,
               .tab = 18},
    ControlRow{.name = "Label11", .kind = Kind::Label, .container = "Frame2",
               .left = 120, .top = 2520, .width = 132, .height = 252, .text = kDegreesMark,
               .font = kLarger,
               .tab = 17},
    ControlRow{.name = "Label10", .kind = Kind::Label, .container = "Frame2",
               .left = 3480, .top = 2040, .width = 972, .height = 252, .text = kDiagonalHeading,
               .tab = 16},
    ControlRow{.name = "Label9", .kind = Kind::Label, .container = "Frame2",
               .left = 2160, .top = 2040, .width = 732, .height = 252, .text = kHeightHeading,
               .tab = 15},
    ControlRow{.name = "Label8", .kind = Kind::Label, .container = "Frame2",
               .left = 600, .top = 2040, .width = 852, .height = 252, .text = kWidthHeading,
               .tab = 14},
    ControlRow{.name = "Label5", .kind = Kind::Label, .container = "Frame2",
               .left = 1080, .top = 240, .width = 2655, .height = 615,
               .text = kNegativeHeading, .font = kLargerBold,
               .align = Align::Centre, .tab = 13},

    // Frame1: focal length, declination and exposure limit.
    ControlRow{.name = "Frame5", .kind = Kind::Frame, .container = "Frame1",
               .left = 240, .top = 240, .width = 2895, .height = 645, .border = Border::Etched,
               .tab = 30},
    ControlRow{.name = "CmbD", .kind = Kind::ComboBox, .container = "Frame1",
               .left = 3480, .top = 600, .width = 972, .height = 315, .text = "0",
               .entries = kDeclinationEntries, .tab = 2},
    ControlRow{.name = "LabelErrore", .kind = Kind::Label, .container = "Frame1",
               .left = 600, .top = 1550, .width = 3615, .height = 375,
               .text = kErrorText, .font = {.points = 13.5, .bold = true},
               .border = Border::Single, .colours = Colours::Alarm, .tab = 55},
    ControlRow{.name = "Label22", .kind = Kind::Label, .container = "Frame1",
               .left = 2880, .top = 1080, .width = 1695, .height = 615,
               .text = kExposureHeading, .align = Align::Centre,
               .tab = 54},
    ControlRow{.name = "Label18", .kind = Kind::Label, .container = "Frame1",
               .left = 3480, .top = 360, .width = 975, .height = 255, .text = kDeclinationHeading,
               .tab = 48},
    ControlRow{.name = "LblSecondi", .kind = Kind::Label, .container = "Frame1",
               .left = 840, .top = 1320, .width = 1695, .height = 255, .text = "0,28 secondi",
               .align = Align::Centre, .tab = 35},

    // Frame5, inside Frame1: the focal length.
    ControlRow{.name = "TxtF", .kind = Kind::TextBox, .container = "Frame5",
               .left = 1320, .top = 240, .width = 972, .height = 288, .text = "2000", .tab = 0},
    ControlRow{.name = "Label6", .kind = Kind::Label, .container = "Frame5",
               .left = 240, .top = 240, .width = 855, .height = 255, .text = kFocaleHeading,
               .font = kLargerBold, .tab = 32},
    ControlRow{.name = "Label7", .kind = Kind::Label, .container = "Frame5",
               .left = 2400, .top = 240, .width = 255, .height = 255, .text = kFocaleUnit,
               .tab = 31},
};
// clang-format on

} // namespace zefra::ui
