/*
 * Drives the session window's menu, popup and toolbar actions and checks what each does. The
 * fixture swaps Shell()'s StartProgram and OpenDocument for recorders, so no program is started
 * and no document opened, while DialogScript answers and records the dialogs and WhenModal handles
 * the next modal window. The fixture copies the shell link and ConfigFile on construction and puts
 * both back in TearDown, so a test's replaced hooks do not reach the next one. One test on
 * ScreenTextLayout stands alone and restores the entity table itself.
 */
#include "core/SharedState.h"
#include "devices/ModPrinter.h"
#include "session/BusyAnimation.h"
#include "session/ScreenPrint.h"
#include "session/ShellLink.h"
#include "session/fConnection.h"
#include "settings/Properties.h"
#include "settings/fSpawn.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RawPrinterRecorder.h"
#include "tests/support/TestSupport.h"
#include "tools/fHelpAbout.h"
#include "tools/fPrintType.h"
#include "tools/fTips.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace zor;
using test::WhenModal;

namespace {

// Arranges for the next modal, which must be an fPrintType, to have the option at index `option`
// checked and then Command1 clicked. A negative option leaves the choice as it was. It must be
// called before the action that opens the chooser.
void ChoosePrintType(int option)
{
    WhenModal([option](QWidget& modal) {
        auto* chooser = qobject_cast<fPrintType*>(&modal);
        // ASSERT_NE only returns from this lambda, so a wrong modal fails the test and leaves the
        // window untouched.
        ASSERT_NE(chooser, nullptr);
        if (option >= 0)
            chooser->optPrintType[static_cast<size_t>(option)]->setChecked(true);
        chooser->Command1->click();
    });
}

class ShellTest : public ::testing::Test {
protected:
    fConnection& window = fConnection::instance();
    test::ProgramFolderScope folder;
    test::DialogScript dialogs;
    // A copy of the shell link, taken at construction before SetUp replaces its callbacks, and
    // copied back in TearDown.
    ShellLink saved = Shell();
    QList<QStringList> started; // program, then its arguments
    // Paths given to OpenDocument, plus the "tips" and "reports" markers that the first test's
    // hooks add.
    QStringList opened;
    QString savedConfig = ConfigFile;

    void SetUp() override
    {
        window.show();
        ConfigFile = QStringLiteral("shop.ntt");
        // Unchecked so that the console opens without the password prompt the console test shows
        // when this box is checked.
        Properties::instance().PropCheck[12]->setChecked(false);
        // Records the program and then its arguments, and reports success, so spawning items can
        // be checked without a real process.
        Shell().StartProgram = [this](const QString& program, const QStringList& arguments) {
            started << (QStringList{program} + arguments);
            return true;
        };
        Shell().OpenDocument = [this](const QString& path) {
            opened << path;
            return true;
        };
    }

    void TearDown() override
    {
        Shell() = saved;
        ConfigFile = savedConfig;
        // Hidden again so the next test starts with both panels closed.
        window.Console->hide();
        window.frTenKey->hide();
    }

    // Only message boxes count, so the input and printer dialogs the script answers do not show up
    // as complaints.
    QStringList MessagesAsked() const
    {
        QStringList texts;
        for (const Dialogs::Request& request : dialogs.asked)
            if (request.kind == Dialogs::Request::MessageBox)
                texts << request.prompt;
        return texts;
    }
};

} // namespace

