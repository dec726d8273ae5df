// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "batch/batch_run.h"
#include "core/app_info.h"
#include "ui/controls/qt_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace zefra::app {

using ui::toQString;

namespace {

struct OptionText {
    std::string_view shortName; // empty when the option has none
    std::string_view longName;
    std::string_view valueName;   // empty for an option without a value
    std::string_view description; // "\n" starts a line of its own in the help
};

constexpr OptionText kHelp{"h", "help", "", "mostra questo aiuto ed esce"};
constexpr OptionText kVersion{"v", "version", "",
                              "mostra il nome e la versione del programma ed esce"};
constexpr std::array kOwnOptions{kHelp, kVersion};

// The inputs of the window as options, each standing for one input column.
struct InputOption {
    OptionText text;
    batch::Column column;
};

constexpr std::array<InputOption, 8> kInputOptions{{
    {{"", "focale", "F", "focale in millimetri (2000)"}, batch::Column::Focale},
    {{"", "declinazione", "D", "declinazione dell'oggetto in gradi (0)"},
     batch::Column::Declinazione},
    {{"", "oggetto", "N", "dimensione angolare dell'oggetto (0,5)"}, batch::Column::Oggetto},
    {{"", "unita", "U", "unità dell'oggetto: gradi, primi o secondi (gradi)"},
     batch::Column::Unita},
    {{"", "negativo", "\"L x A\"",
      "una voce della lista dei negativi: 24 x 36, 45 x 60,\n60 x 60, 60 x 70, 60 x 80, 90 x "
      "120, 102 x 127\n(24 x 36, nessuna voce scelta)"},
     batch::Column::Negativo},
    {{"", "stampa", "\"L x A\"",
      "formato della stampa: 10 x 15, 13 x 18, 15 x 21,\n20 x 30, 30 x 45, 50 x 75 (10 x 15)"},
     batch::Column::Stampa},
    {{"", "sensore", "\"L x A\"",
      "un sensore o una pellicola qualsiasi, lati in mm,\nal posto del negativo della lista: "
      "--sensore\n\"23,5 x 15,6\"; la stampa resta vuota"},
     batch::Column::Sensore},
    {{"", "pixel", "P",
      "passo dei pixel in micrometri; aggiunge la scala in\nsecondi per pixel: --pixel 3,76"},
     batch::Column::Pixel},
}};

constexpr OptionText kRows{"", "righe", "FILE",
                           "legge i dati da un file CSV con \";\" fra i campi\n(- per lo standard "
                           "input); la prima riga nomina le\ncolonne: Focale, Declinazione, "
                           "Negativo, Oggetto,\nUnità, Stampa, Sensore, Pixel; le colonne dei\n"
                           "risultati si ignorano: un CSV del programma si\nrilegge"};
constexpr OptionText kOutput{"", "uscita", "FORMATO",
                             "testo (predefinito), csv, oppure report: i byte che\nla finestra "
                             "scrive in Zefra-out.txt, per una riga"};
constexpr OptionText kExactField{"", "campo-esatto", "",
                                 "aggiunge il campo vero, 2 atan(lato / 2F), in gradi"};
constexpr std::array kBatchOptions{kRows, kOutput, kExactField};

// Qt reads these options of its own when the application starts (platform,
// style, window geometry, ...): they pass through without being listed.
constexpr std::array<std::string_view, 11> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin",
    "display",  "qwindowgeometry",    "qwindowicon",   "qwindowtitle",
    "style",    "stylesheet",         "session"};
constexpr std::array<std::string_view, 5> kQtFlags{"reverse", "nograb", "dograb", "sync",
                                                   "widgetcount"};

constexpr std::string_view kUsageLine =
    "Uso: zefra-calc [-h | --help | -v | --version]\n"
    "     zefra-calc [DATI...] [--righe FILE] [--uscita testo|csv|report] [--campo-esatto]";
constexpr std::string_view kAbout =
    "Calcolatrice per chi fotografa il cielo: scala del negativo, campo inquadrato,\n"
    "dimensioni di un oggetto sul negativo e sulla stampa, tempo massimo di posa\n"
    "senza inseguimento. Senza opzioni apre la finestra della calcolatrice; con i\n"
    "dati o con --righe calcola senza finestra e scrive i risultati sullo standard\n"
    "output.";
constexpr std::string_view kInputsHeading =
    "Dati, scritti come nella finestra (virgola decimale); un dato non dato ha il\n"
    "valore con cui si apre la finestra; un'opzione ripetuta fa una tabella, una\n"
    "riga per combinazione, l'ultima opzione data varia per prima:";
constexpr std::string_view kExamples =
    "Esempi:\n"
    "  zefra-calc --focale 135 --focale 500 --focale 1000 --negativo \"24 x 36\" \\\n"
    "             --negativo \"60 x 60\"\n"
    "      tre focali su due negativi: sei righe, in testo\n"
    "  zefra-calc --righe serata.csv --uscita csv > risultati.csv\n"
    "      un file CSV in ingresso, CSV in uscita";
