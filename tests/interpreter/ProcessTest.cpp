/*
 * Tests window.Process, which takes one caret-separated unit from the host: how it dispatches by
 * the leading code, what reaches the console, history and trace, the 29-field bound, report and
 * pass-through modes, application errors, and values that do not fit. Later tests feed whole
 * streams through Socket_Receive, units framed by ESC (0x1b), to check when the last panel of a
 * burst is painted and how a unit sent twice in a row behaves. LastPainted and WaitAFrame, which
 * waits two FrameMs periods, let the tests see what was actually painted, not just a widget's
 * current state.
 */
#include "core/WindowUtils.h"
#include "session/ReceivePipeline.h"
#include "tests/interpreter/ProcessFixture.h"
#include "tests/support/TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <thread>

using namespace zor;
using zor::test::ProcessTest;

namespace {

// A "to" unit of the given number of fields, the caption in field 6.
QString ToUnitOfFields(int count)
{
    // The first six fields make a valid "to" unit; shorter counts cut them, longer counts add
    // empty fields, so 8 gives "to^5^3^10^l^Name^^".
    QStringList fields = {QStringLiteral("to"), QStringLiteral("5"), QStringLiteral("3"),
                          QStringLiteral("10"), QStringLiteral("l"), QStringLiteral("Name")};
    while (fields.size() < count)
        fields << QString();
    return fields.mid(0, count).join(QLatin1Char('^'));
}

// What a widget showed the last time it was painted.
class LastPainted : public QObject {
public:
    // Filters the widget from construction until destruction, so the widget must outlive the
    // watcher.
    LastPainted(QWidget& widget, std::function<QString()> shown) : widget_(widget), shown_(std::move(shown))
    {
        widget_.installEventFilter(this);
    }
    ~LastPainted() override { widget_.removeEventFilter(this); }
    QString text;

protected:
    // At each paint event the text is read through shown_; returning false lets the paint go
    // ahead.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            text = shown_();
        return false;
    }

private:
    QWidget& widget_;
    std::function<QString()> shown_;
};

void WaitAFrame()
{
    // Two frames, so the unit that follows lands past a frame boundary.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * FrameMs));
}

} // namespace

TEST_F(ProcessTest, DispatchRules)
{
    struct Case {
        QString unit;
        int entities;    // EntityCount afterwards
        bool inHistory;  // the unit is the one history entry
        QString console; // what reached the console
    };
    // Codes are read in any case, but a leading blank makes the unit plain console text; a bare
    // "to" or "sm" runs nothing, while "dr" and "sm^" are kept in the history.
    const Case cases[] = {
        {QStringLiteral("   "), 0, false, QString()},
        {QStringLiteral("to^5^3^10^l^Name"), 1, true, QString()},
        {QStringLiteral("TO^5^3^10^l^Name"), 1, true, QString()},
        {QStringLiteral("To^5^3^10^l^Name"), 1, true, QString()},
        {QStringLiteral(" to^5^3^10^l^Name"), 0, false, QStringLiteral(" to^5^3^10^l^Name\n")},
        {QStringLiteral("to"), 0, false, QString()},
        {QStringLiteral("dr"), 0, true, QString()},
        {QStringLiteral("sm"), 0, false, QString()},
        {QStringLiteral("sm^"), 0, true, QString()},
        {QStringLiteral("vn"), 0, false, QString()},
        {ToUnitOfFields(29), 1, true, QString()},
        {ToUnitOfFields(30), 0, false, QString()},
        {QStringLiteral("Hello host"), 0, false, QStringLiteral("Hello host\n")},
        {QStringLiteral("a^") + ToUnitOfFields(40), 0, false, QStringLiteral("a^") + ToUnitOfFields(40) + "\n"},
        {QStringLiteral("bell\x07 gone\x01"), 0, false, QStringLiteral("bell gone\n")},
    };
    for (const Case& c : cases) {
        // SetUp is called again so that every case starts from a fresh state.
        SetUp();
        window.Process(c.unit);
        EXPECT_EQ(EntityCount, c.entities) << c.unit.toStdString();
        EXPECT_EQ(History(), c.inHistory ? QStringList{c.unit} : QStringList()) << c.unit.toStdString();
        EXPECT_EQ(window.ConsoleText->Text(), c.console) << c.unit.toStdString();
    }
}

