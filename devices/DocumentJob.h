#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

namespace zor {

// The paper of the user's locale: Letter where the US system of measures is
// used, A4 elsewhere.
QPageSize LocalPaper();

// The installed printers (Printers 0..PrinterCount-1): the list the print
// server's worker keeps, which the printer dialogs offer.
QStringList InstalledPrinters();
// Where a print the user starts goes unless another printer is chosen: the
// print server's default, else the first installed printer; "" when none is
// installed.
QString DefaultPrintTarget();
inline const QString NoPrinterText = QStringLiteral("No printer");
// The printer dialog over the installed printers, `current` chosen first;
// "" when cancelled. With none installed the user is told so instead.
QString AskPrinter(const QString& current);

// A document the user prints, painted on the window's thread into memory as
// PDF and then handed to the print server's worker whole: the window never
// waits on the server. The writer is a PDF writer, not a printer object,
// since making one of those asks the print server for its default printer
// and waits as long as it does.
class DocumentJob {
public:
    explicit DocumentJob(const QString& title);
    DocumentJob(const DocumentJob&) = delete;
    DocumentJob& operator=(const DocumentJob&) = delete;
    QPdfWriter& Writer() { return writer_; }
    // Sends what was painted (the painter has ended) to the printer as one
    // job; what the print server fails or does not answer is handled as
    // SendDocument says.
    void Send(const QString& printer, const QString& what);

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QPdfWriter writer_;
    QString title_;
};

// Hands a PDF document to the printer as one job on the print server's
// worker. A job that fails, or that the server does not answer, is kept in
// "unprinted-<date-time>.pdf" and the user is told, naming it as `what`.
void SendDocument(const QByteArray& pdf, const QString& printer, const QString& docName, const QString& what);

} // namespace zor
