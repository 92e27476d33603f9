/*
 * Tests the settings window against the exact bytes of the configuration file and the shared
 * globals it drives. The fixture sets Settings and the other switches, writes a file with
 * WriteConfig, opens a freshly loaded Properties and places the session window with LoadINI. Each
 * test then acts through the window or the session menus and compares the file's bytes, the
 * globals or the windows. The cases cover Apply and its refusals, a failed save, Cancel and Esc,
 * enciphering, the cache, the printer frame, window placement, the backdrop, the font, a damaged
 * file and Save As. The offsets and byte helpers at the top let a test patch or read a single item
 * in place.
 */
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Twips.h"
#include "devices/ModPrinter.h"
#include "session/KeyboardHandler.h"
#include "session/WindowChange.h"
#include "session/fConnection.h"
#include "settings/ComPortOptions.h"
#include "settings/CompanionFiles.h"
#include "settings/ConfigFile.h"
#include "settings/ControlColours.h"
#include "settings/Properties.h"
#include "settings/SessionFont.h"
#include "settings/fLogin.h"
#include "tests/support/RawPrinterRecorder.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// Where the items sit in a configuration file with a window width.
constexpr int LeftAt = 52;
// Left and Top are two 16-bit values at 52 and 54, so the window state follows at 56.
constexpr int StateAt = 56;
constexpr int WidthTypeAt = 58;
constexpr int SettingsAt = 74;
// That is offset 88, where the host name takes 30 space-padded bytes.
constexpr int HostAt = SettingsAt + 14;
// That is offset 120, where the port is a 16-bit value.
constexpr int PortAt = SettingsAt + 46;
constexpr int GradientAt = SettingsAt + 48;
constexpr int TiledAt = SettingsAt + 54;
constexpr int StretchedAt = SettingsAt + 56;
// That is offset 234, where three 16-bit channel switches sit at 234, 236 and 238.
constexpr int ChannelsAt = SettingsAt + 160;
// The description takes 50 space-padded bytes from here.
constexpr int DescriptionAt = 998;
constexpr int SecureAt = 1058;
constexpr int SuppressLFAt = 1062;
constexpr int ExitAt = 1064;

void Patch(QByteArray& file, int at, const QByteArray& bytes)
{
    // Replaces exactly as many bytes as it writes, so the file's length and every later offset
    // stay the same.
    file.replace(at, bytes.size(), bytes);
}

QByteArray Int16(qint16 value)
{
    // Little-endian, low byte first. For example, 60000 is stored as a qint16 of -5536, giving the
    // bytes 0x60 0xEA.
    return QByteArray(1, static_cast<char>(value & 0xFF)) + QByteArray(1, static_cast<char>((value >> 8) & 0xFF));
}

QByteArray Padded(const char* text, int width)
{
    // Pads with spaces up to the width; a longer text is not cut.
    return QByteArray(text).leftJustified(width, ' ');
}

// A click on the tab, as the user makes it.
void ClickTab(QTabWidget& tabs, int tab)
{
    // Clicks the middle of the tab's rectangle, so the change comes through the tab bar as a
    // user's click does.
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(tab).center());
}

// The window made the active one, so that keys reach its focused control.
void Activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    // A failed ASSERT returns only from this helper; the calling test then carries on without an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void PressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The colour a backdrop shows halfway down, where a ramp is at its middle.
QColor BackdropMiddle()
{
    const QImage& backdrop = fConnection::instance().BackDrop;
    // With a vertical ramp, the pixel halfway down shows the ramp's middle colour.
    return backdrop.pixelColor(backdrop.width() / 2, backdrop.height() / 2);
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigFile = QStringLiteral("shop.ntt");
        // Stored in twips, so a 600 by 400 pixel window is converted before being written.
        SavedWindowWidth = static_cast<float>(PixelsToTwips(600));
        SavedWindowHeight = static_cast<qint16>(PixelsToTwips(400));
        Settings = SessionSettings();
        Settings.HostName = FixedWidth(QStringLiteral("shop.host"), SessionSettings::HostNameWidth);
        Settings.Port = 2323;
        Settings.BackColor = 0x0000FF;
        Settings.BackStretched = VbTrue;
        Settings.NoBackImage = 1; // as an earlier Apply stored a ticked box
        HostDescription = QStringLiteral("Main shop");
        SecureConnection = 1;
        SuppressLF = 0;
        ExitOnDisconnect = 0;
        KioskMode = 0;
        TabletMode = 0;
        SendFunKeys = 0;
        EncryptScripts = 0;
        ConfigWindowItems window;
        window.FontName = FixedWidth(QStringLiteral("DejaVu Sans"), ConfigFontNameWidth);
        window.Left = static_cast<qint16>(PixelsToTwips(30));
        window.Top = static_cast<qint16>(PixelsToTwips(45));
        // The bytes that unchanged saves are compared against.
        original = WriteConfig(window);
        home.write(ConfigFile, original);
        home.write(QStringLiteral("termid.dat"), "T42\r\n");
        home.write(QStringLiteral("cacheval.dat"), "1\r\n");
        // Starts from a normal window, so the placement LoadINI applies is not hidden by a state
        // left over from another test.
        fConnection::instance().setWindowState(Qt::WindowNoState);
        Open();
        // As at start-up, the session window takes its place from the file.
        p->LoadINI();
    }
    void TearDown() override
    {
        p->Unload();
        // Removes the keyboard hook in case a test turned function keys on.
        EnableFunctionKeys(false);
    }
    // The window loaded afresh from the files, as a user opens it.
    void Open()
    {
        // Unloading first makes instance() build a new window that reads the files again.
        Properties::instance().Unload();
        p = &Properties::instance();
    }
    QByteArray config() const { return home.read(ConfigFile); }

    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    QByteArray original;
    Properties* p = nullptr;
};