TEST_F(ProcessTest, CaretRuleRunsTheCaseWithAnEmptyArgument)
{
    // "lv" without a caret does nothing, so the page stays 1; "lv^" runs with an empty argument
    // and sets page 0.
    Run({QStringLiteral("lv^1"), QStringLiteral("lv")});
    EXPECT_EQ(CurPage, 1);
    Run({QStringLiteral("lv^")});
    EXPECT_EQ(CurPage, 0);
    EXPECT_EQ(History(), (QStringList{QStringLiteral("lv^1"), QStringLiteral("lv^")}));
}

TEST_F(ProcessTest, TabBecomesBarInFieldsAndHistory)
{
    // A tab becomes "|" in the caption and the history, while the trace keeps the unit as it
    // arrived.
    Run({QStringLiteral("to^5^3^10^l^A\tB")});
    EXPECT_EQ(CaptionOf(0), QStringLiteral("A|B"));
    EXPECT_EQ(History(), QStringList{QStringLiteral("to^5^3^10^l^A|B")});
    EXPECT_EQ(TraceLines(), QStringList{QStringLiteral("[Process]to^5^3^10^l^A\tB")});
}

TEST_F(ProcessTest, TooManyFieldsRunNothingAndAreTraced)
{
    Run({ToUnitOfFields(30)});
    EXPECT_EQ(EntityCount, 0);
    EXPECT_TRUE(IsBlank(Slot(0).Caption));
    // Two lines: the unit, then its refusal.
    ASSERT_EQ(TraceLines().size(), 2);
    EXPECT_TRUE(TraceLines()[1].startsWith(QStringLiteral("[Process]Refused, more than 29 fields")))
        << TraceLines()[1].toStdString();
}

TEST_F(ProcessTest, TraceTagsFollowTheModes)
{
    struct Case {
        bool proc, report, com;
        QString unit;
        QString line;
    };
    // The trace tag comes from the modes: "[PROC]" when ProcMode is on, "[COMMPORT]" for "COM^OFF"
    // in ComMode, and "[Printer]" for report text, with a single character given by its code.
    const Case cases[] = {
        {false, false, false, QStringLiteral("dr"), QStringLiteral("[Process]dr")},
        {true, true, true, QStringLiteral("dr"), QStringLiteral("[PROC]dr")},
        {false, false, true, QStringLiteral("COM^OFF"), QStringLiteral("[COMMPORT]COM^OFF")},
        {false, true, false, QStringLiteral("a line"), QStringLiteral("[Printer]a line")},
        {false, true, false, QStringLiteral("A"), QStringLiteral("[Printer]Char = 65 (0)")},
    };
    for (const Case& c : cases) {
        SetUp();
        ProcMode = c.proc;
        ReportMode = c.report;
        ComMode = c.com;
        window.Process(c.unit);
        ASSERT_FALSE(TraceLines().isEmpty()) << c.unit.toStdString();
        EXPECT_EQ(TraceLines().first(), c.line);
    }
}

TEST_F(ProcessTest, ReportModeCountsRepeatsOfOneCharacter)
{
    ReportMode = true;
    // The number in brackets counts consecutive repeats: three "-" give 0, 1 and 2, and "-" after
    // "=" starts again at 0.
    Run({QStringLiteral("x"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("="),
         QStringLiteral("-")});
    EXPECT_EQ(TraceLines(),
              (QStringList{QStringLiteral("[Printer]Char = 120 (0)"), QStringLiteral("[Printer]Char = 45 (0)"),
                           QStringLiteral("[Printer]Char = 45 (1)"), QStringLiteral("[Printer]Char = 45 (2)"),
                           QStringLiteral("[Printer]Char = 61 (0)"), QStringLiteral("[Printer]Char = 45 (0)")}));
    // Report lines belong to the report, never to the console.
    EXPECT_TRUE(window.ConsoleText->Text().isEmpty());
}

TEST_F(ProcessTest, PassThroughSplitsOnlyTheUnitThatEndsIt)
{
    ComMode = true;
    // In ComMode the units build nothing and reach neither history nor console.
    Run({QStringLiteral("to^5^3^10^l^Name"), QStringLiteral("dr")});
    EXPECT_EQ(EntityCount, 0);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(window.ConsoleText->Text().isEmpty());
}

TEST_F(ProcessTest, ApplicationErrorIsShownThenKeptInTheConsole)
{
    test::DialogScript dialogs;
    // Text with "Error", "]" and "in program" raises the error dialog and then stays in the
    // console.
    Run({QStringLiteral("Error 12] in program ORDERS")});
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Application error:\r\nError 12] in program ORDERS"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(dialogs.asked[0].style, 16);
    EXPECT_EQ(window.ConsoleText->Text(), QStringLiteral("Error 12] in program ORDERS\n"));
}

