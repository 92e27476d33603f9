/*
 * Tests how the window answers from each of its panels: the message box, the selection list, the
 * item list with its links, the parameter choice and the procedure panel. Each test sends protocol
 * units through window.Process, works the widgets with the mouse or keys, and checks the lines the
 * recording host was sent. It also checks which panels are hidden, where the focus lands and
 * whether TypeAhead was cleared. The fixture adds key and click helpers to AnswerTest, whose
 * window and host every test shares. TearDown stops the countdown timer before the base teardown
 * runs.
 */
#include "tests/session/AnswerFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace zor;

namespace {

// Every reply the window sends ends with this carriage return, so each expected line is written as
// text + CR.
const QString CR = QStringLiteral("\r");

// Adds helpers that run pending events after each key or click, so focus moves and hides caused by
// the input are done before a test checks them.
class PanelHandlersTest : public test::AnswerTest {
protected:
    void TearDown() override
    {
        // Timer4 drives the message-box countdown (see the countdown test); it is stopped first so
        // no tick is left pending when the base fixture tears the window down.
        window.Timer4->stop();
        AnswerTest::TearDown();
    }

    // Sends a press and a release, then runs queued events so that slots started by the key have
    // finished when the caller checks.
    static void Key(QWidget* target, Qt::Key key)
    {
        QTest::keyClick(target, key);
        QApplication::processEvents();
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Through the window, as the platform delivers one: the widget overload
    // of the test library sends no second press.
    static void DoubleClick(QWidget* target, QPoint at)
    {
        // The point is mapped into the top-level widget because the QWindow handle takes
        // coordinates of the whole window; the single click first gives the press and release that
        // come before a double click.
        QWindow* window = target->window()->windowHandle();
        const QPoint inWindow = target->mapTo(target->window(), at);
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(PanelHandlersTest, MessageBoxButtonsSendTheirRepliesAndClose)
{
    // Each case gives a way to answer the box and the lines that answer must send.
    struct Case {
        const char* name;
        std::function<void(fConnection&)> act;
        QStringList sent;
    };
    // The box has two buttons, Yes answering Y and No answering N. Ctrl+M, the control code of CR,
    // is expected to act as Enter on the first button.
    const Case cases[] = {
        {"click Yes", [](fConnection& w) { QTest::mouseClick(w.MBCommand[0], Qt::LeftButton); }, {"Y" + CR}},
        {"click No", [](fConnection& w) { QTest::mouseClick(w.MBCommand[1], Qt::LeftButton); }, {"N" + CR}},
        {"Enter", [](fConnection& w) { Key(w.MBCommand[0], Qt::Key_Return); }, {"Y" + CR}},
        {"Tab, Enter",
         [](fConnection& w) {
             // Tab moves the focus from Yes to No, so the Enter or Space that follows answers N.
             Key(w.MBCommand[0], Qt::Key_Tab);
             Key(Focused(), Qt::Key_Return);
         },
         {"N" + CR}},
        {"Tab, Space",
         [](fConnection& w) {
             Key(w.MBCommand[0], Qt::Key_Tab);
             Key(Focused(), Qt::Key_Space);
         },
         {"N" + CR}},
        {"Ctrl+M", [](fConnection& w) { QTest::keyClick(w.MBCommand[0], Qt::Key_M, Qt::ControlModifier); }, {"Y" + CR}},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        // The box is opened again for every case, because each answer closes it.
        window.Process("mb^Q^Continue?^2^Yes^Y^No^N^end");
        QApplication::processEvents();
        // The first button has the focus on opening, which is why a bare Enter answers Y.
        EXPECT_EQ(Focused(), window.MBCommand[0]) << c.name;
        c.act(window);
        EXPECT_EQ(host.sent, c.sent) << c.name;
        EXPECT_TRUE(window.MsgPic->isHidden()) << c.name;
        // None of the buttons may stay visible once the box has answered.
        for (const QPushButton* button : window.MBCommand)
            EXPECT_TRUE(button->isHidden()) << c.name;
    }

    // A reply of several lines, and the input box gets the focus back.
    host.sent.clear();
    // With the input box open, the focus must go back to INText when the message box closes.
    OpenInputBox();
    // The single button's reply holds a tilde, and it is expected to go out as two lines, A and B,
    // each ending with CR.
    window.Process("mb^Q^x^^Both^A~B^end");
    QTest::mouseClick(window.MBCommand[0], Qt::LeftButton);
    EXPECT_EQ(host.joined(), "A" + CR + "B" + CR);
    EXPECT_EQ(Focused(), window.INText);
}

TEST_F(PanelHandlersTest, CountdownClosesSilentlyAndGivesTheInputBoxItsFocus)
{
    OpenInputBox();
    // The box has no buttons and a count of 5. Four ticks leave it shown and the fifth closes it.
    window.Process("mb^Wait^Please wait^^timer=5");
    // The tick handler is called directly, so the test does not wait on the real timer.
    for (int tick = 0; tick < 4; ++tick)
        window.Timer4_Timer();
    EXPECT_FALSE(window.MsgPic->isHidden());
    // Enter on a box without buttons answers nothing and leaves it open.
    Key(window.MsgPic, Qt::Key_Return);
    EXPECT_FALSE(window.MsgPic->isHidden());
    // The fifth tick closes the box without sending anything.
    window.Timer4_Timer();
    EXPECT_TRUE(window.MsgPic->isHidden());
    EXPECT_TRUE(host.sent.isEmpty()) << host.joined().toStdString();
    // The focus change back to the input box happens only once pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(Focused(), window.INText);
}

TEST_F(PanelHandlersTest, ListSelectionAnswersCloseIt)
{
    struct Case {
        const char* name;
        std::function<void(fConnection&)> act;
        QStringList sent;
    };
    // Gives the centre of a row in viewport coordinates, which is what DoubleClick expects for the
    // viewport.
    const auto rowCentre = [](fConnection& w, int row) {
        return w.LSList->visualItemRect(w.LSList->item(row)).center();
    };
    // The first line arrives as "  A100 Smith  " and OK sends it trimmed. Cancel and Esc send a
    // bare CR, and the two extra buttons send ^M and ^P.
    const Case cases[] = {
        {"OK", [](fConnection& w) { QTest::mouseClick(w.LSCmnd[0], Qt::LeftButton); }, {"A100 Smith" + CR}},
        {"Cancel", [](fConnection& w) { QTest::mouseClick(w.LSCmnd[1], Qt::LeftButton); }, {CR}},
        {"Maint", [](fConnection& w) { QTest::mouseClick(w.LSCmnd[2], Qt::LeftButton); }, {"^M" + CR}},
        {"Print", [](fConnection& w) { QTest::mouseClick(w.LSCmnd[3], Qt::LeftButton); }, {"^P" + CR}},
        {"double click",
         [&](fConnection& w) { DoubleClick(w.LSList->viewport(), rowCentre(w, 1)); },
         {"B200 Jones" + CR}},
        {"Down, Enter",
         [](fConnection& w) {
             Key(w.LSList, Qt::Key_Down);
             Key(w.LSList, Qt::Key_Return);
         },
         {"B200 Jones" + CR}},
        {"Tab to Cancel, Enter",
         [](fConnection& w) {
             // The focus is set on Cancel directly, so Enter goes to that button and not to the
             // list.
             w.LSCmnd[1]->setFocus();
             Key(w.LSCmnd[1], Qt::Key_Return);
         },
         {CR}},
        {"Esc", [](fConnection& w) { Key(w.LSList, Qt::Key_Escape); }, {CR}},
        {"no current line",
         [](fConnection& w) {
             // With no current line, OK sends a bare CR, the same as Cancel.
             w.LSList->setCurrentItem(nullptr);
             QTest::mouseClick(w.LSCmnd[0], Qt::LeftButton);
         },
         {CR}},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        // The list is rebuilt for each case: two lines, then le ends it and gives the list the
        // focus, with the first line current.
        window.Process("ls^Pick^^5^M");
        window.Process("ld^x^  A100 Smith  ");
        window.Process("ld^x^B200 Jones");
        window.Process("le");
        QApplication::processEvents();
        EXPECT_EQ(Focused(), window.LSList) << c.name;
        // TypeAhead is filled before each answer so the test can check that every way of closing
        // the list clears it.
        TypeAhead = QStringLiteral("typed");
        c.act(window);
        EXPECT_EQ(host.sent, c.sent) << c.name;
        EXPECT_TRUE(window.ListPic->isHidden()) << c.name;
        EXPECT_TRUE(TypeAhead.isEmpty()) << c.name;
    }
}

TEST_F(PanelHandlersTest, ItemListChoiceIsWhatItsLinksSend)
{
    // Action-button entities are made clickable so that the button drawn by the to unit becomes an
    // active entity.
    EntityAttrs[static_cast<size_t>(KindActionButton)].Clickable = VbTrue;
    window.Process("cs");
    // The button's click sends CODE, then the item list's current choice as a second line.
    window.Process("to^10^12^10^b^Use code^CODE^4");
    window.Process("is^0^10^5^19^4");
    window.Process("id^0^A100 First line");
    window.Process("id^0^B200 Second");
    window.Process("ie^0");
    // Declared as list 0, with two lines whose first words are the values a choice yields.
    QListWidget& list = *window.ILList[0];
    ASSERT_FALSE(list.isHidden());
    ASSERT_EQ(EntityCount, 1);
    EXPECT_NE(Entities[0].Active, 0);
    // The click point lies 5 pixels inside the cell at 10 and 12 of the to unit, taking a cell as
    // 10 pixels wide and 20 high.
    const QPoint button(10 * 10 + 5, 12 * 20 + 5);

    // Before any click the button sends B200, the line added last, so the choice starts at the end
    // of the list.
    QTest::mouseClick(window.MainPic, Qt::LeftButton, {}, button);
    EXPECT_EQ(host.sent, QStringList({"CODE" + CR, "B200" + CR}));

    host.sent.clear();
    // A single click on row 0 chooses it, and the value becomes the line's first word, A100.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(ItemListValues[0], QStringLiteral("A100"));
    QTest::mouseClick(window.MainPic, Qt::LeftButton, {}, button);
    EXPECT_EQ(host.sent, QStringList({"CODE" + CR, "A100" + CR}));
    // A double click chooses and sends nothing of its own.
    host.sent.clear();
    // A double click only chooses; nothing goes to the host until a link is clicked.
    DoubleClick(list.viewport(), list.visualItemRect(list.item(1)).center());
    EXPECT_TRUE(host.sent.isEmpty());
    window.Process("cs");
}

TEST_F(PanelHandlersTest, AClickOnTheChosenLineReadiesALinkDrawnAfterTheChoice)
{
    EntityAttrs[static_cast<size_t>(KindActionButton)].Clickable = VbTrue;
    window.Process("cs");
    window.Process("is^0^10^5^19^4");
    window.Process("id^0^A100 First line");
    window.Process("id^0^B200 Second");
    window.Process("ie^0");
    // The link is drawn after the list's choice is made, and it starts inactive (Active is 0).
    window.Process("to^10^12^10^b^Use code^CODE^4");
    ASSERT_EQ(EntityCount, 1);
    ASSERT_EQ(Entities[0].Active, 0);
    QListWidget& list = *window.ILList[0];
    const QPoint button(10 * 10 + 5, 12 * 20 + 5);

    // Through the window, as the platform delivers a click.
    QWindow* handle = window.windowHandle();
    // Row 1 is already the chosen line. The click goes through the window handle so it reaches the
    // list the way a real click does.
    const QPoint chosen = list.viewport()->mapTo(&window, list.visualItemRect(list.item(1)).center());
    // Clicking the line that is already chosen must still make the link active.
    QTest::mouseClick(handle, Qt::LeftButton, {}, chosen);
    QApplication::processEvents();
    EXPECT_NE(Entities[0].Active, 0);
    QTest::mouseClick(window.MainPic, Qt::LeftButton, {}, button);
    EXPECT_EQ(host.sent, QStringList({"CODE" + CR, "B200" + CR}));

    // A choice by keys counts as well.
    host.sent.clear();
    list.setFocus();
    // Up from B200 moves to A100, and the value follows the keyboard choice as it does a click.
    Key(Focused(), Qt::Key_Up);
    EXPECT_EQ(ItemListValues[0], QStringLiteral("A100"));
    window.Process("cs");
}

TEST_F(PanelHandlersTest, ParameterChoiceAnswers)
{
    // stays marks the one answer, Help, after which the parameter panel is expected to remain
    // open.
    struct Case {
        const char* name;
        std::function<void(fConnection&)> act;
        QStringList sent;
        bool stays;
    };
    // Options are given as key=label; choosing one sends its key. Ok with none chosen sends a bare
    // CR, Cancel and Esc send X, and Help sends ?.
    const Case cases[] = {
        {"Printer, Ok",
         [](fConnection& w) {
             // The click lands inside the radio button so that it gets checked before Ok is
             // pressed.
             QTest::mouseClick(w.oParams[1], Qt::LeftButton, {}, QPoint(5, 10));
             QTest::mouseClick(w.PLCommand[0], Qt::LeftButton);
         },
         {"2" + CR},
         false},
        {"Printer, Enter",
         [](fConnection& w) {
             QTest::mouseClick(w.oParams[1], Qt::LeftButton, {}, QPoint(5, 10));
             Key(w.oParams[1], Qt::Key_Return);
         },
         {"2" + CR},
         false},
        {"double click Screen", [](fConnection& w) { DoubleClick(w.oParams[0], QPoint(5, 10)); }, {"1" + CR}, false},
        {"Ok, none chosen", [](fConnection& w) { QTest::mouseClick(w.PLCommand[0], Qt::LeftButton); }, {CR}, false},
        {"Cancel", [](fConnection& w) { QTest::mouseClick(w.PLCommand[1], Qt::LeftButton); }, {"X" + CR}, false},
        {"Esc", [](fConnection& w) { Key(w.PLCommand[0], Qt::Key_Escape); }, {"X" + CR}, false},
        {"Help", [](fConnection& w) { QTest::mouseClick(w.PLCommand[2], Qt::LeftButton); }, {"?" + CR}, true},
        {"hidden choice",
         [](fConnection& w) {
             // A slot the pl unit did not use is checked by hand. With auto-exclusion off,
             // checking it leaves the other options as they are; Ok still sends a bare CR, as if
             // nothing were chosen.
             w.oParams[5]->setAutoExclusive(false);
             w.oParams[5]->setChecked(true);
             QTest::mouseClick(w.PLCommand[0], Qt::LeftButton);
         },
         {CR},
         false},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        window.Process("pl^Print to^1=Screen^2=Printer^end");
        QApplication::processEvents();
        TypeAhead = QStringLiteral("typed");
        c.act(window);
        EXPECT_EQ(host.sent, c.sent) << c.name;
        EXPECT_EQ(window.ParmFrame->isHidden(), !c.stays) << c.name;
        // TypeAhead is cleared only when the panel closes, so Help is not checked for it.
        if (!c.stays) {
            EXPECT_TRUE(TypeAhead.isEmpty()) << c.name;
        }
    }
}

TEST_F(PanelHandlersTest, EnterAnswersThePanelOpenedLast)
{
    // units opens the panel and reply is what Enter on it must send.
    struct Panel {
        const char* name;
        QStringList units;
        QString reply;
    };
    const Panel panels[] = {
        {"list", {"ls^Pick^^5", "ld^x^A100 Smith", "le"}, "A100 Smith" + CR},
        {"parameters", {"pl^Print to^1=Screen^2=Printer^end"}, CR},
        {"message box", {"mb^Q^Continue?^2^Yes^Y^No^N^end"}, "Y" + CR},
        {"procedure", {"ph", "+link=Quit:Q"}, "Q" + CR},
    };
    // The index follows the order of panels, so a panel's number picks its own widget.
    const auto picture = [this](int panel) -> QWidget* {
        QWidget* pictures[] = {window.ListPic, window.ParmFrame, window.MsgPic, window.ProcPic};
        return pictures[panel];
    };
    // pe closes the procedure panel, and the other three are hidden directly so the next pair
    // starts with nothing shown.
    const auto closeAll = [&] {
        window.Process("pe");
        for (int panel = 0; panel < 3; ++panel)
            picture(panel)->hide();
    };
    constexpr int Procedure = 3;
    // Every ordered pair of two different panels is tried, and when the procedure panel is one of
    // them, a second link is also added after both.
    for (int first = 0; first < 4; ++first) {
        for (int last = 0; last < 4; ++last) {
            for (const bool linkAfter : {false, true}) {
                // A link added after two panels that are not the procedure panel has nothing to
                // attach to, so that row is skipped.
                if (first == last || (linkAfter && first != Procedure && last != Procedure))
                    continue;
                const std::string row =
                    std::string(panels[first].name) + " then " + panels[last].name + (linkAfter ? ", then a link" : "");
                host.sent.clear();
                for (int panel : {first, last})
                    for (const QString& unit : panels[panel].units)
                        window.Process(unit);
                if (linkAfter)
                    window.Process("+link=Print:P");
                QApplication::processEvents();
                QWidget* focused = Focused();
                // Enter goes to whatever has the focus, or to the window when nothing does.
                Key(focused ? focused : &window, Qt::Key_Return);
                // Only the panel opened last answers, and the one opened first stays shown. With
                // an added link, the procedure panel still answers with its first link, Q.
                EXPECT_EQ(host.sent, QStringList{panels[last].reply}) << row;
                EXPECT_FALSE(picture(first)->isHidden()) << row;
                // Enter on the procedure panel is not expected to hide it, so only the other
                // panels are checked.
                if (last != Procedure) {
                    EXPECT_TRUE(picture(last)->isHidden()) << row;
                }
                closeAll();
            }
        }
    }
}

TEST_F(PanelHandlersTest, PanelAccessKeysWinOverTheMenuBar)
{
    struct Case {
        const char* name;
        QStringList units;
        Qt::Key key;
        QString sent;
    };
    // Alt with a button's letter presses that button, and the menu bar must not take the key.
    const Case cases[] = {
        {"list Cancel", {"ls^Pick^^5", "ld^x^A100 Smith", "le"}, Qt::Key_C, CR},
        {"list Print", {"ls^Pick^^5", "ld^x^A100 Smith", "le"}, Qt::Key_P, "^P" + CR},
        {"parameters Cancel", {"pl^Print to^1=Screen^2=Printer^end"}, Qt::Key_C, "X" + CR},
        {"parameters Help", {"pl^Print to^1=Screen^2=Printer^end"}, Qt::Key_H, "?" + CR},
        {"message Close", {"mb^Q^Done^2^Close^C^View^V^end"}, Qt::Key_C, "C" + CR},
        {"message View", {"mb^Q^Done^2^Close^C^View^V^end"}, Qt::Key_V, "V" + CR},
        {"procedure link", {"ph", "+link=&Continue:GO"}, Qt::Key_C, "GO" + CR},
        // Two panels with the same key: the one opened last answers.
        {"parameters over list",
         {"ls^Pick^^5", "ld^x^A100 Smith", "le", "pl^Print to^1=Screen^end"},
         Qt::Key_C,
         "X" + CR},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        for (const QString& unit : c.units)
            window.Process(unit);
        QApplication::processEvents();
        QWidget* focused = Focused();
        QTest::keyClick(focused ? focused : &window, c.key, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(host.sent, QStringList{c.sent}) << c.name;
        // No menu may be left open by a letter that a panel button used.
        EXPECT_EQ(window.menuBar()->activeAction(), nullptr) << c.name;
        // Each case closes everything it opened before the next starts.
        window.Process("pe");
        for (QWidget* panel : {window.ListPic, window.ParmFrame, window.MsgPic})
            panel->hide();
    }

    // Letters no panel button has still open the menus, and with no panel
    // shown every letter does.
    const std::pair<QStringList, Qt::Key> menus[] = {{{"ls^Pick^^5", "ld^x^A100 Smith", "le"}, Qt::Key_F},
                                                     {{}, Qt::Key_C}};
    for (const auto& [units, key] : menus) {
        host.sent.clear();
        for (const QString& unit : units)
            window.Process(unit);
        QApplication::processEvents();
        QWidget* focused = Focused();
        QTest::keyClick(focused ? focused : &window, key, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(host.sent.isEmpty()) << key;
        QAction* opened = window.menuBar()->activeAction();
        ASSERT_NE(opened, nullptr) << key;
        EXPECT_EQ(opened->menu(), key == Qt::Key_F ? window.filemnu : window.connectionmnu);
        // The menu is closed so the next iteration starts with no active menu.
        opened->menu()->hide();
        window.ListPic->hide();
    }
}

TEST_F(PanelHandlersTest, OptionAccessKeysChooseAtOnceAndWinOverTheMenuBar)
{
    struct Case {
        const char* unit;
        std::vector<QKeyCombination> keys;
        QString sent;
    };
    // Each key goes to the focused control the moment the last one is
    // handled, with no pause for the event loop between them.
    const Case cases[] = {
        {"pl^P^1=&Quick^2=&Slow^end", {Qt::ALT | Qt::Key_S, Qt::ALT | Qt::Key_O}, "2" + CR},
        {"pl^P^1=&Quick^2=&Slow^end", {Qt::ALT | Qt::Key_S, Qt::ALT | Qt::Key_Q, Qt::ALT | Qt::Key_O}, "1" + CR},
        // The option chosen has the focus: the arrows go on from it.
        {"pl^P^1=&Quick^2=&Slow^end", {Qt::ALT | Qt::Key_Q, Qt::Key_Down, Qt::Key_Return}, "2" + CR},
        // The File menu has the same letter.
        {"pl^P^1=&File^2=&Slow^end", {Qt::ALT | Qt::Key_F, Qt::ALT | Qt::Key_O}, "1" + CR},
        {"pl^P^1=&File^2=&Slow^end", {Qt::ALT | Qt::Key_S, Qt::ALT | Qt::Key_F, Qt::ALT | Qt::Key_O}, "1" + CR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        host.sent.clear();
        window.Process(c.unit);
        QApplication::processEvents();
        // Each key goes to the current focus, or to the window, and after every key no menu may be
        // open.
        for (const QKeyCombination key : c.keys) {
            QWidget* focused = Focused();
            QTest::keyClick(focused ? focused : &window, key.key(), key.keyboardModifiers());
            EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
        }
        QApplication::processEvents();
        EXPECT_EQ(host.sent, QStringList{c.sent});
        EXPECT_TRUE(window.ParmFrame->isHidden());
        // The frame and any menu a failed case left open are closed, so one failing case does not
        // spill into the next.
        window.ParmFrame->hide();
        if (QAction* opened = window.menuBar()->activeAction(); opened && opened->menu())
            opened->menu()->hide();
    }
}

TEST_F(PanelHandlersTest, ProcedureLinksAndInputLineAnswer)
{
    window.Process("ph");
    window.Process("Copying files");
    window.Process("+link=Print report:P");
    // A link written as +LINK is taken like +link. Clicking the second link sends its code, Q.
    window.Process("+LINK=Quit:Q");
    QTest::mouseClick(window.ProcButt[1], Qt::LeftButton);
    EXPECT_EQ(host.sent, QStringList{"Q" + CR});
    for (const QPushButton* button : window.ProcButt)
        EXPECT_TRUE(button->isHidden());
    // Answering a link clears every link, so the next units start a fresh set.
    EXPECT_EQ(ProcLinkCount, 0);

    // Enter presses the first link unless the user has moved to another.
    const std::pair<int, QStringList> presses[] = {{-1, {"P" + CR}}, {1, {"Q" + CR}}};
    for (const auto& [focus, sent] : presses) {
        host.sent.clear();
        window.Process("+link=Print report:P");
        window.Process("+LINK=Quit:Q");
        // For -1 the first button is focused and then the focus moves to ProcText, so no link
        // button holds it.
        window.ProcButt[focus < 0 ? 0 : focus]->setFocus();
        if (focus < 0)
            window.ProcText->setFocus();
        Key(Focused(), Qt::Key_Return);
        EXPECT_EQ(host.sent, sent) << focus;
    }

    // The input line sends what was typed, as one line, with Enter or Tab.
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Return, "a~b"}, {Qt::Key_Tab, "@open,x"}};
    for (const auto& [key, typedText] : keys) {
        host.sent.clear();
        window.Process("+input=");
        // An +input unit puts the focus in the input line.
        ASSERT_EQ(Focused(), window.fProcInput);
        QTest::keyClicks(window.fProcInput, typedText);
        Key(window.fProcInput, key);
        EXPECT_EQ(host.sent, QStringList{typedText + CR}) << typedText;
        EXPECT_TRUE(window.fProcInput->isHidden());
        EXPECT_TRUE(window.lblProcLabel->isHidden());
        // Once answered, the input line is hidden and emptied, its label is hidden and TypeAhead
        // is cleared.
        EXPECT_TRUE(window.fProcInput->text().isEmpty());
        EXPECT_TRUE(TypeAhead.isEmpty());
    }
    host.sent.clear();
    // The text after = fills the input line, so Enter sends ABC. The next, empty input sends a
    // bare CR.
    window.Process("+input=ABC");
    Key(window.fProcInput, Qt::Key_Return);
    window.Process("+input=");
    Key(window.fProcInput, Qt::Key_Return);
    EXPECT_EQ(host.sent, QStringList({"ABC" + CR, CR}));

    host.sent.clear();
    // Closing the procedure panel with pe sends nothing.
    window.Process("pe");
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_TRUE(window.ProcPic->isHidden());
}