TEST_F(SettingsWindowTest, ApplyWritesBackTheFileAsItWasOrWithEachChangeInItsBytes)
{
    // A preview left from an earlier configuration is no picture chosen here.
    p->bImage[0]->setProperty("Tag", QStringLiteral("/elsewhere/old.bmp"));
    // The Tag was set on the window that Open replaces, so the fresh window has no picture chosen,
    // and the Apply below must leave the file unchanged.
    Open();
    EXPECT_EQ(p->PropText[0]->text(), QStringLiteral("shop.host"));
    // A window that has just loaded has nothing to apply.
    EXPECT_FALSE(p->OptionsButt[0]->isEnabled());
    // Applying with no change rewrites the file with the bytes it already held.
    p->OptionsButt_Click(0);
    EXPECT_EQ(config(), original);
    EXPECT_TRUE(dialogs.asked.isEmpty());

    p->PropText[0]->setText(QStringLiteral("other.host"));
    p->PropText[1]->setText(QStringLiteral("60000"));
    // End moves past the selected text, so the typed characters are added to the description
    // instead of replacing it; typing as keys also exercises the path that enables Apply.
    QTest::keyClick(p->PropText[4], Qt::Key_End);
    QTest::keyClicks(p->PropText[4], QStringLiteral(" 2"));
    EXPECT_TRUE(p->OptionsButt[0]->isEnabled());
    p->PropText[5]->setText(QStringLiteral("POS7"));
    p->PropCheck[2]->setChecked(true);  // gradient
    p->PropCheck[5]->setChecked(true);  // blue channel
    // Choosing tiled clears stretched, which is why StretchedAt is expected to be zero below.
    p->PropOption[1]->setChecked(true); // tiled
    p->cbSecureConnection->setChecked(false);
    p->cbSuppressLF->setChecked(true);
    p->cbExitMode->click();
    p->OptionsButt_Click(0);

    QByteArray expected = original;
    Patch(expected, HostAt, Padded("other.host", 30));
    // 60000 lies beyond qint16, so the port is stored as the wrapped value -5536, the same 16 bits
    // as unsigned 60000.
    Patch(expected, PortAt, Int16(static_cast<qint16>(60000)));
    Patch(expected, GradientAt, Int16(1));
    Patch(expected, TiledAt, Int16(VbTrue));
    Patch(expected, StretchedAt, Int16(0));
    // The blue channel is the third switch, at ChannelsAt + 4.
    Patch(expected, ChannelsAt + 4, Int16(1));
    Patch(expected, DescriptionAt, Padded("Main shop 2", 50));
    Patch(expected, SecureAt, Int16(0));
    Patch(expected, SuppressLFAt, Int16(VbTrue));
    Patch(expected, ExitAt, Int16(VbTrue));
    // Compared as hex with spaces, so a failure shows which bytes differ.
    EXPECT_EQ(config().toHex(' '), expected.toHex(' '));
    // The terminal id goes to its own file rather than into the configuration.
    EXPECT_EQ(home.read(QStringLiteral("termid.dat")), QByteArray("POS7\r\n"));
    EXPECT_FALSE(p->OptionsButt[0]->isEnabled());
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // Reopening reads the written file, proving that the port and the description went to the
    // offsets the window reads back.
    Open();
    EXPECT_EQ(p->PropText[1]->text(), QStringLiteral("60000"));
    EXPECT_EQ(p->PropText[4]->text(), QStringLiteral("Main shop 2"));
}

