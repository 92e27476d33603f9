/*
 * Google Test cases that drive the login dialog singleton with Qt's test helpers and check what it
 * leaves in the shared globals, the settings window's reply lists and the automatic-reply link.
 * They cover layout by account count, logging on and saving, Alt and AltGr keys, closing only by
 * its buttons, and falling back to the old user name. Each test first opens a ProgramFolderScope
 * so files are written into a folder of its own. ShowWithAccounts puts the dialog into a known
 * state before each check.
 */
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Twips.h"
#include "session/AutoReplies.h"
#include "session/fConnection.h"
#include "settings/ConfigFile.h"
#include "settings/Properties.h"
#include "settings/fLogin.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// The dialog shown (not modally, so the test can drive it) with these
// accounts.
fLogin& ShowWithAccounts(const QStringList& accounts)
{
    fLogin& dialog = fLogin::instance();
    // Hiding first makes the show() below a real transition even when the dialog is already
    // visible, so whatever it does on showing runs against the new account list.
    dialog.hide();
    dialog.lbAccountList->clear();
    dialog.lbAccountList->addItems(accounts);
    dialog.show();
    return dialog;
}

} // namespace

TEST(Login, LayoutFollowsTheNumberOfAccounts)
{
    test::ProgramFolderScope home;
    struct Case {
        QStringList accounts;
        bool listShown;
        int height, buttonTop; // twips
        int selected;
    };
    // With no account or one, the list and its label stay hidden at 2335 twips high, buttons at
    // 1245. With two, the dialog grows 500 twips to 2835 and the buttons move 600 down to 1845.
    // Row -1 means nothing current.
    for (const Case& c : {Case{{}, false, 2335, 1245, -1}, Case{{"SHOP"}, false, 2335, 1245, 0},
                          Case{{"SHOP", "BACK"}, true, 2835, 1845, 0}}) {
        fLogin& dialog = ShowWithAccounts(c.accounts);
        EXPECT_EQ(!dialog.lbAccountList->isHidden(), c.listShown) << c.accounts.size();
        EXPECT_EQ(!dialog.Label3->isHidden(), c.listShown) << c.accounts.size();
        EXPECT_EQ(dialog.height(), TwipsToPixels(c.height)) << c.accounts.size();
        EXPECT_EQ(dialog.Command1->y(), TwipsToPixels(c.buttonTop)) << c.accounts.size();
        EXPECT_EQ(dialog.Command2->y(), TwipsToPixels(c.buttonTop)) << c.accounts.size();
        EXPECT_EQ(dialog.lbAccountList->currentRow(), c.selected) << c.accounts.size();
        if (c.selected >= 0) {
            EXPECT_EQ(dialog.lbAccountList->currentItem()->text(), QStringLiteral("SHOP"));
            // The first entry, "SHOP", is both the current row and the account the automatic
            // replies are given.
            EXPECT_EQ(ReplyLink().Account(), QStringLiteral("SHOP"));
        }
    }
    // Left hidden so the next test starts from a dialog that is not shown.
    fLogin::instance().hide();
}

