/*
 * Runs the settings dialog as one instance that is never destroyed and is loaded whenever it is
 * used. Window creates the instance on its first call. instance() loads it without moving the
 * session window when it is not loaded yet. Open reloads it from the file and shows it modally.
 * The constructor builds every control and connects the reply and printer callbacks of the shared
 * links to this instance. Form_Load resets the view and then runs the loading steps in a fixed
 * order. Unload, which Esc and closing both reach, hides the window and clears mLoaded so that the
 * next use loads it again.
 */
#include "settings/Properties.h"

#include "core/SessionLink.h"
#include "core/SharedState.h"
#include "core/WindowUtils.h"
#include "devices/ModPrinter.h"
#include "session/AutoReplies.h"
#include "session/WindowChange.h"
#include "settings/ConfigFile.h"
#include "settings/NamedControls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTabWidget>

namespace zor {

Properties& Properties::Window()
{
    // Created on the first call and never deleted. The lambdas the constructor gives to the links
    // can therefore keep `this` for as long as the program runs.
    static Properties* window = new Properties();
    return *window;
}

Properties& Properties::instance()
{
    Properties& window = Window();
    // Loaded for a use of its controls or of the files: the session window
    // stays as the user has it.
    if (!window.mLoaded)
        window.Form_Load(SessionWindowLoad::Keep);
    return window;
}

void Properties::Open()
{
    Properties& window = Window();
    // While the dialog is already shown, a second Open neither reloads over the user's edits nor
    // starts a nested exec.
    if (window.isVisible())
        return;
    // Open always reloads with FollowFile, even when instance() has already loaded the window, so
    // each opening reads the file again.
    window.Form_Load();
    window.exec();
}

Properties::Properties()
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(QStringLiteral("Properties"));
    setModal(true);
    CreateControls();

    // The automatic replies read the lists as they stand at each match.
    ReplyLink().GlobalReplies = [this] { return ListItems(*List2); };
    ReplyLink().SessionReplies = [this] { return ListItems(*List6); };
    // Removes only the first exact, case-sensitive match, and only from List6, the matcher's copy.
    // With duplicate entries, each call removes one. takeItem gives up ownership, so the item is
    // deleted here.
    ReplyLink().UseSessionReply = [this](const QString& entry) {
        const QList<QListWidgetItem*> found = List6->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            delete List6->takeItem(List6->row(found.first()));
    };
    Link().PrintersListed = [this] {
        // An unloaded window skips the refresh, because Form_Load fills the printers again at the
        // next use.
        if (mLoaded)
            ShowPrinters();
    };
}

void Properties::CreateControls()
{
    for (int i = 0; i < PropTextSlots; ++i)
        PropText[i] = MakeControl<QLineEdit>(this, IndexedName("PropText", i));
    PropText[2]->setEchoMode(QLineEdit::Password);
    PropText[3]->setEchoMode(QLineEdit::Password);

    const char* checks[PropCheckSlots] = {
        nullptr, "Disable", "Enable Gradient",     "Red", "Green", "Blue", "Reverse", "", "", "",
        "",      "",        "Enable Property Lock"};
    for (int i = 1; i < PropCheckSlots; ++i)
        PropCheck[i] = MakeControl<QCheckBox>(this, IndexedName("PropCheck", i), QLatin1String(checks[i]));

    const char* placements[PropOptionSlots] = {"Centered", "Tiled", "Stretched", "Left Justify"};
    for (int i = 0; i < PropOptionSlots; ++i)
        PropOption[i] = MakeControl<QRadioButton>(this, IndexedName("PropOption", i), QLatin1String(placements[i]));

    for (int i = 0; i < PropClrSlots; ++i)
        PropClr[i] = MakeControl<QLabel>(this, IndexedName("PropClr", i));
    bImage[0] = MakeControl<QLabel>(this, IndexedName("bImage", 0));
    bImage[0]->setProperty("Tag", QString());
    Label2 = MakeControl<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Sample Text"));

    const QString hostTip = QStringLiteral("Check if your host ison IBM UniVerse");
    cbSuppressLF = MakeControl<QCheckBox>(this, QStringLiteral("cbSuppressLF"), QStringLiteral("Suppress LF"));
    cbSuppressLF->setToolTip(hostTip);
    cbSecureConnection =
        MakeControl<QCheckBox>(this, QStringLiteral("cbSecureConnection"), QStringLiteral("Secure Connection"));
    cbSecureConnection->setToolTip(hostTip);
    cbExitMode = MakeControl<QCheckBox>(this, QStringLiteral("cbExitMode"), QStringLiteral("Exit GUI on disconnect"));

    List2 = MakeControl<QListWidget>(this, QStringLiteral("List2"));
    List5 = MakeControl<QListWidget>(this, QStringLiteral("List5"));
    List6 = MakeControl<QListWidget>(this, QStringLiteral("List6"));
    List6->hide();
    List7 = MakeControl<QListWidget>(this, QStringLiteral("List7"));
    testcomm = new QSerialPort(this);
    testcomm->setObjectName(QStringLiteral("testcomm"));
    cbPrinterSelect = MakeControl<QComboBox>(this, QStringLiteral("cbPrinterSelect"));
    lblPrinterType = MakeControl<QLabel>(this, QStringLiteral("lblPrinterType"));
    CreateReplyLists();
    CreateTabs();
    ConnectStyleHandlers();
    CreateListEditing();
    ConnectApplyButtons();
    ConnectSwitches();
    ConnectPrinterFrame();
    SetTabOrder();
}

void Properties::Form_Load(SessionWindowLoad sessionWindow)
{
    // Marked first: loading uses the window's controls, and a use of the
    // window from inside the load must not load it again.
    mLoaded = true;
    // Whatever the last opening left (a colour's title, the tab and the
    // control it was closed on) is gone.
    setWindowTitle(QStringLiteral("Properties"));
    // Resets the tabs and the focus so that each opening starts on the Connection tab with the
    // host field focused.
    SSTab1->setCurrentIndex(ConnectionTab);
    SSTab2->setCurrentIndex(0);
    PropText[0]->setFocus();
    LoadINI(sessionWindow);
    CenterForm(*this);
    // Runs after LoadINI, which is where the configuration items are read.
    LoadCompanionFiles();
    LoadCacheValue();
    ShowSwitches();
    // The keyboard hook follows the switch as loaded; installing it again is
    // no second hook.
    EnableFunctionKeys(SendFunKeys != 0);
    LoadPrinters();
    // The printer frame starts on the receipt printer before ShowPrinters fills it.
    CurrentPrinterType = ReceiptPrinterType;
    ShowPrinters();
    ShowStyles();
    // Apply is disabled after every Show step has filled the controls, so a freshly loaded window
    // has nothing to apply.
    OptionsButt[0]->setEnabled(false);
    // Taken after ShowStyles, so it records whatever the preview ended up holding after the load.
    mLoadedPicture = bImage[0]->property("Tag").toString();
}

void Properties::Unload()
{
    hide();
    // With this cleared, the next instance() or Open loads the window again, and any edits not
    // applied are dropped.
    mLoaded = false;
}

void Properties::reject()
{
    // Overrides QDialog's default so that Esc also goes through Unload. Hiding the window ends the
    // modal exec that Open started.
    Unload();
}

void Properties::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar unloads the window the same way as Esc.
    Unload();
    event->accept();
}

} // namespace zor