TEST_F(SettingsWindowTest, ABadFieldIsNamedAndNothingIsAppliedOrSaved)
{
    // One slash and 100 letters give a path of 101 characters.
    const QString longPath = QStringLiteral("/") + QString(100, QLatin1Char('p'));
    const struct {
        const char* name;
        std::function<void(Properties&)> type;
        const char* named; // the refusal names the field
    } cases[] = {
        {"port past 16 bits", [](Properties& w) { w.PropText[1]->setText(QStringLiteral("70000")); }, "Port:"},
        {"port not a number", [](Properties& w) { w.PropText[1]->setText(QStringLiteral("abc")); }, "Port:"},
        {"port zero", [](Properties& w) { w.PropText[1]->setText(QStringLiteral("0")); }, "Port:"},
        {"port empty", [](Properties& w) { w.PropText[1]->clear(); }, "Port:"},
        {"port signed", [](Properties& w) { w.PropText[1]->setText(QStringLiteral("-23")); }, "Port:"},
        {"port with text", [](Properties& w) { w.PropText[1]->setText(QStringLiteral("23a")); }, "Port:"},
        {"host beyond Latin-1", [](Properties& w) { w.PropText[0]->setText(QStringLiteral("h\u20AC")); },
         "Name/Address:"},
        {"description beyond Latin-1", [](Properties& w) { w.PropText[4]->setText(QStringLiteral("d\u20AC")); },
         "Description"},
        {"description leaving the folder", [](Properties& w) { w.PropText[4]->setText(QStringLiteral("../shop")); },
         "Description"},
        {"terminal id beyond Latin-1", [](Properties& w) { w.PropText[5]->setText(QStringLiteral("t\u20AC")); },
         "Terminal Identification"},
        {"picture path of 101 characters", [&longPath](Properties& w) { w.bImage[0]->setProperty("Tag", longPath); },
         "Backdrop Image:"},
    };
    for (const auto& c : cases) {
        // 0 is Apply and 2 is Close; both must check the fields before doing anything.
        for (int close : {0, 2}) {
            // Clears the picture path that the previous case may have set.
            p->bImage[0]->setProperty("Tag", QString());
            Open();
            p->show();
            dialogs.asked.clear();
            // Good edits beside the bad one are not applied either.
            p->PropText[0]->setText(QStringLiteral("new.host"));
            p->cbSuppressLF->setChecked(true);
            c.type(*p);
            // Enabled directly, so the click reaches the checks whatever setText did to the
            // button.
            p->OptionsButt[0]->setEnabled(true);
            p->OptionsButt_Click(close);

            // Exactly one refusal, naming the field through its label text.
            ASSERT_EQ(dialogs.asked.size(), 1) << c.name;
            EXPECT_TRUE(dialogs.asked[0].prompt.contains(QLatin1String(c.named)))
                << dialogs.asked[0].prompt.toStdString();
            // Neither the file nor the globals change, so the good edits made beside the bad one
            // are dropped too.
            EXPECT_EQ(config(), original) << c.name;
            EXPECT_EQ(Trim(Settings.HostName), QStringLiteral("shop.host")) << c.name;
            EXPECT_EQ(Settings.Port, 2323) << c.name;
            EXPECT_EQ(SuppressLF, 0) << c.name;
            EXPECT_EQ(TermId, QStringLiteral("T42")) << c.name;
            // The window stays open with Apply still enabled, so the user can correct the field
            // and try again.
            EXPECT_TRUE(p->isVisible()) << c.name;
            EXPECT_TRUE(p->OptionsButt[0]->isEnabled()) << c.name;
        }
    }
}

TEST_F(SettingsWindowTest, AFailedSaveKeepsApplyEnabledAndTheWindowOpen)
{
    p->show();
    p->PropText[0]->setText(QStringLiteral("kept.host"));
    p->OptionsButt[0]->setEnabled(true);
    // A folder where the configuration file should be: it cannot be replaced.
    QFile::remove(home.file(ConfigFile));
    ASSERT_TRUE(QDir(home.path()).mkdir(ConfigFile));

    for (int button : {0, 2}) {
        dialogs.asked.clear();
        p->OptionsButt_Click(button);
        // Both Apply and Close report the failure. Neither closes the window or loses the typed
        // host.
        EXPECT_FALSE(dialogs.asked.isEmpty()) << button;
        EXPECT_TRUE(p->OptionsButt[0]->isEnabled()) << button;
        EXPECT_TRUE(p->isVisible()) << button;
        EXPECT_EQ(p->PropText[0]->text(), QStringLiteral("kept.host")) << button;
    }
}

