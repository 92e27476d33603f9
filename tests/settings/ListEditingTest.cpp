/*
 * Exercises list editing in the settings window, all backed by files in a scratch program folder:
 * global replies, the session's replies and accounts on the scripting tabs, and the server list on
 * the connection tab. The fixture writes two hosts' lists and reloads the singleton window, so
 * each test starts from what the files hold. Tests then press the window's buttons with answers
 * queued in DialogScript, and compare files, list contents and recorded requests. The checks cover
 * plain and enciphered writing, refusal of lines and fields the files cannot hold, lists following
 * the current description, and keeping lines another process added to the same folder.
 */
#include "settings/ListEditing.h"
#include "core/Ciphers.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/WindowUtils.h"
#include "settings/ConfigFile.h"
#include "settings/Properties.h"
#include "settings/fLogin.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// The settings window loaded from a program folder with two hosts' lists, as
// at start-up with "North Shop" as the session's description.
class ListEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Script keys are loaded before any enciphered write, and enciphering stays off unless a
        // test turns it on. The description is set before Reload so the window reads North Shop's
        // lists. In server.lst, host and port come first and the description follows the colon.
        LoadScriptKeys();
        EncryptScripts = 0;
        ConfigFile = QStringLiteral("none.ntt");
        HostDescription = QStringLiteral("North Shop");
        home.write(QStringLiteral("response.dat"), "Login:=@userid\r\n");
        home.write(QStringLiteral("North Shop.dat"), "Menu:=1\r\n");
        home.write(QStringLiteral("North Shop-accounts.dat"), "SALES\r\nSTOCK\r\n");
        home.write(QStringLiteral("South Shop.dat"), "Menu:=2\r\n");
        home.write(QStringLiteral("South Shop-accounts.dat"), "PARTS\r\n");
        home.write(QStringLiteral("server.lst"),
                   "north,23,North Shop:North Shop\r\nsouth,2323,South Shop:South Shop\r\n");
        Reload();
    }
    void TearDown() override
    {
        // The next use loads the window again, for whatever description
        // that test gives.
        window->Unload();
        // The window and ReadConfig change these shared values, so each goes back to its default
        // for the next test.
        EncryptScripts = 0;
        HostDescription.clear();
        Settings = SessionSettings();
        ConfigFile.clear();
    }
    void Reload()
    {
        // Unloading drops the window's state, so instance() builds it again from the files as they
        // now stand. The pointer is taken again after every unload.
        Properties::instance().Unload();
        window = &Properties::instance();
    }
    // A click on the entry, as the user makes it.
    void ClickRow(QListWidget& list, int row)
    {
        // The list must be shown for visualItemRect to give a point inside its viewport.
        window->show();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    // Every file of the program folder with its bytes.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(home.path()).entryList(QDir::Files))
            files[name] = home.read(name);
        return files;
    }
    test::ProgramFolderScope home;
    // Answers requests from its queue in order and records each one, for checking after the click.
    test::DialogScript dialogs;
    Properties* window = nullptr;
};

} // namespace

