/*
 * Tests drive the report viewer singleton through its command bar, scroll bars, keys and
 * pre-answered dialogs. They check the results on the rendered paper image, the shared report
 * store, saved files and recorded print jobs. The fixture resets the viewer and the shared report
 * before each test. Its helpers fill the report and show the viewer at a known size, answer file
 * dialogs and send save or open commands. One test calls ReadReportFile directly to check report
 * headers. Printed output is read back with the external pdfinfo and pdftotext tools.
 */
#include "core/Colors.h"
#include "core/SharedState.h"
#include "devices/ModPrinter.h"
#include "session/ShellLink.h"
#include "tests/interpreter/ProcessFixture.h"
#include "tests/support/Loopback.h"
#include "tests/support/RawPrinterRecorder.h"
#include "tests/support/TestSupport.h"
#include "tools/ReportFile.h"
#include "tools/ReportPaper.h"
#include "tools/ReportStore.h"
#include "tools/fReport.h"

#include "session/PictureBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace zor {
namespace {

// The stock report file from the source tree serves two purposes: it is opened as input, and it is
// the byte-for-byte reference for a re-saved .qmr.
const QString Fixture = QStringLiteral(ZOR_SOURCE_DIR "/tests/tools/fixtures/stock.qmr");

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened yields an empty array, so a comparison with expected bytes
    // fails instead of aborting the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dark pixels of one paper line: how much ink it took.
int InkIn(const QImage& paper, int top, int height)
{
    // Counts pixels with grey below 128 across the full width of rows top to top+height-1; the
    // caller keeps that range inside the image.
    int ink = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < paper.width(); ++x)
            if (qGray(paper.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

QStringList Lines(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("line %1").arg(i);
    return rows;
}

// The viewer is a process-wide instance, so anything one test leaves on it would reach the next;
// SetUp and TearDown close it and clear the shared report.
class ReportViewerTest : public test::ProcessTest {
protected:
    fReport& viewer = fReport::instance();
    test::ProgramFolderScope home;
    // Queued answers are handed to the viewer's dialogs in order, and every request is recorded in
    // asked for later checks.
    test::DialogScript dialogs;
    // Saved reports go here and are removed with the directory.
    QTemporaryDir dir;

    void SetUp() override
    {
        test::ProcessTest::SetUp();
        viewer.close();
        // Clearing ReportMode makes Esc unload the report unless a test turns capture on itself.
        ReportMode = false;
        Report() = ReportStore();
    }
    void TearDown() override
    {
        viewer.close();
        // The printing test leaves the session's message picture visible; hiding it keeps that out
        // of later tests.
        window.MsgPic->hide();
        test::ProcessTest::TearDown();
    }
    // The viewer shown at a size of its own with these rows.
    void ShowRows(const QStringList& rows, QSize size = QSize(1200, 700))
    {
        Report().Replace(rows);
        // The viewer pages over ReportRowCount rows, so it is set together with the rows.
        ReportRowCount = rows.size();
        viewer.ShowReport();
        // Events are processed once after showing and again after resizing, so paging and the
        // paper image reflect the final size before any check.
        QApplication::processEvents();
        viewer.showNormal();
        viewer.resize(size);
        QApplication::processEvents();
    }
    QImage Paper() const { return viewer.PaperFace->Image(); }
    int LineHeight() const { return PaperLineHeight(viewer.Look.Font); }
    // Only message boxes are kept, as "title|prompt", so file, font, colour and printer requests
    // never show up in these lists.
    QStringList Boxes() const
    {
        QStringList boxes;
        for (const Dialogs::Request& request : dialogs.asked)
            if (request.kind == Dialogs::Request::MessageBox)
                boxes << request.title + QLatin1Char('|') + request.prompt;
        return boxes;
    }
    // The file dialog gets the path and the filter name, and the filter picks the written format;
    // the returned path lets the caller read the file back.
    QString Saved(const QString& name, const QString& filter)
    {
        const QString path = dir.filePath(name);
        dialogs.answer(QStringList{path, filter});
        viewer.RptCmnd_Click(fReport::SaveReport);
        return path;
    }
    void Open(const QString& path)
    {
        dialogs.answer(path);
        viewer.RptCmnd_Click(fReport::OpenReport);
    }
};

// At each size the viewer is reopened on an empty report, so a band or scroll state from the
// previous size cannot carry over.
TEST_F(ReportViewerTest, BandsStayOnThePaperAtEverySize)
{
    for (const QSize size : {QSize(1200, 700), QSize(500, 330)}) {
        SCOPED_TRACE(size.width());
        ShowRows({});
        viewer.resize(size);
        QApplication::processEvents();
        const int h = LineHeight();
        const QImage paper = Paper();
        // The page holds as many lines as PageLinesOf gives for the picture height and the current
        // line height.
        EXPECT_EQ(ReportPageLines, PageLinesOf(viewer.Picture1->height(), h));
        const int x = paper.width() - 2;
        EXPECT_EQ(paper.pixelColor(x, h * 9 / 2), QColor(192, 255, 255));
        EXPECT_EQ(paper.pixelColor(x, h * 3 / 2), QColor(Qt::white));
        EXPECT_EQ(paper.pixelColor(x, h * 21 / 2), QColor(192, 255, 255));
        EXPECT_EQ(paper.pixelColor(x, h * 15 / 2), QColor(Qt::white));
        // Command1 switches the bars to green, and Command2 switches them back to the default
        // colour.
        viewer.Command1->click();
        EXPECT_EQ(Paper().pixelColor(x, h * 9 / 2), QColor(192, 255, 192));
        viewer.Command2->click();
        EXPECT_EQ(Paper().pixelColor(x, h * 9 / 2), QColor(192, 255, 255));
        // An empty report is bands only.
        EXPECT_EQ(InkIn(Paper(), 0, 3 * h), 0);

        // 132 columns always fit; a narrower window scrolls the paper.
        const bool narrow = viewer.Picture1->width() < PaperColumns * PaperColumnWidth(viewer.Look.Font);
        EXPECT_EQ(viewer.HScroll1->isEnabled(), narrow);
        EXPECT_GE(paper.width(), PaperColumns * PaperColumnWidth(viewer.Look.Font));
        if (narrow) {
            // The horizontal bar moves the paper face left by its value, here 40 pixels.
            viewer.HScroll1->setValue(40);
            EXPECT_EQ(viewer.PaperFace->x(), -40);
        }
        viewer.close();
    }
}

TEST_F(ReportViewerTest, RowZeroIsDrawnFirstAndFindLinesAreBold)
{
    // This red answer is used later by Command3's colour dialog.
    dialogs.answer(QColor(255, 0, 0));
    ShowRows({QStringLiteral("PAGE 1 of the report"), QStringLiteral("PAGE 1 of the report"),
              QStringLiteral("+NEWPAGE"), QStringLiteral("detail")});
    const int h = LineHeight();
    // "zzz" matches nothing, so two identical rows take the same ink, and that count is the
    // baseline for regular text.
    viewer.FindText->setText(QStringLiteral("zzz"));
    viewer.DrawPage();
    const int regular = InkIn(Paper(), 0, h);
    EXPECT_GT(regular, 0);
    EXPECT_EQ(InkIn(Paper(), h, h), regular);
    // The initial find text "Page" makes every line holding it bold.
    viewer.FindText->setText(QStringLiteral("Page"));
    viewer.DrawPage();
    // The match against "PAGE" ignores case, and the bold row takes more ink than the baseline.
    EXPECT_GT(InkIn(Paper(), 0, h), regular);
    // A page break is a black rule across the paper.
    EXPECT_EQ(Paper().pixelColor(Paper().width() - 2, 2 * h), QColor(Qt::black));

    viewer.Command3->click();
    EXPECT_EQ(viewer.Look.BarColor, RGBLong(255, 0, 0));
    EXPECT_EQ(Paper().pixelColor(Paper().width() - 2, h * 9 / 2), QColor(255, 0, 0));
}

TEST_F(ReportViewerTest, FindGoesDownTheReportThenStartsAgainAtRowZero)
{
    ShowRows(QStringList{QStringLiteral("widget head"), QStringLiteral("Item"), QStringLiteral("Widget 12"),
                         QStringLiteral("gadget"), QStringLiteral("WIDGET 3")} +
             Lines(300));
    viewer.FindText->setText(QStringLiteral("widget"));
    struct Step {
        qsizetype top; // -1: not found
    };
    // Each Return finds the next hit from FindRow. After row 4 nothing is left, so a Critical box
    // appears, FindRow goes back to 0, and the following Return finds row 0 again.
    const Step steps[] = {{0}, {2}, {4}, {-1}, {0}};
    for (const Step& step : steps) {
        dialogs.asked.clear();
        QTest::keyClick(viewer.VScroll1, Qt::Key_Return);
        if (step.top < 0) {
            EXPECT_EQ(Boxes(), QStringList{"Find|Searched to end of report"});
            EXPECT_EQ(dialogs.asked.value(0).style, Dialogs::Critical);
            EXPECT_EQ(viewer.FindRow, 0);
            continue;
        }
        EXPECT_TRUE(Boxes().isEmpty());
        EXPECT_EQ(viewer.TopLine, step.top);
        EXPECT_EQ(viewer.VScroll1->value(), step.top);
        // FindRow points one past the hit, so the next search starts below it.
        EXPECT_EQ(viewer.FindRow, step.top + 1);
    }
    // A changed text is searched from the first line again.
    viewer.ReportFind_Click();
    // The same text continues from FindRow 1 and stops on row 2.
    EXPECT_EQ(viewer.TopLine, 2);
    viewer.FindText->setText(QStringLiteral("HEAD"));
    viewer.ReportFind_Click();
    EXPECT_EQ(viewer.TopLine, 0);
    // A hit on the last page is the first line, past the bar's end.
    viewer.FindText->setText(QStringLiteral("line 299"));
    viewer.ReportFind_Click();
    // The hit is shown at the top even though 304 lies past the scroll maximum of 305 minus the
    // page lines.
    EXPECT_EQ(viewer.TopLine, 304);
    EXPECT_EQ(viewer.VScroll1->value(), viewer.VScroll1->maximum());
    // There is no page after it, and none back above it either.
    viewer.RptCmnd[fReport::NextPage]->click();
    // From a top past the bar's end, NextPage does nothing, while PreviousPage steps back one full
    // page.
    EXPECT_EQ(viewer.TopLine, 304);
    viewer.RptCmnd[fReport::PreviousPage]->click();
    EXPECT_EQ(viewer.TopLine, 304 - ReportPageLines);
    viewer.FindText->clear();
    dialogs.asked.clear();
    viewer.ReportFind_Click();
    // An empty find text searches nothing and raises no box.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(ReportViewerTest, PagesScrollByCommandBarAndKeys)
{
    ShowRows(Lines(1000));
    const qsizetype pl = ReportPageLines;
    ASSERT_GT(pl, 3);
    // With 1000 rows the bar ends where the last page starts; for example, with 40 lines per page
    // the maximum is 960.
    EXPECT_EQ(viewer.VScroll1->maximum(), 1000 - pl);
    EXPECT_EQ(viewer.VScroll1->pageStep(), pl);
    struct Case {
        int command;
        qsizetype top;
    };
    // PreviousPage at the top stays at 0, and NextPage at the bottom stays at 1000 minus the page
    // lines.
    const Case cases[] = {
        {fReport::NextPage, pl},        {fReport::NextPage, 2 * pl}, {fReport::PreviousPage, pl},
        {fReport::TopOfReport, 0},      {fReport::PreviousPage, 0},  {fReport::BottomOfReport, 1000 - pl},
        {fReport::NextPage, 1000 - pl},
    };
    for (const Case& c : cases) {
        viewer.RptCmnd[static_cast<size_t>(c.command)]->click();
        EXPECT_EQ(viewer.TopLine, c.top) << c.command;
        EXPECT_EQ(viewer.VScroll1->value(), c.top) << c.command;
    }
    viewer.RptCmnd_Click(fReport::TopOfReport);
    const QImage top = Paper();
    QTest::keyClick(viewer.VScroll1, Qt::Key_PageDown);
    EXPECT_EQ(viewer.TopLine, pl);
    QTest::keyClick(viewer.VScroll1, Qt::Key_Down);
    EXPECT_EQ(viewer.TopLine, pl + 1);
    // Scrolling redraws the paper, and returning to row 0 gives back the very same image.
    EXPECT_NE(Paper(), top);
    viewer.VScroll1->setValue(0);
    EXPECT_EQ(Paper(), top);

    // F goes to the find box, where it is typed like any letter.
    QTest::keyClick(viewer.VScroll1, Qt::Key_F);
    EXPECT_EQ(viewer.focusWidget(), viewer.FindText);
    // The find box still holds its initial "Page", so the F key only moved the focus and typed
    // nothing.
    EXPECT_EQ(viewer.FindText->text(), QStringLiteral("Page"));
    QTest::keyClick(viewer.FindText, Qt::Key_F);
    EXPECT_EQ(viewer.FindText->text(), QStringLiteral("Pagef"));

    // An empty report pages without trouble.
    ShowRows({});
    // With no rows, every paging command leaves the top and the bar at 0.
    for (int command : {fReport::NextPage, fReport::PreviousPage, fReport::BottomOfReport, fReport::TopOfReport}) {
        viewer.RptCmnd_Click(command);
        EXPECT_EQ(viewer.TopLine, 0);
        EXPECT_EQ(viewer.VScroll1->value(), 0);
    }
}

TEST_F(ReportViewerTest, EscUnloadsTheReportUnlessACaptureRuns)
{
    ShowRows({QStringLiteral("kept while capturing")});
    // Bars are set green first so the reset to BlueBar on Esc can be seen.
    viewer.Command1_Click();
    ReportMode = true;
    // With a capture running, Esc hides the viewer and resets the bar colour but keeps the rows.
    QTest::keyClick(viewer.VScroll1, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(Report().Rows, QStringList{"kept while capturing"});
    EXPECT_EQ(viewer.Look.BarColor, BlueBar);

    ReportMode = false;
    viewer.ShowReport();
    // The input box is shown, enabled and left without focus, so Esc giving it the focus is a
    // visible change.
    window.INTextPic->show();
    window.INText->show();
    window.INText->setEnabled(true);
    window.MainPic->setFocus();
    ASSERT_NE(window.focusWidget(), window.INText);
    QTest::keyClick(viewer.VScroll1, Qt::Key_Escape);
    // The session's input box has the focus back.
    EXPECT_EQ(window.focusWidget(), window.INText);
    window.INTextPic->hide();
    // Without a capture, Esc empties the rows, zeroes the count and restores the default caption.
    EXPECT_TRUE(Report().Rows.isEmpty());
    EXPECT_EQ(ReportRowCount, 0);
    EXPECT_EQ(Report().Caption, QStringLiteral("Report"));
}

TEST_F(ReportViewerTest, TheChosenFontSetsTheLinesOfAPage)
{
    ShowRows(Lines(500));
    const int smallLines = ReportPageLines;
    QFont large(QStringLiteral("Courier New"));
    large.setPointSizeF(16);
    large.setItalic(true);
    dialogs.answer(large);
    viewer.RptCmnd_Click(fReport::ChooseFont);
    EXPECT_EQ(viewer.Look.Font.pointSizeF(), 16);
    EXPECT_TRUE(viewer.Look.Font.italic());
    // A larger line height leaves fewer lines per page, and the scroll maximum is recomputed from
    // the new count.
    EXPECT_LT(ReportPageLines, smallLines);
    EXPECT_EQ(ReportPageLines, PageLinesOf(viewer.Picture1->height(), LineHeight()));
    EXPECT_EQ(viewer.VScroll1->maximum(), 500 - ReportPageLines);
    // A size no header could hold back is brought within range; a page has
    // at least one line.
    large.setPointSizeF(900);
    dialogs.answer(large);
    viewer.RptCmnd_Click(fReport::ChooseFont);
    EXPECT_EQ(viewer.Look.Font.pointSizeF(), MaxReportFontSize);
    EXPECT_GE(ReportPageLines, 1);
    // An empty answer is a cancelled font dialog and leaves the font as it was.
    dialogs.answer(QVariant());
    viewer.RptCmnd_Click(fReport::ChooseFont);
    EXPECT_EQ(viewer.Look.Font.pointSizeF(), MaxReportFontSize);
}

TEST_F(ReportViewerTest, TheSessionMenuOpensTheViewerOnTheScrollBar)
{
    Report().Replace({QStringLiteral("x")});
    // Opening from the session menu puts the focus on the vertical bar and shows no message box.
    window.puReportViewer->trigger();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.focusWidget(), viewer.VScroll1);
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ReportViewerTest, AHostReportSavedAsTextAndAsReportFile)
{
    // The host commands open a report titled "Stock report", add two rows and end it; ending the
    // report appends ReportSpareRows empty rows.
    Run({QStringLiteral("rh^Stock report"), QStringLiteral("Item  Qty"), QStringLiteral("\nWidget 12"),
         QStringLiteral("re")});
    ASSERT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Stock report"));
    // Two rows plus 100 spare rows give 102 rows, so the bar ends at 102 minus the page lines.
    EXPECT_EQ(viewer.VScroll1->maximum(), 102 - ReportPageLines);
    QByteArray lines = "Item  Qty\r\nWidget 12\r\n";
    for (int i = 0; i < ReportSpareRows; ++i)
        lines += "\r\n";
    // Each row is followed by CRLF: 11 bytes for "Item  Qty", 11 bytes for "Widget 12", and 100 ×
    // 2 bytes for the spare rows, which adds up to 222.
    EXPECT_EQ(lines.size(), 222);
    EXPECT_EQ(ReadAll(Saved(QStringLiteral("stock.txt"), QStringLiteral("Text Files"))), lines);
    EXPECT_EQ(ReadAll(Saved(QStringLiteral("stock.xml"), QStringLiteral("XML File"))), lines);
    const QString qmr = Saved(QStringLiteral("stock.qmr"), QStringLiteral("QM Report File"));
    // The report format puts one header line before the same text rows.
    EXPECT_EQ(ReadAll(qmr), "MF,16777152,Courier New,False,False,8.25\r\n" + lines);
    // The save dialog offers the report format first, then text, then XML.
    EXPECT_EQ(dialogs.asked.value(0).filter, QStringLiteral("QM Report File|*.qmr|Text Files|*.txt|XML File|*.xml"));

    // A cancelled save writes nothing.
    dialogs.answer(QString());
    viewer.RptCmnd_Click(fReport::SaveReport);
    // Only the three files saved above are present.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(ReportViewerTest, OpenReplacesTheReportAndSavesItBackByteForByte)
{
    Run({QStringLiteral("rh^Old"), QStringLiteral("old line"), QStringLiteral("re")});
    QApplication::processEvents();
    Open(Fixture);
    const QStringList lines = {"Item  Qty", "Widget 12", QStringLiteral("Caf\u00e9 3"), "+NEWPAGE", "Page two", ""};
    // Opening replaces both the rows and the stack with the file's six lines, including the empty
    // last one and the non-ASCII "Café 3".
    EXPECT_EQ(Report().Rows, lines);
    EXPECT_EQ(Report().Stack, lines);
    EXPECT_EQ(ReportRowCount, 6);
    // The fixture's header selects the green bar, a bold face that is not italic, and size 10.
    EXPECT_EQ(viewer.Look.BarColor, GreenBar);
    EXPECT_TRUE(viewer.Look.Font.bold());
    EXPECT_FALSE(viewer.Look.Font.italic());
    EXPECT_EQ(viewer.Look.Font.pointSizeF(), 10);
    EXPECT_EQ(viewer.focusWidget(), viewer.VScroll1);
    EXPECT_EQ(Paper().pixelColor(Paper().width() - 2, LineHeight() * 9 / 2), QColor(192, 255, 192));

    // Saving the opened report rewrites the fixture exactly, header and all.
    EXPECT_EQ(ReadAll(Saved(QStringLiteral("again.qmr"), QStringLiteral("QM Report File"))), ReadAll(Fixture));

    // Without the header the first line is a report line.
    const QString text = Saved(QStringLiteral("again.txt"), QStringLiteral("Text Files"));
    // A text save has no header line, and reopening it still gives the same six rows.
    Open(text);
    EXPECT_EQ(Report().Rows, lines);
    EXPECT_EQ(ReadReportFile(Fixture).Lines, lines);
    QFile odd(dir.filePath(QStringLiteral("odd.txt")));
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    // The first line starts with "MF" but is not a valid header; it stays a report line and raises
    // no box.
    odd.write("MFG report\r\nrow\r\n");
    odd.close();
    Open(odd.fileName());
    EXPECT_EQ(Report().Rows, (QStringList{"MFG report", "row"}));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('\n').toStdString();
}

// Every bad header makes the whole file refused with a specific reason and no lines, even though a
// valid "line" follows it.
TEST(ReportFileTest, HeadersOutOfRangeAreRefusedWhole)
{
    QTemporaryDir dir;
    const struct {
        const char* header;
        const char* why;
    } cases[] = {
        {"MF,16777216,Courier New,False,False,8.25", "the colour in its header is out of range"},
        {"MF,-1,Courier New,False,False,8.25", "the colour in its header is out of range"},
        {"MF,99999999999999999999,Courier New,False,False,8.25", "the colour in its header is out of range"},
        {"MF,0,Courier New,False,False,0", "the font size in its header is out of range"},
        {"mf,0,Courier New,False,False,-3", "the font size in its header is out of range"},
        {"MF,0,Courier New,False,False,144.5", "the font size in its header is out of range"},
        {"MF,0, ,False,False,10", "its header names no font"},
        {"MF,12648384,Courier New", "its header line is incomplete"},
        {"mf", "its header line is incomplete"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.qmr"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.header) + "\r\nline\r\n");
        file.close();
        const ReportFileRead read = ReadReportFile(path);
        EXPECT_EQ(read.Error, QLatin1String(c.why)) << c.header;
        EXPECT_TRUE(read.Lines.isEmpty()) << c.header;
    }
    const ReportFileRead set = ReadReportFile(Fixture);
    ASSERT_TRUE(set.Ok());
    EXPECT_TRUE(set.Header->Bold);
    // The bold flag is on for "True" in any case and for any non-zero number, and off for "False"
    // and "0".
    const std::pair<const char*, bool> flags[] = {{"True", true}, {"true", true},   {"-1", true},
                                                  {"5", true},    {"False", false}, {"0", false}};
    for (const auto& [flag, on] : flags) {
        const QString path = dir.filePath(QStringLiteral("flag.qmr"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("MF,1,Courier New,") + flag + ",False,9.75\r\n");
        file.close();
        EXPECT_EQ(ReadReportFile(path).Header->Bold, on) << flag;
    }
    // A missing file has its own error text.
    EXPECT_EQ(ReadReportFile(dir.filePath(QStringLiteral("none.qmr"))).Error,
              QStringLiteral("the file does not exist"));
}

TEST_F(ReportViewerTest, ARefusedFileLeavesTheReportAsItWas)
{
    ShowRows({QStringLiteral("kept")});
    const QString bad = dir.filePath(QStringLiteral("bad.qmr"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MF,0,Courier New,False,False,0\r\nline\r\n");
    file.close();
    // The font size 0 in this header makes the open fail before anything is replaced.
    Open(bad);
    EXPECT_EQ(Report().Rows, QStringList{"kept"});
    EXPECT_EQ(ReportRowCount, 1);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().front(),
              QStringLiteral("Open Report|Cannot open ") + bad +
                  QStringLiteral(": the font size in its header is out of range. Nothing was loaded."));
    // A cancelled open changes nothing either.
    dialogs.answer(QString());
    viewer.RptCmnd_Click(fReport::OpenReport);
    EXPECT_EQ(Report().Rows, QStringList{"kept"});
}

// Returns the page count from pdfinfo's "Pages:" line, or -1 when no such line is printed, for
// example when the tool does not run.
int PdfPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf)
{
    QProcess text;
    // The "-" argument sends the extracted text to standard output.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST_F(ReportViewerTest, PrintsFromRowZeroOnPagesOfItsOwn)
{
    // The scope records print jobs and the installed printer names, instead of sending anything to
    // a real printer.
    test::RawPrinterScope raw;
    LoadPrinters();
    ShowRows({QStringLiteral("line")});
    viewer.RptCmnd_Click(fReport::PrintReport);
    // With no printers loaded, both Print and Setup show the same "No printer" error.
    EXPECT_EQ(Boxes(), QStringList{"Error|No printer"});
    // With none installed the setup says so too.
    dialogs.asked.clear();
    viewer.RptCmnd_Click(fReport::PrinterSetup);
    EXPECT_EQ(Boxes(), QStringList{"Error|No printer"});
    // The report is emptied so the later Print hits the "Nothing to print" case.
    Report() = ReportStore();

    // The setup offers the installed printers, the one in use first.
    raw->printers = QStringList{QStringLiteral("Desk"), QStringLiteral("Back")};
    LoadPrinters();
    dialogs.asked.clear();
    dialogs.answer(QStringLiteral("Back"));
    viewer.RptCmnd_Click(fReport::PrinterSetup);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Dialogs::Request::Printer);
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Desk\nBack"));
    // The printer dialog lists every installed name, with the one in use as its initial choice.
    EXPECT_EQ(dialogs.asked[0].initial, QStringLiteral("Desk"));
    // A cancelled setup keeps the printer chosen.
    dialogs.answer(QString());
    viewer.RptCmnd_Click(fReport::PrinterSetup);
    // After the cancelled setup, the dialog's initial choice is still "Back".
    EXPECT_EQ(dialogs.asked.value(1).initial, QStringLiteral("Back"));
    dialogs.asked.clear();
    viewer.RptCmnd_Click(fReport::PrintReport);
    EXPECT_EQ(Boxes(), QStringList{"Error|Nothing to print"});
    EXPECT_TRUE(raw->jobs.isEmpty());

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    struct Case {
        QStringList rows;
        int pages;
    };
    // The cases test three things: breaks in any letter case split pages; breaks at the start, at
    // the end, or next to each other produce no empty page; and 401 rows run past two pages.
    const Case cases[] = {
        {{"first line", "+NEWPAGE", "second page", "+newpage", "third page"}, 3},
        // Breaks at either end or in a row give no empty pages.
        {{"+newpage", "first line", "+newpage", "+NewPage", "second page", "+newpage"}, 2},
        {QStringList{"first line"} + Lines(400), 0},
    };
    for (const Case& c : cases) {
        dialogs.asked.clear();
        Run({QStringLiteral("rh^R")});
        for (const QString& row : c.rows)
            Report().Append(row);
        Run({QStringLiteral("re")});
        // Ending the report adds 100 spare rows to those appended.
        ASSERT_EQ(Report().Rows.size(), c.rows.size() + 100);
        raw->jobs.clear();
        viewer.RptCmnd_Click(fReport::PrintReport);
        EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('\n').toStdString();
        ASSERT_EQ(raw->jobs.size(), 1);
        EXPECT_EQ(raw->jobs[0].Printer, QStringLiteral("Back"));
        EXPECT_EQ(raw->jobs[0].Format, QStringLiteral("pdf"));
        // The job's PDF text is written out as Latin-1 bytes so the poppler tools can read it.
        test::WriteFileBytes(pdf, raw->jobs[0].Text.toLatin1());
        if (c.pages > 0)
            EXPECT_EQ(PdfPages(pdf), c.pages);
        else
            EXPECT_GT(PdfPages(pdf), 2);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.startsWith(QStringLiteral("first line"))) << text.left(40).toStdString();
        // Page-break markers never appear in the printed text.
        EXPECT_FALSE(text.contains(QStringLiteral("newpage"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(window.MsgPicCap->text(), QStringLiteral("Print Report"));
    EXPECT_TRUE(window.MsgPic->isVisible());
}

} // namespace
} // namespace zor