TEST_F(SettingsWindowTest, CancelKeepsTheImmediateSwitchesButSavesNothing)
{
    home.write(QStringLiteral("response.dat"), "hi=there\r\n");
    Open();
    p->show();
    // These switches take effect on the click itself, so Cancel does not undo them.
    p->cbExitMode->click();
    p->cbTablet->click();
    p->setKiosk->click();
    p->Check1->click();
    // The break key is typed as keys, so BreakChar follows the field as it changes.
    QTest::keyClicks(p->breakChar, QStringLiteral("27"));
    p->PropText[0]->setText(QStringLiteral("not.applied"));
    p->OptionsButt_Click(1);

    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(ExitOnDisconnect, VbTrue);
    EXPECT_EQ(TabletMode, VbTrue);
    EXPECT_EQ(KioskMode, VbTrue);
    // Check1 turned the screen cache off from the 1 in cacheval.dat, yet cacheval.dat itself keeps
    // its line.
    EXPECT_EQ(UseScreenCache, 0);
    EXPECT_EQ(BreakChar, 27);
    EXPECT_EQ(Trim(Settings.HostName), QStringLiteral("shop.host"));
    // Cancel writes nothing: the host edit is lost and the file keeps its original bytes.
    EXPECT_EQ(config(), original);
    EXPECT_EQ(home.read(QStringLiteral("cacheval.dat")), QByteArray("1\r\n"));

    // A break key typed as anything but a key code keeps the last good one.
    Open();
    EXPECT_EQ(p->breakChar->text(), QStringLiteral("27"));
    // None of these is a valid key code: a letter, a negative number, empty and a space all leave
    // BreakChar at 27.
    for (const char* typed : {"x", "-1", "", " "}) {
        p->breakChar->clear();
        QTest::keyClicks(p->breakChar, QLatin1String(typed));
        EXPECT_EQ(BreakChar, 27) << typed;
    }
}

TEST_F(SettingsWindowTest, EscIsCancelAndTheNextOpeningReadsTheFileAgain)
{
    p->show();
    QApplication::setActiveWindow(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    // The window opens with the host field's text chosen: End to add to it.
    p->PropText[0]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".typed"));
    ASSERT_EQ(p->PropText[0]->text(), QStringLiteral("shop.host.typed"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());

    // Opened again as the program does, with no unloading of its own.
    p = &Properties::instance();
    EXPECT_EQ(p->PropText[0]->text(), QStringLiteral("shop.host"));
    EXPECT_FALSE(p->OptionsButt[0]->isEnabled());
    p->OptionsButt_Click(2);
    // Close with nothing changed leaves the file as it was.
    EXPECT_TRUE(config() == original);
}

TEST_F(SettingsWindowTest, EncryptScriptsRewritesTheThreeListsAndLeavesTheShownTab)
{
    p->SSTab2->setCurrentIndex(0);
    // With no reply files present, turning enciphering on has to create them.
    ASSERT_FALSE(QFile::exists(home.file(QStringLiteral("response.dat"))));
    p->PropEncrypt->click();
    EXPECT_EQ(EncryptScripts, VbTrue);
    // All three lists are empty, so each file is rewritten empty; the host's files are named after
    // "Main shop".
    for (const char* name : {"response.dat", "Main shop.dat", "Main shop-accounts.dat"}) {
        EXPECT_TRUE(QFile::exists(home.file(QLatin1String(name)))) << name;
        EXPECT_EQ(home.read(QLatin1String(name)), QByteArray()) << name;
    }
    // The switch must not move the scripting tabs to another page.
    EXPECT_EQ(p->SSTab2->currentIndex(), 0);
}

TEST_F(SettingsWindowTest, LoadingTwiceLeavesTheReplyFilesAndTheHookAlone)
{
    // Plain lines under the enciphering switch: a load that ran the switch's
    // handler would rewrite them enciphered.
    EncryptScripts = VbTrue;
    SendFunKeys = VbTrue;
    ConfigWindowItems window;
    window.Left = static_cast<qint16>(PixelsToTwips(30));
    window.Top = static_cast<qint16>(PixelsToTwips(45));
    home.write(ConfigFile, WriteConfig(window));
    const QStringList files = {"response.dat", "Main shop.dat", "Main shop-accounts.dat"};
    for (const QString& name : files)
        home.write(name, "plain=line\r\n");
    // The file's time is recorded to prove below that no load rewrote it.
    const QDateTime written = QFileInfo(home.file(files[0])).lastModified();

    Open();
    // The load hooked the keyboard because SendFunKeys was on in the file.
    ASSERT_TRUE(IsKeyboardHooked());
    // A second load must not run the switches' handlers, which would unhook the keyboard or
    // re-encipher the lists.
    Open();
    EXPECT_TRUE(p->PropEncrypt->isChecked());
    EXPECT_TRUE(p->sendFunKeys->isChecked());
    EXPECT_TRUE(IsKeyboardHooked());
    for (const QString& name : files)
        EXPECT_EQ(home.read(name), QByteArray("plain=line\r\n")) << name.toStdString();
    EXPECT_EQ(QFileInfo(home.file(files[0])).lastModified(), written);
    EXPECT_EQ(p->SSTab2->currentIndex(), 0);
    // Loading the ticked switches counts as no change.
    EXPECT_FALSE(p->OptionsButt[0]->isEnabled());

    // The user's click alone takes the hook away.
    p->sendFunKeys->click();
    EXPECT_FALSE(IsKeyboardHooked());
    EXPECT_EQ(SendFunKeys, 0);
}

