// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "core/app_info.h"
#include "ui/controls/qt_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <array>
#include <cstdio>
#include <string_view>

namespace zefra::ui {

namespace {

struct OptionText {
    std::string_view shortName;
    std::string_view longName;
    std::string_view description;
};

constexpr OptionText kHelp{"h", "help", "mostra questo aiuto ed esce"};
constexpr OptionText kVersion{"v", "version", "mostra il nome e la versione del programma ed esce"};
constexpr std::array kOwnOptions{kHelp, kVersion};

// Qt reads these options of its own when the application starts (platform,
// style, window geometry, ...): they pass through without being listed.
constexpr std::array<std::string_view, 11> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin",
    "display",  "qwindowgeometry",    "qwindowicon",   "qwindowtitle",
    "style",    "stylesheet",         "session"};
constexpr std::array<std::string_view, 5> kQtFlags{"reverse", "nograb", "dograb", "sync",
                                                   "widgetcount"};

constexpr std::string_view kUsageLine = "Uso: zefra-calc [-h | --help | -v | --version]";
constexpr std::string_view kAbout =
    "Calcolatrice per chi fotografa il cielo: scala del negativo, campo inquadrato,\n"
    "dimensioni di un oggetto sul negativo e sulla stampa, tempo massimo di posa\n"
    "senza inseguimento. Senza opzioni apre la finestra della calcolatrice.";
constexpr std::string_view kExitStatuses = "Stato di uscita:\n"
                                           "  0  fine normale\n"
                                           "  1  nessuno schermo su cui aprire la finestra\n"
                                           "  2  riga di comando errata";
constexpr std::string_view kHelpHint = "Aiuto: zefra-calc --help";
constexpr std::string_view kUnknownOption = "opzione sconosciuta";
constexpr std::string_view kUnexpectedArgument = "argomento inatteso";
constexpr std::string_view kWrongOptionUse = "opzione usata in modo errato";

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

QString helpText() {
    QString text =
        QStringLiteral("%1\n\n%2\n\nOpzioni:\n").arg(toQString(kUsageLine), toQString(kAbout));
    for (const OptionText &option : kOwnOptions) {
        const QString names = QStringLiteral("-%1, --%2")
                                  .arg(toQString(option.shortName), toQString(option.longName));
        text += QStringLiteral("  %1  %2\n").arg(names, -16).arg(toQString(option.description));
    }
    return text + QStringLiteral("\n%1\n").arg(toQString(kExitStatuses));
}

QCommandLineOption ownOption(const OptionText &option) {
    return QCommandLineOption({toQString(option.shortName), toQString(option.longName)},
                              toQString(option.description));
}

QCommandLineOption qtOption(std::string_view name, bool takesValue) {
    QCommandLineOption option(toQString(name));
    if (takesValue) {
        option.setValueName(QStringLiteral("valore"));
    }
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// Says what is wrong with the command line, then how to call the program.
int badCommandLine(const QString &reason) {
    print(stderr, QStringLiteral("zefra-calc: %1\n%2\n%3\n")
                      .arg(reason, toQString(kUsageLine), toQString(kHelpHint)));
    return kExitBadCommandLine;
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
        return badCommandLine(toQString(kWrongOptionUse));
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
    return std::nullopt;
}

} // namespace zefra::ui
