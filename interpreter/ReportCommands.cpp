// Report capture ("rh", "re"), the printer of a type ("pi"), serial
// pass-through ("com"), and where plain text goes.
#include "interpreter/Interpreter.h"

#include "core/Dialogs.h"
#include "core/Fields.h"
#include "core/NumberConversion.h"
#include "core/SendReply.h"
#include "core/SharedState.h"
#include "core/Trace.h"
#include "core/WindowUtils.h"
#include "devices/CupsRawPrinter.h"
#include "devices/DirectPrinter.h"
#include "devices/ModPrinter.h"
#include "devices/RawPrinter.h"
#include "devices/ReceiptOutput.h"
#include "devices/UnprintedJob.h"
#include "devices/modComm.h"
#include "interpreter/CommandUnit.h"
#include "interpreter/ReportText.h"
#include "session/fConnection.h"
#include "tools/ReportFile.h"
#include "tools/ReportStore.h"
#include "tools/fReport.h"

#include <QLabel>

namespace zor {

namespace {

// The job name the raw printer is given for every report that PrintReportRaw sends.
const QString ReportDocName = QStringLiteral("GUI Print");
// Asked only when a direct-print line fails in ReportLine; Yes closes the connection, No leaves
// the rest of the report to be captured.
const QString PrinterErrorText =
    QStringLiteral("An error occured attempting to print to default printer. The only way to cancel this print job "
                   "is to terminate this connection.  Would you like to terminate now?");

// The answer to the raw job of report number `printed`.
void TakeReportJobAnswer(quint64 printed, const QString& caption, const QStringList& rows, const RawJobResult& result)
{
    // Runs when the raw job answers, possibly after newer reports have begun; comparing report
    // numbers tells whether the store still holds the rows that were sent.
    ReportStore& report = Report();
    const bool current = report.Number == printed;
    if (!result.Ok) {
        WriteTrace(QStringLiteral("RE"), QStringLiteral("Report not printed: ") + result.Error);
        // A failed job that is still current is shown in the viewer with its rows intact;
        // otherwise the copied rows are written to a report file through KeepUnprintedJob.
        if (current && !FinishingPrintServerCalls())
            fReport::instance().ShowReport();
        else
            // A newer report holds the viewer, or the program is ending:
            // this one is kept in a report file, which the viewer opens.
            KeepUnprintedJob(QStringLiteral("The report \"%1\"").arg(caption), ReportFileBytes(rows, std::nullopt),
                             QStringLiteral("qmr"), result.Error);
        return;
    }
    // A report begun since has its own rows.
    if (!current)
        return;
    // Only on success, and only for the current report, are the printed rows dropped and the row
    // count taken from what remains.
    report.DropPrintedRows();
    ReportBuffer.clear();
    ReportRowCount = report.LineCount();
    if (fReport::instance().isVisible())
        fReport::instance().ShowReport();
}

} // namespace

// Starts a new capture: field 2 is the caption, field 3 selects line-by-line direct printing, and
// field 5 picks the raw printer type used at "re".
void Interpreter::ReportHead(const CommandUnit& unit)
{
    Report().Begin(unit.FieldText(2));
    ReportMode = true;
    // Only the exact text "p" or "P" selects direct printing; "print" does not.
    ReportDirect = unit.Field(3).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    AddToHistory(unit);
    // Field 5 goes through TargetPrinterOf, so "3" gives 2 and "0", "9" or text give -1, the
    // viewer.
    TargetPrinter = static_cast<qint16>(TargetPrinterOf(unit.Field(5)));
    if (TraceOn()) {
        const QString target = TargetPrinter >= 0 ? MappedPrinter(TargetPrinter) : QStringLiteral(" -1");
        WriteTrace(QStringLiteral("RH"), QStringLiteral("TargetPrinter == %1").arg(TargetPrinter) + target);
    }
    if (fReport::instance().isVisible())
        fReport::instance().ShowReport();
}

// Ends the capture and decides where it goes: direct reports go nowhere more, a set target with
// printers present is printed raw, and anything else opens the viewer.
void Interpreter::ReportEnd(const CommandUnit& unit)
{
    ReportMode = false;
    window_.lWorking->hide();
    if (TraceOn())
        WriteTrace(QStringLiteral("RE"), QLatin1Char('[') + ReportBuffer + QLatin1Char(']'));
    ReportStore& report = Report();
    const bool wasDirect = ReportDirect == 1;
    // A document begun before a printer error still ends here.
    TheDirectPrinter().End();
    ReportDirect = 0;
    bool show = false;
    if (!wasDirect && TargetPrinter != -1 && PrinterCount > 0)
        PrintReportRaw(report);
    else if (!wasDirect)
        show = true;
    AddToHistory(unit);
    // The raw job has already copied the rows it needs, so ending the store here does not change
    // what is printed.
    report.End();
    ReportRowCount = report.LineCount();
    if (show || fReport::instance().isVisible()) {
        // The same "re" right before, nothing between, left the viewer
        // showing this report as it stands: the first "re" ended the capture.
        if (!RepeatsTheLastUnit(unit))
            fReport::instance().ShowReport();
        LeftInPlace(unit);
    }
    WriteTrace(QStringLiteral("RE"), QStringLiteral("Printing complete."));
}

void Interpreter::PrintReportRaw(const ReportStore& report)
{
    // A report with no captured rows sends no job, so TakeReportJobAnswer never runs for it.
    if (!report.Captured || report.CapturedRows == 0) {
        WriteTrace(QStringLiteral("RE"), QStringLiteral("Nothing captured to print"));
        return;
    }
    // Rows "A", a page-break row and "B" become "A\r\n", FF, "B\r\n".
    ReportBuffer = RawReportText(report.Rows, report.CapturedRows);
    // The text is rewritten where it lies; only the trace looks for the
    // codes first.
    const bool traced = TraceOn() && ReportBuffer.contains(QLatin1String("<!"));
    if (traced)
        WriteTrace(QStringLiteral("ControlCharReplace"), QStringLiteral("Input: [") + ReportBuffer + QLatin1Char(']'));
    ReportBuffer = ReplaceControlCodes(std::move(ReportBuffer));
    if (traced)
        WriteTrace(QStringLiteral("ControlCharReplace"), QStringLiteral("Output: [") + ReportBuffer + QLatin1Char(']'));
    // For the report printer type, anything after the last FF is dropped.
    if (TargetPrinter == ReportPrinterType)
        ReportBuffer = CutAfterLastFormFeed(std::move(ReportBuffer));
    const quint64 printed = report.Number;
    TheRawPrinter().PrintRaw(ReportBuffer, MappedPrinter(TargetPrinter), ReportDocName,
                             [printed, rows = report.Rows, caption = report.Caption](const RawJobResult& result) {
                                 TakeReportJobAnswer(printed, caption, rows, result);
                             });
}

void Interpreter::PrinterInfo(const CommandUnit& unit)
{
    // A field of 1..10 names types 0..9; anything else names the report printer.
    SendReply(MappedPrinter(PrinterInfoTypeOf(unit.Field(2))));
}

void Interpreter::SwitchComMode(const CommandUnit& unit)
{
    // Any field other than "on" (case ignored) turns pass-through off without closing the port.
    if (unit.Field(2).compare(QLatin1String("on"), Qt::CaseInsensitive) != 0) {
        ComMode = false;
        return;
    }
    ComMode = true;
    WriteTrace(QStringLiteral("COM"),
               QStringLiteral("com^on. UseComm = ") + (UseComm ? QStringLiteral("-1") : QStringLiteral("0")));
    // The port is opened only when UseComm is false.
    if (!UseComm)
        OpenComPort();
}

// The checks run in a fixed order: serial pass-through gets the text unfiltered, then the filtered
// text goes to the report, the procedure, or the console.
void Interpreter::PlainText(QString text)
{
    if (ComMode) {
        ComPortOut(text);
        return;
    }
    FilterControlChars(text);
    if (ReportMode) {
        ReportLine(text);
        return;
    }
    if (ProcMode) {
        ProcedureText(text);
        return;
    }
    // Host error text still reaches the console after the box is shown.
    if (text.contains(QLatin1String("] in program")))
        Dialogs::MsgBox(QStringLiteral("Application error:\r\n") + text, Dialogs::Critical, QStringLiteral("ERROR"));
    AppendConsole(*window_.ConsoleText, text);
}

void Interpreter::ReportLine(const QString& text)
{
    // When a line fails, direct printing stops for the rest of this report, and the failed line is
    // kept in the store so the viewer still has it.
    if (ReportDirect == 1) {
        if (TheDirectPrinter().PrintLine(text))
            return;
        // Asked once a report: after No the rest is kept for the viewer.
        ReportDirect = 0;
        TheDirectPrinter().End();
        const bool terminate = Dialogs::MsgBox(PrinterErrorText, Dialogs::YesNo + Dialogs::Critical,
                                               QStringLiteral("Printer Error")) == Dialogs::Yes;
        Report().Append(text);
        if (terminate)
            window_.CloseConnection();
        return;
    }
    Report().Append(text);
}

// Page breaks outside a report are ignored; captured breaks become FF in RawReportText.
void Interpreter::ReportPageBreak()
{
    if (!ReportMode)
        return;
    if (ReportDirect == 1)
        TheDirectPrinter().NewPage();
    else
        Report().AppendPageBreak();
}

} // namespace zor