TEST_F(SettingsWindowTest, ClearCacheAsksThenRemovesOnlyCachedScreens)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("cache")));
    home.write(QStringLiteral("cache/a.bef"), "x");
    home.write(QStringLiteral("cache/keep.txt"), "x");

    // No leaves the cached screen in place.
    dialogs.answer(Dialogs::No);
    p->Command4->click();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Are you sure to want to clear the cache files?"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Clear Cache"));
    EXPECT_EQ(dialogs.asked[0].style, 36);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("cache/a.bef"))));

    dialogs.answer(Dialogs::Yes);
    p->Command4->click();
    // Only the .bef screen files are removed; other files in the cache folder stay.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("cache/a.bef"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("cache/keep.txt"))));

    // With no cache folder left, a click still asks its question and raises no other dialog,
    // making three questions in all.
    QDir(home.file(QStringLiteral("cache"))).removeRecursively();
    dialogs.answer(Dialogs::Yes);
    p->Command4->click();
    EXPECT_EQ(dialogs.asked.size(), 3);
}

TEST_F(SettingsWindowTest, PrinterFrameStepsTheTypesAndOffersThePortPrinterToTwo)
{
    test::RawPrinterScope printers;
    printers->printers = {QStringLiteral("Laser"), QStringLiteral("Label")};
    PrinterMap = {};
    // Index 7 is past the two printers listed, so the selection falls back to the first entry,
    // Laser.
    PrinterMap[0] = 7; // a printer gone since the map was saved
    Open();
    EXPECT_EQ(p->cbPrinterSelect->currentIndex(), 0);
    EXPECT_EQ(p->cbPrinterSelect->currentText(), QStringLiteral("Laser"));
    EXPECT_EQ(p->lblPrinterType->text(), QStringLiteral("  Receipt Printer"));

    // Type 0 is the bottom of the range, so stepping down stays there.
    p->udPrinterType->stepDown();
    EXPECT_EQ(CurrentPrinterType, 0);

    // Index 2 is the port printer, listed after the two real printers for type 0.
    p->cbPrinterSelect->setCurrentIndex(2);
    p->cbPrinterSelect_Click();
    EXPECT_EQ(MappedPrinter(0), ComPortPrinterName);
    EXPECT_TRUE(p->CmndBtnOptions->isEnabled());
    EXPECT_TRUE(UseComPortDriver);
    bool optionsShown = false;
    // Runs once the modal options dialog has started its loop; it records that the dialog is shown
    // and then closes it with OK so the click returns.
    QTimer::singleShot(0, [&] {
        optionsShown = ComPortOptions::instance().isVisible();
        ComPortOptions::instance().BtnOK->click();
    });
    p->CmndBtnOptions->click();
    EXPECT_TRUE(optionsShown);

    const struct {
        int type;
        bool offersPort;
    } types[] = {{1, false}, {2, false}, {3, true}, {4, false}, {8, false}};
    for (const auto& t : types) {
        p->udPrinterType->setValue(t.type);
        EXPECT_EQ(CurrentPrinterType, t.type);
        EXPECT_EQ(p->lblPrinterType->text(), QStringLiteral("  ") + PrinterTypes[t.type]) << t.type;
        EXPECT_EQ(p->cbPrinterSelect->findText(ComPortPrinterName) >= 0, t.offersPort) << t.type;
    }
    // Type 8 is the top of the range, so stepping up stays there.
    p->udPrinterType->stepUp();
    EXPECT_EQ(CurrentPrinterType, 8);

    p->udPrinterType->setValue(1);
    p->cbPrinterSelect->setCurrentIndex(1);
    p->cbPrinterSelect_Click();
    EXPECT_EQ(MappedPrinter(1), QStringLiteral("Label"));
    EXPECT_FALSE(p->CmndBtnOptions->isEnabled());
    // The receipt printer alone decides the receipt port.
    EXPECT_TRUE(UseComPortDriver);
}

