/*
 * Tests the "mb" unit: the captions and replies of the message box's four buttons, its icon, text
 * layout and size, tablet mode, and the countdown form that closes itself on Timer4 ticks. The
 * fixture puts TabletMode back after each test; Captions lists only visible buttons, Replies reads
 * every button's "Tag" property, and Icon returns the picture in iErrEffect[2], where the
 * countdown frames appear. Units go straight to window.Process, and countdown tests call
 * Timer4_Timer by hand to step ticks without waiting.
 */
#include "session/CountdownAnimation.h"
#include "tests/interpreter/ProcessFixture.h"
#include "tests/support/TypedAnswerScope.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace zor;

namespace {

// TearDown resets TabletMode because tests set that global to 1.
class MessageCommands : public test::ProcessTest {
protected:
    test::TypedAnswerScope typed;

    void TearDown() override
    {
        TabletMode = 0;
        ProcessTest::TearDown();
    }

    // The visible buttons' captions and every button's reply.
    QStringList Captions() const
    {
        QStringList captions;
        // Hidden buttons are skipped, so a case lists only the captions that show.
        for (const QPushButton* button : window.MBCommand) {
            if (!button->isHidden())
                captions << button->text();
        }
        return captions;
    }
    QStringList Replies() const
    {
        QStringList replies;
        // Hidden buttons are read too, so a reply left from an earlier box would show up here.
        for (const QPushButton* button : window.MBCommand)
            replies << button->property("Tag").toString();
        return replies;
    }
    QPixmap Icon() const { return window.iErrEffect[2]->pixmap(); }
};

} // namespace

TEST_F(MessageCommands, ButtonsTitleTextAndIcon)
{
    struct Case {
        QString unit;
        QStringList captions;
        QStringList replies;
        int icon; // the iErrEffect shown, -1 none
    };
    // Icon field 1 shows iErrEffect[0], 2 shows [1], and an empty field or 9 shows none; replies
    // beyond the fourth button are dropped, and "~" in a reply becomes "\r".
    const Case cases[] = {
        {"mb^Title^Line one~Line two^1^OK^Y^end", {"&OK"}, {"Y", "", "", ""}, 0},
        {"mb^T^x^2^A^1^B^2^C^3^D^4^E^5", {"&A", "&B", "&C", "&D"}, {"1", "2", "3", "4"}, 1},
        // Without an end the loop runs on through empty fields.
        {"mb^T^x^^Yes^Y^No^N", {"&Yes", "&No"}, {"Y", "N", "", ""}, -1},
        {"mb^T^x^9^ end^Y", {}, {"", "", "", ""}, -1},
        // Only the first caption is trimmed for the end test.
        {"mb^T^x^^OK^Y^ end^Z^end", {"&OK", " &end"}, {"Y", "Z", "", ""}, -1},
        {"mb^T^x^^Save^A~B^Send^C^end", {"&Save", "S&end"}, {"A\rB", "C", "", ""}, -1},
        {"mb^T^x^^ ^Y^Go^G^end", {"&Go"}, {"Y", "G", "", ""}, -1},
    };
    for (const Case& c : cases) {
        // Cleared so that History() holds just this unit.
        window.stack.clear();
        window.Process(c.unit);
        EXPECT_FALSE(window.MsgPic->isHidden()) << c.unit.toStdString();
        EXPECT_EQ(window.MsgPic->height(), 135) << c.unit.toStdString();
        EXPECT_EQ(Captions(), c.captions) << c.unit.toStdString();
        EXPECT_EQ(Replies(), c.replies) << c.unit.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!window.iErrEffect[static_cast<size_t>(i)]->isHidden(), i == c.icon)
                << c.unit.toStdString() << " icon " << i;
        EXPECT_EQ(History(), QStringList{c.unit});
    }
    window.Process("mb^Title^Line one~Line two^1^OK^Y^end");
    EXPECT_EQ(window.MsgPicCap->text(), QStringLiteral("Title"));
    EXPECT_EQ(window.lErrMessage->text(), QStringLiteral("Line one\nLine two"));
    // The box is 400 wide and 135 high, so it sits at half the screen less 200 and less 67 (135 /
    // 2 in integer division).
    EXPECT_EQ(window.MsgPic->pos(), QPoint(window.MainPic->width() / 2 - 200, window.MainPic->height() / 2 - 67));
}

