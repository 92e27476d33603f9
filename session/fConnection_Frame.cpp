// The session window's menus, toolbar, status bar and timers.
#include "session/fConnection.h"

#include "core/SendReply.h"
#include "tools/fJump.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace zor {

namespace {

// Appends a captioned action to the end of the menu and gives it an object name, so it can be
// looked up by that name later; the menu owns the new action.
QAction* AddItem(QMenu& menu, const char* name, const QString& caption)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// Same as AddItem, one level up: appends a captioned, named menu to the end of the bar, which owns
// it.
QMenu* AddMenu(QMenuBar& bar, const char* name, const QString& caption)
{
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The timer is a child of owner, so it is deleted with it. The interval is in milliseconds, and
// only a timer made with running set starts here; the others stay stopped until some other code
// calls start().
QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool running)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    if (running)
        timer->start();
    return timer;
}

// Gives the access keys of the host's panels to their buttons first. The
// menu bar has letters of its own (Alt+C is Connection and Cancel too), and
// a letter that two own would only move the focus.
class PanelKeysFirst : public QObject {
public:
    // Parented to the window so the filter lives exactly as long as the window whose panels it
    // consults, which also keeps window_ valid.
    explicit PanelKeysFirst(fConnection& window) : QObject(&window), window_(window) {}

    // Only Shortcut events are checked. When PressPanelAccessKey finds an open panel control
    // owning the key and clicks it, the event is consumed, so the menu bar or the other owner of
    // that letter never sees it. Any other event, or a letter no open panel owns, goes on to the
    // base filter, which lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut &&
            window_.PressPanelAccessKey(static_cast<QShortcutEvent*>(event)->key()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    // A reference, not a pointer: the filter is always constructed from an existing window and
    // never outlives it.
    fConnection& window_;
};

} // namespace

