/*
 * Tests the three reply lists of the settings window: the global replies in List2, the host's
 * replies in List5 and the host's accounts in List7, along with the server lines in List3 and
 * List4. The lists are filled from companion files in a scratch program folder. The fixture writes
 * those files, names the host through HostDescription and unloads the Properties singleton, so
 * each test starts from a window that has just read them. The tests then check three things: that
 * loading fills each list once, that Process_Script answers prompts from the lists, and that edits
 * merge into the files as they stand on disk.
 */
#include "settings/ReplyLists.h"
#include "core/Ciphers.h"
#include "core/SharedState.h"
#include "core/WindowUtils.h"
#include "session/AutoReplies.h"
#include "settings/Properties.h"
#include "settings/fLogin.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// The settings window loaded from a program folder of companion files, as at
// start-up.
class ReplyLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reply file below holds one enciphered line, so the script keys have to be ready
        // before any window reads it.
        LoadScriptKeys();
        // Off, so that anything a test writes lands as plain lines unless the test turns
        // enciphering on itself.
        EncryptScripts = 0;
        ConfigFile = QStringLiteral("none.ntt");
        HostDescription = QStringLiteral("North Shop");
        // One enciphered line followed by one plain line, so the load has to read both forms from
        // the same file.
        home.write(QStringLiteral("response.dat"), "<$Sc%@-TtipqC>Fysmwkk\r\nPassword:=@password\r\n");
        // The host's files are named after HostDescription: "<description>.dat" holds the replies
        // and "<description>-accounts.dat" holds the accounts.
        home.write(QStringLiteral("North Shop.dat"), "Menu:=1\r\n");
        home.write(QStringLiteral("North Shop-accounts.dat"), "SALES\r\nSTOCK\r\n");
        home.write(QStringLiteral("server.lst"), "shop1,23,North Shop\r\n");
        // Without the unload, instance() could hand back a window that an earlier test filled, and
        // the files written above would never be read.
        Properties::instance().Unload();
        window = &Properties::instance();
    }
    void TearDown() override
    {
        // These are globals, so they are reset here to keep one test's values out of the next.
        EncryptScripts = 0;
        HostDescription.clear();
        ConfigFile.clear();
    }
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    Properties* window = nullptr;
};

} // namespace