TEST(Login, LogOnKeepsUserAndPasswordSavesAndCopiesTheSessionReplies)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    ConfigFile = QStringLiteral("login.ntt");
    Properties& settings = Properties::instance();
    settings.List5->clear();
    // List5 holds the replies the session offers; List6 starts with a stale entry that logging on
    // must replace.
    settings.List5->addItems({QStringLiteral("login:~@user"), QStringLiteral("password:~@pass")});
    settings.List6->addItem(QStringLiteral("stale"));
    // Set true so the test can see whether a logon clears it.
    LogonFailed = VbTrue;
    fLogin& dialog = ShowWithAccounts({});

    // An empty user id does nothing.
    dialog.Text1->clear();
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // Nothing is saved while the user id is empty.
    EXPECT_FALSE(QFile::exists(home.file(ConfigFile)));
    EXPECT_EQ(LogonFailed, VbTrue);

    QTest::keyClicks(dialog.Text1, QStringLiteral("clerk"));
    QTest::keyClicks(dialog.Text2, QStringLiteral("abcdefghijkl"));
    // Twelve asterisks show the password box echoes masked characters.
    EXPECT_EQ(dialog.Text2->displayText(), QString(12, QLatin1Char('*')));
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // LoginPassword keeps only the first 10 of the 12 characters, while the reply link below gets
    // all 12.
    EXPECT_EQ(LoginPassword, QStringLiteral("abcdefghij"));
    EXPECT_EQ(LastUser, FixedWidth(QStringLiteral("clerk"), ConfigLastUserWidth));
    EXPECT_EQ(LogonFailed, VbFalse);
    // Two items, the second being List5's second, show List6 was replaced by a copy of List5;
    // appending would have given three.
    ASSERT_EQ(settings.List6->count(), 2);
    EXPECT_EQ(settings.List6->item(1)->text(), QStringLiteral("password:~@pass"));
    // What the automatic replies see.
    EXPECT_EQ(ReplyLink().UserId(), QStringLiteral("clerk"));
    EXPECT_EQ(ReplyLink().Password(), QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(ReplyLink().Account(), QString());
    EXPECT_EQ(ReplyLink().SessionReplies(), QStringList({"login:~@user", "password:~@pass"}));
    ReplyLink().UseSessionReply(QStringLiteral("login:~@user"));
    // Using a reply removes it from the session replies, leaving the one not used.
    EXPECT_EQ(ReplyLink().SessionReplies(), QStringList({"password:~@pass"}));

    // The user id went into the configuration file.
    LastUser.clear();
    ConfigWindowItems window;
    ASSERT_EQ(ReadConfig(home.read(ConfigFile), window), ConfigItemCount);
    EXPECT_EQ(Trim(LastUser), QStringLiteral("clerk"));

    // A short password is padded; showing again clears it and keeps the id.
    dialog.show();
    EXPECT_TRUE(dialog.Text2->text().isEmpty());
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("clerk"));
    QTest::keyClicks(dialog.Text2, QStringLiteral("abc"));
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    // "abc" is padded with seven spaces to the 10-character width.
    EXPECT_EQ(LoginPassword, QStringLiteral("abc       "));
    // No message box was raised at any step.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Login, AnAltLetterTypesNothingAndAltGrStillTypes)
{
    test::ProgramFolderScope home;
    fLogin& dialog = ShowWithAccounts({});
    // The dialog must be the active window for setFocus and focusWidget to reach the line edit.
    QApplication::setActiveWindow(&dialog);
    for (QLineEdit* box : {dialog.Text1, dialog.Text2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        box->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        // Alt+X must insert nothing; the final text has no "x".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        // AltGr as the platform gives it where it is Ctrl+Alt.
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(QApplication::focusWidget(), &altGr);
        EXPECT_EQ(box->text(), QStringLiteral("ab@"));
        box->clear();
    }
    dialog.hide();
}

TEST(Login, OnlyTheButtonsCloseIt)
{
    test::ProgramFolderScope home;
    fLogin& dialog = ShowWithAccounts({});
    dialog.Text1->setText(QStringLiteral("clerk"));
    // close() returning false means the close request was refused.
    EXPECT_FALSE(dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    LoginCancelled = VbFalse;
    // The cancel button hides the dialog, sets LoginCancelled and empties the user id.
    QTest::mouseClick(dialog.Command2, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(LoginCancelled, VbTrue);
    EXPECT_TRUE(dialog.Text1->text().isEmpty());
}

TEST(Login, EmptyLastUserItemShowsTheOldUserName)
{
    test::ProgramFolderScope home;
    ConfigFile = QStringLiteral("old.ntt");
    OldUserName = QStringLiteral("OLDUSER1");
    // A last-user field written as NUL characters, so the stored item carries no user name.
    LastUser = QString(ConfigLastUserWidth, QChar(0));
    home.write(ConfigFile, WriteConfig({}));
    // Both are cleared so the name shown can only come from the file LoadINI reads.
    LastUser.clear();
    OldUserName.clear();

    Properties::instance().LoadINI();
    fLogin& dialog = fLogin::instance();
    dialog.Form_Load();
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("OLDUSER1"));
    // The whole name is selected, so typing replaces it.
    EXPECT_EQ(dialog.Text1->selectedText(), QStringLiteral("OLDUSER1"));
}