// Builds the menu bar and the pop-up menu. The bar items that have a pop-up twin get no handler of
// their own; they only re-trigger the twin, so WireShell connects handlers to the pop-up items
// alone.
void fConnection::CreateMenus()
{
    QMenuBar& bar = *menuBar();
    filemnu = AddMenu(bar, "filemnu", QStringLiteral("&File"));
    SpawnMnu = AddItem(*filemnu, "SpawnMnu", QStringLiteral("&Launch Session"));
    SaveMnu = AddItem(*filemnu, "SaveMnu", QStringLiteral("&Save"));
    saveasmnu = AddItem(*filemnu, "saveasmnu", QStringLiteral("Save &As"));
    filemnu->addSeparator();
    printmnu = AddItem(*filemnu, "printmnu", QStringLiteral("&Print"));
    filemnu->addSeparator();
    exitmnu = AddItem(*filemnu, "exitmnu", QStringLiteral("E&xit"));

    connectionmnu = AddMenu(bar, "connectionmnu", QStringLiteral("&Connection"));
    connectmnu = AddItem(*connectionmnu, "connectmnu", QStringLiteral("&Log On"));
    disconnectmnu = AddItem(*connectionmnu, "disconnectmnu", QStringLiteral("Log &Off"));
    // Log Off starts disabled, as do its pop-up twin and the toolbar's disconnect button.
    disconnectmnu->setEnabled(false);

    ViewMnu = AddMenu(bar, "ViewMnu", QStringLiteral("&View"));
    ConsoleMnu = AddItem(*ViewMnu, "ConsoleMnu", QStringLiteral("&Console Window"));
    jumptreemnu = AddItem(*ViewMnu, "jumptreemnu", QStringLiteral("&Menu Tree (ALT+J)"));
    mnuReportView = AddItem(*ViewMnu, "mnuReportView", QStringLiteral("Report &Viewer"));
    ViewMnu->addSeparator();
    mnuRefresh = AddItem(*ViewMnu, "mnuRefresh", QStringLiteral("Refresh"));
    ViewMnu->addSeparator();
    PropertiesMnu = AddItem(*ViewMnu, "PropertiesMnu", QStringLiteral("&Properties"));

    HelpMnu = AddMenu(bar, "HelpMnu", QStringLiteral("&Help"));
    HelpContents = AddItem(*HelpMnu, "HelpContents", QStringLiteral("&Contents"));
    HelpSearch = AddItem(*HelpMnu, "HelpSearch", QStringLiteral("&Tips"));
    HelpMnu->addSeparator();
    HelpAbout = AddItem(*HelpMnu, "HelpAbout", QStringLiteral("&About ZOR GUI"));

    // The pop-up is a child of the window but is not added to the menu bar, so it is deleted with
    // the window and appears only when popped up explicitly.
    ThePopUp = new QMenu(this);
    ThePopUp->setObjectName(QStringLiteral("ThePopUp"));
    puSpawn = AddItem(*ThePopUp, "puSpawn", QStringLiteral("Spa&wn"));
    puSave = AddItem(*ThePopUp, "puSave", QStringLiteral("&Save"));
    puSaveAs = AddItem(*ThePopUp, "puSaveAs", QStringLiteral("Save &As"));
    puPrint = AddItem(*ThePopUp, "puPrint", QStringLiteral("P&rint"));
    ThePopUp->addSeparator();
    puConnect = AddItem(*ThePopUp, "puConnect", QStringLiteral("&Connect"));
    puDisconnect = AddItem(*ThePopUp, "puDisconnect", QStringLiteral("&Disconnect"));
    puDisconnect->setEnabled(false);
    ThePopUp->addSeparator();
    puConsole = AddItem(*ThePopUp, "puConsole", QStringLiteral("C&onsole"));
    puJumpTree = AddItem(*ThePopUp, "puJumpTree", QStringLiteral("&Menu Tree"));
    puReportViewer = AddItem(*ThePopUp, "puReportViewer", QStringLiteral("Report &Viewer"));
    ThePopUp->addSeparator();
    puProperties = AddItem(*ThePopUp, "puProperties", QStringLiteral("&Properties"));

    // Each menu-bar item does what its pop-up twin does.
    const std::pair<QAction*, QAction*> twins[] = {
        {SpawnMnu, puSpawn},           {SaveMnu, puSave},         {saveasmnu, puSaveAs},
        {printmnu, puPrint},           {connectmnu, puConnect},   {disconnectmnu, puDisconnect},
        {ConsoleMnu, puConsole},       {jumptreemnu, puJumpTree}, {mnuReportView, puReportViewer},
        {PropertiesMnu, puProperties},
    };
    // A bar item's triggered signal fires its twin's trigger(), so choosing either one runs the
    // single set of handlers attached to the pop-up item. Exit, Refresh and the Help items have no
    // twin and are wired directly in WireShell.
    for (const auto& [item, twin] : twins)
        connect(item, &QAction::triggered, twin, &QAction::trigger);
}

// Shows the one shared menu-tree dialog that fJump::instance() returns.
void fConnection::puJumpTree_Click()
{
    fJump::instance().ShowModal();
}