// The chosen name must reach the new process after "--" as one argument, space included, and the
// window's own ConfigFile must stay shop.ntt.
TEST_F(ShellTest, EveryMenuAndToolbarItemDoesItsWork)
{
    // A name Qt would take for its own option, were it not after "--".
    Shell().ChooseConfiguration = [] { return QStringLiteral("-style=b c.ntt"); };
    Shell().ShowTips = [this] { opened << QStringLiteral("tips"); };
    Shell().ShowReportViewer = [this] { opened << QStringLiteral("reports"); };
    folder.write(QStringLiteral("userg2.html"), "<html></html>");
    const QString program = QCoreApplication::applicationFilePath();
    const QString guide = folder.file(QStringLiteral("userg2.html"));

    struct Row {
        QAction* item;
        std::function<void()> check;
    };
    const auto spawned = [&] {
        EXPECT_EQ(started, (QList<QStringList>{{program, "--", "-style=b c.ntt"}}));
        EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));
    };
    const auto saved = [&] { EXPECT_FALSE(folder.read(QStringLiteral("shop.ntt")).isEmpty()); };
    const auto consoleShown = [&] { EXPECT_FALSE(window.Console->isHidden()); };
    const auto guideOpened = [&] { EXPECT_EQ(opened, QStringList{guide}); };
    const auto reportsOpened = [&] { EXPECT_EQ(opened, QStringList{"reports"}); };
    const Row rows[] = {
        {window.SpawnMnu, spawned},
        {window.puSpawn, spawned},
        {window.ToolbarButton("spawn"), spawned},
        {window.SaveMnu, saved},
        {window.puSave, saved},
        {window.ToolbarButton("save"), saved},
        {window.ConsoleMnu, consoleShown},
        {window.puConsole, consoleShown},
        {window.ToolbarButton("console"), consoleShown},
        {window.HelpContents, guideOpened},
        {window.ToolbarButton("help"), guideOpened},
        {window.HelpSearch, [&] { EXPECT_EQ(opened, QStringList{"tips"}); }},
        {window.mnuReportView, reportsOpened},
        {window.puReportViewer, reportsOpened},
        {window.ToolbarButton("reportviewer"), reportsOpened},
        {window.ToolbarButton("TenKey"), [&] { EXPECT_FALSE(window.frTenKey->isHidden()); }},
    };
    // Each row clears the recorders, deletes shop.ntt and hides both panels, so its check sees
    // only its own item's effect. The "saved" check depends on that deletion.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item->objectName().toStdString());
        started.clear();
        opened.clear();
        QFile::remove(folder.file(QStringLiteral("shop.ntt")));
        window.Console->hide();
        window.frTenKey->hide();
        row.item->trigger();
        row.check();
    }
    EXPECT_TRUE(MessagesAsked().isEmpty()) << MessagesAsked().join('|').toStdString();
}

TEST_F(ShellTest, ModalItemsOpenTheirWindows)
{
    // All three Properties entries must open the modal named "Properties". The handler closes it
    // with done(0) so the trigger returns.
    for (QAction* item : {window.PropertiesMnu, window.puProperties, window.ToolbarButton("properties")}) {
        QString shown;
        WhenModal([&shown](QWidget& modal) {
            shown = modal.objectName();
            static_cast<QDialog&>(modal).done(0);
        });
        item->trigger();
        EXPECT_EQ(shown, QStringLiteral("Properties")) << item->objectName().toStdString();
    }

    QString version;
    WhenModal([&version](QWidget& modal) {
        auto* about = qobject_cast<fHelpAbout*>(&modal);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About ZOR Graphical User Interface"));
        version = about->Label4->text();
        about->Command1->click();
    });
    window.HelpAbout->trigger();
    EXPECT_EQ(version, QStringLiteral("Version ") + VersionNumber() + VersionSuffix);
    EXPECT_EQ(version, QStringLiteral("Version 1.0.01"));
}

TEST_F(ShellTest, RefreshRedrawsTheScreenFromTheEntities)
{
    // The image is drawn, painted over in magenta, and then must come back pixel for pixel after
    // Refresh. This shows that Refresh redraws from the entities.
    window.DrawEntities();
    const QImage drawn = window.MainPic->Image();
    window.MainPic->Image().fill(Qt::magenta);
    window.mnuRefresh->trigger();
    EXPECT_EQ(window.MainPic->Image(), drawn);
}