TEST_F(ListEditing, EditsRoundTripThroughTheFilesPlainAndEnciphered)
{
    // The same edits run with enciphering off and then on.
    for (qint16 encrypt : {VbFalse, VbTrue}) {
        EncryptScripts = encrypt;
        Reload();
        window->SSTab2->setCurrentIndex(0);
        // The reply's surrounding spaces are expected to be trimmed before it is added.
        dialogs.answer(QStringLiteral("  Shop:=hello  "));
        window->Command1->click();
        // Edit works on the chosen row; row 0 is Login:=@userid.
        ClickRow(*window->List2, 0);
        dialogs.answer(QStringLiteral("Login:=@user"));
        window->Command3->click();

        window->SSTab2->setCurrentIndex(1);
        dialogs.answer(QStringLiteral("Menu 2:=2"));
        window->Command1->click();
        // Removes Menu:=1, leaving only the added line.
        ClickRow(*window->List5, 0);
        window->Command2->click();

        window->SSTab2->setCurrentIndex(2);
        dialogs.answer(QStringLiteral(" RETURNS "));
        window->Command1->click();
        // Row 1 is STOCK, since RETURNS was appended after it.
        ClickRow(*window->List7, 1);
        // Editing takes what is typed; no "=" is asked of an account.
        dialogs.answer(QStringLiteral("STORES"));
        window->Command3->click();

        const QStringList global = {"Login:=@user", "Shop:=hello"};
        const QStringList session = {"Menu 2:=2"};
        const QStringList accounts = {"SALES", "STORES", "RETURNS"};
        // The logon window's account list is expected to follow every account edit.
        EXPECT_EQ(ListItems(*fLogin::instance().lbAccountList), accounts) << encrypt;
        const QString files[] = {QStringLiteral("response.dat"), QStringLiteral("North Shop.dat"),
                                 QStringLiteral("North Shop-accounts.dat")};
        const QStringList* expected[] = {&global, &session, &accounts};
        for (int i = 0; i < 3; ++i) {
            const QByteArray bytes = home.read(files[i]);
            // Enciphered files are checked only by counting ScriptMarker, one per line: 2, 1 and 3
            // here.
            if (encrypt)
                EXPECT_EQ(bytes.count(ScriptMarker.toLatin1()), expected[i]->size()) << files[i].toStdString();
            else
                EXPECT_EQ(bytes, expected[i]->join(QStringLiteral("\r\n")).toLatin1() + "\r\n")
                    << files[i].toStdString();
        }

        // Reading the files again must give the same lists in both modes, and the session tab is
        // named after the description.
        Reload();
        EXPECT_EQ(ListItems(*window->List2), global) << encrypt;
        EXPECT_EQ(ListItems(*window->List5), session) << encrypt;
        EXPECT_EQ(ListItems(*window->List7), accounts) << encrypt;
        EXPECT_EQ(window->SSTab2->tabText(1), QStringLiteral("North Shop"));

        // Back to the fixture's lists for the next round.
        home.write(files[0], "Login:=@userid\r\n");
        home.write(files[1], "Menu:=1\r\n");
        home.write(files[2], "SALES\r\nSTOCK\r\n");
    }
    // The other host's files are never touched by North Shop's edits.
    EXPECT_EQ(home.read(QStringLiteral("South Shop.dat")), QByteArray("Menu:=2\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("South Shop-accounts.dat")), QByteArray("PARTS\r\n"));
    // No step may raise a message box; input requests are allowed.
    EXPECT_TRUE(std::none_of(dialogs.asked.cbegin(), dialogs.asked.cend(),
                             [](const Dialogs::Request& r) { return r.kind == Dialogs::Request::MessageBox; }));
}

TEST_F(ListEditing, TheButtonsFollowTheSelection)
{
    // Add, Remove and Edit are shared by every reply tab, and the server buttons sit in their own
    // pane.
    for (QPushButton* button : {window->Command1, window->Command2, window->Command3})
        EXPECT_TRUE(window->Frame2->isAncestorOf(button));
    for (QPushButton* button : window->SrvList)
        EXPECT_TRUE(window->ServerListPane->isAncestorOf(button));
    window->SSTab2->setCurrentIndex(0);
    // Remove and Edit start disabled, until a row is chosen.
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_FALSE(window->Command3->isEnabled());
    ClickRow(*window->List2, 0);
    EXPECT_TRUE(window->Command2->isEnabled());
    EXPECT_TRUE(window->Command3->isEnabled());
    // Changing tab leaves nothing chosen in the new list, so Remove is disabled again.
    window->SSTab2->setCurrentIndex(2);
    EXPECT_FALSE(window->Command2->isEnabled());

    ClickRow(*window->List7, 0);
    // Removing the chosen account clears the choice, while Add stays available.
    window->Command2->click();
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_FALSE(window->Command3->isEnabled());
    EXPECT_TRUE(window->Command1->isEnabled());
    EXPECT_EQ(home.read(QStringLiteral("North Shop-accounts.dat")), QByteArray("STOCK\r\n"));

    // With nothing selected any more, the handlers themselves do nothing; so
    // also when a Ctrl-click took the selection and left the current entry.
    const QMap<QString, QByteArray> before = Files();
    // Ctrl+Space toggles the current entry off, leaving a current item with no selection, in both
    // the server list and the account list.
    ClickRow(*window->List4, 0);
    QTest::keyClick(window->List4, Qt::Key_Space, Qt::ControlModifier);
    window->SSTab2->setCurrentIndex(2);
    ClickRow(*window->List7, 0);
    QTest::keyClick(window->List7, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(window->List7->currentItem());
    ASSERT_TRUE(window->List7->selectedItems().isEmpty());
    dialogs.asked.clear();
    // Called directly, past the disabled buttons, to show the handlers check the selection
    // themselves.
    window->Command2_Click();
    window->Command3_Click();
    window->SrvList_Click(1);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(ListItems(*window->List7), QStringList{"STOCK"});
    // No server was removed.
    EXPECT_EQ(window->List4->count(), 2);
    EXPECT_TRUE(dialogs.asked.isEmpty());

    Reload();
    // After a reload no server is chosen, so buttons 1 to 3 are off; button 0 is not checked here.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(window->SrvList[i]->isEnabled()) << i;
    ClickRow(*window->List4, 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(window->SrvList[i]->isEnabled()) << i;
    // Removing south rewrites server.lst with only north and disables the button, since nothing is
    // chosen any more.
    window->SrvList[1]->click();
    EXPECT_FALSE(window->SrvList[1]->isEnabled());
    EXPECT_EQ(home.read(QStringLiteral("server.lst")), QByteArray("north,23,North Shop:North Shop\r\n"));
}

TEST_F(ListEditing, EntriesChosenByKeysActAsAClickAndTabReachesTheButtonsTheyEnabled)
{
    // Keys go to whichever widget has focus, as a user's keystrokes would.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const auto focusedName = [] { return QApplication::focusWidget()->objectName(); };
    // From the control before the list, Tab reaches the list with its
    // first entry current and none chosen. Another reply tab shown and back
    // leaves none chosen: Space chooses the entry again.
    const std::vector<Qt::Key> choices[] = {
        {Qt::Key_Down},
        {Qt::Key_Space},
        {Qt::Key_End},
        {Qt::Key_Down, Qt::Key_Home},
        {Qt::Key_Space, Qt::Key_Backtab, Qt::Key_Right, Qt::Key_Left, Qt::Key_Tab, Qt::Key_Space}};
    // Every sequence must leave an entry chosen, so that Remove and Edit become enabled and Tab
    // can reach them.
    for (const auto& keys : choices) {
        SCOPED_TRACE(testing::Message() << "first key " << keys.front() << ", keys " << keys.size());
        // Rewritten each round, because the previous round removed a line. Two lines give Down and
        // End somewhere to move.
        home.write(QStringLiteral("response.dat"), "Login:=@userid\r\nReady:=go\r\n");
        Reload();
        window->show();
        // Key events and focus changes need the window to be active.
        QApplication::setActiveWindow(window);
        window->SSTab1->setCurrentIndex(ScriptingTab);
        window->SSTab2->tabBar()->setFocus();
        // Tab from the tab bar is expected to land on the list.
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->List2);
        for (Qt::Key key : keys)
            press(key);
        ASSERT_NE(window->List2->currentItem(), nullptr);
        EXPECT_TRUE(window->Command2->isEnabled());
        EXPECT_TRUE(window->Command3->isEnabled());
        press(Qt::Key_Tab);
        // Tab goes from the list to Add, then to Remove, which can take focus only because it is
        // now enabled.
        EXPECT_EQ(focusedName(), QStringLiteral("Command1"));
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("Command2"));
        const QString chosen = window->List2->currentItem()->text();
        window->Command2->click();
        // Remove takes away the entry that was current, whichever key chose it.
        EXPECT_FALSE(ListItems(*window->List2).contains(chosen));
    }

    // The server list: Down chooses "South Shop" as a click does.
    Reload();
    window->show();
    QApplication::setActiveWindow(window);
    window->SSTab1->setCurrentIndex(ConnectionTab);
    window->cbSecureConnection->setFocus();
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->List4);
    // Down moves from north to south and fills the host, port and description fields from the
    // south line.
    press(Qt::Key_Down);
    EXPECT_EQ(window->PropText[0]->text(), QStringLiteral("south"));
    EXPECT_EQ(window->PropText[1]->text(), QStringLiteral("2323"));
    EXPECT_EQ(window->PropText[4]->text(), QStringLiteral("South Shop"));
    // Choosing a server also makes its description the session's.
    EXPECT_EQ(HostDescription, QStringLiteral("South Shop"));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(window->SrvList[i]->isEnabled()) << i;
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("SrvList_0"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("SrvList_1"));
    // A click on the server chosen fills the fields again over an edit.
    window->PropText[0]->setText(QStringLiteral("typo"));
    // Row 1 is already chosen, yet the click still refills the fields.
    ClickRow(*window->List4, 1);
    EXPECT_EQ(window->PropText[0]->text(), QStringLiteral("south"));

    // Close keeps the server chosen as the session's.
    window->OptionsButt[2]->click();
    EXPECT_FALSE(window->isVisible());
    // The globals are reset so the values below can only come from the saved file.
    Settings = SessionSettings();
    HostDescription.clear();
    ConfigWindowItems saved;
    // ConfigFile names the file Close saved, and reading it back returns every item.
    ASSERT_EQ(ReadConfig(home.read(ConfigFile), saved), ConfigItemCount);
    EXPECT_EQ(Trim(Settings.HostName), QStringLiteral("south"));
    EXPECT_EQ(Settings.Port, 2323);
    EXPECT_EQ(Trim(HostDescription), QStringLiteral("South Shop"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(ListEditing, EmptyOrCancelledAnswersChangeNoLineButStillWriteTheList)
{
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Focus plus Space presses the button from the keyboard instead of calling click().
    auto press = [](QPushButton* button) {
        button->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };
    // A list file gone from the folder is there again after an Add left
    // empty, as the list of that tab is written.
    const struct {
        int tab;
        const char* file;
    } gone[] = {{0, "response.dat"}, {2, "North Shop-accounts.dat"}};
    // Each tab's list file is deleted first. An Add answered with blanks adds no line but still
    // writes the list, so the file exists again.
    for (const auto& g : gone) {
        ASSERT_TRUE(QFile::remove(home.file(QLatin1String(g.file))));
        window->SSTab2->setCurrentIndex(g.tab);
        dialogs.answer(QStringLiteral("   "));
        press(window->Command1);
        EXPECT_TRUE(QFile::exists(home.file(QLatin1String(g.file)))) << g.file;
    }

    // An Edit cancelled keeps the line chosen, and the list is written whole.
    window->SSTab2->setCurrentIndex(1);
    // Written with no trailing CRLF, so a rewrite shows up as the added CRLF.
    home.write(QStringLiteral("North Shop.dat"), "Menu:=1");
    ClickRow(*window->List5, 0);
    // No answer is queued, so the Edit request goes unanswered.
    press(window->Command3);
    EXPECT_EQ(home.read(QStringLiteral("North Shop.dat")), QByteArray("Menu:=1\r\n"));
    EXPECT_EQ(ListItems(*window->List5), QStringList{"Menu:=1"});
    EXPECT_EQ(window->List5->currentRow(), 0);
    // Two Add inputs from the loop, then the Edit input, which offers the current line under its
    // own title.
    ASSERT_EQ(dialogs.asked.size(), 3);
    EXPECT_EQ(dialogs.asked[2].initial, QStringLiteral("Menu:=1"));
    EXPECT_EQ(dialogs.asked[2].title, QStringLiteral("Edit data stream reply"));
    // The selection survives the cancelled Edit, so Remove stays enabled.
    EXPECT_TRUE(window->Command2->isEnabled());
}

TEST_F(ListEditing, RefusedEntriesNameTheirFieldAndChangeNoFile)
{
    struct Case {
        const char* host;
        const char* port;
        const char* description;
        const char* field; // named by the message
    };
    // Each case makes one field bad and keeps the others valid. The message is expected to begin
    // with that field's name and a colon.
    const Case cases[] = {
        {"fe80::1", "23", "Lab", "Name/Address"},
        {"a,b", "23", "Lab", "Name/Address"},
        {"lab", "", "Lab", "Port"},
        {"lab", "abc", "Lab", "Port"},
        {"lab", "0", "Lab", "Port"},
        {"lab", "70000", "Lab", "Port"},
        {"lab", "23,1", "Lab", "Port"},
        {"lab", "23", "Lab:2", "Description"},
        {"lab", "23", "   ", "Description"},
        {"lab", "23", "../Lab", "Description"},
        {"lab", "23", "a/b", "Description"},
        {"lab", "23", "a\\b", "Description"},
        {"lab", "23", ".hidden", "Description"},
        {"lab", "23", "tab\there", "Description"},
    };
    const QMap<QString, QByteArray> before = Files();
    for (const Case& c : cases) {
        // Cleared per case, so the count checked belongs to this case alone.
        dialogs.asked.clear();
        window->PropText[0]->setText(QString::fromUtf8(c.host));
        window->PropText[1]->setText(QString::fromUtf8(c.port));
        window->PropText[4]->setText(QString::fromUtf8(c.description));
        window->SrvList[0]->click();
        ASSERT_EQ(dialogs.asked.size(), 1) << c.description;
        EXPECT_EQ(dialogs.asked[0].style, Dialogs::Critical);
        EXPECT_TRUE(dialogs.asked[0].prompt.startsWith(QLatin1String(c.field) + QLatin1Char(':')))
            << dialogs.asked[0].prompt.toStdString();
        // Neither List4 nor List3 gains an entry; each keeps the fixture's two.
        EXPECT_EQ(window->List4->count(), 2) << c.description;
        EXPECT_EQ(window->List3->count(), 2) << c.description;
    }

    // A description the configuration cannot keep is refused as well.
    dialogs.asked.clear();
    window->PropText[0]->setText(QStringLiteral("lab"));
    window->PropText[1]->setText(QStringLiteral("23"));
    window->PropText[4]->setText(QStringLiteral("Lab \u6771"));
    window->SrvList[0]->click();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].prompt.startsWith(QStringLiteral("Description:")));

    dialogs.asked.clear();
    window->SSTab2->setCurrentIndex(0);
    // A reply without "=" is refused after the input, so two requests come, the second being
    // InvalidReplyMessage.
    dialogs.answer(QStringLiteral("no equals sign"));
    window->Command1->click();
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].prompt, InvalidReplyMessage);
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Error"));
    EXPECT_EQ(window->List2->count(), 1);
    // None of the refusals above wrote any file.
    EXPECT_EQ(Files(), before);
}

