/*
 * Tests of window helpers: access-key assignment, the capped log panes, the raised border, the
 * joined caption, and dialog placement over the session window. Panes are tried both hidden and
 * shown. A hidden pane holds its text and lays it out only when shown, while Length counts each
 * line end as two characters when applying the cap. The placement tests check the pure
 * CentredOnScreen arithmetic, then real dialogs re-centred on activation.
 */
#include "core/WindowUtils.h"
#include "core/LogPane.h"
#include "core/SharedState.h"
#include "session/fConnection.h"
#include "session/fDisconnect.h"
#include "settings/fPropLock.h"
#include "tests/support/Loopback.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"
#include "tools/fHelpAbout.h"
#include "tools/fPrintType.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <gtest/gtest.h>

using namespace zor;

TEST(AccessKeys, AssignsTheFirstUnusedCharacter)
{
    // An empty string resets the recorded keys, which is why Close takes C again after the reset
    // below.
    AssignAccessKey(QString());
    EXPECT_EQ(AssignAccessKey(QStringLiteral("Cancel")), QStringLiteral("&Cancel"));
    // C is taken by Cancel, so Close gets l; Clear then finds C and l taken and gets e. OK takes
    // O, filling the four slots.
    EXPECT_EQ(AssignAccessKey(QStringLiteral("Close")), QStringLiteral("C&lose"));
    EXPECT_EQ(AssignAccessKey(QStringLiteral("Clear")), QStringLiteral("Cl&ear"));
    EXPECT_EQ(AssignAccessKey(QStringLiteral("OK")), QStringLiteral("&OK"));
    // The four slots are full: the mark still goes before the first unused
    // character, but nothing more is recorded.
    EXPECT_EQ(AssignAccessKey(QStringLiteral("Yes")), QStringLiteral("&Yes"));
    EXPECT_EQ(AssignAccessKey(QStringLiteral("Yes")), QStringLiteral("&Yes"));
    // C, L, O and E are all taken regardless of case, so CLOE gets no mark.
    EXPECT_EQ(AssignAccessKey(QStringLiteral("CLOE")), QStringLiteral("CLOE"));
    EXPECT_EQ(AssignAccessKey(QString()), QString());
    EXPECT_EQ(AssignAccessKey(QStringLiteral("Close")), QStringLiteral("&Close"));
}

TEST(AccessKeys, ABlankNeverGetsTheMarkWhileASlotIsFree)
{
    AssignAccessKey(QString());
    // The blank is skipped and the mark goes on a.
    EXPECT_EQ(AssignAccessKey(QStringLiteral(" a")), QStringLiteral(" &a"));
    AssignAccessKey(QString());
}

TEST(Panes, ConsoleIsCutAt50001CharactersToTheLast45000)
{
    LogPane console;
    // Existing text of 50000 characters is kept whole. At 50001 it is cut to its last 45000 before
    // the line is appended, giving 45000 + "b\n" = 45002.
    console.setPlainText(QString(50000, QLatin1Char('x')));
    AppendConsole(console, QStringLiteral("a"));
    EXPECT_EQ(console.Text(), QString(50000, QLatin1Char('x')) + QStringLiteral("a\n"));

    console.setPlainText(QString(49999, QLatin1Char('y')) + QLatin1Char('z') + QLatin1Char('w'));
    AppendConsole(console, QStringLiteral("b"));
    const QString text = console.Text();
    EXPECT_EQ(text.size(), 45000 + 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("yyy")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("zwb\n")));
    // A log pane keeps no undo history that would grow all day.
    EXPECT_FALSE(console.document()->isUndoAvailable());
}

TEST(Panes, ProcTextAppendsAsItIsAndEmptyClears)
{
    LogPane proc;
    AppendProcText(proc, QStringLiteral("ab"));
    // Unlike the console, procedure text gets no added line end.
    AppendProcText(proc, QStringLiteral("cd"));
    EXPECT_EQ(proc.Text(), QStringLiteral("abcd"));
    // 50001 characters are cut to the last 45000 before q is appended, giving 45001.
    proc.setPlainText(QString(50001, QLatin1Char('p')));
    AppendProcText(proc, QStringLiteral("q"));
    EXPECT_EQ(proc.Text().size(), 45001);
    // An empty append clears the pane.
    AppendProcText(proc, QString());
    EXPECT_TRUE(proc.Text().isEmpty());
}