TEST_F(ShellTest, UnknownToolbarKeysAndTheDropDownButtonDoNothing)
{
    Shell().ChooseConfiguration = [] { return QStringLiteral("x.ntt"); };
    // An unknown key starts nothing, and neither does "Spawn", although the "spawn" button does,
    // so key matching here depends on case. The drop-down button also starts nothing and asks
    // nothing.
    window.Toolbar_ButtonClick(QStringLiteral("nosuchkey"));
    window.Toolbar_ButtonClick(QStringLiteral("Spawn"));
    window.ToolbarButton(QStringLiteral("systemfunctions"))->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// Uses the real fSpawn launcher and tips windows instead of the hooks. The launcher's name reaches
// StartProgram after "--", and the tips file's first line inside the braces becomes the caption.
TEST_F(ShellTest, LaunchSessionAndTipsOpenTheRealWindows)
{
    folder.write(QStringLiteral("other.ntt"), "x");
    folder.write(QStringLiteral("tips.txt"), "{First\r\nUse the menu.\r\n}\r\n");
    QString launcherTitle;
    WhenModal([&launcherTitle](QWidget& modal) {
        auto* launcher = qobject_cast<fSpawn*>(&modal);
        ASSERT_NE(launcher, nullptr);
        launcherTitle = launcher->windowTitle();
        launcher->Text1->setText(QStringLiteral("other.ntt"));
        launcher->SpawnButt[0]->click();
    });
    window.puSpawn->trigger();
    EXPECT_EQ(launcherTitle, QStringLiteral("Launch ZOR GUI Connection"));
    EXPECT_EQ(started, (QList<QStringList>{{QCoreApplication::applicationFilePath(), "--", "other.ntt"}}));
    EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));

    QString tip;
    WhenModal([&tip](QWidget& modal) {
        auto* tips = qobject_cast<fTips*>(&modal);
        ASSERT_NE(tips, nullptr);
        tip = tips->TipCaption->text();
        tips->Command1->click();
    });
    window.HelpSearch->trigger();
    EXPECT_EQ(tip, QStringLiteral("First"));
    EXPECT_TRUE(MessagesAsked().isEmpty()) << MessagesAsked().join('|').toStdString();
}

TEST_F(ShellTest, SpawnStartsNothingWhenCancelledAndTellsWhenTheStartFails)
{
    // A name of blanks only starts nothing and asks nothing. ConfigFile is back to shop.ntt
    // although the chooser changed it.
    Shell().ChooseConfiguration = [] {
        ConfigFile = QStringLiteral("   ");
        return QStringLiteral("   ");
    };
    window.puSpawn->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));
    EXPECT_TRUE(dialogs.asked.isEmpty());

    Shell().ChooseConfiguration = [] {
        ConfigFile = QStringLiteral("other.ntt");
        return ConfigFile;
    };
    // When the start fails, one message names the configuration, and ConfigFile is still restored.
    Shell().StartProgram = [](const QString&, const QStringList&) { return false; };
    window.puSpawn->trigger();
    EXPECT_EQ(MessagesAsked(), QStringList{"Unable to start a new session with other.ntt"});
    EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));
}

TEST_F(ShellTest, SaveAsWritesTheNewNameOrRefusesIt)
{
    // The typed extension is replaced, so "abc.txt" becomes abc.ntt, which is written and becomes
    // the current configuration.
    dialogs.answer(QStringLiteral("abc.txt"));
    window.saveasmnu->trigger();
    EXPECT_EQ(ConfigFile, QStringLiteral("abc.ntt"));
    EXPECT_FALSE(folder.read(QStringLiteral("abc.ntt")).isEmpty());
    ASSERT_FALSE(dialogs.asked.isEmpty());
    EXPECT_EQ(dialogs.asked.front().prompt, QStringLiteral("Enter the name of the new configuration:"));
    EXPECT_EQ(dialogs.asked.front().title, QStringLiteral("Save As"));

    // An empty answer does nothing.
    dialogs.asked.clear();
    dialogs.answer(QString());
    window.puSaveAs->trigger();
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(ConfigFile, QStringLiteral("abc.ntt"));

    // A parent path, an absolute path, a bare extension and a backslash are each refused with a
    // second, exclamation dialog. ConfigFile stays abc.ntt, and no file is made outside the
    // folder.
    for (const char* typed : {"../x", "/tmp/x", ".ntt", "a\\b"}) {
        dialogs.asked.clear();
        dialogs.answer(QLatin1String(typed));
        window.puSaveAs->trigger();
        EXPECT_EQ(ConfigFile, QStringLiteral("abc.ntt")) << typed;
        ASSERT_EQ(dialogs.asked.size(), 2) << typed;
        EXPECT_EQ(dialogs.asked[1].style, Dialogs::Exclamation) << typed;
        EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Save As")) << typed;
    }
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("../x.ntt"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.ntt")));
}

TEST_F(ShellTest, SaveAsOverAnExistingFileAsksFirst)
{
    folder.write(QStringLiteral("old.ntt"), "keep");
    // The answers are used in order: first the name, then No to the overwrite question, so old.ntt
    // keeps its 4 bytes and ConfigFile is unchanged.
    dialogs.answer(QStringLiteral("old"));
    dialogs.answer(int(Dialogs::No));
    window.puSaveAs->trigger();
    EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));
    EXPECT_EQ(folder.read(QStringLiteral("old.ntt")), QByteArray("keep"));
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].prompt, QStringLiteral("This configuration file already exists.  Overwrite?"));
    EXPECT_EQ(dialogs.asked[1].style, 36);
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Save As"));

    // With Yes, ConfigFile takes the name as typed, and the file grows past the 4 bytes of "keep".
    dialogs.answer(QStringLiteral("OLD.ntt"));
    dialogs.answer(int(Dialogs::Yes));
    window.puSaveAs->trigger();
    EXPECT_EQ(ConfigFile, QStringLiteral("OLD.ntt"));
    EXPECT_GT(folder.read(QStringLiteral("OLD.ntt")).size(), 4);
}