TEST_F(ListEditing, LinesTheFilesCannotKeepAreRefusedNamingTheCharacter)
{
    struct Case {
        int tab;
        bool edit;
        const char* typed;
        const char* caption;
        const char* named;
    };
    // Tabs 0 and 1 expect the caption "Reply:" and tab 2 "Account:". Edit cases change row 0 of
    // that tab's list.
    const Case cases[] = {
        {0, false, "price=\u20ac5", "Reply:", "\u20ac"}, {1, false, "Menu:=\u6771", "Reply:", "\u6771"},
        {2, false, "\u20acURO", "Account:", "\u20ac"},   {0, true, "Login:=\u0153", "Reply:", "\u0153"},
        {2, true, "SALES\u20ac", "Account:", "\u20ac"},
    };
    // Indexed by tab number.
    QListWidget* lists[] = {window->List2, window->List5, window->List7};
    for (qint16 encrypt : {VbFalse, VbTrue}) {
        EncryptScripts = encrypt;
        for (const Case& c : cases) {
            // Taken per case, since each refusal must leave the folder as it found it.
            const QMap<QString, QByteArray> before = Files();
            dialogs.asked.clear();
            window->SSTab2->setCurrentIndex(c.tab);
            if (c.edit)
                ClickRow(*lists[c.tab], 0);
            dialogs.answer(QString::fromUtf8(c.typed));
            (c.edit ? window->Command3 : window->Command1)->click();
            // The input request, then the refusal.
            ASSERT_EQ(dialogs.asked.size(), 2) << c.typed;
            const QString& prompt = dialogs.asked[1].prompt;
            EXPECT_TRUE(prompt.startsWith(QLatin1String(c.caption))) << prompt.toStdString();
            // The refusal is expected to quote the character, in double quotes.
            EXPECT_TRUE(prompt.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.named))))
                << prompt.toStdString();
            EXPECT_EQ(Files(), before) << c.typed;
            // The refused line never reaches the list.
            EXPECT_FALSE(ListItems(*lists[c.tab]).contains(QString::fromUtf8(c.typed))) << c.typed;
        }
    }
}

