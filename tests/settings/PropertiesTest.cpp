/*
 * Google Test cases for the settings window's loading and saving of session configuration files,
 * seen through the session window, the settings controls and the shared globals. SampleConfig sets
 * those globals and returns what WriteConfig makes of them, and LoadSample writes that to the
 * current ConfigFile and calls LoadINI. The tests cover the window bounded by the screen, missing
 * or cut files, saving while maximised, and round trips with termid.dat and cacheval.dat. They
 * also cover failed saves, reloading after Unload, start-up through Main, backdrop pictures, and
 * two processes sharing one program folder.
 */
#include "settings/Properties.h"
#include "app/StartUp.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Twips.h"
#include "session/fConnection.h"
#include "settings/ConfigFile.h"
#include "settings/ControlColours.h"
#include "settings/fLogin.h"
#include "tests/support/PipeReaderWatch.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// A configuration of a normal window 600 x 400 pixels at 30, 45.
QByteArray SampleConfig(qint16 state = 0)
{
    // Window sizes are held in twips; 600 by 400 pixels are converted here and back to pixels when
    // loaded.
    SavedWindowWidth = static_cast<float>(PixelsToTwips(600));
    SavedWindowHeight = static_cast<qint16>(PixelsToTwips(400));
    OldUserName = QStringLiteral("OLDUSER1");
    // Reset first so values left by an earlier test do not reach the file.
    Settings = SessionSettings();
    Settings.HostName = FixedWidth(QStringLiteral("shop.host"), SessionSettings::HostNameWidth);
    Settings.Port = 2323;
    Settings.BackColor = 0x0000FF;
    Settings.UseGradient = VbTrue;
    Settings.BackStretched = VbTrue;
    Settings.GradChannel2 = VbTrue;
    InputForeColor = 0x00FF00;
    InputBackColor = 0x000080;
    HostDescription = FixedWidth(QStringLiteral("Main shop"), 50);
    SecureConnection = VbTrue;
    SuppressLF = 0;
    ExitOnDisconnect = VbTrue;
    EntityAttrs[KindOptionButton].TrimMode = 3;
    // LastUser is stored padded to the file's fixed field width.
    LastUser = FixedWidth(QStringLiteral("clerk"), ConfigLastUserWidth);
    ConfigWindowItems window;
    window.FontName = FixedWidth(QStringLiteral("DejaVu Sans"), ConfigFontNameWidth);
    window.FontBold = VbTrue;
    window.Left = static_cast<qint16>(PixelsToTwips(30));
    window.Top = static_cast<qint16>(PixelsToTwips(45));
    window.WindowState = state;
    return WriteConfig(window);
}

// The sample written as the session's configuration and loaded.
Properties& LoadSample(const test::ProgramFolderScope& home, const char* name)
{
    ConfigFile = QLatin1String(name);
    home.write(ConfigFile, SampleConfig());
    Properties& p = Properties::instance();
    p.LoadINI();
    return p;
}

} // namespace

