/*
 * Checks the tip walker and the tips window against small tip lists. NextTip and PreviousTip take
 * the lines and the last TipWalk and return the next walk, so each test threads one walk through
 * successive calls, starting from an empty one. The window tests run fTips in the folder of a
 * ProgramFolderScope, with DialogScript recording each message box. They check the labels, and the
 * notips.txt marker file that the check box writes and removes.
 */
#include "tools/Tips.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "tests/support/TestSupport.h"
#include "tools/fTips.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zor;
using zor::test::DialogScript;
using zor::test::ProgramFolderScope;

namespace {

// Two tips: a "{" line opens one and gives its caption after the brace, "}" closes it, and the "!"
// line in the second marks a paragraph break.
const QStringList TwoTips = {"{First", "Alpha", "Beta", "}", "{ Second ", "Gamma", "!", "Delta", "}"};

} // namespace

TEST(TipsTest, NextAndBackWalkTheTips)
{
    // The line rules give the text; the paragraph break is the only thing
    // between Gamma's blank and Delta.
    TipWalk walk = NextTip(TwoTips, {});
    EXPECT_EQ(walk.Caption, QStringLiteral("First"));
    EXPECT_EQ(walk.Text, QStringLiteral("Alpha Beta "));
    // TipStart is the index of the tip's "{" line and TipPos the index just past its "}", here 3 +
    // 1 = 4, where the next call starts looking.
    EXPECT_EQ(walk.TipStart, 0);
    EXPECT_EQ(walk.TipPos, 4);
    // Going back from the first tip still yields the first.
    EXPECT_EQ(PreviousTip(TwoTips, walk).Caption, QStringLiteral("First"));

    walk = NextTip(TwoTips, walk);
    EXPECT_EQ(walk.Caption, QStringLiteral("Second"));
    EXPECT_EQ(walk.Text, QStringLiteral("Gamma \r\n\r\nDelta "));
    EXPECT_EQ(walk.TipStart, 4);
    // TipPos 9 is the list's size, because the second tip ends on the last line.
    EXPECT_EQ(walk.TipPos, 9);
    EXPECT_EQ(PreviousTip(TwoTips, walk).Caption, QStringLiteral("First"));

    // After the last tip the walk goes round to the first.
    walk = NextTip(TwoTips, walk);
    EXPECT_EQ(walk.Caption, QStringLiteral("First"));
    EXPECT_EQ(walk.TipPos, 4);
}

TEST(TipsTest, LooseLinesAndAMissingEnd)
{
    // Text before the first "{" is the first tip's; a tip without "}" at the
    // end is shown, and the next walk starts from the same place.
    const QStringList lines = {"Intro", "{Only", "Text", "  }  ", "{Open", "Tail"};
    TipWalk walk = NextTip(lines, {});
    EXPECT_EQ(walk.Caption, QStringLiteral("Only"));
    // "Intro" joins the first tip's text although it comes before "{Only", and the padded "  }  "
    // still closes the tip.
    EXPECT_EQ(walk.Text, QStringLiteral("Intro Text "));
    walk = NextTip(lines, walk);
    EXPECT_EQ(walk.Caption, QStringLiteral("Open"));
    EXPECT_EQ(walk.Text, QStringLiteral("Tail "));
    // TipPos stays at 4, the "{Open" line itself, because no "}" follows, so the next call finds
    // "{Open" again.
    EXPECT_EQ(walk.TipPos, 4);
    EXPECT_EQ(NextTip(lines, walk).Caption, QStringLiteral("Open"));
    // With no lines at all the walk yields an empty caption.
    EXPECT_EQ(NextTip({}, {}).Caption, QString());
}

TEST(TipsTest, BlankLinesAfterTheLastTipAreNoTip)
{
    // Runs once with a single empty line and once with spaces and a tab after the last "}".
    for (const QStringList& tail : {QStringList{""}, QStringList{"", "  ", "\t"}}) {
        const QStringList lines = QStringList{"{First", "Alpha", "}", "{Second", "Beta", "}"} + tail;
        // Two calls from an empty walk reach the second tip, so the third must wrap to the first
        // rather than make a tip out of the trailing blanks.
        TipWalk walk = NextTip(lines, NextTip(lines, {}));
        ASSERT_EQ(walk.Caption, QStringLiteral("Second"));
        walk = NextTip(lines, walk);
        EXPECT_EQ(walk.Caption, QStringLiteral("First")) << tail.size();
        EXPECT_EQ(walk.Text, QStringLiteral("Alpha ")) << tail.size();
    }
}