TEST_F(ShellTest, SaveAsThatCannotWriteKeepsTheOldName)
{
    QDir(folder.path()).mkdir(QStringLiteral("taken.ntt")); // a folder: no file can be written there
    dialogs.answer(QStringLiteral("taken"));
    dialogs.answer(int(Dialogs::Yes));
    window.puSaveAs->trigger();
    EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));
    EXPECT_GE(MessagesAsked().size(), 2); // the overwrite question and the failure
}

// A missing guide opens nothing and gives a message with its full path. A guide that exists but
// that OpenDocument fails on gives the same message, in exclamation style.
TEST_F(ShellTest, HelpFileMissingOrNotOpenedIsReported)
{
    const QString guide = folder.file(QStringLiteral("userg2.html"));
    window.HelpContents->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(MessagesAsked(), QStringList{"Unable to open the help file " + guide});

    folder.write(QStringLiteral("userg2.html"), "<html></html>");
    Shell().OpenDocument = [](const QString&) { return false; };
    dialogs.asked.clear();
    window.HelpContents->trigger();
    EXPECT_EQ(MessagesAsked(), QStringList{"Unable to open the help file " + guide});
    EXPECT_EQ(dialogs.asked.front().style, Dialogs::Exclamation);
}

// Runs the shipped program-folder.sh on the test folder. back3.bmp shows the folder was filled,
// and Help then opens that folder's userg2.html.
TEST_F(ShellTest, TheRunScriptsProgramFolderHoldsTheGuideThatHelpOpens)
{
    QProcess setUp;
    setUp.start(QStringLiteral("bash"), {QStringLiteral(ZOR_SOURCE_DIR "/scripts/program-folder.sh"), folder.path()});
    ASSERT_TRUE(setUp.waitForFinished(10000));
    ASSERT_EQ(setUp.exitCode(), 0) << setUp.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("back3.bmp"))));
    window.HelpContents->trigger();
    EXPECT_EQ(opened, QStringList{folder.file(QStringLiteral("userg2.html"))});
    EXPECT_TRUE(MessagesAsked().isEmpty());
}