TEST(Panes, AHiddenPaneHoldsItsLinesUnderTheSameCapAndShowsThemWhenShown)
{
    LogPane console;
    for (int i = 0; i < 10000; ++i)
        AppendConsole(console, QStringLiteral("line %1").arg(i, 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(console.toPlainText().isEmpty()); // nothing laid out while hidden
    EXPECT_LE(console.Length(), PaneMaxChars + 12);
    console.show();
    const QString shown = console.toPlainText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("line 09999\n")));
    // After a cut, at least PaneKeptChars characters remain held and are shown.
    EXPECT_GE(shown.size(), PaneKeptChars);
    // Shown, a line waits for the next frame instead of being laid out as it
    // comes, and whoever reads the pane first gets it all the same.
    AppendConsole(console, QStringLiteral("live"));
    EXPECT_EQ(console.toPlainText().size(), shown.size());
    EXPECT_EQ(console.Text(), shown + QStringLiteral("live\n"));
    AppendConsole(console, QStringLiteral("next"));
    // WaitUntil polls until the next frame has laid out both pending lines.
    EXPECT_TRUE(test::WaitUntil([&] { return console.toPlainText().endsWith(QStringLiteral("live\nnext\n")); }));
}

TEST(Panes, LineEndsCountAsTwoInTheCheckAndTheCutShownOrHidden)
{
    // One-character lines: three counted characters each.
    LogPane hidden;
    LogPane shown;
    shown.show();
    int cuts = 0;
    for (int i = 0; i < 40000; ++i) {
        const int before = shown.Length();
        AppendConsole(hidden, QStringLiteral("a"));
        AppendConsole(shown, QStringLiteral("a"));
        // A cut shows up as the length dropping after an append.
        cuts += shown.Length() < before ? 1 : 0;
        ASSERT_LE(shown.Length(), PaneMaxChars + 3) << i;
        ASSERT_EQ(hidden.Length(), shown.Length()) << i;
    }
    // Each cut frees 5000 counted characters: a cut on every line is the
    // fault this guards against.
    EXPECT_LE(cuts, (40000 * 3 - PaneMaxChars) / (PaneMaxChars - PaneKeptChars) + 1);
    EXPECT_EQ(hidden.Text(), shown.Text());

    // Text with CR LF, as a procedure panel gets it, counts the same hidden
    // and shown.
    LogPane hiddenProc;
    LogPane shownProc;
    shownProc.show();
    for (int i = 0; i < 9000; ++i) {
        // Alternating the chunks gives CR LF pairs, a lone LF and a lone CR at chunk edges, so the
        // hidden and shown counts must agree on every form of line end.
        const QString chunk = i % 2 ? QStringLiteral("\nline\r") : QStringLiteral("ab\r\n");
        AppendProcText(hiddenProc, chunk);
        AppendProcText(shownProc, chunk);
    }
    EXPECT_EQ(hiddenProc.Length(), shownProc.Length());
    EXPECT_LE(shownProc.Length(), PaneMaxChars + 7);
    EXPECT_EQ(hiddenProc.Text(), shownProc.Text());
}

TEST(Panes, AMebibyteLineKeepsOnlyTheCapShownOrHidden)
{
    // A single line of 1,048,576 characters plus "end", far over the cap.
    const QString line = QString(1 << 20, QLatin1Char('l')) + QStringLiteral("end");
    for (const bool shown : {true, false}) {
        LogPane console;
        LogPane proc;
        console.setVisible(shown);
        proc.setVisible(shown);
        AppendConsole(console, QStringLiteral("before"));
        AppendConsole(console, line);
        AppendProcText(proc, line);
        // The console keeps exactly PaneKeptChars counted characters: the line's last
        // PaneKeptChars - 2 characters plus a line end counted as two. "before" is dropped.
        EXPECT_EQ(console.Length(), PaneKeptChars) << shown;
        EXPECT_EQ(console.Text(), line.right(PaneKeptChars - 2) + QStringLiteral("\n")) << shown;
        // Procedure text keeps the line's last PaneKeptChars characters with no line end.
        EXPECT_EQ(proc.Text(), line.right(PaneKeptChars)) << shown;
        AppendProcText(proc, QStringLiteral("next"));
        // Text appended after the cut continues the same line.
        EXPECT_TRUE(proc.Text().endsWith(QStringLiteral("endnext"))) << shown;
    }
}