TEST(TipsTest, TheWindowShowsTipsAndKeepsTheMarkerFile)
{
    ProgramFolderScope home;
    DialogScript dialogs;
    // ProgramFolder() resolves to home's folder, as the missing-file prompt below shows, so
    // tips.txt and notips.txt live there.
    home.write(QStringLiteral("tips.txt"), "{First\r\nAlpha\r\nBeta\r\n}\r\n{Second\r\nGamma\r\n!\r\nDelta\r\n}\r\n");
    {
        fTips tips;
        EXPECT_EQ(tips.windowTitle(), QStringLiteral("ZOR GUI Tips"));
        EXPECT_EQ(tips.TipCaption->text(), QStringLiteral("First"));
        EXPECT_EQ(tips.TipText->text(), QStringLiteral("Alpha Beta "));
        EXPECT_FALSE(tips.Check1->isChecked());
        EXPECT_FALSE(tips.Image1->pixmap().isNull());
        // Command2 steps forward and Command3 steps back.
        QTest::mouseClick(tips.Command2, Qt::LeftButton);
        EXPECT_EQ(tips.TipCaption->text(), QStringLiteral("Second"));
        // In the label the paragraph break shows as two bare line feeds, not as the CRLF pairs
        // that NextTip returns.
        EXPECT_EQ(tips.TipText->text(), QStringLiteral("Gamma \n\nDelta "));
        QTest::mouseClick(tips.Command3, Qt::LeftButton);
        EXPECT_EQ(tips.TipCaption->text(), QStringLiteral("First"));

        // Ticking writes the marker with the fixed text "Show Tips" and CRLF; unticking removes
        // the file.
        QTest::mouseClick(tips.Check1, Qt::LeftButton);
        EXPECT_EQ(home.read(QStringLiteral("notips.txt")), QByteArray("Show Tips\r\n"));
        QTest::mouseClick(tips.Check1, Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("notips.txt"))));
    }
    // A marker present at load ticks the box and is written anew.
    home.write(QStringLiteral("notips.txt"), "old");
    {
        // A second window finds the "old" marker, ticks the box and replaces the content.
        fTips tips;
        EXPECT_TRUE(tips.Check1->isChecked());
        EXPECT_EQ(home.read(QStringLiteral("notips.txt")), QByteArray("Show Tips\r\n"));
    }
    // None of the window steps above raised a message box.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(TipsTest, AMissingFileSaysSoAndTheWindowOpensEmpty)
{
    ProgramFolderScope home;
    DialogScript dialogs;
    fTips tips;
    ASSERT_EQ(dialogs.asked.size(), 1);
    // The prompt is the program folder's path joined to the file name, plus a fixed version tag.
    EXPECT_EQ(dialogs.asked[0].prompt, ProgramFolder() + QStringLiteral("/tips.txt file not found. (v1.0.0)"));
    EXPECT_EQ(dialogs.asked[0].style, Dialogs::Critical);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Error"));
    EXPECT_EQ(tips.TipCaption->text(), QString());
}

TEST(TipsTest, AMarkerThatCannotBeChangedIsReportedAndShownAsItIs)
{
    ProgramFolderScope home;
    home.write(QStringLiteral("tips.txt"), "{Only\r\nOne\r\n}\r\n");
    // A folder in the marker's place: it can be neither written nor removed.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("notips.txt/inside")));
    DialogScript dialogs;
    fTips tips;
    // The marker's path exists, so the box starts ticked; rewriting it at load fails and is
    // reported at least once.
    EXPECT_TRUE(tips.Check1->isChecked());
    const qsizetype reported = dialogs.asked.size();
    EXPECT_GE(reported, 1);
    QTest::mouseClick(tips.Check1, Qt::LeftButton);
    // Unticking cannot remove the folder, so the box stays ticked and one more message, titled
    // ERROR, follows.
    EXPECT_TRUE(tips.Check1->isChecked());
    ASSERT_EQ(dialogs.asked.size(), reported + 1);
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("ERROR"));
    // The system's reason follows the file's name.
    const QString removal = QStringLiteral("Unable to remove %1: ").arg(home.file(QStringLiteral("notips.txt")));
    EXPECT_TRUE(dialogs.asked.last().prompt.startsWith(removal)) << dialogs.asked.last().prompt.toStdString();
    EXPECT_GT(dialogs.asked.last().prompt.size(), removal.size());
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("notips.txt/inside"))));
}