TEST_F(ListEditing, ServersRoundTripAndAddEachShownTextOnce)
{
    // The description contains a comma, and is still expected back unchanged below.
    window->PropText[0]->setText(QStringLiteral("10.0.0.5"));
    window->PropText[1]->setText(QStringLiteral("2424"));
    window->PropText[4]->setText(QStringLiteral("East, upstairs"));
    window->SrvList[0]->click();
    const QByteArray three = "north,23,North Shop:North Shop\r\nsouth,2323,South Shop:South Shop\r\n"
                             "10.0.0.5,2424,East, upstairs:East, upstairs\r\n";
    EXPECT_EQ(home.read(QStringLiteral("server.lst")), three);

    // The same shown text again adds nothing and writes nothing.
    home.write(QStringLiteral("server.lst"), three.chopped(2));
    // Only the host differs. The shown text is already listed, so nothing is added.
    window->PropText[0]->setText(QStringLiteral("elsewhere"));
    window->SrvList[0]->click();
    EXPECT_EQ(home.read(QStringLiteral("server.lst")), three.chopped(2));

    Reload();
    // Row 2 is the new server. Host and port come from the first two fields and the description
    // from after the colon, so the description's comma does no harm.
    ClickRow(*window->List4, 2);
    EXPECT_EQ(window->PropText[0]->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(window->PropText[1]->text(), QStringLiteral("2424"));
    EXPECT_EQ(window->PropText[4]->text(), QStringLiteral("East, upstairs"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(ListEditing, HandEditedEntriesFillWhatTheyHold)
{
    struct Case {
        const char* line;
        const char* host;
        const char* port;
    };
    // Lines missing parts fill only what they hold. A bare host leaves the port empty, a fourth
    // field before the colon is ignored, and empty host and port give empty fields.
    const Case cases[] = {{"h", "h", ""},
                          {"h,23", "h", "23"},
                          {"h,23,Dee:Dee", "h", "23"},
                          {"h,23,Dee,x:Dee", "h", "23"},
                          {",,:Dee", "", ""}};
    for (const Case& c : cases) {
        home.write(QStringLiteral("server.lst"), QByteArray(c.line) + "\r\n");
        Reload();
        ClickRow(*window->List4, 0);
        EXPECT_EQ(window->PropText[0]->text(), QLatin1String(c.host)) << c.line;
        EXPECT_EQ(window->PropText[1]->text(), QLatin1String(c.port)) << c.line;
    }
    // None of these lines raises a message.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(ListEditing, ListsAreWrittenOnlyUnderTheDescriptionTheyWereReadFor)
{
    const QByteArray north = home.read(QStringLiteral("North Shop-accounts.dat"));
    // Choosing south switches the session: the description, the tab text, the session and account
    // lists, and the logon window's accounts all follow.
    ClickRow(*window->List4, 1);
    EXPECT_EQ(HostDescription, QStringLiteral("South Shop"));
    EXPECT_EQ(window->SSTab2->currentIndex(), 0);
    EXPECT_EQ(window->SSTab2->tabText(1), QStringLiteral("South Shop"));
    EXPECT_EQ(ListItems(*window->List5), QStringList{"Menu:=2"});
    EXPECT_EQ(ListItems(*window->List7), QStringList{"PARTS"});
    EXPECT_EQ(ListItems(*fLogin::instance().lbAccountList), QStringList{"PARTS"});

    window->SSTab1->setCurrentIndex(ConnectionTab);
    // Server button 3 jumps to the accounts list on the scripting tab.
    window->SrvList[3]->click();
    EXPECT_EQ(window->SSTab1->currentIndex(), ScriptingTab);
    EXPECT_EQ(window->SSTab2->currentIndex(), 2);
    dialogs.answer(QStringLiteral("TOOLS"));
    window->Command1->click();
    // The add goes only to South's file, and North's stays byte for byte as before.
    EXPECT_EQ(home.read(QStringLiteral("South Shop-accounts.dat")), QByteArray("PARTS\r\nTOOLS\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("North Shop-accounts.dat")), north);

    // A description applied from the field: the lists shown are those of the
    // old one until they are read again, and no save writes them under the
    // new one.
    HostDescription = QStringLiteral("West Shop   ");
    home.write(QStringLiteral("West Shop-accounts.dat"), "WEST\r\n");
    // SaveINI reads the lists again for the trimmed description, without writing any of them.
    ASSERT_TRUE(window->SaveINI());
    EXPECT_EQ(home.read(QStringLiteral("West Shop-accounts.dat")), QByteArray("WEST\r\n"));
    EXPECT_EQ(ListItems(*window->List7), QStringList{"WEST"});
    EXPECT_EQ(window->SSTab2->tabText(1), QStringLiteral("West Shop"));
    EXPECT_EQ(home.read(QStringLiteral("South Shop-accounts.dat")), QByteArray("PARTS\r\nTOOLS\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("South Shop.dat")), QByteArray("Menu:=2\r\n"));

    // The same before an edit: the stale list is not the one edited.
    HostDescription = QStringLiteral("North Shop");
    window->SSTab2->setCurrentIndex(1);
    dialogs.answer(QStringLiteral("Quit:=q"));
    window->Command1->click();
    EXPECT_EQ(home.read(QStringLiteral("North Shop.dat")), QByteArray("Menu:=1\r\nQuit:=q\r\n"));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("West Shop.dat"))));
    EXPECT_TRUE(std::none_of(dialogs.asked.cbegin(), dialogs.asked.cend(),
                             [](const Dialogs::Request& r) { return r.kind == Dialogs::Request::MessageBox; }));
}

TEST_F(ListEditing, BlankDescriptionsAccountsAreNotSavedUnderOldEntry)
{
    // A blank description at load: the window reads the file with the blank stem, and the session
    // takes "Old Entry".
    HostDescription.clear();
    home.write(QStringLiteral("-accounts.dat"), "SALES\r\n");
    Reload();
    EXPECT_EQ(ListItems(*window->List7), QStringList{"SALES"});
    EXPECT_EQ(HostDescription, QStringLiteral("Old Entry"));

    window->SSTab2->setCurrentIndex(2);
    dialogs.answer(QStringLiteral("STOCK"));
    // The add is saved under Old Entry, starting from that file as it stands (it does not exist),
    // and the blank-stem file keeps its line.
    window->Command1->click();
    EXPECT_EQ(home.read(QStringLiteral("Old Entry-accounts.dat")), QByteArray("STOCK\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("-accounts.dat")), QByteArray("SALES\r\n"));
}

TEST_F(ListEditing, AServerThatDoesNotFitTheFieldsLeavesThemAsTheyWere)
{
    const QString host = QStringLiteral("very-long-host-name.branch.example.com");
    // One character over the description width.
    const QString description = QString(HostDescriptionWidth + 1, QLatin1Char('d'));
    // Row 0 holds a host too long for its field, and row 1 a description too long for its own.
    home.write(QStringLiteral("server.lst"), (host + QStringLiteral(",23,Long:Long\r\nshort,23,") + description +
                                              QLatin1Char(':') + description + QStringLiteral("\r\n"))
                                                 .toLatin1());
    Reload();
    // A typed host that must survive the refused choice.
    window->PropText[0]->setText(QStringLiteral("kept.host"));
    for (int row : {0, 1}) {
        dialogs.asked.clear();
        ClickRow(*window->List4, row);
        // One message per click, naming the field that did not fit. The typed fields, the
        // description and the disabled server button stay as they were.
        ASSERT_EQ(dialogs.asked.size(), 1) << row;
        EXPECT_TRUE(dialogs.asked[0].prompt.startsWith(row == 0 ? QStringLiteral("Name/Address:")
                                                                : QStringLiteral("Description:")))
            << row;
        EXPECT_EQ(window->PropText[0]->text(), QStringLiteral("kept.host")) << row;
        EXPECT_EQ(window->PropText[4]->text(), QStringLiteral("North Shop")) << row;
        EXPECT_EQ(HostDescription, QStringLiteral("North Shop")) << row;
        EXPECT_FALSE(window->SrvList[2]->isEnabled()) << row;
    }
}

TEST_F(ListEditing, UnsafeServerDescriptionIsNotTakenOn)
{
    // The description starts with "../" and is expected to be refused when chosen.
    home.write(QStringLiteral("server.lst"), "evil,23,x:../North Shop\r\n");
    Reload();
    const QMap<QString, QByteArray> before = Files();
    ClickRow(*window->List4, 0);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].prompt.startsWith(QStringLiteral("Description:")));
    EXPECT_EQ(HostDescription, QStringLiteral("North Shop"));
    // The host field stays empty as loaded, not filled from the refused line.
    EXPECT_EQ(window->PropText[0]->text(), QString());
    EXPECT_FALSE(window->SrvList[2]->isEnabled());
    EXPECT_EQ(Files(), before);
    // It can still be taken out of the list.
    window->SrvList[1]->click();
    EXPECT_EQ(window->List4->count(), 0);
    EXPECT_EQ(home.read(QStringLiteral("server.lst")), QByteArray());
}

TEST_F(ListEditing, FailedSaveKeepsWhatWasTyped)
{
    // The file turns into a folder behind the window's back: no write can
    // replace it.
    QFile::remove(home.file(QStringLiteral("response.dat")));
    // A folder now stands where the file was.
    QDir(home.path()).mkdir(QStringLiteral("response.dat"));
    window->SSTab2->setCurrentIndex(0);
    dialogs.answer(QStringLiteral("Shop:=hello"));
    // The add stays in the list although the write failed, and a message box reports the failure.
    window->Command1->click();
    EXPECT_EQ(ListItems(*window->List2), (QStringList{"Login:=@userid", "Shop:=hello"}));
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].kind, Dialogs::Request::MessageBox);

    QDir(home.path()).rmdir(QStringLiteral("response.dat"));
    home.write(QStringLiteral("response.dat"), "Login:=@userid\r\n");
    // Once the file can be written again, saving puts the kept line after the file's existing one.
    ASSERT_TRUE(window->SaveResponses());
    EXPECT_EQ(home.read(QStringLiteral("response.dat")), QByteArray("Login:=@userid\r\nShop:=hello\r\n"));
}

TEST_F(ListEditing, ApplyRefusesADescriptionThatCannotNameTheFilesAndTheListsFollowOneItTakes)
{
    // Descriptions with path separators, a parent-folder part, a leading dot or a tab. The port is
    // valid, so Description is the field refused.
    for (const char* bad : {"../North Shop", "a/b", "a\\b", ".hidden", "tab\there"}) {
        dialogs.asked.clear();
        window->PropText[1]->setText(QStringLiteral("23"));
        window->PropText[4]->setText(QString::fromLatin1(bad));
        window->OptionsButt_Click(0);
        ASSERT_EQ(dialogs.asked.size(), 1) << bad;
        EXPECT_TRUE(dialogs.asked[0].prompt.startsWith(QStringLiteral("Description:"))) << bad;
        EXPECT_EQ(HostDescription, QStringLiteral("North Shop")) << bad;
        // Nothing is saved, so the configuration file does not appear.
        EXPECT_FALSE(QFile::exists(home.file(ConfigFile))) << bad;
    }

    const QMap<QString, QByteArray> before = Files();
    dialogs.asked.clear();
    window->PropText[4]->setText(QStringLiteral("South Shop"));
    // Applying an acceptable description reads that host's lists again and writes none of the four
    // list files.
    window->OptionsButt_Click(0);
    EXPECT_EQ(ListItems(*window->List5), QStringList{"Menu:=2"});
    EXPECT_EQ(ListItems(*window->List7), QStringList{"PARTS"});
    EXPECT_EQ(window->SSTab2->tabText(1), QStringLiteral("South Shop"));
    for (const QString& name : {QStringLiteral("North Shop.dat"), QStringLiteral("North Shop-accounts.dat"),
                                QStringLiteral("South Shop.dat"), QStringLiteral("South Shop-accounts.dat")})
        EXPECT_EQ(home.read(name), before.value(name)) << name.toStdString();

    // A blank one stands for "Old Entry", as on loading.
    window->PropText[4]->clear();
    window->OptionsButt_Click(0);
    EXPECT_EQ(HostDescription, QStringLiteral("Old Entry"));
    // No Old Entry.dat exists, so the session list is empty.
    EXPECT_EQ(window->List5->count(), 0);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// The second session of the program on the same folder, as Launch Session
// starts it: it adds a reply and an account through its own window. It runs
// only as the child the test below starts.
TEST(SecondSession, AddsAReplyAndAnAccount)
{
    // Skipped unless started by the test below with ZOR_SECOND_SESSION set.
    if (qEnvironmentVariableIsEmpty("ZOR_SECOND_SESSION"))
        GTEST_SKIP() << "runs as the second session of SessionsOnOneFolderKeepEachOthersLines";
    LoadScriptKeys();
    ConfigFile = QStringLiteral("none.ntt");
    HostDescription = QStringLiteral("North Shop");
    test::DialogScript dialogs;
    // First use of the singleton in this process, so it loads North Shop's lists from the shared
    // folder.
    Properties& window = Properties::instance();
    window.SSTab2->setCurrentIndex(0);
    dialogs.answer(QStringLiteral("Other:=2"));
    window.Command1->click();
    window.SSTab2->setCurrentIndex(2);
    dialogs.answer(QStringLiteral("OTHER"));
    window.Command1->click();
    EXPECT_TRUE(window.SaveINI());
    // Only the two inputs were asked; no message box came.
    EXPECT_EQ(dialogs.asked.size(), 2);
}

TEST_F(ListEditing, SessionsOnOneFolderKeepEachOthersLines)
{
    // This window read the lists before the other session changed them.
    const test::OtherProcessRun second =
        test::RunInOtherProcess(home.path(), "ZOR_SECOND_SESSION", QStringLiteral("SecondSession.*"));
    ASSERT_TRUE(second.Passed) << second.Output.toStdString();
    const QByteArray global = "Login:=@userid\r\nOther:=2\r\n";
    const QByteArray accounts = "SALES\r\nSTOCK\r\nOTHER\r\n";
    ASSERT_EQ(home.read(QStringLiteral("response.dat")), global);
    ASSERT_EQ(home.read(QStringLiteral("North Shop-accounts.dat")), accounts);

    // Logging on saves the configuration: no list this session left alone.
    ASSERT_TRUE(window->SaveINI());
    EXPECT_EQ(home.read(QStringLiteral("response.dat")), global);
    EXPECT_EQ(home.read(QStringLiteral("North Shop-accounts.dat")), accounts);

    // Each change is made to the file as it stands.
    window->SSTab2->setCurrentIndex(0);
    dialogs.answer(QStringLiteral("Mine:=1"));
    // The add reads the file again first, so row 0 is now Login:=@userid. Removing it leaves the
    // other session's line.
    window->Command1->click();
    ClickRow(*window->List2, 0);
    window->Command2->click();
    EXPECT_EQ(home.read(QStringLiteral("response.dat")), QByteArray("Other:=2\r\nMine:=1\r\n"));
    EXPECT_EQ(ListItems(*window->List2), (QStringList{"Other:=2", "Mine:=1"}));
    window->SSTab2->setCurrentIndex(2);
    // Row 1 of the shown accounts is STOCK. The edit keeps OTHER, which the other session added.
    ClickRow(*window->List7, 1);
    dialogs.answer(QStringLiteral("STORES"));
    window->Command3->click();
    EXPECT_EQ(home.read(QStringLiteral("North Shop-accounts.dat")), QByteArray("SALES\r\nSTORES\r\nOTHER\r\n"));
    EXPECT_EQ(ListItems(*fLogin::instance().lbAccountList), (QStringList{"SALES", "STORES", "OTHER"}));
    // A final save writes nothing over the lists just changed.
    ASSERT_TRUE(window->SaveINI());
    EXPECT_EQ(home.read(QStringLiteral("response.dat")), QByteArray("Other:=2\r\nMine:=1\r\n"));
}