TEST_F(ProcessTest, ValueThatDoesNotFitEndsTheUnitKeepingEarlierSteps)
{
    // 300 does not fit the last field, so the caption, type and data already written stay,
    // FontAdjust keeps 0, and the unit is neither counted nor kept in the history.
    Run({QStringLiteral("to^5^3^10^l^Name^TAG^2^help^300")});
    EXPECT_EQ(CaptionOf(0), QStringLiteral("Name"));
    EXPECT_EQ(Slot(0).EntityType, KindField);
    EXPECT_EQ(EntityData[0], QStringLiteral("help"));
    EXPECT_EQ(Slot(0).FontAdjust, 0);
    EXPECT_EQ(EntityCount, 0);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(ScreenChanged);
    EXPECT_TRUE(TraceLines().last().startsWith(QStringLiteral("[Process]Ended, a value does not fit")));

    // 99999 in the third field ends this unit before its caption is written, so slot 0 still has
    // "Name".
    Run({QStringLiteral("to^5^99999^10^l^Other")});
    EXPECT_EQ(CaptionOf(0), QStringLiteral("Name"));
    EXPECT_EQ(EntityCount, 0);
}

// Two panels in a row within one frame: the second is painted a frame later
// at the latest, while the stream goes on, or when the stream ends.
TEST_F(ProcessTest, TheLastPanelOfABurstIsPaintedAtMostAFrameLate)
{
    const auto label = [](QLabel* shown) { return [shown] { return shown->text(); }; };
    const auto bar = [this] { return QString::number(window.ProgBar->value()); };
    // 400 "to" units after the two boxes keep the stream going long enough that the second box
    // must be painted while it runs.
    QStringList many(400, QStringLiteral("to^4^4^14^l^Item^^1"));
    struct Case {
        QStringList units;
        std::vector<std::pair<QWidget*, std::function<QString()>>> watched;
        QStringList painted;
    };
    const Case cases[] = {
        {QStringList{"mb^Cap^Please wait, building^1^OK^a^end", "mb^Cap^Second box^1^OK^b^end"} + many +
             QStringList{"vn"},
         {{window.lErrMessage, label(window.lErrMessage)}},
         {"Second box"}},
        {{"pb^Step one^10^100", "pb^Step two^50^100"},
         {{window.ProgBarMsg, label(window.ProgBarMsg)}, {window.ProgBar, bar}},
         {"Step two", "50"}},
        {{"tk^1^Amount^30^5", "tk^1^Tip^20^4"}, {{window.lblTK1, label(window.lblTK1)}}, {"Tip"}},
    };
    // Each case runs twice: as one received chunk that ends the stream, and as separate units
    // followed a frame later by another unit.
    for (const bool streamEnds : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.units.first().toStdString() + (streamEnds ? " at the stream's end" : " a frame on"));
            // Panels are hidden and pending events run so that paints left from the last case are
            // not counted.
            window.MsgPic->hide();
            window.ProgBarPic->hide();
            window.frTenKey->hide();
            QApplication::processEvents();
            std::vector<std::unique_ptr<LastPainted>> watchers;
            for (const auto& [widget, shown] : c.watched)
                watchers.push_back(std::make_unique<LastPainted>(*widget, shown));
            // Waits a frame so that the burst starts in a fresh frame.
            WaitAFrame();
            if (streamEnds) {
                // Every unit, including the first and the last, is framed by ESC.
                QString text = QChar(0x1b) + c.units.join(QChar(0x1b)) + QChar(0x1b);
                window.Socket_Receive(text);
            } else {
                // A unit that asks for nothing to be seen comes a frame after.
                for (const QString& unit : c.units)
                    window.Process(unit);
                WaitAFrame();
                window.Process(QStringLiteral("to^4^6^14^l^Later^^1"));
            }
            // One text per watched widget: what it showed at its last paint, such as "Second box"
            // or "50".
            QStringList painted;
            for (const auto& watcher : watchers)
                painted << watcher->text;
            EXPECT_EQ(painted, c.painted);
            // "cs" clears the screen before the next case.
            window.Process(QStringLiteral("cs"));
        }
    }
    window.MsgPic->hide();
    window.ProgBarPic->hide();
    window.frTenKey->hide();
    // The ten-key design and TenKeyPinned are put back so that later tests see the defaults.
    window.RestoreTenKeyDesign();
    TenKeyPinned = 0;
}

