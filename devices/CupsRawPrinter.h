#pragma once

#include "devices/RawPrinter.h"

#include <chrono>

namespace zor {

// How long one call to the print server may take, from the connection to
// its last answer, before it counts as failed.
inline std::chrono::milliseconds PrintServerWait{10'000};

// Raw jobs through the CUPS server libcups is set to on the thread that asks
// (CUPS_SERVER, or the local one): the destinations without their instances,
// and jobs of the raw format, streamed in pieces. Every call runs on a thread
// of its own, in the order asked, each with a connection of its own that
// gives up after PrintServerWait; a stopped server holds up only the jobs.
class CupsRawPrinter : public RawPrinter {
public:
    void ListPrinters(ListDone done) override;
    QString DefaultPrinter() const override;
    void PrintRaw(const QString& text, const QString& printer, const QString& docName, JobDone done) override;
    void PrintDocument(const QByteArray& pdf, const QString& printer, const QString& docName, JobDone done) override;
};

// The exit path, on the application's thread: waits, at most `limit`, for
// the answers to every call asked of the print server so far, and runs them
// (the window's events run meanwhile, the user's input waits). A call not
// answered by then is answered as failed, so a job not known to be printed
// is handled as a failed one, and its answer from the server, should it
// still come, never runs.
void FinishPrintServerCalls(std::chrono::milliseconds limit);
// True while FinishPrintServerCalls runs: no window is left to show what a
// failed job did not print, so it is kept in a file.
bool FinishingPrintServerCalls();

} // namespace zor
