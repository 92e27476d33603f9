/*
 * Sends receipt text to the receipt printer after cleaning it: either as a raw job through the raw
 * printer, or as Latin-1 bytes written to the serial port. A raw job that fails is traced, then
 * shown in a box during the exit path or passed to the session's handler otherwise.
 */
#include "devices/ReceiptOutput.h"

#include "core/Dialogs.h"
#include "core/SessionLink.h"
#include "core/SharedState.h"
#include "core/Trace.h"
#include "devices/CupsRawPrinter.h"
#include "devices/ModPrinter.h"
#include "devices/RawPrinter.h"
#include "devices/modComm.h"

#include <QSerialPort>

namespace zor {

namespace {

const QChar Esc(0x1b);
const QString Tag = QStringLiteral("ComPortOut");

} // namespace

QString CleanReceiptText(QString text)
{
    // ESC before LF becomes CR LF, and each CR followed by NUL is removed.
    text.replace(QLatin1String("\x1b\n"), QLatin1String("\r\n"));
    text.replace(QString(QLatin1Char('\r')) + QChar(0), QString());
    const qsizetype size = text.size();
    // A text ending in ESC, or in ESC and one more character, loses its last character: "ab\x1b"
    // gives "ab", and "ab\x1bX" gives "ab\x1b".
    if ((size >= 1 && text[size - 1] == Esc) || (size >= 2 && text[size - 2] == Esc))
        text.chop(1);
    return text;
}

void ComPortOut(const QString& text)
{
    if (TraceOn()) {
        WriteTrace(Tag, QLatin1Char('[') + text + QLatin1Char(']'));
        if (text.contains(QChar(0x0c)))
            WriteTrace(Tag, QStringLiteral("Found a FF!"));
    }
    const QString cleaned = CleanReceiptText(text);
    if (!UseComPortDriver) {
        WriteTrace(Tag, QStringLiteral("Using RawPrinterDriver"));
        WriteTrace(Tag, cleaned);
        // An empty text makes no job.
        if (cleaned.isEmpty())
            return;
        TheRawPrinter().PrintRaw(
            cleaned, MappedPrinter(ReceiptPrinterType), ReceiptDocName, [](const RawJobResult& result) {
                if (result.Ok)
                    return;
                WriteTrace(Tag, QStringLiteral("Receipt not printed: ") + result.Error);
                // The caption goes with the window.
                if (FinishingPrintServerCalls())
                    Dialogs::MsgBox(QStringLiteral("A receipt could not be printed: ") + result.Error,
                                    Dialogs::Critical, QStringLiteral("Printer Error"));
                else if (Link().ReceiptPrinterNotAvailable)
                    Link().ReceiptPrinterNotAvailable();
            });
        return;
    }
    WriteTrace(Tag, QStringLiteral("Using ComPort Driver"));
    WriteTrace(Tag, cleaned);
    if (cleaned.isEmpty())
        return;
    // A port marked lost is opened again before each write.
    if (ReceiptPortLost)
        OpenComPort();
    QSerialPort& port = ReceiptPrinter();
    if (!port.isOpen() || !UseComm)
        return;
    LastReceiptWritten = cleaned;
    const QByteArray bytes = cleaned.toLatin1();
    // A short write on a port that is still open marks the port lost with its error text.
    if (port.write(bytes) != bytes.size() && port.isOpen())
        LoseReceiptPort(port.errorString());
}

} // namespace zor
