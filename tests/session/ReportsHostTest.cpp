#include "core/SessionLink.h"
#include "core/SharedState.h"
#include "core/Trace.h"
#include "devices/CupsRawPrinter.h"
#include "devices/ModPrinter.h"
#include "devices/ReceiptOutput.h"
#include "devices/modComm.h"
#include "session/HostChannel.h"
#include "session/ReceivePipeline.h"
#include "session/fConnection.h"
#include "tests/session/Peers.h"
#include "tests/support/CupsPeer.h"
#include "tests/support/PtyPair.h"
#include "tests/support/RawPrinterRecorder.h"
#include "tests/support/TestSupport.h"
#include "tools/ReportStore.h"
#include "tools/fPrintType.h"
#include "tools/fReport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace zor;
using test::WaitUntil;

namespace {

// The channel and the receive pipeline joined to the session's interpreter
// and receipt output, as the session window joins them.
class HostLink {
public:
    explicit HostLink(quint16 port)
    {
        QObject::connect(&channel, &HostChannel::CommState,
                         [](int state) { Connected = state == static_cast<int>(ChannelState::Connected); });
        QObject::connect(&channel, &HostChannel::DataReady, [this] { pipeline.DataReady(); });
        pipeline.hooks.Read = [this] { return channel.Read(5000, 5); };
        pipeline.hooks.Process = [](const QString& unit) { fConnection::instance().Process(unit); };
        pipeline.hooks.ComPortOut = ComPortOut;
        pipeline.hooks.CloseComPort = CloseComPort;
        channel.SetProtocol(HostChannel::Telnet, QString());
        channel.Host = QStringLiteral("127.0.0.1");
        channel.Port = port;
        channel.TerminalType = QStringLiteral("vt220");
        channel.Open(channel.Host, 0);
    }
    ~HostLink()
    {
        channel.Close(0);
        Connected = false;
    }
    HostChannel channel;
    ReceivePipeline pipeline;
};

const QByteArray ReceiptScript = "stty -opost -echo\n"
                                 "printf '\\033com^on\\033Book 10.00\\r\\nTotal 20.00\\r\\n\\033COM^OFF\\033\\r\\n'\n"
                                 "sleep 10\n";

// A Telnet host that prints a report and a receipt, through the channel, the
// receive pipeline and the session's interpreter, to a CUPS queue.
TEST(ReportsFromAHost, AReportAndAReceiptReachTheQueueByteExact)
{
    test::CupsPeer cups;
    ASSERT_TRUE(cups.ready());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("alpha")));
    test::ProgramFolderScope home;
    SetStartValues();
    ConfigFile = QStringLiteral("shop.ntt");
    ASSERT_TRUE(test::LoadPrintersFromServer());
    ASSERT_EQ(MappedPrinter(ReceiptPrinterType), QStringLiteral("alpha"));
    ASSERT_FALSE(UseComPortDriver);

    test::BusyboxTelnetd host("stty -opost -echo\n"
                              "printf '\\033rh^Daily^^^1\\033Line one\\r\\nTotal <!027!>E<!cr!>\\033re\\033\\r\\n"
                              "\\033com^on\\033Book 10.00\\r\\nTotal 20.00\\r\\n\\033COM^OFF\\033\\r\\n'\n"
                              "sleep 10\n");
    ASSERT_TRUE(host.ready());
    fConnection::instance().stack.clear();
    HostLink link(host.port());

    const QByteArray report = "Line one\r\nTotal \x1b"
                              "E\r\r\n";
    const QByteArray receipt = "Book 10.00\r\nTotal 20.00\r\n";
    EXPECT_TRUE(cups.WaitForBytes(QStringLiteral("alpha"), report.size() + receipt.size()));
    EXPECT_EQ(cups.Received(QStringLiteral("alpha")), report + receipt);
    const QList<test::CupsJob> jobs = cups.Jobs(QStringLiteral("alpha"));
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].Title, QStringLiteral("GUI Print"));
    EXPECT_EQ(jobs[1].Title, QStringLiteral("ZOR Receipt"));
    EXPECT_FALSE(ComMode);
    EXPECT_FALSE(fReport::instance().isVisible());
}