TEST_F(SettingsWindowTest, AWindowSavedOffEveryScreenOpensOnThePrimaryOne)
{
    fConnection& session = fConnection::instance();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QPoint saved;
        bool kept;
    } cases[] = {{{30, 45}, true}, {{133, 2033}, false}, {{-3000, 40}, false}};
    for (const auto& c : cases) {
        ConfigWindowItems window;
        window.Left = static_cast<qint16>(PixelsToTwips(c.saved.x()));
        window.Top = static_cast<qint16>(PixelsToTwips(c.saved.y()));
        home.write(ConfigFile, WriteConfig(window));
        Open();
        p->LoadINI();
        if (c.kept)
            EXPECT_EQ(session.pos(), c.saved);
        else
            EXPECT_TRUE(screen.contains(QRect(session.pos(), session.size()).topLeft())) << c.saved.y();
    }
}

TEST_F(SettingsWindowTest, BackdropSwitchesTickedTakeEffectAndStayOnAfterARestart)
{
    Settings.NoBackImage = 0;
    Settings.BackColor = 0xC0C0C0;
    Settings.GradChannel2 = 1;
    Settings.GradChannel3 = 1;
    // Written with default window items, so only the backdrop values in Settings differ from a
    // plain file.
    original = WriteConfig(ConfigWindowItems());
    home.write(ConfigFile, original);
    fConnection::instance().show();
    Open();
    p->show();
    ClickTab(*p->SSTab1, BackdropTab);
    // Disable the picture, then the ramp in red alone.
    for (int box : {1, 2, 3, 4, 5})
        QTest::mouseClick(p->PropCheck[box], Qt::LeftButton, {}, QPoint(6, p->PropCheck[box]->height() / 2));
    QTest::mouseClick(p->OptionsButt[0], Qt::LeftButton);
    const QByteArray saved = config();
    const struct {
        int at;
        qint16 value;
    } stored[] = {{GradientAt, 1}, {GradientAt + 2, 1}, {ChannelsAt, 1}, {ChannelsAt + 2, 0}, {ChannelsAt + 4, 0}};
    for (const auto& item : stored)
        EXPECT_EQ(saved.mid(item.at, 2), Int16(item.value)) << item.at;

    // Started again from that file, and from one an earlier version wrote
    // with True (-1) for each switch ticked.
    QByteArray older = saved;
    // The older file stores -1 for ticked, so loading must treat any nonzero value as ticked.
    for (int at : {GradientAt, GradientAt + 2, ChannelsAt})
        Patch(older, at, Int16(VbTrue));
    for (const QByteArray& file : {saved, older}) {
        home.write(ConfigFile, file);
        Settings = SessionSettings();
        Open();
        const QColor middle = BackdropMiddle();
        EXPECT_GT(middle.red(), 0) << file.mid(GradientAt, 4).toHex().toStdString();
        // A ramp in red alone leaves green and blue at zero in the middle pixel.
        EXPECT_EQ(middle.green() + middle.blue(), 0) << file.mid(GradientAt, 4).toHex().toStdString();
        EXPECT_TRUE(p->PropCheck[2]->isChecked());
        EXPECT_TRUE(p->PropCheck[3]->isChecked());
    }
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(SettingsWindowTest, EachOpeningIsAFreshWindowOnTheConnectionTab)
{
    p->Unload();
    fConnection& session = fConnection::instance();
    session.show();
    struct Seen {
        QString title;
        int tab = -1;
        QWidget* focus = nullptr;
    };
    // Opened from the menu; what the opening shows, then the user's keys.
    auto openAndSee = [&session](const std::function<void(Properties&)>& keys) {
        Seen seen;
        // The callback runs when the window shows modally, records what it opened with and then
        // plays the keys.
        test::WhenModal([&seen, keys](QWidget& modal) {
            auto& window = static_cast<Properties&>(modal);
            Activate(window);
            seen = {window.windowTitle(), window.SSTab1->currentIndex(), QApplication::focusWidget()};
            keys(window);
        });
        session.PropertiesMnu->trigger();
        return seen;
    };
    // Queued as the colour dialog's answer for the Space press below.
    dialogs.answer(QColor(255, 0, 255));
    QString titleLeft;
    openAndSee([&titleLeft](Properties& window) {
        ClickTab(*window.SSTab1, BackdropTab);
        window.PropButt[2]->setFocus();
        // Space presses the focused colour button, and the window's title then shows the chosen
        // colour as hex.
        PressKey(Qt::Key_Space);
        titleLeft = window.windowTitle();
        PressKey(Qt::Key_Escape);
    });
    ASSERT_EQ(titleLeft, QStringLiteral("FF00FF"));

    // A second opening shows the default title, the Connection tab and the host field focused, so
    // nothing carried over from the first.
    const Seen reopened = openAndSee([](Properties&) { PressKey(Qt::Key_Escape); });
    Properties& window = Properties::instance();
    EXPECT_EQ(reopened.title, QStringLiteral("Properties"));
    EXPECT_EQ(reopened.tab, ConnectionTab);
    EXPECT_EQ(reopened.focus, window.PropText[0]);
    EXPECT_FALSE(window.isVisible());

    // An opening while a session is open leaves its running caption.
    CommStatusText = QStringLiteral("Telnet -> 127.0.0.1");
    // While a session is open, the caption carries its status; opening the settings window must
    // not rewrite it.
    session.setWindowTitle(QStringLiteral("ZOR v1.0.01 [default.ntt] Telnet -> 127.0.0.1"));
    openAndSee([](Properties&) { PressKey(Qt::Key_Escape); });
    CommStatusText.clear();
    EXPECT_EQ(session.windowTitle(), QStringLiteral("ZOR v1.0.01 [default.ntt] Telnet -> 127.0.0.1"));
}

TEST_F(SettingsWindowTest, LogOnKeepsTheSessionWindowAsTheUserLeftIt)
{
    fConnection& session = fConnection::instance();
    session.show();
    // Places the session window at the saved 30, 45.
    p->LoadINI();
    ASSERT_EQ(session.pos(), QPoint(30, 45));
    // View > Properties, Esc.
    test::WhenModal([](QWidget& modal) {
        Activate(modal);
        PressKey(Qt::Key_Escape);
    });
    session.PropertiesMnu->trigger();
    ASSERT_FALSE(p->isVisible());

    fLogin& login = fLogin::instance();
    auto logOn = [&login] {
        login.show();
        login.Text1->clear();
        QTest::keyClicks(login.Text1, QStringLiteral("clerk"));
        QTest::mouseClick(login.Command1, Qt::LeftButton);
        ASSERT_FALSE(login.isVisible());
    };
    // Maximised by the user: it stays so through log-ons, and through an
    // opening of the settings window after them.
    session.showMaximized();
    // Waits for the maximise to take effect; the size moving off the saved 600 by 400 shows that
    // it has.
    ASSERT_TRUE(QTest::qWaitFor([&session] { return session.size() != QSize(600, 400); }));
    for (int i = 0; i < 2; ++i) {
        logOn();
        EXPECT_TRUE(session.windowState() & Qt::WindowMaximized) << i;
    }
    test::WhenModal([](QWidget& modal) { static_cast<Properties&>(modal).reject(); });
    session.PropertiesMnu->trigger();
    EXPECT_TRUE(session.windowState() & Qt::WindowMaximized);

    // Another session on the same file saved its window elsewhere: a Log On
    // leaves this one where it is.
    session.showNormal();
    session.move(30, 45);
    ASSERT_TRUE(QTest::qWaitFor([&session] { return !(session.windowState() & Qt::WindowMaximized); }));
    // Another session's save moves the window to 200, 150 in the file, with the first patch at
    // Left and the second at Top.
    QByteArray elsewhere = config();
    Patch(elsewhere, LeftAt, Int16(static_cast<qint16>(PixelsToTwips(200))));
    Patch(elsewhere, LeftAt + 2, Int16(static_cast<qint16>(PixelsToTwips(150))));
    home.write(ConfigFile, elsewhere);
    // Unloaded, so the log-on loads the window again from the patched file.
    p->Unload();
    logOn();
    EXPECT_EQ(session.pos(), QPoint(30, 45));

    // Saved there again, as a normal window, while this one is maximised: the
    // next opening of the settings window takes it there, normal, on the
    // desktop as well as in its own flags.
    session.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&session] { return session.size() != QSize(600, 400); }));
    // State 0 in the file means a normal window.
    Patch(elsewhere, StateAt, Int16(0));
    home.write(ConfigFile, elsewhere);
    test::WhenModal([](QWidget& modal) { static_cast<Properties&>(modal).reject(); });
    session.PropertiesMnu->trigger();
    // The window has to be normal both in its handle's states and in the widget's own flags, and
    // placed and sized as saved.
    EXPECT_EQ(session.windowHandle()->windowStates(), Qt::WindowNoState);
    EXPECT_EQ(session.windowState(), Qt::WindowNoState);
    EXPECT_EQ(session.pos(), QPoint(200, 150));
    EXPECT_EQ(session.size(), QSize(600, 400));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(SettingsWindowTest, ADamagedConfigurationIsKeptBesideItBeforeTheFirstSave)
{
    // The window width's type code is one no reader knows: the reading stops
    // there.
    QByteArray damaged = original;
    // Type code 8 is unknown to the reader, so the reading stops at the window width.
    Patch(damaged, WidthTypeAt, Int16(8));
    home.write(ConfigFile, damaged);
    p->LoadINI();
    Open();
    // Loading a damaged file raises no message.
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // The first save keeps the damaged file as "<name>.damaged" and names that path in one
    // message.
    fConnection::instance().SaveMnu->trigger();
    const QString kept = home.file(ConfigFile + QStringLiteral(".damaged"));
    EXPECT_EQ(home.read(ConfigFile + QStringLiteral(".damaged")), damaged);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].prompt.contains(kept)) << dialogs.asked[0].prompt.toStdString();
    ConfigWindowItems window;
    // The rewritten file reads back every item.
    EXPECT_EQ(ReadConfig(config(), window), ConfigItemCount);

    // Whole now: the next save says nothing and keeps no other copy.
    fConnection::instance().SaveMnu->trigger();
    EXPECT_EQ(dialogs.asked.size(), 1);
    // Only one .damaged copy exists after the second save.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.damaged*")}, QDir::Files).size(), 1);
}

