/*
 * Checks how panels and the sub-window move when their captions are dragged with the mouse. The
 * checks cover left-button-only moves, the outline shown during a sub-window drag, the shadow that
 * follows it, clamping of captions to the screen, stacking over the next input box, help-text
 * scrolling and raised panel borders. Mouse builds each event from a screen position and maps it
 * into the widget at the moment it is sent. Drag does a press, a halfway move, a full move and a
 * release, all on the caption. The fixture moves the window off the screen origin, switches the
 * shadow on and hides the outline before each test.
 */
#include "core/WindowUtils.h"
#include "tests/session/AnswerFixture.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

using namespace zor;
using zor::test::AnswerTest;

namespace {

class DraggingTest : public AnswerTest {
protected:
    void SetUp() override
    {
        AnswerTest::SetUp();
        // Away from the screen's origin, so a mapping that forgets where the
        // window is shows.
        window.move(300, 200);
        // The sub-window test expects the shadow to move with the window while this is on; it
        // switches it off part-way through.
        ShadowOn = VbTrue;
        // Starting hidden lets the sub-window test check that the outline appears only while a
        // drag is under way.
        window.MoveBox->hide();
    }

    // The pointer is where the system says on the screen; a caption that
    // follows it moves away from under the local point it was pressed at.
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
    {
        // The local position is mapped from the caption's current place, so once the caption has
        // moved, the same screen point gives a different local point, as it does with a real
        // pointer.
        QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Press at (30, 10) of the caption, move by the distance, release.
    static void Drag(QWidget* caption, QPoint distance, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint grab = caption->mapToGlobal(QPoint(30, 10));
        Mouse(caption, QEvent::MouseButtonPress, grab, button, button);
        // The halfway step makes the drag arrive in two moves, so a panel that jumps only on the
        // first move or keeps no running offset would land elsewhere.
        Mouse(caption, QEvent::MouseMove, grab + distance / 2, Qt::NoButton, button);
        Mouse(caption, QEvent::MouseMove, grab + distance, Qt::NoButton, button);
        // On release Qt reports the released button in button but no longer in buttons, so the
        // events match what the system sends.
        Mouse(caption, QEvent::MouseButtonRelease, grab + distance, button, Qt::NoButton);
    }
};

} // namespace

TEST_F(DraggingTest, PanelsFollowTheirCaptionWithTheLeftButtonOnly)
{
    // Each pair is a caption and the panel that caption drags.
    const std::pair<QWidget*, QWidget*> panels[] = {
        {window.MsgPicCap, window.MsgPic},
        {window.LSForm, window.ListPic},
        {window.ParamCap, window.ParmFrame},
        {window.helppiccap, window.HelpPicContainer},
    };
    for (const auto& [caption, panel] : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->move(100, 80);
        panel->show();
        panel->raise();
        Drag(caption, QPoint(40, 25));
        // The panel starts at (100, 80), so a (40, 25) drag puts it at (140, 105).
        EXPECT_EQ(panel->pos(), QPoint(140, 105));
        // A right-button drag must leave the panel at (140, 105).
        Drag(caption, QPoint(-30, 50), Qt::RightButton);
        EXPECT_EQ(panel->pos(), QPoint(140, 105));
        panel->hide();
    }
    // None of these drags may send anything to the host.
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST_F(DraggingTest, SubWindowIsDroppedWhereItsOutlineWasOnRelease)
{
    // The sub-window starts at (100, 60) and its shadow at (110, 80).
    window.lvMainPic->setGeometry(100, 60, 200, 120);
    window.lvMainPic->show();
    window.Shadow->setGeometry(110, 80, 200, 120);
    window.Shadow->show();

    // A click that never moves leaves everything where it was.
    Drag(window.GuiWindowCap, QPoint(0, 0));
    EXPECT_EQ(window.lvMainPic->pos(), QPoint(100, 60));
    EXPECT_EQ(window.Shadow->pos(), QPoint(110, 80));
    EXPECT_TRUE(window.MoveBox->isHidden());

    // During the drag only the outline moves.
    const QPoint grab = window.GuiWindowCap->mapToGlobal(QPoint(30, 10));
    Mouse(window.GuiWindowCap, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Mouse(window.GuiWindowCap, QEvent::MouseMove, grab + QPoint(50, 20), Qt::NoButton, Qt::LeftButton);
    // The outline is at the sub-window's place plus the (50, 20) move, which is (150, 80), and has
    // the window's 200 by 120 size.
    EXPECT_EQ(window.MoveBox->geometry(), QRect(150, 80, 200, 120));
    EXPECT_FALSE(window.MoveBox->isHidden());
    EXPECT_EQ(window.lvMainPic->pos(), QPoint(100, 60));
    Mouse(window.GuiWindowCap, QEvent::MouseButtonRelease, grab + QPoint(50, 20), Qt::LeftButton, Qt::NoButton);
    // On release the window jumps to the outline's place: (100 + 50, 60 + 20).
    EXPECT_EQ(window.lvMainPic->pos(), QPoint(150, 80));
    // The shadow moves by the same (50, 20): from (110, 80) to (160, 100).
    EXPECT_EQ(window.Shadow->pos(), QPoint(160, 100)); // one cell right and down
    EXPECT_TRUE(window.MoveBox->isHidden());

    // Without the shadow switch the shadow stays; a right-button drag moves
    // nothing and leaves its outline up.
    ShadowOn = 0;
    Drag(window.GuiWindowCap, QPoint(-20, 10));
    // The (-20, 10) drag takes the window from (150, 80) to (130, 90) while the shadow stays put.
    EXPECT_EQ(window.lvMainPic->pos(), QPoint(130, 90));
    EXPECT_EQ(window.Shadow->pos(), QPoint(160, 100));
    Drag(window.GuiWindowCap, QPoint(40, 40), Qt::RightButton);
    EXPECT_EQ(window.lvMainPic->pos(), QPoint(130, 90));
    // After the right-button drag the outline is still showing, and the next line hides it.
    EXPECT_FALSE(window.MoveBox->isHidden());
    EXPECT_TRUE(host.sent.isEmpty());
    window.MoveBox->hide();
}

TEST_F(DraggingTest, NoDragTakesACaptionBarOutOfTheScreen)
{
    window.lvMainPic->setGeometry(100, 60, 200, 120);
    window.lvMainPic->show();
    const std::pair<QWidget*, QWidget*> panels[] = {
        {window.MsgPicCap, window.MsgPic},       {window.LSForm, window.ListPic},
        {window.ParamCap, window.ParmFrame},     {window.helppiccap, window.HelpPicContainer},
        {window.GuiWindowCap, window.lvMainPic},
    };
    // Rectangles are compared in the main picture's own coordinates.
    const QRect screen = window.MainPic->rect();
    for (const auto& [caption, panel] : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->move(100, 80);
        panel->show();
        panel->raise();
        for (const QPoint distance : {QPoint(-3000, -3000), QPoint(3000, 3000), QPoint(-3000, 3000)}) {
            Drag(caption, distance);
            // The caption's rectangle, shifted by its panel's place, must lie inside the screen
            // after every huge drag.
            EXPECT_TRUE(screen.contains(caption->geometry().translated(panel->pos())))
                << panel->x() << "," << panel->y();
        }
        // Along an edge the panel still follows the pointer.
        panel->move(100, 80);
        Drag(caption, QPoint(0, -3000));
        // Dragging straight up stops where the caption's top reaches the screen's top, so the
        // panel's y is minus the caption's offset inside it, and x stays at 100.
        EXPECT_EQ(panel->pos(), QPoint(100, -caption->y()));
        // The sub-window was shown for the test and stays so; the other panels are hidden so that
        // they do not cover the next one.
        if (panel != window.lvMainPic)
            panel->hide();
    }
}

TEST_F(DraggingTest, ADraggedPanelStaysOverTheNextInputBox)
{
    // Each case lists the units that bring up a panel, that panel's caption and the panel itself.
    const struct {
        QStringList units;
        QWidget* caption;
        QWidget* panel;
    } panels[] = {
        {{"mb^Total^EUR 1234.56~Change 5.44^3^OK^Y^end"}, window.MsgPicCap, window.MsgPic},
        {{"ls^Items^^8", "ld^x^W100  Blue widget, boxed", "le"}, window.LSForm, window.ListPic},
        {{"pl^Print to^1=Screen^2=Printer^end"}, window.ParamCap, window.ParmFrame},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel->objectName().toStdString());
        for (const QString& unit : p.units)
            window.Process(unit);
        ASSERT_TRUE(IsVisible(*p.panel));
        // Dragged onto the row the host asks on next, across the box's place.
        Drag(p.caption, QPoint(37, 43));
        const QRect panel = p.panel->geometry();
        // The input box is placed three columns left of the panel, floored at zero, and two rows
        // below its top, taking x / 10 and y / 20 as the cell. The box therefore starts to the
        // left of the panel and runs under it.
        window.Process(QStringLiteral("in^%1^%2^20").arg(std::max(0, panel.x() / 10 - 3)).arg(panel.y() / 20 + 2));
        // This is the part of the input box that the panel overlaps.
        const QRect covered = window.INTextPic->geometry() & panel;
        ASSERT_FALSE(covered.isEmpty());
        // The widget found at the middle of the overlap must belong to the panel, so the panel is
        // drawn above the box.
        EXPECT_TRUE(p.panel->isAncestorOf(window.MainPic->childAt(covered.center())));
        p.panel->hide();
    }
    window.INTextPic->hide();
}

TEST_F(DraggingTest, HelpTextScrollsUnderItsCaptionAndPanelsHaveRaisedBorders)
{
    window.HelpVScroll->setMaximum(100);
    window.HelpVScroll->setValue(30);
    // The help text sits at 20 minus the scroll value: 20 - 30 = -10, and 20 - 0 = 20.
    EXPECT_EQ(window.HelpPic->y(), -10);
    window.HelpVScroll->setValue(0);
    EXPECT_EQ(window.HelpPic->y(), 20);

    for (PictureBox* panel : {window.ListPic, window.ParmFrame, window.ProcPic, window.ProgBarPic}) {
        panel->resize(120, 80);
        // A blank image of the panel's size and format gets a raised border in the panel's back
        // colour; after the resize the panel's image must match it pixel for pixel.
        QImage expected(panel->Image().size(), panel->Image().format());
        DrawRaisedBorder(expected, panel->BackColor());
        EXPECT_EQ(panel->Image(), expected) << panel->objectName().toStdString();
    }
}
