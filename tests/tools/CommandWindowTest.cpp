/*
 * Tests the command window, fCommand, through real key events on the offscreen platform. Each test
 * gets a fresh program folder and a screen state scope. It also gets a trace log kept in that
 * folder, from which Processed reads the units the interpreter received. The history file
 * qmcmnds.dat in the folder is seeded or read back to check what the window keeps. Keys are sent
 * to whichever widget has focus, so the window's own focus handling is exercised too.
 */
#include "core/Trace.h"
#include "session/fConnection.h"
#include "tests/support/ScreenStateScope.h"
#include "tests/support/TestSupport.h"
#include "tools/fCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zor;

namespace {

QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace

// The command window over the session window, with the units that reach the
// interpreter read from the trace.
class CommandWindowTest : public ::testing::Test {
protected:
    test::ProgramFolderScope folder;
    test::ScreenStateScope screen;
    fConnection& session = fConnection::instance();

    void SetUp() override
    {
        // The trace is reset before it is turned on, so no lines from an earlier test are counted.
        // TearDown resets it again.
        Trace() = TraceLog();
        Trace().Folder = folder.path();
        Trace().On = true;
    }
    void TearDown() override { Trace() = TraceLog(); }

    // The units the interpreter was given, in order.
    QStringList Processed() const
    {
        QStringList units;
        // "[Process]" is 9 characters long, so mid(9) keeps the unit exactly as it was given,
        // leading spaces included. Lines containing "Not handled" are dropped.
        for (const QString& line : Trace().Lines)
            if (line.startsWith(QLatin1String("[Process]")) && !line.contains(QLatin1String("Not handled")))
                units << line.mid(9);
        return units;
    }

    // Keys go where a keyboard's go: to the widget with the focus.
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    static void Enter(fCommand& window, const QString& text)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // The edit text is cleared first so typed text is not added to leftovers. Focus is checked
        // because Type sends keys to the focus widget.
        window.Combo1->clearEditText();
        EXPECT_EQ(QApplication::focusWidget(), window.Combo1);
        Type(text);
        Press(Qt::Key_Return);
    }
};

TEST_F(CommandWindowTest, EnteredUnitsRunUntrimmedAndTheHistoryKeepsOneSpellingOfEach)
{
    fCommand window(&session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZOR Command"));
    EXPECT_EQ(window.Combo1->count(), 0); // no history file yet
    // " dr" checks that nothing is trimmed. "CS" after "cs" checks that the history keeps only the
    // first spelling when entries differ only in case.
    for (const char* unit : {"cs", "CS", "to^10^5^12^l^Name:^^1", " dr"}) {
        Enter(window, QString::fromLatin1(unit));
        // Enter hides the window before the unit runs, and clears the text.
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.Combo1->currentText().isEmpty());
    }
    EXPECT_EQ(Processed(), (QStringList{"cs", "CS", "to^10^5^12^l^Name:^^1", " dr"}));
    // Each history entry ends with CRLF, the last one included.
    EXPECT_EQ(folder.read(QStringLiteral("qmcmnds.dat")), QByteArray("cs\r\nto^10^5^12^l^Name:^^1\r\n dr\r\n"));
    EXPECT_EQ(Items(*window.Combo1), (QStringList{"cs", "to^10^5^12^l^Name:^^1", " dr"}));
    EXPECT_EQ(EntityCount, 1);

    // The next window starts from the file.
    fCommand again(&session);
    EXPECT_EQ(Items(*again.Combo1), (QStringList{"cs", "to^10^5^12^l^Name:^^1", " dr"}));
}

TEST_F(CommandWindowTest, RemoveTakesTheFirstMatchIgnoringCaseAndRewritesTheFileAnyway)
{
    // These two entries differ only in case. Removing "mb^hello^0" should take just the first one,
    // "mb^Hello^0".
    folder.write(QStringLiteral("qmcmnds.dat"), "cs\r\nmb^Hello^0\r\nMB^HELLO^0\r\n");
    fCommand window(&session);
    EXPECT_FALSE(window.Command2->isEnabled());
    window.show();
    QApplication::setActiveWindow(&window);
    Type(QStringLiteral("mb^hello^0"));
    EXPECT_TRUE(window.Command2->isEnabled());
    window.Command2->click();
    EXPECT_EQ(folder.read(QStringLiteral("qmcmnds.dat")), QByteArray("cs\r\nMB^HELLO^0\r\n"));
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_TRUE(window.Combo1->currentText().isEmpty());

    // Picking an entry enables Remove too; an absent text rewrites the file as it was.
    window.Combo1->setCurrentIndex(0);
    emit window.Combo1->activated(0);
    EXPECT_TRUE(window.Command2->isEnabled());
    // The file is overwritten with "stale" to show that Remove rewrites it from the window's list
    // even when "zz" matches no entry.
    folder.write(QStringLiteral("qmcmnds.dat"), "stale");
    window.Combo1->setEditText(QStringLiteral("zz"));
    window.Command2->click();
    EXPECT_EQ(folder.read(QStringLiteral("qmcmnds.dat")), QByteArray("cs\r\nMB^HELLO^0\r\n"));
    EXPECT_TRUE(Processed().isEmpty());
}