// A receipt printer on COM1, chosen in the session's files; Open opens it as
// at start-up. The reader is the other end of the pair.
struct SerialReceiptPrinter {
    void Open()
    {
        raw->printers = QStringList{QStringLiteral("alpha")};
        ASSERT_TRUE(pair.ready());
        reader.setPortName(pair.b());
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        SetStartValues();
        ConfigFile = QStringLiteral("shop.ntt");
        home.write(QStringLiteral("shop_comm.dat"), "COM1\r\n9600\r\nN\r\n8\r\n1\r\nNone\r\n");
        home.write(QStringLiteral("shop_printers.dat"), "\"Com Port Printer\"\r\n");
        LoadPrinters();
        ASSERT_TRUE(UseComPortDriver);
        InitComPort();
        ASSERT_TRUE(UseComm);
    }
    // What reached the printer, once it is `count` bytes or the wait is over.
    QByteArray Read(qsizetype count)
    {
        QByteArray received;
        WaitUntil([&] {
            received += reader.readAll();
            return received.size() >= count;
        });
        return received;
    }

    test::ProgramFolderScope home;
    test::RawPrinterScope raw;
    test::PtyPair pair{1};
    QSerialPort reader;
};

// The same receipt to a serial receipt printer chosen in the session's files.
TEST(ReportsFromAHost, AReceiptReachesTheSerialPortOpenedAtStartUp)
{
    SerialReceiptPrinter printer;
    printer.Open();
    ASSERT_FALSE(HasFatalFailure());

    test::BusyboxTelnetd host(ReceiptScript);
    ASSERT_TRUE(host.ready());
    HostLink link(host.port());
    const QByteArray receipt = "Book 10.00\r\nTotal 20.00\r\n";
    EXPECT_EQ(printer.Read(receipt.size()), receipt);
    EXPECT_TRUE(printer.raw->jobs.isEmpty());
    EXPECT_FALSE(ComMode);
    EXPECT_FALSE(UseComm);
    EXPECT_FALSE(ReceiptPrinter().isOpen());
}