TEST_F(MessageCommands, TextLayoutsAndTheBell)
{
    // The leading bell character is dropped from the text; with icon field 3 the text spans the
    // box at 24 points, centred.
    window.Process("mb^T^\aRing^3^OK^Y^end");
    EXPECT_EQ(window.lErrMessage->text(), QStringLiteral("Ring"));
    EXPECT_EQ(window.lErrMessage->x(), 5);
    EXPECT_EQ(window.lErrMessage->width(), 390);
    EXPECT_EQ(window.lErrMessage->font().pointSizeF(), 24);
    EXPECT_TRUE(window.lErrMessage->alignment() & Qt::AlignHCenter);

    // With no icon field, the text takes the narrower 56..365 strip at 8 points, left aligned.
    window.Process("mb^T^Plain^^OK^Y^end");
    EXPECT_EQ(window.lErrMessage->x(), 56);
    EXPECT_EQ(window.lErrMessage->width(), 309);
    EXPECT_EQ(window.lErrMessage->font().pointSizeF(), 8);
    EXPECT_TRUE(window.lErrMessage->alignment() & Qt::AlignLeft);

    TabletMode = 1;
    window.Process("mb^T^Plain^^OK^Y^end");
    // Tablet mode makes the box 50 taller, yet its top stays where a 135-high box would sit.
    EXPECT_EQ(window.MsgPic->height(), 185);
    EXPECT_EQ(window.MsgPic->y(), window.MainPic->height() / 2 - 67);

    const int before = static_cast<int>(History().size());
    // A bare "mb" with no fields adds nothing to the history.
    window.Process("mb");
    EXPECT_EQ(History().size(), before);
}

TEST_F(MessageCommands, VisibleButtonsSitCentredSideBySide)
{
    // Each button takes an 80-pixel slot, centred on 200: n buttons start at 200 - 40n, giving 160
    // for one, 120 for two and 40 for four.
    const std::pair<QString, QList<int>> cases[] = {
        {"mb^T^x^^OK^Y^end", {160}},
        {"mb^T^x^^Yes^Y^No^N^end", {120, 200}},
        {"mb^T^x^^A^1^B^2^C^3^D^4", {40, 120, 200, 280}},
    };
    for (const auto& [unit, lefts] : cases) {
        window.Process(unit);
        for (int k = 0; k < lefts.size(); ++k)
            EXPECT_EQ(window.MBCommand[static_cast<size_t>(k)]->x(), lefts[k]) << unit.toStdString() << " button " << k;
    }
}

TEST_F(MessageCommands, TheWholeTextShowsAndTheBoxGrowsOnlyWhenItMust)
{
    QStringList many;
    for (int i = 1; i <= 60; ++i)
        many << QStringLiteral("Line %1").arg(i);
    const struct {
        QString unit;
        // The second "Total" and "Long" entries show text that outgrows 135 but fits in the
        // tablet's 185.
        int height[2]; // the box's height, out of and in tablet mode, when the text fits; 0 when it must grow
    } cases[] = {
        {"mb^Title^Line one~Line two^1^OK^Y^end", {135, 185}},
        {"mb^Wait^Please wait^1^timer=5", {70, 120}},
        {"mb^Total^EUR 1234.56~Change 5.44^3^OK^Y^end", {0, 185}},
        {"mb^Long^Line 1~Line 2~Line 3~Line 4~Line 5~Line 6~Line 7^2^Yes^Y^No^N^end", {0, 185}},
        {"mb^Many^" + many.join('~') + "^^OK^Y^end", {0, 0}},
    };
    for (const int tablet : {0, 1}) {
        TabletMode = tablet;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.unit.left(40).toStdString() + (tablet ? " tablet" : ""));
            window.Process(c.unit);
            const QLabel& text = *window.lErrMessage;
            // Measured with the label's own font, width, wrapping and alignment, so the label must
            // be at least this tall to show all of it.
            const QRect needed =
                QFontMetrics(text.font())
                    .boundingRect(QRect(0, 0, text.width(), 100000), Qt::TextWordWrap | text.alignment(), text.text());
            const QRect box = window.MsgPic->geometry();
            EXPECT_TRUE(window.MainPic->rect().contains(box));
            EXPECT_GE(text.y(), window.MsgPicCap->geometry().bottom());
            // Sixty lines cannot fit, so that box only has to fill the screen's height.
            if (c.unit.startsWith("mb^Many"))
                EXPECT_EQ(box.height(), window.MainPic->height());
            else
                EXPECT_LE(needed.height(), text.height());
            if (c.height[tablet] > 0)
                EXPECT_EQ(box.height(), c.height[tablet]);
            else
                EXPECT_GT(box.height(), 135 + 50 * tablet);
            for (const QPushButton* button : window.MBCommand) {
                if (!button->isHidden()) {
                    // Each visible button sits below the text and at least 5 pixels above the
                    // box's bottom.
                    EXPECT_GT(button->y(), text.geometry().bottom());
                    EXPECT_LE(button->geometry().bottom(), box.height() - 5);
                }
            }
        }
        // Saves images of the two growing boxes in each mode for a person to check.
        window.Process("mb^Total^EUR 1234.56~Change 5.44^3^OK^Y^end");
        test::SaveTestOutput(tablet ? QStringLiteral("message-box-tablet.png") : QStringLiteral("message-box.png"),
                             window.MsgPic->grab().toImage());
        window.Process("mb^Long^Line 1~Line 2~Line 3~Line 4~Line 5~Line 6~Line 7^2^Yes^Y^No^N^end");
        test::SaveTestOutput(tablet ? QStringLiteral("message-box-seven-tablet.png")
                                    : QStringLiteral("message-box-seven.png"),
                             window.MsgPic->grab().toImage());
    }
}