constexpr std::string_view kExitStatuses =
    "Stato di uscita:\n"
    "  0  fine normale; senza finestra, ogni riga calcolata\n"
    "  1  nessuno schermo su cui aprire la finestra, o Qt non si avvia; senza\n"
    "     finestra, una riga rifiutata dai controlli (lo standard error nomina\n"
    "     il dato)\n"
    "  2  riga di comando errata, o un errore nel file delle righe; senza\n"
    "     finestra, anche l'uscita che non si scrive o la memoria esaurita";
constexpr std::string_view kHelpHint = "Aiuto: zefra-calc --help";
constexpr std::string_view kUnknownOption = "opzione sconosciuta";
constexpr std::string_view kUnexpectedArgument = "argomento inatteso";
constexpr std::string_view kWrongOptionUse = "opzione usata in modo errato";
constexpr std::string_view kMissingValue = "manca il valore dopo";
constexpr std::string_view kValueNotWanted = "non vuole un valore";
constexpr std::string_view kRepeatedOption = "opzione ripetuta";
constexpr std::string_view kUnknownOutput = "uscita sconosciuta";
constexpr std::string_view kRowsWithInputs =
    "--righe non si usa insieme alle opzioni dei dati: i dati vengono dal file";

constexpr int kHelpNameWidth = 24;

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// The unknown option as the user typed it, with its dashes.
QString typedOption(const QStringList &arguments, const QString &name) {
    for (const QString &argument : arguments) {
        const QString bare = argument.section(u'=', 0, 0);
        if (bare == u'-' + name || bare == QStringLiteral("--") + name) {
            return bare;
        }
    }
    return name;
}

QString helpLine(const OptionText &option) {
    QString names = QStringLiteral("--%1").arg(toQString(option.longName));
    if (!option.shortName.empty()) {
        names = QStringLiteral("-%1, %2").arg(toQString(option.shortName), names);
    }
    if (!option.valueName.empty()) {
        names += u' ' + toQString(option.valueName);
    }
    const QString indent(kHelpNameWidth + 4, u' ');
    QString description = toQString(option.description);
    description.replace(u'\n', u'\n' + indent);
    return QStringLiteral("  %1  %2\n").arg(names, -kHelpNameWidth).arg(description);
}

QString helpText() {
    QString text =
        QStringLiteral("%1\n\n%2\n\nOpzioni:\n").arg(toQString(kUsageLine), toQString(kAbout));
    for (const OptionText &option : kOwnOptions) {
        text += helpLine(option);
    }
    text += QStringLiteral("\n%1\n").arg(toQString(kInputsHeading));
    for (const InputOption &option : kInputOptions) {
        text += helpLine(option.text);
    }
    text += u'\n';
    for (const OptionText &option : kBatchOptions) {
        text += helpLine(option);
    }
    return text +
           QStringLiteral("\n%1\n\n%2\n").arg(toQString(kExamples), toQString(kExitStatuses));
}

QCommandLineOption ownOption(const OptionText &option) {
    QStringList names;
    if (!option.shortName.empty()) {
        names << toQString(option.shortName);
    }
    names << toQString(option.longName);
    return QCommandLineOption(names, toQString(option.description), toQString(option.valueName));
}

QCommandLineOption qtOption(std::string_view name, bool takesValue) {
    QCommandLineOption option(toQString(name));
    if (takesValue) {
        option.setValueName(QStringLiteral("valore"));
    }
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

bool takesValue(const QString &name) {
    const auto named = [&](std::string_view known) { return name == toQString(known); };
    return std::any_of(kInputOptions.begin(), kInputOptions.end(),
                       [&](const InputOption &option) { return named(option.text.longName); }) ||
           named(kRows.longName) || named(kOutput.longName) ||
           std::any_of(kQtOptionsWithValue.begin(), kQtOptionsWithValue.end(), named);
}

// One of the program's own options or Qt's, as typed with its dashes.
bool isOption(const QString &argument) {
    if (!argument.startsWith(u'-')) {
        return false;
    }
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const auto named = [&](std::string_view known) { return name == toQString(known); };
    return takesValue(name) ||
           std::any_of(
               kOwnOptions.begin(), kOwnOptions.end(),
               [&](const OptionText &o) { return named(o.longName) || named(o.shortName); }) ||
           named(kExactField.longName) || std::any_of(kQtFlags.begin(), kQtFlags.end(), named);
}

// A value missing after an option, at the end or where the next option
// stands (Qt would take "--declinazione" as the focal length), or one given
// to a flag: the option named.
std::optional<QString> misusedOption(const QStringList &arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--")) {
            break;
        }
        if (!argument.startsWith(u'-') || argument == QStringLiteral("-")) {
            continue;
        }
        const QString typed = argument.section(u'=', 0, 0);
        const QString name = typed.mid(typed.startsWith(QStringLiteral("--")) ? 2 : 1);
        const bool valueJoined = argument.contains(u'=');
        if (takesValue(name)) {
            if (!valueJoined && (++i == arguments.size() || isOption(arguments[i]))) {
                return QStringLiteral("%1 %2").arg(toQString(kMissingValue), typed);
            }
        } else if (valueJoined) {
            return QStringLiteral("%1 %2").arg(typed, toQString(kValueNotWanted));
        }
    }
    return std::nullopt;
}