// Receipts whose "com^on" waits unfinished until the pause releases it: a
// marker cut by the pause is found, and the unit's own line end after the
// pause is not printed. After each marker the host's text is the window's
// again.
TEST(ReportsFromAHost, ReceiptsBegunInTextThePauseReleasesReachTheSerialPortExactly)
{
    SerialReceiptPrinter printer;
    printer.Open();
    ASSERT_FALSE(HasFatalFailure());
    // The window sends the answers it is asked for through its own channel
    // until the recorder takes its place.
    fConnection::instance();
    test::SentRecorder answers;
    test::DialogScript dialogs;

    test::BusyboxTelnetd host("stty -opost -echo\n"
                              "printf '\\033com^on\\033Book 10.00\\nTotal 20.00\\n\\033CO'\n"
                              "sleep 3\n"
                              "printf 'M^OFF\\033vn^\\033cs\\033com^on'\n"
                              "sleep 3\n"
                              "printf '\\r\\nBook 30.00\\r\\n\\033COM^OFF\\033vn^\\r\\n'\n"
                              "sleep 10\n");
    ASSERT_TRUE(host.ready());
    HostLink link(host.port());
    ASSERT_TRUE(WaitUntil([&] { return answers.sent.size() == 2; }, 20000)) << answers.joined().toStdString();
    const QByteArray receipts = "Book 10.00\nTotal 20.00\nBook 30.00\r\n";
    EXPECT_EQ(printer.Read(receipts.size()), receipts);
    EXPECT_EQ(answers.sent.filter(QStringLiteral("version")).size(), 2) << answers.joined().toStdString();
    EXPECT_FALSE(ComMode);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// A report the host sends to the viewer is searched, saved, opened again and
// printed on the program's first printer, since a cupsd of its own has no
// default one.
TEST(ReportsFromAHost, AViewedReportIsSearchedSavedOpenedAndPrinted)
{
    test::CupsPeer cups;
    ASSERT_TRUE(cups.ready());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("alpha")));
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    SetStartValues();
    ConfigFile = QStringLiteral("shop.ntt");
    ASSERT_TRUE(test::LoadPrintersFromServer());
    fReport& viewer = fReport::instance();
    viewer.close();
    test::BusyboxTelnetd host("stty -opost -echo\n"
                              "printf '\\033rh^Stock report\\033Item  Qty\\r\\nWidget 12\\033re\\033\\r\\n'\n"
                              "sleep 10\n");
    ASSERT_TRUE(host.ready());
    HostLink link(host.port());
    ASSERT_TRUE(WaitUntil([&] { return viewer.isVisible(); }));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Stock report"));
    EXPECT_EQ(Report().Rows.mid(0, 2), (QStringList{"Item  Qty", "Widget 12"}));

    viewer.FindText->setText(QStringLiteral("WIDGET"));
    viewer.ReportFind_Click();
    EXPECT_EQ(viewer.TopLine, 1);
    const QString saved = home.file(QStringLiteral("stock.qmr"));
    dialogs.answer(QStringList{saved, QStringLiteral("QM Report File")});
    viewer.RptCmnd_Click(fReport::SaveReport);
    dialogs.answer(saved);
    viewer.RptCmnd_Click(fReport::OpenReport);
    EXPECT_EQ(Report().Rows.mid(0, 2), (QStringList{"Item  Qty", "Widget 12"}));
    EXPECT_EQ(Report().Rows.size(), 102);

    viewer.RptCmnd_Click(fReport::PrintReport);
    EXPECT_TRUE(cups.WaitForBytes(QStringLiteral("alpha"), 5));
    EXPECT_TRUE(cups.Received(QStringLiteral("alpha")).startsWith("%PDF"));
    const QList<test::CupsJob> jobs = cups.Jobs(QStringLiteral("alpha"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Title, QStringLiteral("Stock report"));
    EXPECT_EQ(dialogs.asked.size(), 2);
    viewer.close();
    fConnection::instance().MsgPic->hide();
}

// The trace, kept in memory while the scope lives, and a clock that ticks as
// long as the window's events run.
class StalledServerWatch {
public:
    StalledServerWatch()
    {
        Trace().On = true;
        Trace().Folder = folder.path();
        Trace().Lines.clear();
        QObject::connect(&clock, &QTimer::timeout, [this] { ++ticks; });
        clock.start(10);
    }
    ~StalledServerWatch()
    {
        Trace().On = false;
        Trace().Lines.clear();
    }
    qsizetype Count(const QString& part) const
    {
        return std::count_if(Trace().Lines.begin(), Trace().Lines.end(),
                             [&](const QString& line) { return line.contains(part); });
    }
    qsizetype IndexOf(const QString& part) const
    {
        const auto found = std::find_if(Trace().Lines.begin(), Trace().Lines.end(),
                                        [&](const QString& line) { return line.contains(part); });
        return found == Trace().Lines.end() ? -1 : found - Trace().Lines.begin();
    }
    QTemporaryDir folder;
    QTimer clock;
    int ticks = 0;
};

// A receipt, then a raw report to the printer of type 1.
const QByteArray ReceiptAndReportScript = "stty -opost -echo\n"
                                          "printf '\\033com^on\\033Book 10.00\\r\\n\\033COM^OFF\\033\\r\\n"
                                          "\\033rh^Daily^^^1\\033Line one\\r\\n\\033re\\033\\r\\n'\n"
                                          "sleep 10\n";

class StalledPrintServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cups.ready());
        ASSERT_TRUE(cups.AddQueue(QStringLiteral("alpha")));
        SetStartValues();
        ConfigFile = QStringLiteral("shop.ntt");
        ASSERT_TRUE(test::LoadPrintersFromServer());
        ASSERT_EQ(MappedPrinter(ReceiptPrinterType), QStringLiteral("alpha"));
        fReport::instance().close();
        Report().Begin(QStringLiteral("Report"));
        Report().End();
    }
    void TearDown() override { cups.Resume(); }
    // The server stops; a host sends a receipt and a raw report. True once
    // both are handed over.
    bool HandOverReceiptAndReport(const StalledServerWatch& watch)
    {
        fConnection::instance().setWindowTitle(QStringLiteral("Session"));
        cups.Stall();
        host.emplace(ReceiptAndReportScript);
        if (!host->ready())
            return false;
        link.emplace(host->port());
        return WaitUntil([&] { return watch.Count(QStringLiteral("Printing complete.")) == 1; });
    }
    test::CupsPeer cups;
    test::ProgramFolderScope home;
    std::optional<test::BusyboxTelnetd> host;
    std::optional<HostLink> link;
};

// A server that stops answering during a receipt and a raw report: the window
// keeps running, and after the bound each job fails as it would at once, in
// the order asked: the receipt traced and the caption marked, the report's
// rows kept and shown in the viewer.
TEST_F(StalledPrintServer, JobsFailAfterTheBoundWhileTheWindowRuns)
{
    const test::PrintServerWaitScope bound(std::chrono::milliseconds(2000));
    StalledServerWatch watch;
    ASSERT_TRUE(HandOverReceiptAndReport(watch));
    // Both jobs were handed over, and neither has been answered yet.
    EXPECT_EQ(watch.Count(QStringLiteral("not printed")), 0);
    const int ticksHandedOver = watch.ticks;
    ASSERT_TRUE(WaitUntil([&] { return watch.Count(QStringLiteral("Report not printed")) == 1; }, 30000));
    EXPECT_GT(watch.ticks, ticksHandedOver);

    const qsizetype receiptFailed = watch.IndexOf(QStringLiteral("Receipt not printed"));
    ASSERT_GE(receiptFailed, 0);
    EXPECT_LT(receiptFailed, watch.IndexOf(QStringLiteral("Report not printed")));
    EXPECT_TRUE(Trace().Lines[receiptFailed].contains(QStringLiteral("did not answer within 2000 ms")))
        << Trace().Lines[receiptFailed].toStdString();
    const QString caption = fConnection::instance().windowTitle();
    EXPECT_TRUE(caption.endsWith(ReceiptNotAvailable)) << caption.toStdString();
    EXPECT_TRUE(fReport::instance().isVisible());
    EXPECT_EQ(Report().Rows.value(0), QStringLiteral("Line one"));
    fReport::instance().close();
}

