/*
 * Drives the report commands through the interpreter fixture and checks where each report ends up.
 * A report with a printer type goes to the raw printer recorder. One with no type, or whose print
 * fails, opens in the fReport viewer. The "p" form goes to the direct printer as a PDF. A late
 * failure that finds a newer report already begun writes to a file in the program folder. The
 * fixture loads two named printers and maps type 1 to the second, so expected jobs read as
 * printer, document name and text joined by bars. Two plain tests check the number parsing and
 * control-code helpers on their own.
 */
#include "core/SharedState.h"
#include "devices/DirectPrinter.h"
#include "devices/ModPrinter.h"
#include "interpreter/ReportText.h"
#include "session/ReceivePipeline.h"
#include "tests/interpreter/ProcessFixture.h"
#include "tests/support/RawPrinterRecorder.h"
#include "tests/support/TestSupport.h"
#include "tools/ReportStore.h"
#include "tools/fReport.h"

#include <QDir>
#include <QFile>

namespace zor {
namespace {

class ReportCommandsTest : public test::ProcessTest {
protected:
    // The base setup runs first. Then the config name and the recorder's printer list are set
    // before LoadPrinters reads them, so the printers load as alpha and beta. Only after that is
    // target type 1 mapped to index 1, which is beta. The viewer is hidden and the report store
    // replaced so each test starts with no report.
    void SetUp() override
    {
        test::ProcessTest::SetUp();
        SetStartValues();
        ConfigFile = QStringLiteral("shop.ntt");
        raw->printers = QStringList{QStringLiteral("alpha"), QStringLiteral("beta")};
        LoadPrinters();
        PrinterMap[1] = 1;
        fReport::instance().hide();
        Report() = ReportStore();
    }
    // The capture is ended and DirectPrintFile cleared before the base teardown, so an open report
    // or a direct-print path from one test does not reach the next.
    void TearDown() override
    {
        EndReportCapture();
        DirectPrintFile.clear();
        fReport::instance().hide();
        test::ProcessTest::TearDown();
    }
    // Flattens each recorded job to "printer|document|text" so a whole job compares as one string,
    // e.g. "alpha|GUI Print|Line one\r\n...".
    QStringList Jobs() const
    {
        QStringList jobs;
        for (const auto& job : raw->jobs)
            jobs << job.Printer + QLatin1Char('|') + job.DocName + QLatin1Char('|') + job.Text;
        return jobs;
    }
    // Program folder of the test; failed reports that are not the newest are looked for here as
    // unprinted-*.qmr or unprinted-*.pdf.
    test::ProgramFolderScope home;
    // Records raw print jobs; tests set its error to make a print fail and holdJobs to keep jobs
    // unanswered until AnswerHeldJobs.
    test::RawPrinterScope raw;
};

// The host's target field is one-based: "1" gives type 0 and "8" type 7. Zero, 9 and above,
// negatives, text, empty and an overflowing number all give -1, while "1.4" still counts as 1.
// PrinterInfoTypeOf instead falls back to 1 for out-of-range or empty fields and gives 9 for "10".
TEST(ReportNumbers, PrinterTypesFromTheHost)
{
    const std::pair<const char*, int> target[] = {{"1", 0},   {"2", 1},   {"8", 7},   {"9", -1},
                                                  {"12", -1}, {"", -1},   {"0", -1},  {"-3", -1},
                                                  {"x", -1},  {"-5", -1}, {"1.4", 0}, {"99999999999", -1}};
    for (const auto& [field, type] : target)
        EXPECT_EQ(TargetPrinterOf(QString::fromLatin1(field)), type) << field;
    const std::pair<const char*, int> info[] = {{"1", 0}, {"0", 1}, {"11", 1}, {"", 1}, {"10", 9}, {"99999", 1}};
    for (const auto& [field, type] : info)
        EXPECT_EQ(PrinterInfoTypeOf(QString::fromLatin1(field)), type) << field;
}

TEST(ReportNumbers, ControlCodes)
{
    // Tracing goes to a folder of its own and starts with no lines, so the count below sees only
    // these cases.
    test::ProgramFolderScope traceFolder;
    Trace().Folder = traceFolder.path();
    Trace().On = true;
    Trace().Lines.clear();
    // Three-digit decimal codes and lower-case names become their characters. Upper-case names,
    // letters, negatives and values above 255 stay as text. A code whose closing "!>" never comes
    // takes the rest of the text with it, as "<!027<!cr!>X" gives only ESC.
    const std::pair<const char*, const char*> cases[] = {
        {"<!013!>", "\r"},
        {"<!esc!>", "\x1b"},
        {"<!ESC!>", "<!ESC!>"},
        {"<!a12!>", "<!a12!>"},
        {"<!027xx", "\x1b"},
        {"<!999!>", "<!999!>"},
        {"<!-01!>", "<!-01!>"},
        {"<!0", "<!0"},
        {"<!027<!cr!>X", "\x1b"},
        {"<!065<!ff!>", "A"},
        {"a<!cr!>b<!012!>c<!stx!><!etx!><!ff!>", "a\rb\x0c"
                                                 "c\x02\x03\x0c"},
        // A marker left as it is, after a code the text has closed up over.
        {"<!cr!><!ESC!>y<!013!>", "\r<!ESC!>y\r"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ReplaceControlCodes(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    // Six of the markers above are logged as non-numeric; the exact count pins which inputs reach
    // that branch.
    EXPECT_EQ(std::count(Trace().Lines.begin(), Trace().Lines.end(),
                         QStringLiteral("[ControlCharReplace]Non-Numeric charectors found!")),
              6);
    Trace().On = false;
    // With tracing off, "<!000!>" still becomes a NUL character rather than staying as text.
    EXPECT_EQ(ReplaceControlCodes(QStringLiteral("<!000!>")), QString(QChar(0)));
    // The text is kept up to and including the last form feed; text with no form feed comes back
    // whole.
    EXPECT_EQ(CutAfterLastFormFeed(QStringLiteral("A\x0c"
                                                  "B\x0c"
                                                  "C")),
              QStringLiteral("A\x0c"
                             "B\x0c"));
    EXPECT_EQ(CutAfterLastFormFeed(QStringLiteral("AB")), QStringLiteral("AB"));
}

TEST_F(ReportCommandsTest, ARawReportGoesToThePrinterOfItsType)
{
    // Each text unit becomes a row ending in "\r\n", and a leading newline only starts a new row.
    // The job therefore holds "Line one\r\n", then "Total ", ESC, "E", the cr code's "\r" and the
    // row's own "\r\n". Field 5 is "1", type 0, which is the printer alpha.
    Run({QStringLiteral("rh^Daily^^^1"), QStringLiteral("Line one"), QStringLiteral("\nTotal <!027!>E<!cr!>"),
         QStringLiteral("re")});
    EXPECT_EQ(Jobs(), QStringList{QStringLiteral("alpha|GUI Print|Line one\r\nTotal \x1b"
                                                 "E\r\r\n")});
    EXPECT_FALSE(fReport::instance().isVisible());
    // Only the rh and re commands enter the history; report text does not.
    EXPECT_EQ(History(), (QStringList{QStringLiteral("rh^Daily^^^1"), QStringLiteral("re")}));
    // After printing, no rows are counted and the store is back to 100 empty rows.
    EXPECT_EQ(ReportRowCount, 0);
    EXPECT_EQ(Report().Rows, QStringList(100, QString()));
    EXPECT_TRUE(TraceLines().contains(QStringLiteral("[RH]TargetPrinter == 0alpha")));
    EXPECT_TRUE(TraceLines().contains(QStringLiteral("[RE]Printing complete.")));

    // Nothing was captured since: a second "re" prints nothing.
    Run({QStringLiteral("re")});
    EXPECT_EQ(raw->jobs.size(), 1);
}

TEST_F(ReportCommandsTest, TheReportPrinterGetsWholePagesAndPageBreaksAreKept)
{
    struct Case {
        const char* why;
        QStringList units;
        QString job;
    };
    const Case cases[] = {
        {"text after the last FF is dropped",
         {"rh^Month^^^2", "Page one", "\n<!ff!>", "\nTrailer", "re"},
         "beta|GUI Print|Page one\r\n\x0c"},
        {"a report without FF prints whole", {"rh^Month^^^2", "Only page", "re"}, "beta|GUI Print|Only page\r\n"},
        {"a host page break is FF",
         {"rh^R^^^1",
          "\x1a"
          "Second page",
          "re"},
         "alpha|GUI Print|\x0cSecond page\r\n"},
        {"a code above 255 stays as text", {"rh^R^^^1", "A<!300!>B<!013!>", "re"}, "alpha|GUI Print|A<!300!>B\r\r\n"},
    };
    // The jobs are cleared per case, so each case must make exactly one job. Case 2 targets type
    // 1, which SetUp mapped to beta. A leading 0x1a unit becomes a form feed.
    for (const Case& c : cases) {
        raw->jobs.clear();
        for (const QString& unit : c.units)
            window.Process(unit);
        EXPECT_EQ(Jobs(), QStringList{c.job}) << c.why;
    }
}

TEST_F(ReportCommandsTest, WithoutAPrinterOrWhenItFailsTheViewerShowsTheReport)
{
    Run({QStringLiteral("rh^Stock report"), QStringLiteral("Item  Qty"), QStringLiteral("\nWidget 12"),
         QStringLiteral("re")});
    EXPECT_TRUE(raw->jobs.isEmpty());
    EXPECT_TRUE(fReport::instance().isVisible());
    EXPECT_EQ(fReport::instance().windowTitle(), QStringLiteral("Stock report"));
    EXPECT_EQ(Report().Rows.mid(0, 3), (QStringList{QStringLiteral("Item  Qty"), QStringLiteral("Widget 12"), {}}));
    // The store grew to 102 rows while the count stays at the two rows written; the title comes
    // from the rh field.
    EXPECT_EQ(Report().Rows.size(), 102);
    EXPECT_EQ(ReportRowCount, 2);
    fReport::instance().hide();

    // A failed raw print falls back to the viewer with its rows kept and logs the printer's
    // reason.
    raw->error = QStringLiteral("No such printer");
    Run({QStringLiteral("rh^Lost?^^^1"), QStringLiteral("Keep me"), QStringLiteral("re")});
    EXPECT_TRUE(fReport::instance().isVisible());
    EXPECT_EQ(Report().Rows.value(0), QStringLiteral("Keep me"));
    EXPECT_TRUE(TraceLines().contains(QStringLiteral("[RE]Report not printed: No such printer")));
}

// Jobs answered later, as a print server answers, after the host began the
// next report: a printed one drops none of the newer rows, and a failed one
// is kept whole, in the viewer when it is still the newest, else in a file.
TEST_F(ReportCommandsTest, ReportsAnsweredAfterTheNextOneBeganAreNeitherMixedNorLost)
{
    // Jobs now wait unanswered, so "First" is still open when "Second" begins.
    raw->holdJobs = true;
    Run({QStringLiteral("rh^First^^^1"), QStringLiteral("first row"), QStringLiteral("re"),
         QStringLiteral("rh^Second^^^1"), QStringLiteral("second row")});
    // Answering First clears only its own rows: the store still holds Second's one row.
    raw->AnswerHeldJobs();
    ASSERT_EQ(raw->jobs.size(), 1);
    EXPECT_EQ(Report().Rows, QStringList{QStringLiteral("second row")});
    Run({QStringLiteral("re")});

    raw->error = QStringLiteral("The print server did not answer");
    Run({QStringLiteral("rh^Third^^^1"), QStringLiteral("third row"), QStringLiteral("re")});
    // Created after Third is ended, so it records only dialogs raised while the held jobs are
    // answered.
    test::DialogScript dialogs;
    // Both Second and Third fail now. Second is no longer the newest, so one dialog asks about it
    // and its rows go to a file joined by "\r\n". Third opens in the viewer with its single row.
    raw->AnswerHeldJobs();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Printer Error"));
    EXPECT_TRUE(dialogs.asked[0].prompt.contains(QStringLiteral("\"Second\" could not be printed")));
    const QStringList kept = QDir(home.path()).entryList({QStringLiteral("unprinted-*.qmr")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(home.read(kept[0]), "second row\r\n");
    EXPECT_TRUE(fReport::instance().isVisible());
    EXPECT_EQ(Report().Rows.value(0), QStringLiteral("third row"));
    EXPECT_EQ(ReportRowCount, 1);
}

TEST_F(ReportCommandsTest, AReportPrintedLineByLineGoesAsOnePdfAndIsKeptWhenItFails)
{
    // "p" prints line by line: the report goes to alpha as one job in PDF format.
    Run({QStringLiteral("rh^Direct^p"), QStringLiteral("first"), QStringLiteral("re")});
    ASSERT_EQ(raw->jobs.size(), 1);
    EXPECT_EQ(raw->jobs[0].Printer + raw->jobs[0].Format, QStringLiteral("alphapdf"));
    EXPECT_TRUE(raw->jobs[0].Text.startsWith(QStringLiteral("%PDF")));

    raw->error = QStringLiteral("The print server did not answer");
    test::DialogScript dialogs;
    // A failed direct print is asked about once, the dialog quoting the printer's error, and the
    // PDF is kept in the program folder.
    Run({QStringLiteral("rh^Direct^p"), QStringLiteral("second"), QStringLiteral("re")});
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].prompt.contains(raw->error));
    const QStringList kept = QDir(home.path()).entryList({QStringLiteral("unprinted-*.pdf")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(home.read(kept[0]).startsWith("%PDF"));
}

TEST_F(ReportCommandsTest, RepeatedReportEndsKeepTheReportAtItsOwnSize)
{
    struct Case {
        const char* why;
        QStringList head;
        qsizetype rows;
        qint64 lines;
    };
    // Expected sizes: the viewer report holds 1 row plus 100, the raw report is back to 100 empty
    // rows after its print, and with no report begun the store stays empty.
    const Case cases[] = {
        {"a report for the viewer", {"rh^Stock", "Item"}, 101, 1},
        {"a raw report", {"rh^Daily^^^1", "Item"}, 100, 0},
        {"no report begun", {}, 0, 0},
    };
    for (const Case& c : cases) {
        Report() = ReportStore();
        raw->jobs.clear();
        for (const QString& unit : c.head)
            window.Process(unit);
        // 20000 ends show that every re after the first neither grows the store nor prints again.
        for (int i = 0; i < 20000; ++i)
            window.Process(QStringLiteral("re"));
        EXPECT_EQ(Report().Rows.size(), c.rows) << c.why;
        EXPECT_EQ(ReportRowCount, c.lines) << c.why;
        EXPECT_LE(raw->jobs.size(), 1) << c.why;
        fReport::instance().hide();
    }
}

// A "re" right after the same "re" finds the viewer as that one left it; one
// that comes in a later read, when the user could have scrolled, shows the
// report from its top again.
TEST_F(ReportCommandsTest, ARepeatedReportEndRedrawsTheViewerOnlyAfterTheStreamLetTheUserAct)
{
    const QChar esc(0x1b);
    fReport& viewer = fReport::instance();
    ReceivePipeline::Hooks& hooks = window.Receiver->hooks;
    const auto process = hooks.Process;
    int ends = 0;
    // Stands for what the viewer shows: a redraw starts it from the top.
    hooks.Process = [&](const QString& unit) {
        if (unit == QLatin1String("re") && ends++ == 1)
            viewer.TopLine = 3;
        process(unit);
    };
    // ESC separates units, so this one read carries rh, re and re together.
    QString text = esc + QStringLiteral("rh^Stock") + esc + QStringLiteral("re") + esc + QStringLiteral("re") + esc;
    window.Socket_Receive(text);
    // The plain hook is restored so later reads take the normal path.
    hooks.Process = process;
    EXPECT_TRUE(viewer.isVisible());
    // TopLine still 3 shows that the second re in the same read left the viewer alone, yet it
    // still entered the history.
    EXPECT_EQ(viewer.TopLine, 3);
    EXPECT_EQ(History().count(QStringLiteral("re")), 2);

    text = esc + QStringLiteral("re") + esc;
    window.Socket_Receive(text);
    // A re in a new read redraws the viewer from its top.
    EXPECT_EQ(viewer.TopLine, 0);
}

TEST_F(ReportCommandsTest, PrinterInfoAndPassThrough)
{
    test::SentRecorder sent;
    PrinterMap[0] = 2;
    // "pi" with no field and "pi^99999" fall back to the same type, as PrinterInfoTypeOf showed,
    // so both answer beta. Answers end in "\r" and none enter the history.
    Run({QStringLiteral("pi^1"), QStringLiteral("pi"), QStringLiteral("pi^99999")});
    EXPECT_EQ(sent.sent,
              (QStringList{QStringLiteral("Com Port Printer\r"), QStringLiteral("beta\r"), QStringLiteral("beta\r")}));
    EXPECT_TRUE(History().isEmpty());

    PrinterMap[0] = 0;
    // The switch word is matched without regard to case.
    Run({QStringLiteral("com^ON")});
    EXPECT_TRUE(ComMode);
    EXPECT_TRUE(TraceLines().contains(QStringLiteral("[COM]com^on. UseComm = 0")));
    // In pass-through, text up to the ESC goes to alpha as a receipt job.
    Run({QStringLiteral("Book 10.00\x1b")});
    EXPECT_EQ(Jobs(), QStringList{QStringLiteral("alpha|ZOR Receipt|Book 10.00")});
    // In pass-through only the marker is a command, and it ends it.
    Run({QStringLiteral("com")});
    EXPECT_TRUE(ComMode);
    Run({QStringLiteral("COM^OFF")});
    EXPECT_FALSE(ComMode);
    Run({QStringLiteral("com^On^x")});
    EXPECT_TRUE(ComMode);
    // ComMode is shared state, so it is reset for later tests.
    ComMode = false;
}

TEST_F(ReportCommandsTest, DirectPrintingMakesOneDocumentAndAPrinterErrorAsksOnce)
{
    QTemporaryDir dir;
    DirectPrintFile = dir.filePath(QStringLiteral("report.pdf"));
    // A 0x1a unit starts a second page in the direct document; the printer stays open until re.
    Run({QStringLiteral("rh^Direct^p"), QStringLiteral("first"),
         QStringLiteral("\x1a"
                        "second page")});
    EXPECT_TRUE(TheDirectPrinter().IsOpen());
    Run({QStringLiteral("re")});
    EXPECT_FALSE(TheDirectPrinter().IsOpen());
    QFile pdf(DirectPrintFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The three separators after "/Type /Page" exclude "/Type /Pages"; two pages means the first
    // plus the one 0x1a began.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    EXPECT_FALSE(fReport::instance().isVisible());

    // A printer that cannot print: asked once, the rest is kept.
    DirectPrintFile = QStringLiteral("/nonexistent/folder/report.pdf");
    test::DialogScript dialogs;
    dialogs.answer(Dialogs::No);
    // Answering No keeps the rest of the report: later rows are not printed but collected, and the
    // viewer shows them.
    Run({QStringLiteral("rh^Direct^P"), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("re")});
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Printer Error"));
    EXPECT_EQ(Report().Rows.mid(0, 2), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_TRUE(fReport::instance().isVisible());
}

} // namespace
} // namespace zor