TEST_F(ReplyLists, LoadingFillsTheListsOnceAndTheFirstPromptIsAnswered)
{
    // The second pass runs on a window that was unloaded and loaded again; equal lists prove that
    // a reload replaces the items rather than appending a second copy.
    for (int load = 0; load < 2; ++load) {
        // The parentheses stop the commas in the braced list from splitting the macro's arguments;
        // the same holds wherever a list literal has more than one item.
        EXPECT_EQ(ListItems(*window->List2), (QStringList{"Login:=@userid", "Password:=@password"}));
        EXPECT_EQ(ListItems(*window->List5), QStringList{"Menu:=1"});
        EXPECT_EQ(ListItems(*window->List7), (QStringList{"SALES", "STOCK"}));
        EXPECT_EQ(ListItems(*fLogin::instance().lbAccountList), (QStringList{"SALES", "STOCK"}));
        // The second tab of the scripting tabs carries the host's description as its caption.
        EXPECT_EQ(window->SSTab2->tabText(1), QStringLiteral("North Shop"));
        EXPECT_EQ(ListItems(*window->List3), QStringList{"shop1,23,North Shop"});
        // The line has no colon, so List4 shows it whole; the West entry further down shows only
        // the part after its colon.
        EXPECT_EQ(ListItems(*window->List4), QStringList{"shop1,23,North Shop"});
        EXPECT_FALSE(window->PropCheck[12]->isChecked());
        window->Unload();
        window = &Properties::instance();
    }

    // Records every string sent to the host while it is in scope, so the replies can be compared
    // in order.
    test::SentRecorder host;
    fLogin::instance().Text1->setText(QStringLiteral("clerk"));
    fLogin::instance().Text2->setText(QStringLiteral("pw"));
    // Row 1 is STOCK, so the @account reply should send STOCK rather than SALES.
    fLogin::instance().lbAccountList->setCurrentRow(1);
    // The item is added to the list only and never saved; Process_Script reads the shown list, so
    // it can answer Account: at once.
    window->List2->addItem(QStringLiteral("Account:=@account"));
    for (const char* prompt : {"Login:", "Password:", "Account:"}) {
        QString data = QString::fromLatin1(prompt);
        // Each prompt matches a reply, so the call reports it handled. @userid, @password and
        // @account stand for the login name, the password and the chosen account, each sent with a
        // CR.
        EXPECT_TRUE(Process_Script(data)) << prompt;
    }
    EXPECT_EQ(host.sent, (QStringList{"clerk\r", "pw\r", "STOCK\r"}));
    // No dialog is expected, so a failed load or match cannot hide behind a message box.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(ReplyLists, SessionRepliesAreCopiedAtLogOnAndUsedOnce)
{
    test::SentRecorder host;
    QString prompt = QStringLiteral("Main Menu:");
    // Before SetTempList, the host reply "Menu:=1" is not consulted: the call returns false and
    // nothing is sent.
    EXPECT_FALSE(Process_Script(prompt));
    // Copies the host's replies into the session list List6, which Process_Script uses for this
    // log-on.
    SetTempList();
    // A plain session reply is sent but leaves the text to be handled.
    EXPECT_FALSE(Process_Script(prompt));
    EXPECT_EQ(host.sent, QStringList{"1\r"});
    // Repeating the prompt sends nothing more: the session copy's entry is used up, so List6 ends
    // empty while List5 keeps its line.
    EXPECT_FALSE(Process_Script(prompt));
    EXPECT_EQ(host.sent, QStringList{"1\r"});
    EXPECT_EQ(ListItems(*window->List6), QStringList());
    EXPECT_EQ(ListItems(*window->List5), QStringList{"Menu:=1"});
    // Opening and closing the settings window keeps this log-on's copy.
    window->Unload();
    window = &Properties::instance();
    // Nothing is sent here, because the copy is still used up after the reload; only the next
    // SetTempList refills it from List5, giving the second "1".
    EXPECT_FALSE(Process_Script(prompt));
    SetTempList();
    EXPECT_FALSE(Process_Script(prompt));
    EXPECT_EQ(host.sent, (QStringList{"1\r", "1\r"}));
}

TEST_F(ReplyLists, ChangesGoToTheFilesAsTheyStandAndSavingWritesNoOtherList)
{
    // Another session saves its own lines after this window read the files.
    const QByteArray theirs = "Login:=@userid\r\nPassword:=@password\r\nOther:=2\r\n";
    // The files are written after the window read them, so the window's lists no longer match the
    // disk.
    home.write(QStringLiteral("response.dat"), theirs);
    home.write(QStringLiteral("server.lst"), "shop1,23,North Shop\r\nwest,23,West:West\r\n");
    // An item that exists only in the window; it must not reach response.dat through SaveINI.
    window->List2->addItem(QStringLiteral("Stale:=0")); // no change of the user's
    // SaveINI leaves all three list files byte for byte as they stand, even though the shown List2
    // differs.
    ASSERT_TRUE(window->SaveINI());
    EXPECT_EQ(home.read(QStringLiteral("response.dat")), theirs);
    EXPECT_EQ(home.read(QStringLiteral("North Shop.dat")), QByteArray("Menu:=1\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("North Shop-accounts.dat")), QByteArray("SALES\r\nSTOCK\r\n"));

    EncryptScripts = VbTrue;
    // An Add re-reads response.dat and appends to it. The result is the file's three lines plus
    // the new one, and the window's stale item is dropped.
    ASSERT_TRUE(window->ChangeReplies(0, ListChange{ListChange::Add, QStringLiteral("Shop=hello"), QString()}));
    const QStringList global = {"Login:=@userid", "Password:=@password", "Other:=2", "Shop=hello"};
    EXPECT_EQ(ListItems(*window->List2), global);
    // With enciphering on, the file's first line comes out as the same 23 bytes the fixture wrote:
    // 21 characters plus CR LF. The same line therefore enciphers the same way each time.
    EXPECT_EQ(home.read(QStringLiteral("response.dat")).left(23), QByteArray("<$Sc%@-TtipqC>Fysmwkk\r\n"));
    EncryptScripts = 0;
    window->Unload();
    window = &Properties::instance();
    // A reload reads the enciphered file back to the same four items.
    EXPECT_EQ(ListItems(*window->List2), global);

    ASSERT_TRUE(window->ChangeServers(
        ListChange{ListChange::Remove, QStringLiteral("shop1,23,North Shop:shop1,23,North Shop"), QString()}));
    EXPECT_EQ(home.read(QStringLiteral("server.lst")), QByteArray("west,23,West:West\r\n"));
    // List4 shows the text after the colon of each server line that has one.
    EXPECT_EQ(ListItems(*window->List4), QStringList{"West"});
    EXPECT_TRUE(dialogs.asked.isEmpty());
}