// A unit that comes again right after itself finds all it did in place and
// does nothing but keep the history; once the user could act between the two
// (events ran), it does its work again.
TEST_F(ProcessTest, AUnitRepeatedInAStreamRebuildsWhatTheUserChangedMeanwhile)
{
    // The trailing 7 is what the pad sets, so "7" at the end shows the second pad rebuilt it.
    const QString pad = QStringLiteral("tk^1^Amount^30^5^7");
    const QString box = QStringLiteral("mb^Cap^Stock low^1^OK^a^end");
    ReceivePipeline::Hooks& hooks = window.Receiver->hooks;
    const auto process = hooks.Process;
    int seen = 0;
    // The second pad comes a frame after the first.
    hooks.Process = [&](const QString& unit) {
        if (unit == pad && seen++ == 1)
            WaitAFrame();
        process(unit);
    };
    // The user's key, whichever of the two turns it comes in.
    QTimer::singleShot(0, &window, [this] { window.tbTenKey->setText(QStringLiteral("99")); });
    QString text = QChar(0x1b) + QStringList{pad, pad, box, box}.join(QChar(0x1b)) + QChar(0x1b);
    WaitAFrame();
    window.Socket_Receive(text);
    // The hook is put back so that later units are processed as usual.
    hooks.Process = process;

    EXPECT_EQ(window.tbTenKey->text(), QStringLiteral("7"));
    // Only the two boxes enter the history.
    EXPECT_EQ(History(), (QStringList{box, box}));
    window.MsgPic->hide();
    window.frTenKey->hide();
    window.RestoreTenKeyDesign();
    TenKeyPinned = 0;
}

// Host text a panel or the window's chrome shows is cut to what a panel can
// hold: a flood of units, each with a mebibyte of it, lays out no more than
// that for each.
TEST_F(ProcessTest, HostTextALabelShowsIsCutToWhatAPanelHolds)
{
    // "0" followed by a mebibyte of "W" goes into every host-text field of each unit.
    const QString m = QStringLiteral("0") + QString(1 << 20, QLatin1Char('W'));
    const auto text = [](auto* widget) { return [widget] { return widget->text(); }; };
    struct Case {
        QString unit;
        std::vector<std::function<QString()>> shown;
    };
    // Each case pairs a unit with readers of every label, title or button that shows host text
    // from it.
    const Case cases[] = {
        {"mb^" + m + "^" + m + "^1^" + m + "^a^end",
         {text(window.MsgPicCap), text(window.lErrMessage), text(window.MBCommand[0])}},
        {"pl^" + m + "^1=" + m + "^end", {[this] { return window.frame->title(); }, text(window.oParams[0])}},
        {"pb^" + m + "^1^10", {text(window.ProgBarMsg)}},
        {"tk^1^" + m + "^30^5" + QString(12, QLatin1Char('^')) + m, {text(window.lblTK1), text(window.lblTK2)}},
        {"sb^" + m + "^" + m, {text(window.StatusPanels[1]), text(window.StatusPanels[2])}},
        {"sm^" + m, {text(window.HelpBar)}},
        {"ls^" + m + "^" + m + "^10", {text(window.LSForm), text(window.LSHeader)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.left(2).toStdString());
        window.Process(c.unit);
        for (const auto& shown : c.shown) {
            // Each text shown is at most MaxShownChars and still holds the start of the host text;
            // the check uses contains because a button caption gains a leading "&".
            EXPECT_LE(shown().size(), MaxShownChars);
            EXPECT_TRUE(shown().contains(QStringLiteral("0WWW"))) << shown().left(20).toStdString();
        }
    }
    window.MsgPic->hide();
    window.ParmFrame->hide();
    window.ProgBarPic->hide();
    window.frTenKey->hide();
    window.RestoreTenKeyDesign();
    TenKeyPinned = 0;
    // Clears the status bar, the help bar and the screen.
    Run({"sb^", "sm^", "cs"});
}