TEST_F(ShellTest, TheShippedGuideIsAPageOfItsOwn)
{
    QFile guide(QStringLiteral(ZOR_SOURCE_DIR "/resources/userg2.html"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QByteArray page = guide.readAll();
    EXPECT_TRUE(page.contains("<title>ZOR GUI User Guide</title>"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(ZOR_BINARY_DIR "/userg2.html")));
}

// showConsole toggles the console. The first call shows the banner and a blank line, the second
// hides it, and the third shows it without a second banner. The cursor ends at characterCount() -
// 1, because that count includes the document's final paragraph separator.
TEST_F(ShellTest, ConsoleShowsItsBannerOnceAndHidesOnTheSecondCall)
{
    window.ConsoleText->ClearText();
    window.showConsole();
    EXPECT_FALSE(window.Console->isHidden());
    const QString banner = QStringLiteral("ZOR Suite ") + VersionNumber() + QStringLiteral(" Console");
    EXPECT_EQ(window.ConsoleText->Text(), banner + QStringLiteral("\n\n"));
    window.showConsole();
    EXPECT_TRUE(window.Console->isHidden());
    window.showConsole();
    EXPECT_EQ(window.ConsoleText->Text().count(banner), 1);
    EXPECT_EQ(window.ConsoleText->textCursor().position(), window.ConsoleText->document()->characterCount() - 1);

    // With the settings locked, an empty password opens nothing.
    window.Console->hide();
    // With the settings locked, the handler closes the password prompt with done(0), and the
    // console must stay hidden.
    Properties::instance().PropCheck[12]->setChecked(true);
    WhenModal([](QWidget& prompt) { static_cast<QDialog&>(prompt).done(0); });
    window.showConsole();
    EXPECT_TRUE(window.Console->isHidden());
    Properties::instance().PropCheck[12]->setChecked(false);
}

TEST_F(ShellTest, ClockShowsHoursAndMinutesAndTheBusyPictureTurns)
{
    // The clock only changes on Timer1's timeout. "x" is still there 50 ms later, and invoking the
    // timeout directly brings back the hh:mm form.
    QLabel& clock = *window.StatusPanels[7];
    static const QRegularExpression hhmm(QStringLiteral("^\\d\\d:\\d\\d$"));
    EXPECT_TRUE(hhmm.match(clock.text()).hasMatch()) << clock.text().toStdString();
    clock.setText(QStringLiteral("x"));
    QTest::qWait(50);
    EXPECT_EQ(clock.text(), QStringLiteral("x"));
    QMetaObject::invokeMethod(window.Timer1, "timeout");
    EXPECT_TRUE(hhmm.match(clock.text()).hasMatch()) << clock.text().toStdString();

    // Timer2 advances AnimFrame only while lWorking is visible. From 0, one tick moves it to
    // BusyFirstFrame + 1.
    window.AnimFrame = 0;
    window.lWorking->hide();
    QMetaObject::invokeMethod(window.Timer2, "timeout");
    EXPECT_EQ(window.AnimFrame, 0);
    window.lWorking->show();
    QMetaObject::invokeMethod(window.Timer2, "timeout");
    EXPECT_EQ(window.AnimFrame, BusyFirstFrame + 1);
    window.lWorking->hide();
}

TEST_F(ShellTest, TenKeyFromTheToolbarOpensPinned)
{
    InputBackColor = 0x00FFFF; // yellow, red in the low byte
    TenKeyPinned = 0;
    // Opening the pad from the toolbar leaves it 355 wide with no title and keys 14 to 21 hidden.
    // Enter and the point are shown as stacked lines, the input box gets the InputBackColor, and
    // TenKeyPinned is set to 1.
    window.Toolbar_ButtonClick(QStringLiteral("TenKey"));
    EXPECT_FALSE(window.frTenKey->isHidden());
    EXPECT_EQ(window.frTenKey->width(), 355);
    EXPECT_TRUE(window.frTenKey->title().isEmpty());
    for (int k = 14; k <= 21; ++k)
        EXPECT_TRUE(window.cbTenKey[static_cast<size_t>(k)]->isHidden()) << k;
    EXPECT_EQ(window.cbTenKey[12]->text(), QStringLiteral("E\nn\nt\ne\nr"));
    EXPECT_EQ(window.cbTenKey[10]->text(), QStringLiteral(".\n "));
    EXPECT_EQ(window.tbTenKey->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(TenKeyPinned, 1);
    TenKeyPinned = 0;
}

// Only the first EntityCount entities are laid out, so index 5 is ignored. Captions are trimmed,
// action and small buttons are left out, and a box still gives an empty text at its cell. Cells
// scale by 135 across and 300 down, so (2,3) gives (270,900), (0,10) gives (0,3000) and (79,24)
// gives (10665,7200). A count of -1 gives nothing.
TEST(ScreenTextLayout, CaptionsAtTheirCellsButtonsLeftOut)
{
    // The table and count are restored at the end. No ASSERT comes before that, so the restore
    // always runs.
    const auto saved = Entities;
    const qint16 savedCount = EntityCount;
    Entities.fill(Entity{});
    const struct {
        qint16 kind, x, y;
        const char* caption;
    } screen[] = {
        {KindFieldCaption, 2, 3, "  Name  "}, {KindActionButton, 4, 4, "OK"},
        {KindSmallButton, 5, 5, "X"},         {KindBox, 0, 10, ""},
        {KindField, 79, 24, "Last"},
    };
    for (size_t i = 0; i < std::size(screen); ++i) {
        Entity& e = Entities[i];
        e.EntityType = screen[i].kind;
        e.X = screen[i].x;
        e.Y = screen[i].y;
        e.SetCaption(QString::fromLatin1(screen[i].caption));
    }
    Entities[5].SetCaption(QStringLiteral("beyond the count"));
    EntityCount = 5;
    const std::vector<PrintedText> expected = {{270, 900, "Name"}, {0, 3000, ""}, {79 * 135, 24 * 300, "Last"}};
    EXPECT_EQ(ScreenTextLayout(), expected);
    EntityCount = -1;
    EXPECT_TRUE(ScreenTextLayout().empty());
    Entities = saved;
    EntityCount = savedCount;
}

TEST_F(ShellTest, PrintingTheScreenSendsADocumentToTheChosenPrinter)
{
    // LoadPrinters reads the recorder's printer list. While that list is empty, printing the
    // screen only says "No printer".
    test::RawPrinterScope raw;
    LoadPrinters();
    // With none installed the user is told so.
    ChoosePrintType(1);
    window.puPrint->trigger();
    EXPECT_EQ(MessagesAsked(), QStringList{"No printer"});
    dialogs.asked.clear();

    raw->printers = QStringList{QStringLiteral("Desk"), QStringLiteral("Back")};
    LoadPrinters();
    Entities[0].SetCaption(QStringLiteral("Counter 1"));
    Entities[0].EntityType = KindFieldCaption;
    EntityCount = 1;
    // Options 0 and 1 each give one PDF job of more than 500 bytes to "Back", the printer chosen
    // in the dialog.
    for (int option : {0, 1}) {
        ChoosePrintType(option);
        dialogs.answer(QStringLiteral("Back"));
        window.puPrint->trigger();
        ASSERT_EQ(raw->jobs.size(), option + 1);
        const test::RawPrinterRecorder::Job& job = raw->jobs.back();
        EXPECT_EQ(job.Printer, QStringLiteral("Back")) << option;
        EXPECT_EQ(job.Format, QStringLiteral("pdf")) << option;
        EXPECT_TRUE(job.Text.startsWith(QStringLiteral("%PDF-"))) << option;
        EXPECT_GT(job.Text.size(), 500) << option;
    }
    EntityCount = 0;
    // The dialog offers the installed printers, the first one chosen.
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].kind, Dialogs::Request::Printer);
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Desk\nBack"));
    EXPECT_EQ(dialogs.asked[0].initial, QStringLiteral("Desk"));

    // Cancel in the chooser or in the printer dialog prints nothing and says nothing.
    ChoosePrintType(-1);
    window.puPrint->trigger();
    ChoosePrintType(1);
    dialogs.answer(QString());
    window.puPrint->trigger();
    EXPECT_TRUE(MessagesAsked().isEmpty());
    EXPECT_EQ(raw->jobs.size(), 2);

    // A job the printer fails is kept and told of.
    raw->error = QStringLiteral("Printer on fire");
    ChoosePrintType(1);
    dialogs.answer(QStringLiteral("Desk"));
    window.puPrint->trigger();
    ASSERT_EQ(MessagesAsked().size(), 1);
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Printer Error"));
    EXPECT_TRUE(MessagesAsked()[0].startsWith(QStringLiteral("The screen print could not be printed: Printer on fire")))
        << MessagesAsked()[0].toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList({"unprinted-*.pdf"}).size(), 1);
}

// In both visibility layouts, the print button hides MVPic and INTextPic while the chooser is
// open. Command2 closes it without printing, and afterwards each widget has the visibility it had
// before.
TEST_F(ShellTest, ToolbarPrintHidesTheEditorAndInputBoxOnlyWhilePrinting)
{
    for (bool shown : {true, false}) {
        window.MVPic->setVisible(shown);
        window.INTextPic->setVisible(!shown);
        bool hiddenWhilePrinting = false;
        WhenModal([&](QWidget& modal) {
            hiddenWhilePrinting = window.MVPic->isHidden() && window.INTextPic->isHidden();
            qobject_cast<fPrintType*>(&modal)->Command2->click();
        });
        window.ToolbarButton(QStringLiteral("print"))->trigger();
        EXPECT_TRUE(hiddenWhilePrinting);
        EXPECT_EQ(window.MVPic->isHidden(), !shown);
        EXPECT_EQ(window.INTextPic->isHidden(), shown);
    }
    window.MVPic->hide();
    window.INTextPic->hide();
}