TEST(Panels, RaisedBorder)
{
    // The checks below expect the top-left and left edge in white, the right column and bottom row
    // in 128 grey, and the inside in the face colour given.
    QImage surface(20, 10, QImage::Format_RGB32);
    DrawRaisedBorder(surface, QColor(192, 192, 192));
    EXPECT_EQ(surface.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(surface.pixelColor(1, 5), QColor(255, 255, 255));
    EXPECT_EQ(surface.pixelColor(19, 5), QColor(128, 128, 128));
    EXPECT_EQ(surface.pixelColor(10, 9), QColor(128, 128, 128));
    EXPECT_EQ(surface.pixelColor(10, 5), QColor(192, 192, 192));
}

TEST(Caption, JoinsTitleAndStatus)
{
    QWidget window;
    SessionTitle = QStringLiteral("ZOR v1.0.0 [default.ntt]1");
    CommStatusText = QStringLiteral("Connected");
    // Title and status are joined with one space.
    UpdateMainCaption(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZOR v1.0.0 [default.ntt]1 Connected"));
    // The shared strings are cleared so other tests do not inherit them.
    SessionTitle.clear();
    CommStatusText.clear();
}

TEST(DialogPlacement, CentredOverTheWindowAndKeptWholeOnTheScreen)
{
    struct Case {
        const char* what;
        QRect window;
        QSize dialog;
        QRect screen;
        QPoint at;
    };
    const QRect screen(0, 0, 800, 600);
    const QSize dialog(200, 100);
    // Worked cases: a window at 100,100 of 400x300 has its centre at 300,250; less half the dialog
    // (100,50) gives 200,200. Odd sizes truncate: 401/2 = 200 and 301/2 = 150, giving 100,100. Off
    // the right, 800,650 is clamped to 800-200 and 600-100, giving 600,500. On the second screen,
    // 2300,0 is clamped to 1280+1024-200 = 2104.
    const Case cases[] = {
        {"over the window", {100, 100, 400, 300}, dialog, screen, {200, 200}},
        {"odd halves truncate", {0, 0, 401, 301}, dialog, screen, {100, 100}},
        {"window off the left and top", {-300, -250, 400, 300}, dialog, screen, {0, 0}},
        {"window off the right and bottom", {700, 550, 400, 300}, dialog, screen, {600, 500}},
        {"window minimised far away", {-32000, -32000, 160, 24}, dialog, screen, {0, 0}},
        {"dialog bigger than the screen", {100, 100, 400, 300}, {1000, 700}, screen, {0, 0}},
        {"second screen", {2200, -100, 400, 300}, dialog, {1280, 0, 1024, 768}, {2104, 0}},
        {"second screen, window on the first", {100, 100, 400, 300}, dialog, {1280, 0, 1024, 768}, {1280, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredOnScreen(c.window, c.dialog, c.screen), c.at) << c.what;
}

TEST(DialogPlacement, DialogsComeBackOverTheSessionWindowAndOnTheScreenWhenActivated)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    fConnection& session = fConnection::instance();
    const QRect kept = session.geometry();
    QDialog plain;
    plain.setObjectName(QStringLiteral("plain"));
    plain.resize(300, 200);
    // The plain dialog gets the activation hook by hand, as fPropLock's constructor installs it
    // for itself.
    CenterOverWindowOnActivation(plain, session);
    fHelpAbout about(&session);
    fPropLock lock(&session);
    QDialog* dialogs[] = {&plain, &about, &fPrintType::instance(), &lock, &fDisconnect::instance()};
    const QPoint corners[] = {area.topLeft() + QPoint(10, 10), QPoint(area.right() - 50, area.bottom() - 50),
                              QPoint(-2000, -2000)};
    for (const QPoint corner : corners) {
        session.setGeometry(QRect(corner, QSize(600, 400)));
        for (QDialog* dialog : dialogs) {
            SCOPED_TRACE(dialog->objectName().toStdString());
            // Moved away by the user, then used again.
            dialog->move(area.topLeft());
            QEvent activate(QEvent::WindowActivate);
            // The activation event is sent directly to trigger the re-centring, without relying on
            // the window manager.
            QCoreApplication::sendEvent(dialog, &activate);
            EXPECT_TRUE(area.contains(dialog->frameGeometry())) << dialog->x() << "," << dialog->y();
            // The expected position is computed from the session's frame and the dialog's own
            // frame size.
            EXPECT_EQ(dialog->pos(), CentredOnScreen(session.frameGeometry(), dialog->frameGeometry().size(), area));
        }
    }
    // fConnection::instance is shared, so its geometry is put back.
    session.setGeometry(kept);
}

TEST(DialogPlacement, TheAboutBoxAndThePasswordPromptShowTheirCaptionAndControlsWhole)
{
    fConnection& session = fConnection::instance();
    fHelpAbout about(&session);
    fPropLock lock(&session);
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&lock)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        // The caption beside the title bar's icon and three buttons.
        const int bar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
        EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 4 * bar);
        for (const QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(dialog->rect().contains(control->geometry())) << control->objectName().toStdString();
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << control->objectName().toStdString();
        }
        // The grab is saved so the layout can be looked at after the run.
        test::SaveTestOutput(dialog->objectName() + QStringLiteral(".png"), dialog->grab().toImage());
        dialog->hide();
    }
    EXPECT_FALSE(about.Picture1->pixmap().isNull());
    EXPECT_GE(about.Picture1->width(), about.Picture1->pixmap().width());
    EXPECT_GE(about.Picture1->height(), about.Picture1->pixmap().height());
    EXPECT_GE(about.Label4->width(), about.Label4->fontMetrics().horizontalAdvance(about.Label4->text()));
}
