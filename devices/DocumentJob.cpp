/*
 * Chooses the paper and the printer a user's print goes to, and carries a painted PDF to the raw
 * printer as one job. DocumentJob paints through its writer into a buffer over its own byte array,
 * and Send hands those bytes to SendDocument, whose answer keeps a failed job through
 * KeepUnprintedJob.
 */
#include "devices/DocumentJob.h"

#include "core/Dialogs.h"
#include "core/SharedState.h"
#include "devices/RawPrinter.h"
#include "devices/UnprintedJob.h"

#include <QLocale>
#include <algorithm>

namespace zor {

QPageSize LocalPaper()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QStringList InstalledPrinters()
{
    // A negative PrinterCount gives an empty list rather than a negative length, and mid stops at
    // the list's end.
    return Printers.mid(0, std::max<int>(0, PrinterCount));
}

QString DefaultPrintTarget()
{
    const QStringList installed = InstalledPrinters();
    const QString system = TheRawPrinter().DefaultPrinter();
    // A server default that is not installed falls back to the first installed printer; with none
    // installed, value(0) gives "".
    return installed.contains(system) ? system : installed.value(0);
}

QString AskPrinter(const QString& current)
{
    const QStringList installed = InstalledPrinters();
    if (installed.isEmpty()) {
        Dialogs::MsgBox(NoPrinterText, Dialogs::Critical, QStringLiteral("Error"));
        return QString();
    }
    return Dialogs::ChoosePrinter(installed, current);
}

// Members start in declaration order, so buffer_ wraps bytes_ before writer_ is built on it.
DocumentJob::DocumentJob(const QString& title) : buffer_(&bytes_), writer_(&buffer_), title_(title)
{
    buffer_.open(QIODevice::WriteOnly);
    writer_.setTitle(title);
    writer_.setPageSize(LocalPaper());
}

void DocumentJob::Send(const QString& printer, const QString& what)
{
    SendDocument(bytes_, printer, title_, what);
}

void SendDocument(const QByteArray& pdf, const QString& printer, const QString& docName, const QString& what)
{
    // The bytes are captured by value, so they outlive the caller until the answer runs.
    TheRawPrinter().PrintDocument(pdf, printer, docName, [pdf, what](const RawJobResult& result) {
        if (!result.Ok)
            KeepUnprintedJob(what, pdf, QStringLiteral("pdf"), result.Error);
    });
}

} // namespace zor
