/*
 * Drives the trace windows end to end. Alt+T on the fConnection singleton opens the Debugger list
 * and the TraceLocation folder chooser and turns tracing on. WriteTrace adds lines that reach both
 * the list model and the trace file, and closing the Debugger turns tracing off again. The fixture
 * points HOME at a folder of its own before each Alt+T, because the trace file starts there, and
 * restores it afterwards. Printing goes through RawPrinterScope and DialogScript, and the
 * pdftotext and pdfinfo tools read back the PDF job.
 */
#include "core/SharedState.h"
#include "core/Trace.h"
#include "devices/ModPrinter.h"
#include "session/fConnection.h"
#include "settings/Properties.h"
#include "settings/fPropLock.h"
#include "tests/support/Loopback.h"
#include "tests/support/RawPrinterRecorder.h"
#include "tests/support/TestSupport.h"
#include "tools/Debugger.h"
#include "tools/FolderList.h"
#include "tools/TraceLines.h"
#include "tools/TraceLocation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zor;

namespace {

QString Row(int row)
{
    return Debugger::instance().Lines->index(row).data().toString();
}

QString PdfText(const QString& pdf)
{
    // Runs pdftotext with -layout, writing to standard output ("-"), and reads the text as
    // Latin-1; if the tool cannot run, the output and so the result are empty.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromLatin1(p.readAllStandardOutput());
}

int PdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    // Parses the "Pages:" line of pdfinfo's report; -1 means no such line, as when pdfinfo cannot
    // run or cannot read the file.
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

// The trace windows opened with Alt+T, with the home folder (where the trace
// starts) a folder of the test's own.
class TraceWindowTest : public ::testing::Test {
protected:
    // All three windows are singletons shared by every test, so TearDown has to close them again.
    fConnection& session = fConnection::instance();
    Debugger& debugger = Debugger::instance();
    TraceLocation& location = TraceLocation::instance();
    test::ProgramFolderScope home;
    // Captured when the fixture is built, before SetUp changes HOME, so TearDown can put it back.
    QByteArray previousHome = qgetenv("HOME");