// The program ends while the server stands, with less time for it than the
// server's bound, as the session window's exit asks: before the windows go,
// the receipt is traced and told of and the raw report is kept in a report
// file and told of. The server's own answers, coming after, never run.
TEST_F(StalledPrintServer, AtTheEndJobsNotAnsweredAreKeptAndToldOfAndTheirLateAnswersNeverRun)
{
    const test::PrintServerWaitScope bound(std::chrono::milliseconds(2000));
    StalledServerWatch watch;
    test::DialogScript dialogs;
    ASSERT_TRUE(HandOverReceiptAndReport(watch));

    FinishPrintServerCalls(std::chrono::milliseconds(200));
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Printer Error"));
    EXPECT_TRUE(dialogs.asked[0].prompt.startsWith(
        QStringLiteral("A receipt could not be printed: The print server did not answer before the program ended")))
        << dialogs.asked[0].prompt.toStdString();
    EXPECT_TRUE(dialogs.asked[1].prompt.contains(QStringLiteral("\"Daily\" could not be printed")))
        << dialogs.asked[1].prompt.toStdString();
    EXPECT_EQ(watch.Count(QStringLiteral("Receipt not printed")), 1);
    const QStringList kept = QDir(home.path()).entryList({QStringLiteral("unprinted-*.qmr")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(dialogs.asked[1].prompt.contains(kept[0]));
    QFile report(QDir(home.path()).filePath(kept[0]));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().startsWith("Line one\r\n"));

    // A job asked after them is answered after them, on the same worker.
    bool laterAnswered = false;
    TheRawPrinter().PrintRaw(QStringLiteral("Later"), QStringLiteral("alpha"), QStringLiteral("Later"),
                             [&](const RawJobResult&) { laterAnswered = true; });
    ASSERT_TRUE(WaitUntil([&] { return laterAnswered; }, 30000));
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(watch.Count(QStringLiteral("not printed")), 2);
    const QString caption = fConnection::instance().windowTitle();
    EXPECT_FALSE(caption.endsWith(ReceiptNotAvailable)) << caption.toStdString();
    EXPECT_FALSE(fReport::instance().isVisible());
}

// The prints the user starts are made on the window's thread and handed to
// the print server's worker: the window goes on, and one the server does
// not answer is kept and told of, as a host's job is.
TEST_F(StalledPrintServer, PrintsTheUserStartsNeverWaitOnIt)
{
    const test::PrintServerWaitScope bound(std::chrono::milliseconds(2000));
    StalledServerWatch watch;
    test::DialogScript dialogs;
    fConnection& window = fConnection::instance();
    fReport& viewer = fReport::instance();
    Report().Replace({QStringLiteral("Line one")});
    ReportRowCount = 1;
    viewer.ShowReport();
    cups.Stall();
    struct Path {
        const char* name;
        std::function<void()> start;
    };
    const Path paths[] = {
        {"the viewer's Print Report", [&] { viewer.RptCmnd_Click(fReport::PrintReport); }},
        {"the viewer's Printer Setup, then Print Report",
         [&] {
             dialogs.answer(QStringLiteral("alpha"));
             viewer.RptCmnd_Click(fReport::PrinterSetup);
             viewer.RptCmnd_Click(fReport::PrintReport);
         }},
        {"the screen print",
         [&] {
             test::WhenModal([](QWidget& modal) {
                 auto* chooser = qobject_cast<fPrintType*>(&modal);
                 ASSERT_NE(chooser, nullptr);
                 chooser->optPrintType[1]->setChecked(true);
                 chooser->Command1->click();
             });
             dialogs.answer(QStringLiteral("alpha"));
             window.puPrint->trigger();
         }},
    };
    const auto told = [&] {
        return std::count_if(dialogs.asked.begin(), dialogs.asked.end(),
                             [](const Dialogs::Request& box) { return box.title == QStringLiteral("Printer Error"); });
    };
    for (qsizetype n = 0; n < std::ssize(paths); ++n) {
        const Path& path = paths[n];
        const int ticksBefore = watch.ticks;
        path.start();
        EXPECT_EQ(told(), n) << path.name;
        // The window runs while the job waits, and the job is kept once the
        // server has had its time.
        ASSERT_TRUE(WaitUntil([&] { return told() == n + 1; }, 30000)) << path.name;
        EXPECT_GT(watch.ticks, ticksBefore + 10) << path.name;
        EXPECT_EQ(QDir(home.path()).entryList({"unprinted-*.pdf"}).size(), n + 1) << path.name;
    }
    // The printer dialog offered the printers the worker listed.
    const auto offered = std::find_if(dialogs.asked.begin(), dialogs.asked.end(), [](const Dialogs::Request& box) {
        return box.kind == Dialogs::Request::Printer;
    });
    ASSERT_NE(offered, dialogs.asked.end());
    EXPECT_EQ(offered->prompt, QStringLiteral("alpha"));
    viewer.close();
    window.MsgPic->hide();
}

// A server that stops for less than the bound: the receipts, the raw report
// and the report printed line by line all reach the printer once it answers
// again, in the order the host sent them.
TEST_F(StalledPrintServer, JobsAskedWhileItStandsArePrintedInOrderOnceItAnswers)
{
    StalledServerWatch watch;
    cups.Stall();
    test::BusyboxTelnetd host("stty -opost -echo\n"
                              "printf '\\033com^on\\033Receipt A\\r\\n\\033COM^OFF\\033\\r\\n"
                              "\\033rh^Daily^^^1\\033Report B\\r\\n\\033re\\033\\r\\n"
                              "\\033rh^Direct^p\\033Report D\\r\\n\\033re\\033\\r\\n"
                              "\\033com^on\\033Receipt C\\r\\n\\033COM^OFF\\033\\r\\n'\n"
                              "sleep 10\n");
    ASSERT_TRUE(host.ready());
    HostLink link(host.port());
    ASSERT_TRUE(WaitUntil([&] { return watch.Count(QStringLiteral("Using RawPrinterDriver")) == 2; }));
    const int ticksHandedOver = watch.ticks;
    // Held by the window's own clock, not by a print-server call.
    ASSERT_TRUE(WaitUntil([&] { return watch.ticks > ticksHandedOver + 5; }));
    std::thread([this] { cups.Resume(); }).join();

    const QByteArray a = "Receipt A\r\n";
    const QByteArray b = "Report B\r\n";
    const QByteArray c = "Receipt C\r\n";
    ASSERT_TRUE(cups.WaitForBytes(QStringLiteral("alpha"), a.size() + b.size() + c.size() + 100, 30000));
    ASSERT_TRUE(WaitUntil([&] { return cups.Received(QStringLiteral("alpha")).endsWith(c); }, 15000));
    const QByteArray received = cups.Received(QStringLiteral("alpha"));
    EXPECT_TRUE(received.startsWith(a + b)) << received.left(40).toStdString();
    EXPECT_GE(received.indexOf("%PDF"), a.size() + b.size());
    QStringList titles;
    for (const test::CupsJob& job : cups.Jobs(QStringLiteral("alpha")))
        titles << job.Title;
    EXPECT_EQ(titles, (QStringList{"ZOR Receipt", "GUI Print", "Report", "ZOR Receipt"}));
    EXPECT_EQ(watch.Count(QStringLiteral("not printed")), 0);
}

// A server that does not answer at start-up: the printers of the map file are
// there at once, and the server's list takes their place once it answers.
TEST(StalledPrintServerAtStartUp, TheMapFilesPrintersStandInUntilTheServerLists)
{
    test::CupsPeer cups;
    ASSERT_TRUE(cups.ready());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("alpha")));
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("beta")));
    test::ProgramFolderScope home;
    SetStartValues();
    ConfigFile = QStringLiteral("shop.ntt");
    home.write(QStringLiteral("shop_printers.dat"), "\"beta\"\r\n\"beta\"\r\n");
    cups.Stall();
    // Should the listing hold the window, the server comes back all the same.
    std::thread resume([&] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        cups.Resume();
    });
    LoadPrinters();
    const QStringList atOnce = Printers;
    const bool knownAtOnce = InstalledPrintersKnown;
    resume.join();
    EXPECT_FALSE(knownAtOnce);
    EXPECT_EQ(atOnce, (QStringList{"beta", ComPortPrinterName, QString()}));
    EXPECT_EQ(MappedPrinter(ReceiptPrinterType), QStringLiteral("beta"));
    EXPECT_FALSE(UseComPortDriver);

    ASSERT_TRUE(test::WaitForServerPrinters());
    EXPECT_EQ(Printers.mid(0, 2), (QStringList{"alpha", "beta"}));
    EXPECT_EQ(MappedPrinter(ReceiptPrinterType), QStringLiteral("beta"));
    EXPECT_EQ(MappedPrinter(ReportPrinterType), QStringLiteral("beta"));
    EXPECT_EQ(MappedPrinter(2), QStringLiteral("alpha"));
}

} // namespace