TEST(Properties, LoadFillsTheSessionWindowAndTheSettingsWindow)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    home.write(QStringLiteral("termid.dat"), "T42\r\n");
    TermId.clear();
    Properties& p = LoadSample(home, "shop.ntt");
    fConnection& session = fConnection::instance();

    // The 30, 45 pixel position written as twips comes back as the same pixels.
    EXPECT_EQ(session.x(), 30);
    EXPECT_EQ(session.y(), 45);
    EXPECT_EQ(session.size(), QSize(600, 400));
    EXPECT_EQ(session.WorkFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(session.WorkFont.bold());
    EXPECT_EQ(session.INText->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(session.MainPic->DrawFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(session.ILList[0]->font().bold());
    // Colours keep red in the low byte: InputForeColor 0x00FF00 gives green, InputBackColor
    // 0x000080 gives QColor(128, 0, 0).
    EXPECT_EQ(session.INText->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(session.ConsoleText->palette().color(QPalette::Base), QColor(128, 0, 0));
    // BackColor 0x0000FF has 0xFF in the low byte, so the picture backdrop is pure red.
    EXPECT_EQ(session.lvMainPic->BackColor(), QColor(255, 0, 0));
    // The window title shows the file name without its extension, "[shop]"; SessionTitle below
    // keeps the full "shop.ntt".
    EXPECT_EQ(session.windowTitle(), QStringLiteral("ZOR [shop]  v") + VersionNumber() + VersionSuffix);
    EXPECT_EQ(SessionTitle, QStringLiteral("ZOR v") + VersionNumber() + QStringLiteral(" [shop.ntt]") + VersionSuffix);

    // The host name is shown and held without the padding it had in the file.
    EXPECT_EQ(p.PropText[0]->text(), QStringLiteral("shop.host"));
    EXPECT_EQ(Settings.HostName, QStringLiteral("shop.host"));
    EXPECT_EQ(p.PropText[1]->text(), QStringLiteral("2323"));
    EXPECT_EQ(p.PropText[4]->text(), QStringLiteral("Main shop"));
    // The terminal id comes from the first line of termid.dat, without its CR LF.
    EXPECT_EQ(p.PropText[5]->text(), QStringLiteral("T42"));
    EXPECT_EQ(TermId, QStringLiteral("T42"));
    EXPECT_TRUE(p.PropCheck[2]->isChecked());
    EXPECT_FALSE(p.PropCheck[1]->isChecked());
    EXPECT_TRUE(p.PropCheck[4]->isChecked());
    EXPECT_FALSE(p.PropCheck[3]->isChecked());
    const bool placements[] = {false, false, true, false};
    for (int i = 0; i < PropOptionSlots; ++i)
        EXPECT_EQ(p.PropOption[i]->isChecked(), placements[i]) << i;
    EXPECT_TRUE(p.cbSecureConnection->isChecked());
    EXPECT_FALSE(p.cbSuppressLF->isChecked());
    EXPECT_TRUE(p.cbExitMode->isChecked());
    EXPECT_EQ(BackColor(*p.PropClr[1]), 0x0000FF);
    EXPECT_EQ(BackColor(*p.PropClr[6]), 0x00FF00);
    EXPECT_EQ(BackColor(*p.PropClr[7]), 0x000080);
    EXPECT_EQ(BackColor(*p.Label2), 0x000080);
    // The TrimMode of 3 set before writing does not come back; after the load it is 0.
    EXPECT_EQ(EntityAttrs[KindOptionButton].TrimMode, 0);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Properties, WindowSizeFromTheFileStaysWithinTheScreen)
{
    test::ProgramFolderScope home;
    ConfigFile = QStringLiteral("wide.ntt");
    // Called only for the globals it sets; its bytes are discarded and the size fields are
    // overridden before writing.
    SampleConfig();
    // Both sizes are far larger than any screen.
    SavedWindowWidth = 1e6f;
    SavedWindowHeight = 32767;
    home.write(ConfigFile, WriteConfig({}));
    Properties::instance().LoadINI();
    fConnection& session = fConnection::instance();
    const QSize room = session.screen()->availableGeometry().size();
    EXPECT_EQ(session.size(), room);
    // The picture area is no larger than the room on the screen in either direction.
    EXPECT_EQ(session.MainPic->size(), session.MainPic->size().boundedTo(room));
}

TEST(Properties, MissingOrShortFileKeepsEarlierValuesSilently)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    fConnection& session = fConnection::instance();
    Properties& p = Properties::instance();
    session.resize(640, 480);

    struct Case {
        const char* name;
        int cut; // -1: no file at all
    };
    // The short file ends inside the attribute records.
    for (const Case c : {Case{"gone.ntt", -1}, Case{"short.ntt", 600}}) {
        ConfigFile = QLatin1String(c.name);
        const QByteArray whole = SampleConfig();
        if (c.cut >= 0)
            home.write(ConfigFile, whole.left(c.cut));
        // Cleared so any size the window takes must come from the file.
        SavedWindowWidth.reset();
        SavedWindowHeight = 0;
        // These values are set after SampleConfig, so they differ from what the file holds and
        // show whether the load replaced them.
        HostDescription = QStringLiteral("kept");
        EncryptScripts = VbTrue;
        Settings.Port = 99;
        session.setWindowTitle(QStringLiteral("before"));

        p.LoadINI();
        EXPECT_EQ(HostDescription, QStringLiteral("kept")) << c.name;
        EXPECT_EQ(EncryptScripts, VbTrue) << c.name;
        // With no file the port stays 99; the cut file still holds 2323.
        EXPECT_EQ(Settings.Port, c.cut < 0 ? 99 : 2323) << c.name;
        EXPECT_EQ(p.PropText[4]->text(), QStringLiteral("kept")) << c.name;
        // The later steps still ran.
        EXPECT_TRUE(session.windowTitle().startsWith(QStringLiteral("ZOR ["))) << c.name;
        EXPECT_TRUE(SessionTitle.contains(ConfigFile)) << c.name;
        if (c.cut < 0)
            EXPECT_EQ(session.size(), QSize(640, 480)) << c.name;
        else
            EXPECT_EQ(session.size(), QSize(600, 400)) << c.name;
    }
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Properties, MaximisedWindowSavesTheRememberedNormalSize)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    Properties& p = LoadSample(home, "max.ntt");
    fConnection& session = fConnection::instance();
    session.showMaximized();
    ASSERT_TRUE(session.windowState() & Qt::WindowMaximized);
    // Maximising is applied asynchronously, so it waits up to 100 times 10 ms for the size to
    // change.
    for (int i = 0; i < 100 && session.size() == QSize(600, 400); ++i)
        QTest::qWait(10);
    ASSERT_NE(session.size(), QSize(600, 400));

    ASSERT_TRUE(p.SaveINI());
    const QByteArray saved = home.read(ConfigFile);
    // A full save has the length of a file that includes the window-width field.
    ASSERT_EQ(saved.size(), ConfigSizeWithWidth);
    SavedWindowWidth.reset();
    SavedWindowHeight = 0;
    ConfigWindowItems window;
    ASSERT_EQ(ReadConfig(saved, window), ConfigItemCount);
    // The file records the maximised state as 2.
    EXPECT_EQ(window.WindowState, 2);
    // The size saved is the 600 by 400 normal size, not the maximised one.
    EXPECT_EQ(SavedWindowWidth, static_cast<float>(PixelsToTwips(600)));
    EXPECT_EQ(SavedWindowHeight, PixelsToTwips(400));

    // Loading restores the normal size, then maximises (a file holding
    // other values than this session saved: a copy under another name).
    session.setWindowState(Qt::WindowNoState);
    session.resize(300, 200);
    ConfigFile = QStringLiteral("max copy.ntt");
    home.write(ConfigFile, saved);
    p.LoadINI();
    EXPECT_TRUE(session.windowState() & Qt::WindowMaximized);
    // The normal geometry behind the maximised window is the size from the file.
    EXPECT_EQ(session.normalGeometry().size(), QSize(600, 400));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Properties, SaveWritesTheFileAndCompanionsThatLoadBack)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    Properties& p = LoadSample(home, "round.ntt");
    fConnection& session = fConnection::instance();
    session.setWindowState(Qt::WindowNoState);
    session.resize(700, 500);
    TermId = QStringLiteral("POS7");
    UseScreenCache = 0;
    KioskMode = VbTrue;

    ASSERT_TRUE(p.SaveINI());
    // Saving also writes the folder-wide companions: the cache flag and the terminal id, each as
    // one CR LF line.
    EXPECT_EQ(home.read(QStringLiteral("cacheval.dat")), QByteArray("0\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("termid.dat")), QByteArray("POS7\r\n"));
    EXPECT_EQ(home.read(ConfigFile).size(), ConfigSizeWithWidth);

    // Cleared so the checks after loading the copy show they were read back.
    KioskMode = 0;
    TermId.clear();
    session.resize(100, 100);
    // Its own save read back leaves the window as it is (a window shown
    // keeps the smallest size its layout allows); the same file under
    // another name places it.
    const QSize before = session.size();
    p.LoadINI();
    EXPECT_EQ(session.size(), before);
    home.write(QStringLiteral("round copy.ntt"), home.read(ConfigFile));
    ConfigFile = QStringLiteral("round copy.ntt");
    p.LoadINI();
    // KioskMode and the terminal id are restored by loading the copy.
    EXPECT_EQ(KioskMode, VbTrue);
    EXPECT_EQ(TermId, QStringLiteral("POS7"));
    EXPECT_EQ(session.size(), QSize(700, 500));
    EXPECT_EQ(session.WorkFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Properties, FailedSaveIsReportedAndTheOldFileStays)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    // A file named "folder" makes "folder/shop.ntt" impossible to create.
    home.write(QStringLiteral("folder"), "a file, not a folder");
    ConfigFile = QStringLiteral("folder/shop.ntt");
    EXPECT_FALSE(Properties::instance().SaveINI());
    ASSERT_EQ(dialogs.asked.size(), 1);
    // The test expects exactly one message box, with style value 16, naming the file.
    EXPECT_EQ(dialogs.asked[0].style, 16);
    EXPECT_TRUE(dialogs.asked[0].prompt.contains(QStringLiteral("shop.ntt")));
    // The file standing in the way is left as it was.
    EXPECT_EQ(home.read(QStringLiteral("folder")), QByteArray("a file, not a folder"));
}

TEST(Properties, FirstUseAndEveryUseAfterUnloadLoadTheConfiguration)
{
    test::ProgramFolderScope home;
    ConfigFile = QStringLiteral("first.ntt");
    SampleConfig();
    Settings.HostName = QStringLiteral("first.host");
    home.write(ConfigFile, WriteConfig({}));
    // After Unload, the next instance() loads the configuration again, so the new host shows.
    Properties::instance().Unload();
    EXPECT_EQ(Properties::instance().PropText[0]->text(), QStringLiteral("first.host"));

    Settings.HostName = QStringLiteral("second.host");
    home.write(ConfigFile, WriteConfig({}));
    // Without Unload the same instance is kept and the rewritten file is not read.
    EXPECT_EQ(Properties::instance().PropText[0]->text(), QStringLiteral("first.host"));
    Properties::instance().Unload();
    EXPECT_EQ(Properties::instance().PropText[0]->text(), QStringLiteral("second.host"));
}

TEST(Properties, StartUpLoadsTheNamedConfigurationBeforeShowingTheWindow)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    home.write(QStringLiteral("start.ntt"), SampleConfig());
    home.write(QStringLiteral("cacheval.dat"), "0\r\n");
    Settings = SessionSettings();
    // Main, given the file name, loads that configuration before the session window is shown.
    ASSERT_TRUE(Main(QStringLiteral("start.ntt")));
    fConnection& session = fConnection::instance();
    EXPECT_TRUE(session.isVisible());
    EXPECT_EQ(session.size(), QSize(600, 400));
    EXPECT_EQ(session.windowTitle(), QStringLiteral("ZOR [start]  v") + VersionNumber() + VersionSuffix);
    EXPECT_EQ(Properties::instance().PropText[0]->text(), QStringLiteral("shop.host"));
    // The cache flag comes from the cacheval.dat line "0".
    EXPECT_EQ(UseScreenCache, 0);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Properties, BackdropPictureLoadsOrLeavesThePreviewsAlone)
{
    test::ProgramFolderScope home;
    ConfigFile = QStringLiteral("pic.ntt");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = home.file(QStringLiteral("back.png"));
    ASSERT_TRUE(picture.save(path));
    Properties& p = Properties::instance();
    fConnection& session = fConnection::instance();

    SampleConfig();
    Settings.BackImageFile = FixedWidth(path, SessionSettings::BackImageFileWidth);
    home.write(ConfigFile, WriteConfig({}));
    p.LoadINI();
    EXPECT_EQ(Settings.BackImageFile, path);
    // The first image button's Tag holds the picture's path, and the session keeps the 4 by 3
    // image.
    EXPECT_EQ(p.bImage[0]->property("Tag").toString(), path);
    EXPECT_EQ(session.BackImage.size(), QSize(4, 3));

    // A missing picture leaves both the previous Tag and the previous image.
    Settings.BackImageFile = home.file(QStringLiteral("missing.bmp"));
    home.write(ConfigFile, WriteConfig({}));
    p.LoadINI();
    EXPECT_EQ(p.bImage[0]->property("Tag").toString(), path);
    EXPECT_EQ(session.BackImage.size(), QSize(4, 3));

    // A pipe is never opened: it could hold the start-up without end.
    const test::PipeReaderWatch pipe(home.file(QStringLiteral("pipe.bmp")));
    ASSERT_TRUE(pipe.Made());
    Settings.BackImageFile = home.file(QStringLiteral("pipe.bmp"));
    home.write(ConfigFile, WriteConfig({}));
    p.LoadINI();
    // ReaderCame false shows LoadINI never opened the FIFO for reading, and the old image stays.
    EXPECT_FALSE(pipe.ReaderCame());
    EXPECT_EQ(session.BackImage.size(), QSize(4, 3));
}

// The other session of FolderWideValuesKeepWhatAnotherSessionSaved, in a
// process of its own on the same program folder: it sets the terminal id and
// switches the screen cache off in its settings window, then closes it.
TEST(OtherSessionOfTheFolder, SetsTheTerminalIdAndTheCache)
{
    // Runs only when started by RunInOtherProcess with this variable set; in a normal run it is
    // skipped.
    if (qEnvironmentVariableIsEmpty("ZOR_OTHER_SESSION"))
        GTEST_SKIP() << "runs as the other session of FolderWideValuesKeepWhatAnotherSessionSaved";
    test::DialogScript dialogs;
    ConfigFile = QStringLiteral("shop.ntt");
    Properties& p = Properties::instance();
    p.show();
    // Selecting all first makes the typing replace the terminal id shown.
    p.PropText[5]->selectAll();
    QTest::keyClicks(p.PropText[5], QStringLiteral("T01"));
    // Clicked near the left edge, at the box itself, rather than at the widget's centre that QTest
    // uses by default.
    QTest::mouseClick(p.Check1, Qt::LeftButton, {}, QPoint(6, p.Check1->height() / 2));
    // This button closes the settings window; the main test then finds T01 and cache 0 saved.
    QTest::mouseClick(p.OptionsButt[2], Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST(Properties, FolderWideValuesKeepWhatAnotherSessionSaved)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    home.write(QStringLiteral("termid.dat"), "T00\r\n");
    home.write(QStringLiteral("cacheval.dat"), "1\r\n");
    Properties& p = LoadSample(home, "shop.ntt");
    // The terminal id from termid.dat is in the settings window before the other process runs.
    ASSERT_EQ(p.PropText[5]->text(), QStringLiteral("T00"));

    const test::OtherProcessRun other =
        test::RunInOtherProcess(home.path(), "ZOR_OTHER_SESSION", QStringLiteral("OtherSessionOfTheFolder.*"));
    ASSERT_TRUE(other.Passed) << other.Output.toStdString();
    ASSERT_EQ(home.read(QStringLiteral("termid.dat")), QByteArray("T01\r\n"));
    ASSERT_EQ(home.read(QStringLiteral("cacheval.dat")), QByteArray("0\r\n"));

    // This session logs on, which saves: it changed neither value.
    fLogin& login = fLogin::instance();
    login.show();
    QTest::keyClicks(login.Text1, QStringLiteral("clerk"));
    QTest::mouseClick(login.Command1, Qt::LeftButton);
    ASSERT_FALSE(login.isVisible());
    EXPECT_EQ(home.read(QStringLiteral("termid.dat")), QByteArray("T01\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("cacheval.dat")), QByteArray("0\r\n"));

    // What it changes itself is written, and only that.
    p.show();
    p.PropText[5]->selectAll();
    QTest::keyClicks(p.PropText[5], QStringLiteral("T02"));
    // Only the terminal id, changed here, is written; the cache flag saved by the other session
    // stays 0.
    QTest::mouseClick(p.OptionsButt[0], Qt::LeftButton);
    EXPECT_EQ(home.read(QStringLiteral("termid.dat")), QByteArray("T02\r\n"));
    EXPECT_EQ(home.read(QStringLiteral("cacheval.dat")), QByteArray("0\r\n"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Unloaded so the next use of the settings window loads afresh.
    p.Unload();
}