TEST_F(SettingsWindowTest, SaveAsOverAnotherConfigurationWritesThisSessionsSettings)
{
    // The settings window was closed with Esc; another configuration of the
    // folder names another host.
    p->reject();
    QByteArray other = original;
    Patch(other, HostAt, Padded("other.host", 30));
    home.write(QStringLiteral("other.ntt"), other);

    // Queued answers: the new name first, then Yes to the overwrite question.
    dialogs.answer(QStringLiteral("other"));
    dialogs.answer(int(Dialogs::Yes));
    fConnection::instance().saveasmnu->trigger();
    EXPECT_EQ(ConfigFile, QStringLiteral("other.ntt"));
    // The other file's host is overwritten with this session's host.
    EXPECT_EQ(home.read(QStringLiteral("other.ntt")).mid(HostAt, 30), Padded("shop.host", 30));
    EXPECT_EQ(Trim(Settings.HostName), QStringLiteral("shop.host"));
    EXPECT_EQ(dialogs.asked.size(), 2); // the name and the overwrite question
}

// The session's font as the configuration names it; the font system draws
// "Courier New" with another family, which the dialog lists instead.
TEST(SettingsFont, TheFontDialogOpensOnTheSessionsFontAndOKKeepsItsName)
{
    test::ProgramFolderScope home;
    ConfigFile = QStringLiteral("font.ntt");
    Settings = SessionSettings();
    Settings.HostName = QStringLiteral("font.host");
    Settings.Port = 23;
    ConfigWindowItems items;
    items.FontName = FixedWidth(QStringLiteral("Courier New"), ConfigFontNameWidth);
    items.FontBold = VbTrue;
    home.write(ConfigFile, WriteConfig(items));
    Properties::instance().Unload();
    Properties& p = Properties::instance();
    fConnection& session = fConnection::instance();
    // Italic is set on the session window only; the configuration marks just the bold, yet the
    // dialog opens italic.
    SetFontItalic(session, true);
    p.show();
    Activate(p);
    ClickTab(*p.SSTab1, EntitiesTab);
    p.PropButt[5]->setFocus();

    QFont opened;
    test::WhenModal([&opened](QWidget& modal) {
        opened = static_cast<QFontDialog&>(modal).currentFont();
        QTest::mouseClick(modal.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    PressKey(Qt::Key_Space);
    // Compared with the family the font system resolves for Courier New, since the dialog lists
    // that resolved family.
    EXPECT_EQ(opened.family(), QFontInfo(QFont(QStringLiteral("Courier New"))).family());
    EXPECT_TRUE(opened.bold());
    EXPECT_TRUE(opened.italic());
    // The session keeps the configured name rather than the substituted family.
    EXPECT_EQ(session.WorkFont.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(session.WorkFont.bold());

    test::DialogScript dialogs;
    QTest::mouseClick(p.OptionsButt[0], Qt::LeftButton);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // The configuration stores the font name padded to its fixed width, unchanged by the
    // substitution.
    EXPECT_EQ(home.read(ConfigFile).left(ConfigFontNameWidth), Padded("Courier New", ConfigFontNameWidth));
    p.Unload();
}

} // namespace