void fConnection::CreateToolbar()
{
    // The toolbar is a control of the client area (not a dock), so that the
    // screen below it is placed by the window's own layout rules.
    Toolbar = new QToolBar(ClientArea);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setMovable(false);
    // Icons come from the current style's standard pixmaps and are drawn at 16×16.
    Toolbar->setIconSize(QSize(16, 16));
    // key becomes the action's object name, and Toolbar_ButtonClick dispatches on that name, so a
    // key here must match its entry there exactly, case included ("TenKey").
    struct Button {
        const char* key;
        QStyle::StandardPixmap icon;
        const char* tip;
    };
    const Button buttons[] = {
        {"spawn", QStyle::SP_FileDialogNewFolder, "Launch Session"},
        {"save", QStyle::SP_DialogSaveButton, "Save"},
        {"print", QStyle::SP_FileDialogDetailedView, "Print"},
        {"connect", QStyle::SP_DialogYesButton, "Log On"},
        {"disconnect", QStyle::SP_DialogNoButton, "Log Off"},
        {"properties", QStyle::SP_FileDialogInfoView, "Properties"},
        {"console", QStyle::SP_ComputerIcon, "Console Window"},
        {"menutree", QStyle::SP_DirOpenIcon, "Menu Tree"},
        {"reportviewer", QStyle::SP_FileIcon, "Report Viewer"},
        {"TenKey", QStyle::SP_DesktopIcon, "Ten-Key Pad"},
        {"systemfunctions", QStyle::SP_DriveNetIcon, "System Functions"},
        {"help", QStyle::SP_DialogHelpButton, "Help"},
    };
    // Buttons appear in array order, each with its tip as the action text.
    for (const Button& b : buttons) {
        QAction* action = Toolbar->addAction(style()->standardIcon(b.icon), QLatin1String(b.tip));
        action->setObjectName(QLatin1String(b.key));
    }
    // Starts disabled, matching Log Off in both menus.
    ToolbarButton(QStringLiteral("disconnect"))->setEnabled(false);

    // The menu is created empty here; whatever items it later holds are answered by
    // Toolbar_ButtonMenuClick.
    SystemFunctionsMenu = new QMenu(this);
    SystemFunctionsMenu->setObjectName(QStringLiteral("SystemFunctionsMenu"));
    QAction* systemFunctions = ToolbarButton(QStringLiteral("systemfunctions"));
    systemFunctions->setMenu(SystemFunctionsMenu);
    // The cast is checked because the toolbar may not return a QToolButton for the action.
    // InstantPopup makes a click open the drop-down at once instead of triggering the action, and
    // Toolbar_ButtonClick has no entry for this key anyway.
    if (auto* button = qobject_cast<QToolButton*>(Toolbar->widgetForAction(systemFunctions)))
        button->setPopupMode(QToolButton::InstantPopup);
    // QMenu::triggered passes the chosen action, so one slot serves every item in the drop-down.
    connect(SystemFunctionsMenu, &QMenu::triggered, this, &fConnection::Toolbar_ButtonMenuClick);
    // Sizes the toolbar now, so Form_Resize can read a valid height from its size hint.
    Toolbar->adjustSize();
}

void fConnection::Toolbar_ButtonMenuClick(QAction* item)
{
    // The item's data is sent as text. An item with no data gives an invalid QVariant, whose
    // toString() is an empty string.
    SendReply(item->data().toString());
}

// Panels are numbered from 1 to StatusPanelCount and stored at those same indices, so StatusPanels
// needs StatusPanelCount + 1 slots, and slot 0 is not filled here.
void fConnection::CreateStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    setStatusBar(StatusBar);
    for (int i = 1; i <= StatusPanelCount; ++i) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel_%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(40);
        // The host's texts are shown as they stand, never as markup.
        panel->setTextFormat(Qt::PlainText);
        // Stretch 1 on the first panel lets it take all spare width; the others stay at their
        // natural size, never narrower than 40 px.
        StatusBar->addPermanentWidget(panel, i == 1 ? 1 : 0);
        StatusPanels[static_cast<size_t>(i)] = panel;
    }
}

// Intervals are in milliseconds. Timer1 (10 s), Timer2 (0.1 s) and lvTimer1 (1 s) run from the
// start, and lvTimer1 stops itself once the sub-window editor has the focus. Timer3 (5 s) and
// Timer4 (1 s, the message-box countdown) wait to be started.
void fConnection::CreateTimers()
{
    Timer1 = MakeTimer(this, "Timer1", 10000, true);
    Timer2 = MakeTimer(this, "Timer2", 100, true);
    Timer3 = MakeTimer(this, "Timer3", 5000, false);
    Timer4 = MakeTimer(this, "Timer4", 1000, false);
    lvTimer1 = MakeTimer(this, "lvTimer1", 1000, true);
}

