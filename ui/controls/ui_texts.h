// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's own texts besides those of its controls.

#include <string_view>

namespace zefra::ui {

// Followed by the program's version.
inline constexpr std::string_view kWindowTitlePrefix = "Win ZEFRA - calc   v";

// The message boxes carry the version of the program's first window title.
inline constexpr std::string_view kBoxTitle = "Zefra-CALC  v1.5";

inline constexpr std::string_view kPrintPrompt = "Vuoi VERAMENTE stampare?";

inline constexpr std::string_view kNoDefaultPrinter =
    "Nessuna stampante predefinita: impossibile stampare.";
inline constexpr std::string_view kPrintFailed =
    "La stampa non è riuscita: la stampante ha segnalato un errore.";
inline constexpr std::string_view kPrintBusy =
    "È già in corso una stampa: attendere che il servizio di stampa la concluda.";
inline constexpr std::string_view kPrintUnavailable =
    "Stampa non disponibile: il modulo di stampa del programma manca o è danneggiato.";
inline constexpr std::string_view kPrintCannotStart =
    "Impossibile avviare la stampa ora: il sistema non ha le risorse libere. Riprovare più tardi.";
inline constexpr std::string_view kPrintServiceSilent =
    "Il servizio di stampa non risponde: impossibile stampare ora.";
inline constexpr std::string_view kPrintServiceSilentWithPage =
    "Il servizio di stampa non risponde: ha già ricevuto la pagina, che potrebbe essere "
    "stampata più tardi.";

// Followed by the file name and the system's reason.
inline constexpr std::string_view kReportNotWritten = "Impossibile scrivere il file";

// The document name that the print queue shows.
inline constexpr std::string_view kPrintDocumentName = "Zefra-CALC";

} // namespace zefra::ui