// Says what is wrong with the command line, then how to call the program.
int badCommandLine(const QString &reason) {
    print(stderr, QStringLiteral("zefra-calc: %1\n%2\n%3\n")
                      .arg(reason, toQString(kUsageLine), toQString(kHelpHint)));
    return kExitBadCommandLine;
}

std::vector<std::string> valuesOf(const QCommandLineParser &parser, std::string_view name) {
    std::vector<std::string> values;
    for (const QString &value : parser.values(toQString(name))) {
        values.push_back(value.toStdString());
    }
    return values;
}

// The request that the batch options make, or the exit status of a wrong one.
struct BatchCommand {
    batch::Request request;
    std::optional<int> status;
};

BatchCommand batchCommand(const QCommandLineParser &parser) {
    BatchCommand command;
    batch::Request &request = command.request;
    // optionNames lists the options in the order they were given.
    for (const QString &name : parser.optionNames()) {
        for (const InputOption &option : kInputOptions) {
            const bool seen =
                std::any_of(request.axes.begin(), request.axes.end(),
                            [&](const batch::Axis &axis) { return axis.column == option.column; });
            if (name == toQString(option.text.longName) && !seen) {
                request.axes.push_back({option.column, valuesOf(parser, option.text.longName)});
            }
        }
    }
    for (const OptionText *once : {&kRows, &kOutput}) {
        if (parser.values(toQString(once->longName)).size() > 1) {
            command.status =
                badCommandLine(QStringLiteral("%1: --%2")
                                   .arg(toQString(kRepeatedOption), toQString(once->longName)));
            return command;
        }
    }
    if (parser.isSet(toQString(kRows.longName))) {
        if (!request.axes.empty()) {
            command.status = badCommandLine(toQString(kRowsWithInputs));
            return command;
        }
        request.rowsFile = valuesOf(parser, kRows.longName).front();
    }
    if (parser.isSet(toQString(kOutput.longName))) {
        const std::string name = valuesOf(parser, kOutput.longName).front();
        const std::optional<batch::Output> output = batch::outputNamed(name);
        if (!output) {
            command.status =
                badCommandLine(QStringLiteral("%1: \"%2\" (testo, csv, report)")
                                   .arg(toQString(kUnknownOutput), QString::fromStdString(name)));
            return command;
        }
        request.output = *output;
    }
    request.exactField = parser.isSet(toQString(kExactField.longName));
    if (const std::string problem = batch::requestProblem(request); !problem.empty()) {
        command.status = badCommandLine(QString::fromStdString(problem));
    }
    return command;
}

bool anyBatchOption(const QCommandLineParser &parser) {
    const auto isSet = [&](const OptionText &option) {
        return parser.isSet(toQString(option.longName));
    };
    return std::any_of(kInputOptions.begin(), kInputOptions.end(),
                       [&](const InputOption &option) { return isSet(option.text); }) ||
           std::any_of(kBatchOptions.begin(), kBatchOptions.end(), isSet);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char **argv) {
    if (argc <= 1) {
        return std::nullopt;
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }

    QCommandLineParser parser;
    // "-platform xcb" as Qt itself reads it; "-h" and "-v" stay short names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = ownOption(kHelp);
    const QCommandLineOption version = ownOption(kVersion);
    parser.addOption(help);
    parser.addOption(version);
    for (const InputOption &option : kInputOptions) {
        parser.addOption(ownOption(option.text));
    }
    for (const OptionText &option : kBatchOptions) {
        parser.addOption(ownOption(option));
    }
    for (const std::string_view name : kQtOptionsWithValue) {
        parser.addOption(qtOption(name, true));
    }
    for (const std::string_view name : kQtFlags) {
        parser.addOption(qtOption(name, false));
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return badCommandLine(QStringLiteral("%1: %2").arg(
                toQString(kUnknownOption), typedOption(arguments, unknown.first())));
        }
        return badCommandLine(misusedOption(arguments).value_or(toQString(kWrongOptionUse)));
    }
    if (const std::optional<QString> misused = misusedOption(arguments)) {
        return badCommandLine(*misused);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return badCommandLine(QStringLiteral("%1: %2").arg(toQString(kUnexpectedArgument),
                                                           parser.positionalArguments().first()));
    }
    if (parser.isSet(help)) {
        print(stdout, helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout,
              QStringLiteral("%1 %2\n").arg(toQString(kProgramName), toQString(kProgramVersion)));
        return 0;
    }
    if (anyBatchOption(parser)) {
        const BatchCommand command = batchCommand(parser);
        if (command.status) {
            return command.status;
        }
        return batch::runBatch(command.request, stdin, stdout, stderr);
    }
    return std::nullopt;
}

} // namespace zefra::app