    void SetUp() override
    {
        qputenv("HOME", home.path().toLocal8Bit());
        // With PropCheck[12] ticked, Alt+T first asks through fPropLock (see the last test);
        // unticking it lets Alt+T open the windows at once.
        Properties::instance().PropCheck[12]->setChecked(false);
        session.show();
        // The Alt+T key click only reaches the session when it is the active window.
        QApplication::setActiveWindow(&session);
        QTest::keyClick(&session, Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(debugger.isVisible());
    }
    void TearDown() override
    {
        // Closing the Debugger ends the trace, so no test leaves tracing on for the next.
        debugger.close();
        location.hide();
        qputenv("HOME", previousHome);
    }
    QString HomeFile() const { return QDir::cleanPath(home.path()) + QLatin1Char('/') + TraceFileName; }
};

TEST_F(TraceWindowTest, AltTOpensBothAndTracesToListAndHomeFileUntilEsc)
{
    EXPECT_TRUE(location.isVisible());
    EXPECT_EQ(location.windowTitle(), QStringLiteral("Trace File Location"));
    EXPECT_EQ(debugger.windowTitle(), QStringLiteral("Velmora Trace"));
    EXPECT_TRUE(TraceOn());
    // The chooser starts at HOME, which SetUp has just set.
    EXPECT_EQ(location.TraceDir->path(), QDir::cleanPath(home.path()));

    WriteTrace(QStringLiteral("Process"), QStringLiteral("cs"));
    WriteTrace(QStringLiteral("SEND"), QStringLiteral("abc"));
    // QTRY_COMPARE spins the event loop, because the list model catches up with the trace only
    // there.
    QTRY_COMPARE(debugger.Lines->rowCount(), 2);
    EXPECT_EQ(Row(0), QStringLiteral("[Process]cs"));
    EXPECT_EQ(Row(1), QStringLiteral("[SEND]abc"));
    QTRY_COMPARE(debugger.List1->currentIndex().row(), 1); // the newest is selected
    // The file gets the same "[tag]text" lines, each ended by CRLF.
    EXPECT_EQ(home.read(TraceFileName), QByteArray("[Process]cs\r\n[SEND]abc\r\n"));

    QTest::keyClick(debugger.List1, Qt::Key_Escape);
    EXPECT_FALSE(debugger.isVisible());
    EXPECT_FALSE(TraceOn());
    EXPECT_EQ(debugger.Lines->rowCount(), 0);
    EXPECT_TRUE(Trace().Lines.empty());
    WriteTrace(QStringLiteral("Process"), QStringLiteral("dr"));
    QApplication::processEvents();
    // After Escape, traced lines reach neither the list nor the file.
    EXPECT_EQ(debugger.Lines->rowCount(), 0);
    EXPECT_EQ(home.read(TraceFileName), QByteArray("[Process]cs\r\n[SEND]abc\r\n"));

    // Closing by the frame ends the trace the same way.
    QTest::keyClick(&session, Qt::Key_T, Qt::AltModifier);
    WriteTrace(QStringLiteral("t"), QStringLiteral("x"));
    debugger.close();
    EXPECT_FALSE(TraceOn());
    EXPECT_EQ(debugger.Lines->rowCount(), 0);
}

TEST_F(TraceWindowTest, TheListKeepsInStepWithTheCappedTrace)
{
    // The cap is global; it is restored before any ASSERT below can return early, so later tests
    // see the usual limit.
    const qint16 cap = TraceMaxLines;
    TraceMaxLines = 3;
    // Lines that came and went between two turns of the event loop, and
    // lines dropped one at a time.
    for (int i = 1; i <= 8; ++i)
        WriteTrace(QStringLiteral("t"), QString::number(i));
    // One Update after eight writes must keep only the newest three: 8 - 3 = 5 lines dropped, so
    // the first row is 6.
    debugger.Lines->Update();
    EXPECT_EQ(debugger.Lines->rowCount(), 3);
    EXPECT_EQ(Row(0), QStringLiteral("[t]6"));
    for (int i = 9; i <= 10; ++i) {
        WriteTrace(QStringLiteral("t"), QString::number(i));
        // Here each write drops one line, and Update runs after each.
        debugger.Lines->Update();
    }
    TraceMaxLines = cap;
    ASSERT_EQ(debugger.Lines->rowCount(), 3);
    EXPECT_EQ(Row(0), QStringLiteral("[t]8"));
    EXPECT_EQ(Row(2), QStringLiteral("[t]10"));
    QTRY_COMPARE(debugger.List1->currentIndex().row(), 2);
}

TEST_F(TraceWindowTest, TheFolderChosenStaysAfterCancelOrTheFrameUntilAltTAgain)
{
    QDir(home.path()).mkpath(QStringLiteral("traces"));
    location.TraceDir->setPath(home.path());
    // By its path: a line's text only ends with the name, as a folder above
    // it might too.
    const QModelIndexList sub =
        location.TraceDir->model()->match(location.TraceDir->model()->index(0, 0), Qt::UserRole,
                                          QDir::cleanPath(home.file(QStringLiteral("traces"))), 1, Qt::MatchExactly);
    // Exactly one row carries that path in Qt::UserRole.
    ASSERT_EQ(sub.size(), 1);
    location.TraceDir->setCurrentIndex(sub.front());
    // Cancel hides the chooser, yet the folder picked stays in force: the next trace line goes to
    // traces/.
    location.CancelButton->click();
    EXPECT_FALSE(location.isVisible());
    WriteTrace(QStringLiteral("t"), QStringLiteral("one"));
    EXPECT_EQ(home.read(QStringLiteral("traces/") + TraceFileName), QByteArray("[t]one\r\n"));

    location.show();
    // Closing by the frame also keeps the chosen path.
    location.close();
    EXPECT_FALSE(location.isVisible());
    EXPECT_EQ(location.TraceDir->path(), QDir::cleanPath(home.file(QStringLiteral("traces"))));

    // Alt+T puts the chooser back at HOME, and the trace file there holds only the line written
    // after it.
    QTest::keyClick(&session, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(location.isVisible());
    WriteTrace(QStringLiteral("t"), QStringLiteral("two"));
    EXPECT_EQ(home.read(TraceFileName), QByteArray("[t]two\r\n"));
}

TEST_F(TraceWindowTest, ALineWiderThanTheListScrollsSidewaysAfterAResize)
{
    debugger.resize(400, 300);
    WriteTrace(QStringLiteral("t"), QStringLiteral("short"));
    debugger.resize(410, 300);
    QApplication::processEvents();
    // A short line fits, so there is no sideways scrolling.
    EXPECT_EQ(debugger.List1->horizontalScrollBar()->maximum(), 0);

    WriteTrace(QStringLiteral("t"), QString(300, QLatin1Char('w')));
    debugger.resize(420, 300);
    QTRY_VERIFY(debugger.List1->horizontalScrollBar()->maximum() > 0);
    // The list is kept 17 pixels narrower than the window frame.
    EXPECT_EQ(debugger.List1->width(), debugger.frameGeometry().width() - 17);
}

TEST_F(TraceWindowTest, AMebibyteLineIsCutInTheListAndKeptWholeInTheFile)
{
    // One mebibyte of 'u': 1 << 20 = 1048576 characters.
    const QString unit(1 << 20, QLatin1Char('u'));
    WriteTrace(QStringLiteral("Process"), unit);
    debugger.resize(500, 300);
    QTRY_COMPARE(debugger.Lines->rowCount(), 1);
    const QString shown = Row(0);
    // The row keeps the first 1024 characters of "[Process]" plus the text, so 1015 of the text,
    // then notes the rest: 1048576 + 9 - 1024 = 1047561 more.
    EXPECT_EQ(shown, QStringLiteral("[Process]") + unit.left(1024 - 9) +
                         QStringLiteral(" ... (%1 more characters in the trace file)").arg((1 << 20) + 9 - 1024));
    // Trace().Lines holds the cut row too; only the file gets the whole line.
    EXPECT_EQ(Trace().Lines.back(), shown);
    EXPECT_EQ(home.read(TraceFileName), "[Process]" + unit.toLatin1() + "\r\n");
}

TEST_F(TraceWindowTest, PrintsEveryLineOnPagesItBreaksAndNothingWhenEmptyOrCancelled)
{
    test::DialogScript dialogs;
    // raw->jobs records each job handed to a printer, and raw->error makes the next job fail.
    test::RawPrinterScope raw;
    raw->printers = QStringList{QStringLiteral("Desk")};
    ConfigFile = QStringLiteral("shop.ntt");
    LoadPrinters();
    debugger.Command1->click();
    EXPECT_TRUE(dialogs.asked.isEmpty()); // nothing to print: no dialog

    WriteTrace(QStringLiteral("t"), QStringLiteral("first"));
    debugger.Command1->click(); // the dialog cancelled
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Dialogs::Request::Printer);
    EXPECT_TRUE(raw->jobs.isEmpty());

    for (int i = 2; i <= 200; ++i)
        WriteTrace(QStringLiteral("t"), QStringLiteral("line %1 end").arg(i));
    // DialogScript now answers the printer request with "Desk".
    dialogs.answer(QStringLiteral("Desk"));
    debugger.Command1->click();
    ASSERT_EQ(raw->jobs.size(), 1);
    EXPECT_EQ(raw->jobs[0].Printer, QStringLiteral("Desk"));
    const QString pdf = home.file(QStringLiteral("trace.pdf"));
    // The job's text holds the PDF as Latin-1 bytes; it is written to a file so the tools can read
    // it.
    test::WriteFileBytes(pdf, raw->jobs[0].Text.toLatin1());
    // 200 lines need more than one page.
    EXPECT_GT(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("[t]first")));
    for (int i = 2; i <= 200; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("[t]line %1 end").arg(i))) << i;
    // Two printer requests so far: the cancelled one and this one.
    EXPECT_EQ(dialogs.asked.size(), 2);

