/*
 * Drives the answer window with synthetic key presses and checks what each key leaves behind in
 * the shared type-ahead buffer, the open input box, the console line and the host's sent list. The
 * AnswerTest fixture owns the window and a host that records every write. Each test builds its
 * state with OpenInputBox or by showing panels, then presses keys and inspects the results. A host
 * write is one string, usually an answer line ending in a carriage return.
 */
#include "core/Ciphers.h"
#include "tests/session/AltKeys.h"
#include "tests/session/AnswerFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace zor;
using zor::test::AnswerTest;

namespace {

// Every answer line the host receives ends with this carriage return.
const QString CR = QStringLiteral("\r");

// A key with a text of its own, as a keyboard layout would give it.
void TypeCharacter(QWidget* widget, QChar character)
{
    // Key_unknown with only a text means the window can judge the key by its text alone, not by a
    // key code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST_F(AnswerTest, OnlyPrintableCharactersAreTypedAhead)
{
    // These five characters are all printable ASCII, so they are all expected in the type-ahead.
    QTest::keyClicks(&window, "Ab 9~");
    // U+00E9, a non-ASCII letter, and DEL (0x7f) are both pressed but left out of the expected
    // type-ahead, as are Ctrl+A, Backspace and Alt+X.
    TypeCharacter(&window, QChar(0xe9));
    TypeCharacter(&window, QChar(0x7f));
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace);
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(TypeAhead, QStringLiteral("Ab 9~"));

    // A host message box takes no type-ahead.
    window.MsgPic->show();
    // With the message box showing, these keys neither reach the type-ahead nor produce a host
    // write.
    QTest::keyClicks(&window, "zz");
    EXPECT_EQ(TypeAhead, QStringLiteral("Ab 9~"));
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST_F(AnswerTest, TypedAheadTextOpensInTheNextBoxAndIsTheAnswer)
{
    QTest::keyClicks(&window, "12");
    // The box opens already holding the "12" typed before it existed.
    OpenInputBox("in^5^3^10^^Default^^0");
    EXPECT_EQ(window.INText->text(), QStringLiteral("12"));
    QTest::keyClicks(window.INText, "3");
    // Keys typed into the box also extend the type-ahead, so the box text and the buffer stay
    // equal.
    EXPECT_EQ(TypeAhead, QStringLiteral("123"));
    QTest::keyClick(window.INText, Qt::Key_Return);
    EXPECT_EQ(host.sent, QStringList{"123" + CR});
}

TEST_F(AnswerTest, CtrlZThenThreeKeysIsOneWriteWithTheMark)
{
    QTest::keyClicks(&window, "AB");
    // Ctrl+Z moves the typed "AB" out of the type-ahead, which is left empty, and arms the window.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window.AnswerArmed);
    EXPECT_TRUE(TypeAhead.isEmpty());
    QTest::keyClicks(&window, "12");
    // Two keys after arming are held back; the write happens only on the third.
    EXPECT_TRUE(host.sent.isEmpty());
    QTest::keyClick(&window, Qt::Key_3);
    // One write of the held prefix, the Ctrl+Z character (26) and the three keys; the window then
    // disarms and clears the prefix, type-ahead and pending input.
    EXPECT_EQ(host.sent, QStringList{QStringLiteral("AB") + QChar(26) + QStringLiteral("123")});
    EXPECT_FALSE(window.AnswerArmed);
    EXPECT_TRUE(window.PendingPrefix.isEmpty());
    EXPECT_TRUE(TypeAhead.isEmpty());
    EXPECT_FALSE(InputPending);
}

TEST_F(AnswerTest, CtrlZInAnOpenInputBoxKeepsTheArmedKeysOutOfTheBox)
{
    OpenInputBox();
    QTest::keyClicks(window.INText, "AB");
    QTest::keyClick(window.INText, Qt::Key_Z, Qt::ControlModifier);
    // The box keeps only what was typed before Ctrl+Z; the armed keys go into the write instead of
    // the box.
    EXPECT_EQ(window.INText->text(), QStringLiteral("AB"));
    QTest::keyClicks(window.INText, "123");
    EXPECT_EQ(host.sent, QStringList{QStringLiteral("AB") + QChar(26) + QStringLiteral("123")});
    // The armed write also closes the input box.
    EXPECT_TRUE(window.INTextPic->isHidden());
    EXPECT_TRUE(TypeAhead.isEmpty());
}

TEST_F(AnswerTest, EnterSendsTheAnswerTypedAndClosesTheBox)
{
    LoadScriptKeys();
    struct Case {
        const char* unit;
        const char* typedText;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        QString sent;
    };
    // Return, keypad Enter and Ctrl+M all answer. When the unit has an extra trailing field (3),
    // the answer is expected encrypted with that key before the carriage return. "~" is sent as
    // typed.
    const Case cases[] = {
        {"in^5^3^10^^^^0", "", Qt::NoModifier, Qt::Key_Return, CR},
        {"in^5^3^10^^^^0", "42", Qt::NoModifier, Qt::Key_Enter, "42" + CR},
        {"in^5^3^10^^^^0", "7", Qt::ControlModifier, Qt::Key_M, "7" + CR},
        {"in^5^3^10^^^^0^3", "42", Qt::NoModifier, Qt::Key_Return, EncryptWithKey("42", 3) + CR},
        {"in^5^3^10^^^^0", "a~b", Qt::NoModifier, Qt::Key_Return, "a~b" + CR},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        OpenInputBox(c.unit);
        QTest::keyClicks(window.INText, c.typedText);
        QTest::keyClick(window.INText, c.key, c.modifiers);
        // The unit and typed text tag a failure with its case.
        EXPECT_EQ(host.sent, QStringList{c.sent}) << c.unit << " " << c.typedText;
        EXPECT_TRUE(window.INTextPic->isHidden());
        EXPECT_FALSE(InputPending);
        EXPECT_TRUE(TypeAhead.isEmpty());
    }
    // With no box open Enter still answers: an empty line.
    host.sent.clear();
    // Sent to the window itself with no box open, Return still yields a bare carriage return.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(host.sent, QStringList{CR});
}

TEST_F(AnswerTest, DeleteAtTheEndOfTheFieldAsksToClearIt)
{
    OpenInputBox();
    QTest::keyClicks(window.INText, "ABC");
    window.INText->setCursorPosition(1);
    // With the cursor after "A", Delete removes the "B" as a normal edit and sends nothing.
    QTest::keyClick(window.INText, Qt::Key_Delete);
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(window.INText->text(), QStringLiteral("AC"));

    window.INText->setCursorPosition(2);
    // Position 2 is the end of "AC", so Delete there sends "#" instead of editing, and the box
    // stays open.
    QTest::keyClick(window.INText, Qt::Key_Delete);
    EXPECT_EQ(host.sent, QStringList{"#" + CR});
    EXPECT_FALSE(window.INTextPic->isHidden());
}

TEST_F(AnswerTest, ArrowsAndEscapeMoveBetweenFields)
{
    OpenInputBox();
    QTest::keyClick(window.INText, Qt::Key_Up);
    QTest::keyClick(window.INText, Qt::Key_Down);
    // In an open box, Up sends "<" and Down sends ">".
    EXPECT_EQ(host.sent, QStringList({"<" + CR, ">" + CR}));
    QTest::keyClick(window.INText, Qt::Key_Escape);
    // Escape sends ">>" and closes the box.
    EXPECT_EQ(host.sent.last(), ">>" + CR);
    EXPECT_TRUE(window.INTextPic->isHidden());

    // Without an input box the arrows are only keys.
    host.sent.clear();
    QTest::keyClick(&window, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST_F(AnswerTest, EscapeClosesTheListAndParameterPanelsWithTheirAnswers)
{
    struct Case {
        QWidget* panel;
        QStringList sent;
    };
    // Each case lists everything the three keys send together. Showing a list or parameter panel
    // closes it with that answer; the message and procedure panels get nothing sent.
    const Case cases[] = {
        {window.ListPic, {CR}},
        {window.ParmFrame, {"X" + CR}},
        {window.MsgPic, {}},
        {window.ProcPic, {}},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        OpenInputBox();
        c.panel->show();
        // Up and Return are pressed before Escape, so the expected list shows whether they
        // answered as well.
        QTest::keyClick(window.INText, Qt::Key_Up);
        QTest::keyClick(window.INText, Qt::Key_Return);
        QTest::keyClick(window.INText, Qt::Key_Escape);
        EXPECT_EQ(host.sent, c.sent) << c.panel->objectName().toStdString();
        // The panel stays unless Esc closed it; the input box keeps the focus.
        EXPECT_EQ(c.panel->isHidden(), !c.sent.isEmpty()) << c.panel->objectName().toStdString();
        EXPECT_FALSE(window.INTextPic->isHidden());
        EXPECT_TRUE(window.INText->hasFocus());
        // Hidden again so the next case starts with only its own panel.
        c.panel->hide();
    }
}

TEST_F(AnswerTest, FirstKeyAfterTheHelpOnlyClosesIt)
{
    OpenInputBox();
    window.HelpPicContainer->show();
    // The help flag is set along with showing the container, so the window sees the help as open.
    HelpShown = true;
    // Focus is moved off the box to show that closing the help gives it back.
    window.MainPic->setFocus();
    // This first key closes the help and does nothing else: no write, no type-ahead, and the box
    // stays open.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.HelpPicContainer->isHidden());
    EXPECT_FALSE(HelpShown);
    EXPECT_TRUE(window.INText->hasFocus());
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_TRUE(TypeAhead.isEmpty());
    EXPECT_FALSE(window.INTextPic->isHidden());
}

TEST_F(AnswerTest, ConsoleLineIsTypedEditedAndSent)
{
    window.Console->show();
    window.ConsoleText->setFocus();
    QTest::keyClicks(window.ConsoleText, "lsx");
    // Backspace edits the console line held by the window, not just the widget text.
    QTest::keyClick(window.ConsoleText, Qt::Key_Backspace);
    EXPECT_EQ(window.ConsoleLine, QStringLiteral("ls"));
    // Return sends the line with a carriage return and empties it; Escape then hides the console.
    QTest::keyClick(window.ConsoleText, Qt::Key_Return);
    EXPECT_EQ(host.sent, QStringList{"ls" + CR});
    EXPECT_TRUE(window.ConsoleLine.isEmpty());
    QTest::keyClick(window.ConsoleText, Qt::Key_Escape);
    EXPECT_TRUE(window.Console->isHidden());
}

TEST_F(AnswerTest, AltGTogglesTestModeAndAltBSendsTheBreakCharacter)
{
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(TestMode, VbTrue);
    // A second Alt+G returns test mode from VbTrue to 0.
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(TestMode, 0);

    // The break code is stored as a double. 3 sends character 3, 2.5 sends character 2, and 300
    // and -1 send nothing.
    const std::pair<double, QStringList> cases[] = {
        {3, {QString(QChar(3))}},
        {2.5, {QString(QChar(2))}},
        {300, {}},
        {-1, {}},
    };
    for (const auto& [code, sent] : cases) {
        host.sent.clear();
        BreakChar = code;
        QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(host.sent, sent) << code;
    }
    // None of the Alt keys adds to the type-ahead.
    EXPECT_TRUE(TypeAhead.isEmpty());
}

TEST_F(AnswerTest, AnAltKeyTypesNothingIntoTheFocusedBoxAndAltGrStillTypes)
{
    test::AltKeys alt;
    window.MVPic->show();
    for (QLineEdit* box : {window.INText, window.MVText}) {
        SCOPED_TRACE(box->objectName().toStdString());
        for (const test::AltKey& key : alt.keys()) {
            SCOPED_TRACE(key.letter);
            // Each key starts from a reopened box, an active window, the focus on the box and an
            // empty box and type-ahead, so one key's result cannot carry into the next.
            OpenInputBox();
            QApplication::setActiveWindow(&window);
            box->setFocus();
            box->clear();
            TypeAhead.clear();
            key.before();
            // Sent to whatever widget has the focus, as a real key press would be.
            QTest::keyClick(QApplication::focusWidget(), key.key, Qt::AltModifier);
            key.after();
            EXPECT_EQ(box->text(), QString());
            EXPECT_EQ(TypeAhead, QString());
        }
        // AltGr as the platform gives it where it is Ctrl+Alt.
        QApplication::setActiveWindow(&window);
        box->setFocus();
        // Ctrl+Alt that carries a text of its own is taken as AltGr and must still type "@".
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(QApplication::focusWidget(), &altGr);
        EXPECT_EQ(box->text(), QStringLiteral("@"));
    }
    window.MVPic->hide();
    // Both boxes are closed before the console is checked.
    window.HideInputBoxes();

    // Nor into the console line.
    window.Console->show();
    window.ConsoleText->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(window.ConsoleLine, QString());
    window.Console->hide();
}