TEST_F(CommandWindowTest, TextThatCannotBeSentIsRefusedAndEnterNeverClosesTheWindow)
{
    test::DialogScript dialogs;
    fCommand window(&session);
    window.show();
    QApplication::setActiveWindow(&window);
    // A euro sign is refused with one message box. The window stays open, nothing is processed,
    // and no history file is created.
    window.Combo1->setEditText(QStringLiteral("mb^") + QChar(0x20ac));
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Dialogs::Request::MessageBox);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(Processed().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("qmcmnds.dat"))));

    // A blank text: Enter does nothing, and no button takes the key.
    window.Combo1->setEditText(QStringLiteral("  "));
    Press(Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());

    // Escape on the Remove button hides the window.
    QTest::keyClick(window.Command2, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CommandWindowTest, AltDOpensTheWindowModallyAndABoxTheUnitOpensComesAfterItHides)
{
    session.show();
    QApplication::setActiveWindow(&session);
    bool wasModal = false;
    bool commandWindowShownWithTheBox = true;
    // The answerer records whether fCommand is still the active modal when the unit raises its
    // box. The test expects that it is not.
    Dialogs::SetAnswerer([&](const Dialogs::Request&) -> QVariant {
        commandWindowShownWithTheBox = qobject_cast<fCommand*>(QApplication::activeModalWidget()) != nullptr;
        return QString();
    });
    // keyClick on Alt+D does not return until the modal closes, so this zero-delay shot runs
    // inside the modal's event loop.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<fCommand*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        wasModal = true;
        QApplication::setActiveWindow(window);
        Type(QStringLiteral("ib^Title^Prompt^x"));
        Press(Qt::Key_Return);
    });
    QTest::keyClick(&session, Qt::Key_D, Qt::AltModifier);
    Dialogs::ClearAnswerer();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(commandWindowShownWithTheBox);
    EXPECT_EQ(Processed(), QStringList{"ib^Title^Prompt^x"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CommandWindowTest, DownFromAFreshWindowShowsTheFirstEntryAndEnterPressesTheFocusedButton)
{
    folder.write(QStringLiteral("qmcmnds.dat"), "cs\r\nmb^Hi^0\r\ndr\r\n");
    fCommand window(&session);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::focusWidget(), window.Combo1);
    EXPECT_TRUE(window.Combo1->currentText().isEmpty());
    // Up from a fresh window leaves the text empty. Down then shows the first entry.
    Press(Qt::Key_Up);
    EXPECT_TRUE(window.Combo1->currentText().isEmpty());
    Press(Qt::Key_Down);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("cs"));
    Press(Qt::Key_Down);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("mb^Hi^0"));

    // Tab to Remove, Enter: the entry shown leaves the history.
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.Command2);
    // Enter on the focused Remove button removes the entry shown, "mb^Hi^0", leaving "cs" and
    // "dr".
    Press(Qt::Key_Return);
    EXPECT_EQ(folder.read(QStringLiteral("qmcmnds.dat")), QByteArray("cs\r\ndr\r\n"));
    // Down again starts from the first entry.
    window.Combo1->setFocus();
    Press(Qt::Key_Down);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("cs"));

    window.Command1->setFocus();
    // Keypad Enter on the focused Command1 hides the window. The text is empty after the removal,
    // so nothing is processed.
    Press(Qt::Key_Enter);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Processed().isEmpty());
}

TEST_F(CommandWindowTest, AnAltLetterTypesNothingIntoTheCommandAndAltGrStillTypes)
{
    fCommand window(&session);
    window.show();
    QApplication::setActiveWindow(&window);
    Type(QStringLiteral("mb^"));
    // Alt+X must add nothing to the text, while Ctrl+Alt carrying "@" must still type "@", giving
    // "mb^@".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    // AltGr as the platform gives it where it is Ctrl+Alt.
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    QApplication::sendEvent(QApplication::focusWidget(), &altGr);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("mb^@"));
}

TEST_F(CommandWindowTest, AHistoryThatCannotBeReadIsNeverWrittenOver)
{
    test::DialogScript dialogs;
    // A folder with the history file's name makes reading fail. This raises one box at
    // construction. After that, Enter still runs the unit but neither writes the history nor
    // raises a second box.
    QDir(folder.path()).mkdir(QStringLiteral("qmcmnds.dat"));
    fCommand window(&session);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, Dialogs::Request::MessageBox);
    Enter(window, QStringLiteral("cs"));
    EXPECT_EQ(Processed(), QStringList{"cs"}); // the unit still runs
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("qmcmnds.dat"))).isDir());
    EXPECT_EQ(dialogs.asked.size(), 1);
}