    // A job the printer fails is kept and told of.
    raw->error = QStringLiteral("Out of paper");
    dialogs.answer(QStringLiteral("Desk"));
    debugger.Command1->click();
    // Four now: this printer request, then the message box with the printer's reason.
    ASSERT_EQ(dialogs.asked.size(), 4);
    EXPECT_EQ(dialogs.asked[3].kind, Dialogs::Request::MessageBox);
    EXPECT_EQ(dialogs.asked[3].title, QStringLiteral("Printer Error"));
    EXPECT_TRUE(dialogs.asked[3].prompt.startsWith(QStringLiteral("The trace could not be printed: Out of paper")))
        << dialogs.asked[3].prompt.toStdString();
    // The failed job is kept in the home folder as an unprinted-*.pdf file.
    EXPECT_EQ(QDir(home.path()).entryList({"unprinted-*.pdf"}).size(), 1);
}

TEST_F(TraceWindowTest, WithTheLockOnAnEmptyPasswordOpensNothing)
{
    // Closes what SetUp opened, so the Alt+T below starts with nothing shown.
    debugger.close();
    location.hide();
    Properties& settings = Properties::instance();
    settings.PropCheck[12]->setChecked(true);
    settings.PropText[2]->setText(QStringLiteral("secret"));
    QTimer cancel;
    // The prompt is modal, so keyClick does not return until it closes; the timer fires inside the
    // prompt's loop and clicks Command2 once the prompt is the active modal widget.
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* prompt = qobject_cast<fPropLock*>(QApplication::activeModalWidget()))
            prompt->Command2->click();
    });
    cancel.start(5);
    QTest::keyClick(&session, Qt::Key_T, Qt::AltModifier);
    // The lock is undone before the checks, so the fixture's later tests find it off.
    settings.PropCheck[12]->setChecked(false);
    settings.PropText[2]->clear();
    EXPECT_FALSE(debugger.isVisible());
    EXPECT_FALSE(location.isVisible());
    // Neither window opened and tracing stayed off.
    EXPECT_FALSE(TraceOn());
}