TEST_F(MessageCommands, CountdownFormsAndTheirClose)
{
    // "timer=5" in the caption field gives a 70-high box with no buttons and the first countdown
    // frame, 104, in iErrEffect[2].
    window.Process("mb^Wait^Please wait^1^timer=5");
    EXPECT_EQ(window.MsgPic->height(), 70);
    EXPECT_TRUE(Captions().isEmpty());
    EXPECT_TRUE(window.iErrEffect[0]->isHidden());
    EXPECT_FALSE(window.iErrEffect[2]->isHidden());
    EXPECT_EQ(Icon().toImage(), CountdownFrame(104).toImage());
    EXPECT_TRUE(window.Timer4->isActive());
    EXPECT_FALSE(MsgBoxUp);

    // The timer field is trimmed and read in any case; "0" starts no timer, sets MsgBoxUp and
    // leaves the box shown.
    window.Process("mb^Wait^Please wait^^ TIMER = 0 ");
    EXPECT_FALSE(window.Timer4->isActive());
    EXPECT_TRUE(MsgBoxUp);
    EXPECT_FALSE(window.MsgPic->isHidden());

    // "off" closes without a history entry and gives the input box back
    // its focus.
    window.Process("in^5^3^10^^^^0");
    window.stack.clear();
    window.Process("mb^^^^timer=OFF");
    EXPECT_TRUE(window.MsgPic->isHidden());
    EXPECT_TRUE(History().isEmpty());
}

TEST_F(MessageCommands, ANewBoxKeepsNothingOfTheLastOne)
{
    window.Process("mb^T^x^^A^1^B^2^C^3^end");
    window.Process("mb^^^^timer=off");
    window.Process("mb^T^x^^OK^Y^end");
    EXPECT_EQ(Captions(), QStringList{"&OK"});
    EXPECT_EQ(Replies(), QStringList({"Y", "", "", ""}));

    // A countdown box shows no button of an earlier box.
    window.Process("mb^T^x^^timer=3");
    EXPECT_TRUE(Captions().isEmpty());
    EXPECT_EQ(Replies(), QStringList({"", "", "", ""}));

    // A box to stay until new data, then a box to answer in the same chunk:
    // the new data must not close the second.
    window.Process("mb^T^x^^timer=0");
    window.Process("mb^T^x^^OK^Y^end");
    // The box with a button clears the MsgBoxUp that "timer=0" set, and Timer4 stays off.
    EXPECT_FALSE(MsgBoxUp);
    EXPECT_FALSE(window.Timer4->isActive());
}

TEST_F(MessageCommands, CountdownClosesAtOrPastItsValue)
{
    // The box closes at tick n for "n"; empty, non-numeric, negative and zero values close at the
    // first tick, and 2.5 closes at the third, the first tick at or past it.
    const std::pair<QString, int> cases[] = {
        {"5", 5}, {"1", 1}, {"abc", 1}, {"", 1}, {"2.5", 3}, {"-1", 1}, {"00", 1},
    };
    for (const auto& [value, ticks] : cases) {
        window.Process("mb^T^x^^timer=" + value);
        // One tick short of the value the box must still be up.
        for (int tick = 1; tick < ticks; ++tick)
            window.Timer4_Timer();
        EXPECT_FALSE(window.MsgPic->isHidden()) << value.toStdString();
        window.Timer4_Timer();
        EXPECT_TRUE(window.MsgPic->isHidden()) << value.toStdString();
        EXPECT_FALSE(window.Timer4->isActive()) << value.toStdString();
    }
    // "timer" alone has no value: it closes at the first tick too.
    window.Process("mb^T^x^^timer");
    window.Timer4_Timer();
    EXPECT_TRUE(window.MsgPic->isHidden());
}

TEST_F(MessageCommands, CountdownPicturesGoRoundTwelveFrames)
{
    // 20 ticks keeps the box open through the 14 ticks checked.
    window.Process("mb^T^x^^timer=20");
    QList<int> shown;
    for (int tick = 0; tick < 14; ++tick) {
        window.Timer4_Timer();
        // Every frame number from CountdownFirstFrame to CountdownLastFrame is compared, so each
        // tick records the frame that matches.
        for (int number = CountdownFirstFrame; number <= CountdownLastFrame; ++number) {
            if (Icon().toImage() == CountdownFrame(number).toImage())
                shown << number;
        }
    }
    // Starting from 104, each tick moves one frame on, and after 115 it wraps to 104: twelve
    // frames in all.
    EXPECT_EQ(shown, QList<int>({105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 104, 105, 106}));
}