// Reads the actions, timers and toolbar made by CreateMenus, CreateToolbar and CreateTimers, so it
// must run after all three.
void fConnection::WireShell()
{
    connect(Timer1, &QTimer::timeout, this, &fConnection::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &fConnection::Timer2_Timer);
    // Runs Timer1's work once now, instead of first waiting out its 10-second interval.
    Timer1_Timer();

    // The pop-up and the menus without a pop-up twin: what choosing each does.
    const std::pair<QAction*, void (fConnection::*)()> items[] = {
        {puSpawn, &fConnection::puSpawn_Click},
        {puSave, &fConnection::puSave_Click},
        {puSaveAs, &fConnection::puSaveAs_Click},
        {puPrint, &fConnection::puPrint_Click},
        {puConnect, &fConnection::puConnect_Click},
        {puDisconnect, &fConnection::puDisconnect_Click},
        {puConsole, &fConnection::showConsole},
        {puJumpTree, &fConnection::puJumpTree_Click},
        {puReportViewer, &fConnection::puReportViewer_Click},
        {puProperties, &fConnection::puProperties_Click},
        {mnuRefresh, &fConnection::mnuRefresh_Click},
        {HelpContents, &fConnection::HelpContents_Click},
        {HelpSearch, &fConnection::HelpSearch_Click},
        {HelpAbout, &fConnection::HelpAbout_Click},
    };
    // Only pop-up items and twinless bar items are connected here. Connecting a bar twin as well
    // would run its handler twice, once directly and once through the pop-up item's trigger().
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
    // Exit has no pop-up twin and is not in the table, so it is connected on its own.
    connect(exitmnu, &QAction::triggered, this, &fConnection::exitmnu_Click);

    // Every owner of such a letter: the menu bar and the panels' buttons and options.
    auto* panelKeys = new PanelKeysFirst(*this);
    // A QShortcutEvent is delivered to the object that owns the shortcut, so the filter must sit
    // on every possible owner of a letter, not on the window.
    menuBar()->installEventFilter(panelKeys);
    // Only buttons that are already children of these four panels when this runs get the filter.
    for (const PictureBox* panel : {ListPic, ParmFrame, MsgPic, ProcPic}) {
        for (QAbstractButton* control : panel->findChildren<QAbstractButton*>())
            control->installEventFilter(panelKeys);
    }

    // The key is copied into the lambda when it is connected, so each button always dispatches on
    // the name it had at that moment.
    for (QAction* button : Toolbar->actions())
        connect(button, &QAction::triggered, this, [this, key = button->objectName()] { Toolbar_ButtonClick(key); });
}

// Searches the table in order. A key with no entry, such as "systemfunctions", does nothing, and
// "print" goes to PrintFromToolbar rather than to the menus' print handler.
void fConnection::Toolbar_ButtonClick(const QString& key)
{
    // The buttons by key; "systemfunctions" only opens its drop-down.
    const std::pair<const char*, void (fConnection::*)()> buttons[] = {
        {"spawn", &fConnection::puSpawn_Click},           {"save", &fConnection::puSave_Click},
        {"print", &fConnection::PrintFromToolbar},        {"connect", &fConnection::puConnect_Click},
        {"properties", &fConnection::puProperties_Click}, {"disconnect", &fConnection::puDisconnect_Click},
        {"console", &fConnection::showConsole},           {"menutree", &fConnection::puJumpTree_Click},
        {"help", &fConnection::HelpContents_Click},       {"reportviewer", &fConnection::puReportViewer_Click},
        {"TenKey", &fConnection::OpenPinnedTenKey},
    };
    // The first matching name runs and the search stops, so each click calls at most one handler.
    for (const auto& [name, handler] : buttons) {
        if (key == QLatin1String(name)) {
            (this->*handler)();
            return;
        }
    }
}

} // namespace zor
