/*
 * Drives the session window end to end against local hosts: an in-process demo host, raw
 * in-process hosts, a busybox telnetd and, where root and sshd are present, a secure host. The
 * fixture fills the global reply list with log-on entries, shows the window and keeps a
 * LogOnAnswerer polling the log-on dialog, so that each connect is answered from a queue; a
 * DialogScript records and answers message boxes. Tests then check the Connected flag, the channel
 * state, which connect and disconnect controls are enabled, the drawn entity captions and the
 * lines each host received. TearDown closes the connection and the channel and hides the
 * disconnect dialog, so the singleton window starts every test idle.
 */
#include "core/Appearance.h"
#include "core/Dialogs.h"
#include "core/Rounding.h"
#include "core/SendReply.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "session/HostTransport.h"
#include "session/fConnection.h"
#include "session/fDisconnect.h"
#include "settings/Properties.h"
#include "settings/fLogin.h"
#include "tests/session/Peers.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TypedAnswerScope.h"
#include "tools/MenuTree.h"
#include "tools/ReportStore.h"
#include "tools/fJump.h"
#include "tools/fReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRectF>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace zor;
using test::WaitUntil;

namespace {

// One answer for the log-on dialog; cancel makes the answerer press Cancel instead of OK.
struct LogOn {
    QString user;
    QString password;
    bool cancel = false;
};

// Answers the log-on dialog whenever it is up, with the next log-on of the
// queue (Cancel once the queue is empty).
class LogOnAnswerer {
public:
    // Polls every 20 ms from the event loop, so it also fires while puConnect_Click waits on the
    // dialog. Each time the dialog is visible, it takes the next queued log-on, fills both fields
    // and presses OK or Cancel.
    LogOnAnswerer()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            fLogin& dialog = fLogin::instance();
            if (!dialog.isVisible())
                return;
            ++shown;
            // An empty queue yields a cancel, so a test that queues nothing, or one log-on too
            // few, ends the log-on instead of hanging.
            const LogOn next = queue.empty() ? LogOn{{}, {}, true} : queue.front();
            if (!queue.empty())
                queue.pop_front();
            // The caption is recorded for every showing, so tests can read the second showing's
            // title after a refusal.
            captions << dialog.windowTitle();
            dialog.Text1->setText(next.user);
            dialog.Text2->setText(next.password);
            if (next.cancel)
                dialog.Command2_Click();
            else
                dialog.Command1_Click();
        });
        timer_.start();
    }
    // Consumed front first, one entry for each showing of the dialog.
    std::deque<LogOn> queue;
    // Counts showings, cancelled ones included; tests reset it when they need a fresh count.
    int shown = 0;
    QStringList captions;

private:
    QTimer timer_;
};

const LogOn DemoLogOn{QStringLiteral("demo"), QStringLiteral("demo")};

// The connect time-out set for as long as the scope lives.
class ConnectWaitScope {
public:
    // Remembers the timer's interval at construction and restores it on destruction. Scopes nest,
    // so an inner short wait gives back the fixture's long one when the inner scope ends.
    ConnectWaitScope(QTimer& timer, int ms) : timer_(timer), interval_(timer.interval()) { timer.setInterval(ms); }
    ~ConnectWaitScope() { timer_.setInterval(interval_); }

private:
    QTimer& timer_;
    int interval_;
};

// For the tests whose connects never finish on their own, or have already
// failed, so no margin is at stake.
constexpr int ShortConnectWait = 300;

class ConnectionTest : public ::testing::Test {
protected:
    // The global list answers the host's Login: and Password: prompts with the user and password,
    // and turns "Login incorrect" into @error, which asks for the log-on again.
    void SetUp() override
    {
        ConfigFile = QStringLiteral("demo.ntt");
        Properties& settings = Properties::instance();
        settings.List2->clear();
        settings.List2->addItems({QStringLiteral("Login:=@userid"), QStringLiteral("Password:=@password"),
                                  QStringLiteral("Login incorrect=@error")});
        settings.cbSecureConnection->setChecked(false);
        settings.cbExitMode->setChecked(false);
        // Clears a refused log-on left from an earlier test;
        // TheDisconnectedStateAfterARefusedLogOnDoesNothing shows that a set flag changes how a
        // disconnect is handled.
        LogonFailed = VbFalse;
        SetDefaultAppearance();
        // The window is shown and drawn before each test, so image comparisons start from a drawn
        // screen.
        window.show();
        window.PaintBackdrop();
        window.DrawEntities();
    }
    void TearDown() override
    {
        // The connection is closed before the channel; the disconnect dialog a dropped host may
        // have left up is hidden and Connected is cleared, because the window and these flags are
        // shared by every test.
        window.CloseConnection();
        window.mChannel->Close(0);
        fDisconnect::instance().hide();
        Connected = false;
    }
    // Sets the host in the session settings, padded to the field width, and in the properties host
    // field; the port is given only through the properties port field.
    void Target(const QString& host, const QString& port)
    {
        Settings.HostName = FixedWidth(host, SessionSettings::HostNameWidth);
        Properties::instance().PropText[0]->setText(host);
        Properties::instance().PropText[1]->setText(port);
    }
    void Target(quint16 port) { Target(QStringLiteral("127.0.0.1"), QString::number(port)); }
    // Connects, with the demo host's user and password for the log-on.
    void LogOnAsDemo()
    {
        logOn.queue.push_back(DemoLogOn);
        window.puConnect_Click();
    }
    // True only when the three connect controls (button, menu, toolbar) all have the given enabled
    // state and the three disconnect controls all have the opposite one. So ConnectItems(true)
    // means idle and ConnectItems(false) means in session.
    bool ConnectItems(bool connectEnabled) const
    {
        return window.puConnect->isEnabled() == connectEnabled && window.connectmnu->isEnabled() == connectEnabled &&
               window.ToolbarButton(QStringLiteral("connect"))->isEnabled() == connectEnabled &&
               window.puDisconnect->isEnabled() != connectEnabled &&
               window.disconnectmnu->isEnabled() != connectEnabled &&
               window.ToolbarButton(QStringLiteral("disconnect"))->isEnabled() != connectEnabled;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const Dialogs::Request& request : dialogs.asked)
            titles << request.title;
        return titles;
    }
    // A box centres its caption both ways: no other entity may lie there.
    static bool BoxCaptionsShow()
    {
        // For each captioned box, builds a one-row rectangle the caption's length wide, centred on
        // the box, and fails if any non-box entity overlaps it. Example: a box at X 10, width 20,
        // Y 5, height 3 with caption "Search" (6 characters) gives a centre of (20, 6.5) and the
        // rectangle x 17 to 23, y 6 to 7.
        for (int i = 0; i < EntityCount; ++i) {
            const Entity& box = Entities[static_cast<size_t>(i)];
            const QString caption = Trim(box.Caption);
            if (box.EntityType != KindBox || caption.isEmpty())
                continue;
            const QPointF centre(box.X + box.Width / 2.0, box.Y + box.Height / 2.0);
            const QRectF shown(centre.x() - caption.size() / 2.0, centre.y() - 0.5, caption.size(), 1);
            for (int j = 0; j < EntityCount; ++j) {
                const Entity& other = Entities[static_cast<size_t>(j)];
                if (j != i && other.EntityType != KindBox &&
                    QRectF(other.X, other.Y, other.Width, other.Height).intersects(shown))
                    return false;
            }
        }
        return true;
    }

    // The host drops the line (the disconnect dialog is left up), or the
    // user logs off.
    void EndSession(test::InProcessHost& host, bool hostDrops)
    {
        // When the host drops, the wait for the disconnect dialog makes sure the client has seen
        // the drop before the test goes on. For a log-off, the Yes answer is queued before the
        // click, because the click asks to close first.
        if (hostDrops) {
            host.Close();
            EXPECT_TRUE(WaitUntil([] { return fDisconnect::instance().isVisible(); }));
        } else {
            dialogs.answer(int(Dialogs::Yes));
            window.puDisconnect_Click();
        }
    }

    static bool HasCaption(const char* caption)
    {
        // A plain scan of the trimmed captions; with EntityCount at -1, as after a log-off, the
        // loop finds nothing.
        for (int i = 0; i < EntityCount; ++i) {
            if (Trim(Entities[static_cast<size_t>(i)].Caption) == QLatin1String(caption))
                return true;
        }
        return false;
    }

    // Gives each test its own program folder; the secure tests write known_hosts into it.
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    LogOnAnswerer logOn;
    // Members are built in declaration order, so window is already set when the connect-wait scope
    // below reads its Timer3, and the answerer's timer runs before any test clicks.
    fConnection& window = fConnection::instance();
    // A connect that should succeed is never cut short by a loaded machine.
    ConnectWaitScope connectWait{*window.Timer3, test::WaitLimitMs};
};

} // namespace

TEST_F(ConnectionTest, LogsOnDrawsTheHostsScreenAndSendsTheReply)
{
    test::DemoHostPeer host;
    Target(host.port());
    LogOnAsDemo();
    ASSERT_TRUE(Connected);
    // Taken right after connecting, before the host's screen is drawn, so that a change later
    // proves the drawing happened.
    const QImage before = window.MainPic->Image();
    EXPECT_TRUE(ConnectItems(false));
    EXPECT_EQ(CommStatusText, QStringLiteral("Telnet -> 127.0.0.1"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("Telnet -> 127.0.0.1")));
    EXPECT_TRUE(window.ConsoleText->Text().contains(QStringLiteral("Attempting to connect to '")));

    // LOGON demo shows that the global list's @userid and @password replies reached the host.
    ASSERT_TRUE(host.WaitForLine(QStringLiteral("LOGON demo")));
    ASSERT_TRUE(WaitUntil([] { return HasCaption("Search"); }));
    EXPECT_TRUE(HasCaption("Item code:"));
    // The host's input request has the box open for the answer.
    EXPECT_TRUE(InputPending);
    EXPECT_TRUE(window.INTextPic->isVisible());
    const QImage shown = window.MainPic->Image();
    EXPECT_NE(shown, before) << "the screen was not drawn";
    test::SaveTestOutput(QStringLiteral("connection-demo-screen.png"), shown);

    // SendReply sends on the open session; the demo host echoes it back as a GOT line and as a
    // caption.
    SendReply(QStringLiteral("SEARCH"));
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT SEARCH")));
    EXPECT_TRUE(WaitUntil([] { return HasCaption("Last reply: SEARCH"); }));

    // The user logs off, and is asked first.
    dialogs.answer(int(Dialogs::Yes));
    window.puDisconnect_Click();
    // puDisconnect_Click closes at once: Connected is already false, and the entity table has been
    // cleared to a count of -1.
    EXPECT_FALSE(Connected);
    EXPECT_TRUE(ConnectItems(true));
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("CLOSED")));
    EXPECT_EQ(Titles(), QStringList{"Close"});
    EXPECT_EQ(dialogs.asked.last().style, Dialogs::YesNo + Dialogs::Information);
    EXPECT_FALSE(fDisconnect::instance().isVisible());
    EXPECT_EQ(EntityCount, -1);
}

TEST_F(ConnectionTest, AltJOpensTheHostsMenuTreeAndSendsTheChosenEntry)
{
    test::DemoHostPeer host;
    Target(host.port());
    fJump& jump = fJump::instance();
    // Seeds a stale choice, so that the new log-on can be seen clearing it.
    jump.SelectedKey = QStringLiteral("OLD");
    LogOnAsDemo();
    ASSERT_TRUE(host.WaitForLine(QStringLiteral("LOGON demo")));
    ASSERT_TRUE(WaitUntil([] { return SessionMenuTree().IndexOf(QStringLiteral("bye")) >= 0; }));
    // The new log-on discarded the last session's choice.
    EXPECT_TRUE(jump.SelectedKey.isEmpty());
    EXPECT_FALSE(jump.isVisible());

    bool openModally = false;
    // The jump dialog runs modally inside the key handler, so its checks and clicks are queued
    // with a zero-delay timer that runs from within the dialog's loop. Two clicks on the SEARCH
    // item choose it; reject runs only if those clicks left the dialog open, so the test never
    // hangs.
    QTimer::singleShot(0, &jump, [&] {
        openModally = jump.isVisible() && jump.isModal();
        jump.JumpTree->expandAll();
        QTreeWidgetItem* enquiry = jump.Item(SessionMenuTree().IndexOf(QStringLiteral("SEARCH")));
        const QPoint place = jump.JumpTree->visualItemRect(enquiry).center();
        QTest::mouseClick(jump.JumpTree->viewport(), Qt::LeftButton, Qt::NoModifier, place);
        QTest::mouseClick(jump.JumpTree->viewport(), Qt::LeftButton, Qt::NoModifier, place);
        if (jump.isVisible())
            jump.reject();
    });
    QTest::keyClick(&window, Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(openModally);
    EXPECT_FALSE(jump.isVisible());
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT SEARCH")));
    EXPECT_EQ(JumpKey, QStringLiteral("SEARCH"));
}

TEST_F(ConnectionTest, ARefusedLogOnAsksAgainAndTheNextOneConnects)
{
    test::DemoHostPeer host;
    Target(host.port());
    // The wrong password comes first: the host refuses it, @error shows the dialog again, and the
    // correct log-on that LogOnAsDemo queues next is used on the second showing.
    logOn.queue.push_back({QStringLiteral("demo"), QStringLiteral("wrong")});
    LogOnAsDemo();
    ASSERT_TRUE(host.WaitForLine(QStringLiteral("LOGON demo")));
    EXPECT_TRUE(host.lines().contains(QStringLiteral("REFUSED demo")));
    EXPECT_EQ(logOn.shown, 2);
    EXPECT_EQ(logOn.captions.value(1), QStringLiteral("Incorrect Log On - Try Again!"));
    EXPECT_TRUE(Connected);
    EXPECT_FALSE(fDisconnect::instance().isVisible());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ConnectionTest, TheHostDroppingTheLineShowsTheDialogOrEndsInExitMode)
{
    // With exit mode off, the host's drop leaves the disconnect dialog up and the window shown;
    // with it on, both are gone.
    for (const bool exitMode : {false, true}) {
        test::DemoHostPeer host;
        Target(host.port());
        window.show();
        Properties::instance().cbExitMode->setChecked(exitMode);
        LogOnAsDemo();
        ASSERT_TRUE(WaitUntil([] { return HasCaption("Search"); }));
        // The demo host ends the session when it gets bye.
        SendReply(QStringLiteral("bye"));
        ASSERT_TRUE(WaitUntil([] { return !Connected; }));
        EXPECT_TRUE(ConnectItems(true));
        EXPECT_TRUE(CommStatusText.isEmpty());
        EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);
        EXPECT_EQ(fDisconnect::instance().isVisible(), !exitMode) << exitMode;
        EXPECT_EQ(window.isVisible(), !exitMode) << exitMode;
        EXPECT_TRUE(dialogs.asked.isEmpty()) << "nothing is asked when the host ended the session";
        // Hidden here, so the exit-mode pass starts without the dialog from the first pass.
        fDisconnect::instance().hide();
    }
}

TEST_F(ConnectionTest, ALocalCloseClearsTheCaptionWithoutTheDisconnectDialog)
{
    struct Case {
        const char* name;
        const char* password;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Log Off", "demo",
         [this] {
             dialogs.answer(int(Dialogs::Yes));
             window.puDisconnect_Click();
         }},
        {"CloseConnection", "demo", [this] { window.CloseConnection(); }},
        // The host refuses the log-on; the user cancels the one asked again.
        {"@error", "wrong", [this] { ASSERT_TRUE(WaitUntil([this] { return logOn.shown == 2; })); }},
    };
    for (const Case& c : cases) {
        test::DemoHostPeer host;
        Target(host.port());
        logOn.shown = 0;
        logOn.queue.push_back({QStringLiteral("demo"), QLatin1String(c.password)});
        window.puConnect_Click();
        ASSERT_TRUE(Connected) << c.name;
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("Telnet -> 127.0.0.1"))) << c.name;
        c.close();
        // The close can finish later than the call that starts it, so the channel state is polled.
        ASSERT_TRUE(WaitUntil([this] { return window.mChannel->CurrentState() == ChannelState::Closed; })) << c.name;
        EXPECT_TRUE(CommStatusText.isEmpty()) << c.name;
        EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("->"))) << c.name;
        EXPECT_FALSE(fDisconnect::instance().isVisible()) << c.name;
        EXPECT_TRUE(ConnectItems(true)) << c.name;
    }
}

TEST_F(ConnectionTest, TheDisconnectDialogReconnects)
{
    test::DemoHostPeer host;
    Target(host.port());
    LogOnAsDemo();
    ASSERT_TRUE(WaitUntil([] { return HasCaption("Search"); }));
    SendReply(QStringLiteral("bye"));
    ASSERT_TRUE(WaitUntil([] { return fDisconnect::instance().isVisible(); }));
    // The password field is empty after the drop, so a reconnect needs a queued log-on to get past
    // the dialog.
    EXPECT_TRUE(fLogin::instance().Text2->text().isEmpty());
    logOn.queue.push_back(DemoLogOn);
    // Reconnect runs the log-on and the connect at once, so Connected holds on return, and the
    // host then sees a second LOGON.
    fDisconnect::instance().reconnect->click();
    EXPECT_FALSE(fDisconnect::instance().isVisible());
    EXPECT_TRUE(Connected);
    EXPECT_TRUE(WaitUntil([&] { return host.lines().count(QStringLiteral("LOGON demo")) == 2; }));
}

TEST_F(ConnectionTest, AClosedPortEndsWithConnectFailedOnce)
{
    // Nothing listens on a free port, so the connect fails and the short wait only bounds the
    // test.
    ConnectWaitScope shortWait(*window.Timer3, ShortConnectWait);
    Target(test::FreePort());
    LogOnAsDemo();
    EXPECT_FALSE(Connected);
    EXPECT_TRUE(ConnectItems(true));
    ASSERT_EQ(Titles(), QStringList{"Connect Failed"});
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Unable to connect to 127.0.0.1\r\nThe port specified may be "
                                                      "invalid or it\r\nmay be in use by another application."));
    EXPECT_EQ(dialogs.asked[0].style, Dialogs::OKOnly + Dialogs::Exclamation);
    // The connect timer is stopped once the failure is reported, so no later time-out reports it
    // again.
    EXPECT_FALSE(window.Timer3->isActive());
}

namespace {

// A line to a host that is held until the test lets it through: the client's
// bytes wait, and the host's greeting too.
class HeldLine {
public:
    // Listens on a free local port and accepts the client's connection, but forwards nothing until
    // LetThrough, so the client's connect succeeds while the real host's greeting is held back.
    explicit HeldLine(quint16 hostPort) : hostPort_(hostPort)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { client_ = server_.nextPendingConnection(); });
    }
    quint16 port() const { return server_.serverPort(); }
    bool clientArrived() const { return client_ != nullptr; }
    bool clientLeft() const { return client_ && client_->state() == QAbstractSocket::UnconnectedState; }
    // Connects to the real host and relays both ways; the connected handler forwards the bytes the
    // client sent while the line was held.
    void LetThrough()
    {
        QObject::connect(&host_, &QTcpSocket::readyRead, [this] { client_->write(host_.readAll()); });
        QObject::connect(client_, &QTcpSocket::readyRead, [this] { host_.write(client_->readAll()); });
        QObject::connect(&host_, &QTcpSocket::connected, [this] { host_.write(client_->readAll()); });
        host_.connectToHost(QHostAddress::LocalHost, hostPort_);
    }

private:
    quint16 hostPort_;
    QTcpServer server_;
    // Null until the client arrives; only the last accepted connection is kept.
    QTcpSocket* client_ = nullptr;
    QTcpSocket host_;
};

} // namespace

TEST_F(ConnectionTest, AConnectThatTimedOutIsGivenUpAndTheNextLogOnConnects)
{
    // A listener whose queue of connections is full drops further requests,
    // so a connect to it hangs until the queue has room again.
    QTcpServer host;
    host.setListenBacklogSize(0);
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    host.pauseAccepting();
    // The filler's connection takes the listener's only slot, so the window's own connect hangs
    // until the time-out.
    QTcpSocket filler;
    filler.connectToHost(QHostAddress::LocalHost, host.serverPort());
    ASSERT_TRUE(filler.waitForConnected(test::WaitLimitMs));
    ConnectWaitScope shortWait(*window.Timer3, ShortConnectWait);
    Target(host.serverPort());
    LogOnAsDemo();
    EXPECT_FALSE(Connected);
    EXPECT_EQ(Titles(), QStringList{"Connect Failed"});
    EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);
    EXPECT_TRUE(ConnectItems(true));
    EXPECT_TRUE(CommStatusText.isEmpty());

    // Once accepting resumes, the first pending connection is taken and deleted, and the next
    // log-on connects without any further box.
    host.resumeAccepting();
    ASSERT_TRUE(WaitUntil([&] { return host.hasPendingConnections(); }));
    delete host.nextPendingConnection();
    LogOnAsDemo();
    EXPECT_EQ(Titles(), QStringList{"Connect Failed"}) << "no Connect Error for a channel still open";
    ASSERT_TRUE(Connected);
    EXPECT_TRUE(ConnectItems(false));
    // The window's own connection is then among those pending at the listener.
    EXPECT_TRUE(WaitUntil([&] { return host.hasPendingConnections(); }));
}

TEST_F(ConnectionTest, AConnectGivenUpNeverBecomesASessionWhenItCompletesLate)
{
    test::Sshd sshd("printf '\\033cs\\033to^1^1^20^l^Secure screen^^1\\033\\n'\nread x\n");
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    HeldLine line(sshd.port());
    QByteArray known = sshd.KnownHostsLine();
    // The known_hosts line is moved from the sshd's port to the relay's port, because the client
    // reaches the host through the relay.
    known.replace(":" + QByteArray::number(sshd.port()), ":" + QByteArray::number(line.port()));
    home.write(QStringLiteral("known_hosts"), known);
    Properties::instance().cbSecureConnection->setChecked(true);
    ConnectWaitScope shortWait(*window.Timer3, ShortConnectWait);
    Target(line.port());
    logOn.queue.push_back({sshd.user(), sshd.password()});
    window.puConnect_Click();
    // puConnect_Click returns after the short wait with Connect Failed, while the relay still
    // holds the line.
    EXPECT_EQ(Titles(), QStringList{"Connect Failed"});
    EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);

    // The host answers now: the attempt that was given up leaves the line.
    ASSERT_TRUE(WaitUntil([&] { return line.clientArrived(); }));
    line.LetThrough();
    // Waits for either outcome, so a revived session shows up as a failed expectation instead of a
    // time-out.
    ASSERT_TRUE(WaitUntil([&] { return line.clientLeft() || Connected; }));
    EXPECT_FALSE(Connected);
    EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);
    EXPECT_TRUE(ConnectItems(true));
    EXPECT_FALSE(HasCaption("Secure screen"));
}

TEST_F(ConnectionTest, RepliesSentJustBeforeALocalCloseReachTheHost)
{
    // Both entries share one trigger: the first sends logoff and the second closes, and both fire
    // on the same screen, in list order.
    Properties::instance().List2->addItems(
        {QStringLiteral("Last reply: QUIT=logoff"), QStringLiteral("Last reply: QUIT=@close")});
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"an automatic reply, then @close", [] { SendReply(QStringLiteral("QUIT")); }},
        {"a reply, then CloseConnection",
         [this] {
             SendReply(QStringLiteral("logoff"));
             window.CloseConnection();
         }},
    };
    for (const Case& c : cases) {
        test::DemoHostPeer host;
        Target(host.port());
        LogOnAsDemo();
        ASSERT_TRUE(Connected) << c.name;
        ASSERT_TRUE(WaitUntil([] { return HasCaption("Search"); })) << c.name;
        c.act();
        // In both cases logoff must reach the host before the host sees the close.
        EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT logoff"))) << c.name;
        EXPECT_TRUE(host.WaitForLine(QStringLiteral("CLOSED"))) << c.name;
        EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed) << c.name;
    }
}

TEST_F(ConnectionTest, AReplySentJustBeforeALocalCloseReachesASecureHost)
{
    QTemporaryDir drop;
    // The folder is opened to every user, so the shell the sshd runs under its own user can write
    // the reply file.
    QFile::setPermissions(drop.path(), QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString replyFile = drop.filePath(QStringLiteral("reply"));
    // The script waits for a first line, prints Bye, and writes the next line it reads into the
    // reply file.
    test::Sshd sshd("read go\nprintf 'Bye\\r\\n'\nread reply\necho \"$reply\" > " + replyFile.toLocal8Bit() + "\n");
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    home.write(QStringLiteral("known_hosts"), sshd.KnownHostsLine());
    Properties::instance().List2->addItems({QStringLiteral("Bye=logoff"), QStringLiteral("Bye=@close")});
    Properties::instance().cbSecureConnection->setChecked(true);
    Target(sshd.port());
    logOn.queue.push_back({sshd.user(), sshd.password()});
    window.puConnect_Click();
    ASSERT_TRUE(Connected);
    SendReply(QStringLiteral("go"));
    // The Bye=@close entry closes the channel; the file then shows that logoff still got through
    // before it.
    ASSERT_TRUE(WaitUntil([this] { return window.mChannel->CurrentState() == ChannelState::Closed; }));
    EXPECT_TRUE(WaitUntil([&] {
        QFile file(replyFile);
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "logoff";
    }));
}

TEST_F(ConnectionTest, APortThatIsNoNumberIsAConnectError)
{
    ConnectWaitScope shortWait(*window.Timer3, ShortConnectWait);
    Target(QStringLiteral("127.0.0.1"), QStringLiteral("telnet"));
    LogOnAsDemo();
    // A port that is no number gives an untitled Connect Error box, followed by Connect Failed.
    EXPECT_EQ(Titles(), (QStringList{QString(), "Connect Failed"}));
    EXPECT_EQ(dialogs.asked.value(0).prompt, QStringLiteral("Connect Error: D Type mismatch"));
    EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);
}

TEST_F(ConnectionTest, WithoutAHostNothingIsOpened)
{
    // A blank host, and a host that starts with a NUL character, both count as no host.
    for (const QString& host : {QStringLiteral("   "), QString(QChar(0)) + QStringLiteral("127.0.0.1")}) {
        dialogs.asked.clear();
        Target(host, QStringLiteral("23"));
        // The error opens the properties dialog; the closer timer dismisses it so that
        // puConnect_Click returns.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (Properties::instance().isVisible())
                Properties::instance().done(0);
        });
        closer.start();
        window.puConnect_Click();
        ASSERT_EQ(Titles(), QStringList{"ERROR"});
        EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("You must first fill out the connection information."));
        EXPECT_EQ(dialogs.asked[0].style, Dialogs::OKOnly + Dialogs::Critical);
        // No log-on is asked for when there is no host, and the channel never leaves Closed.
        EXPECT_EQ(logOn.shown, 0);
        EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);
    }
}

TEST_F(ConnectionTest, CancelInTheLogOnChangesNothing)
{
    Target(test::FreePort());
    const QString console = window.ConsoleText->Text();
    // Nothing is queued, so the answerer cancels the only showing; the console text, the channel
    // and the controls must be left as they were.
    window.puConnect_Click();
    EXPECT_EQ(logOn.shown, 1);
    EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed);
    EXPECT_EQ(window.ConsoleText->Text(), console);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(ConnectItems(true));
}

TEST_F(ConnectionTest, LeavingWhileConnectedAsksFirst)
{
    test::DemoHostPeer host;
    Target(host.port());
    LogOnAsDemo();
    ASSERT_TRUE(Connected);
    dialogs.answer(int(Dialogs::No));
    // Answering No to the Close question makes close return false and keeps the session.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(Connected);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Titles(), QStringList{"Close"});

    dialogs.answer(int(Dialogs::Yes));
    // The exit menu asks the same question; Yes ends the session and hides the window.
    window.exitmnu->trigger();
    EXPECT_FALSE(Connected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("CLOSED")));
}

TEST_F(ConnectionTest, TheDisconnectedStateAfterARefusedLogOnDoesNothing)
{
    LogonFailed = VbTrue;
    // The state handler is called directly, with no channel event behind it.
    window.mChannel_CommState(static_cast<int>(ChannelState::Disconnected));
    EXPECT_FALSE(fDisconnect::instance().isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.CommStateText, QStringLiteral("Disconnected"));
    EXPECT_TRUE(window.ChannelOpen);

    // Not connected: closing without asking does nothing either.
    window.CloseConnection();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // 42 is no state value: the text becomes Unknown state, and ChannelOpen then reads false.
    window.mChannel_CommState(42);
    EXPECT_EQ(window.CommStateText, QStringLiteral("Unknown state"));
    EXPECT_FALSE(window.ChannelOpen);
}

TEST_F(ConnectionTest, ASecureSessionLogsOnWithTheLogOnDialogsUserAndPassword)
{
    test::Sshd sshd("printf '\\033cs\\033to^1^1^20^l^Secure screen^^1\\033\\n'\n"
                    "read reply\n"
                    "printf '\\033to^1^3^20^l^GOT:%s^^1\\033\\n' \"$reply\"\n"
                    "sleep 1\n");
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    Properties::instance().cbSecureConnection->setChecked(true);
    Target(sshd.port());
    logOn.queue.push_back({sshd.user(), sshd.password()});
    dialogs.answer(int(Dialogs::Yes)); // the unknown host's key
    window.puConnect_Click();
    ASSERT_TRUE(Connected);
    // For a secure connection the status names Secure instead of Telnet.
    EXPECT_EQ(CommStatusText, QStringLiteral("Secure -> 127.0.0.1"));
    EXPECT_EQ(Titles(), QStringList{"Unknown Host"});
    ASSERT_TRUE(WaitUntil([] { return HasCaption("Secure screen"); }));
    SendReply(QStringLiteral("hello"));
    EXPECT_TRUE(WaitUntil([] { return HasCaption("GOT:hello"); }));
    // The script ends: the host has dropped the line.
    EXPECT_TRUE(WaitUntil([] { return fDisconnect::instance().isVisible(); }));
    EXPECT_FALSE(Connected);
}

TEST_F(ConnectionTest, ASecureHostsRefusalIsToldOnceAndTheNextLogOnConnects)
{
    test::Sshd sshd("printf '\\033cs\\033to^1^1^20^l^Secure screen^^1\\033\\n'\nread x\n");
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    Properties::instance().cbSecureConnection->setChecked(true);
    Target(sshd.port());
    struct Case {
        const char* title;
        QByteArray knownHosts;
        QString password;
    };
    // First a wrong password, then a known_hosts line with a different ed25519 key. Each case must
    // show its one box, leave nothing connected and stop the connect timer, even though the box
    // stays up past the time-out.
    const Case cases[] = {
        {"Log On", sshd.KnownHostsLine(), QStringLiteral("wrong")},
        {"Host Key Changed", sshd.ForeignKnownHostsLine(QStringLiteral("ed25519")), sshd.password()},
    };
    QStringList titles;
    const char* refusal = nullptr;
    Dialogs::SetAnswerer([&](const Dialogs::Request& request) -> QVariant {
        titles << request.title;
        if (refusal && request.title == QLatin1String(refusal)) {
            // The user reads the refusal for longer than the connect time-out
            // (a new interval restarts a running timer), while the box's own
            // loop runs timers and deferred deletes.
            window.Timer3->setInterval(ShortConnectWait);
            QEventLoop reading;
            QTimer::singleShot(4 * ShortConnectWait, &reading, &QEventLoop::quit);
            reading.exec();
        }
        return int(Dialogs::OK);
    });
    for (const Case& c : cases) {
        titles.clear();
        // The answerer only holds up the box whose title is this case's refusal.
        refusal = c.title;
        home.write(QStringLiteral("known_hosts"), c.knownHosts);
        logOn.queue.push_back({sshd.user(), c.password});
        window.puConnect_Click();
        EXPECT_EQ(titles, QStringList{c.title});
        EXPECT_FALSE(Connected) << c.title;
        EXPECT_EQ(window.mChannel->CurrentState(), ChannelState::Closed) << c.title;
        EXPECT_FALSE(window.Timer3->isActive()) << c.title;
        EXPECT_TRUE(ConnectItems(true)) << c.title;
        // Restores the long wait that the answerer shortened, before the next case.
        window.Timer3->setInterval(test::WaitLimitMs);
    }
    titles.clear();
    // With the right key and password, the last log-on connects without any box.
    home.write(QStringLiteral("known_hosts"), sshd.KnownHostsLine());
    logOn.queue.push_back({sshd.user(), sshd.password()});
    window.puConnect_Click();
    EXPECT_TRUE(Connected);
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_TRUE(WaitUntil([] { return HasCaption("Secure screen"); }));
}

TEST_F(ConnectionTest, TakingTimeOverAnUnknownKeyIsNoFailedConnection)
{
    test::Sshd sshd("printf '\\033cs\\033to^1^1^20^l^Secure screen^^1\\033\\n'\nread x\n");
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    Properties::instance().cbSecureConnection->setChecked(true);
    Target(sshd.port());
    logOn.queue.push_back({sshd.user(), sshd.password()});
    QStringList titles;
    int timeOuts = 0;
    // counting is the context of the timeout connection, so the connection is dropped when the
    // test returns.
    const QObject counting;
    QObject::connect(window.Timer3, &QTimer::timeout, &counting, [&] { ++timeOuts; });
    // The key exchange gets the whole wait: on a slow machine a short
    // time-out would expire before the fingerprint is shown.
    ConnectWaitScope longWait(*window.Timer3, test::WaitLimitMs);
    Dialogs::SetAnswerer([&](const Dialogs::Request& request) -> QVariant {
        titles << request.title;
        // The user reads the fingerprint for longer than the connect time-out
        // (a new interval restarts the running timer).
        window.Timer3->setInterval(ShortConnectWait);
        // Blocks inside the answer until the connect timer has fired at least once, so the connect
        // must survive a time-out that runs while the key question is up.
        WaitUntil([&] { return timeOuts > 0; });
        window.Timer3->setInterval(test::WaitLimitMs);
        return int(Dialogs::Yes);
    });
    window.puConnect_Click();
    EXPECT_TRUE(Connected);
    EXPECT_EQ(titles, QStringList{"Unknown Host"});
    EXPECT_TRUE(WaitUntil([] { return HasCaption("Secure screen"); }));
}

TEST_F(ConnectionTest, TheHostGetsTheAnswerTypedAndTheTagOfTheEntityClicked)
{
    test::TypedAnswerScope typed;
    test::DemoHostPeer host;
    Target(host.port());
    logOn.queue.push_back({QStringLiteral("demo"), QStringLiteral("demo")});
    window.puConnect_Click();
    ASSERT_TRUE(WaitUntil([this] { return InputPending && !window.INTextPic->isHidden(); }));

    // Tab sends the typed answer, and the host echoes it as a caption.
    QTest::keyClicks(window.INText, "W100");
    QTest::keyClick(window.INText, Qt::Key_Tab);
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT W100")));
    ASSERT_TRUE(WaitUntil([] { return HasCaption("Last reply: W100"); }));

    // The Search button at column 4, row 16.
    const QPoint search(ToPixel(5 * CellWidth.toDouble()), ToPixel(16.5 * CellHeight.toDouble()));
    QTest::mouseClick(window.MainPic, Qt::LeftButton, {}, search);
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT SEARCH")));
    // The click sends only the entity's tag, and never an empty answer.
    EXPECT_FALSE(host.lines().contains(QStringLiteral("GOT ")));
}

TEST_F(ConnectionTest, AFloodOfScreensReachesTheInterpreterWholeAndInOrder)
{
    // 64 MB of screens without pause (a quarter of that under the sanitizers,
    // which make the window several times slower).
#ifdef __SANITIZE_ADDRESS__
    const qsizetype bytes = 16 << 20;
#else
    const qsizetype bytes = 64 << 20;
#endif
    // The screen count is the byte budget over one screen's size; with a screen of 1,024 bytes,
    // for example, 64 MiB gives 65,536 screens.
    const int screens = static_cast<int>(bytes / test::FloodScreen(0).size());
    test::BusyboxTelnetd telnetd(test::FloodScript(screens));
    ASSERT_TRUE(telnetd.ready());
    Target(telnetd.port());

    // The original handler is saved, and the Restore guard puts it back even when an assertion
    // returns early.
    ReceivePipeline::Hooks& hooks = window.Receiver->hooks;
    const auto process = hooks.Process;
    struct Restore {
        ~Restore() { hooks.Process = process; }
        ReceivePipeline::Hooks& hooks;
        std::function<void(const QString&)> process;
    } restore{hooks, process};
    const QString numbered = QStringLiteral("to^4^3^20^l^Screen ");
    int seen = 0;
    QString outOfOrder;
    qsizetype mostUnread = 0, mostWaiting = 0;
    // Each unit with the numbered prefix must be exactly the next screen number, and the first
    // mismatch is kept. The channel's unread bytes and the receiver's buffer size are sampled on
    // every unit.
    hooks.Process = [&](const QString& unit) {
        if (unit.startsWith(numbered)) {
            if (outOfOrder.isEmpty() && unit != numbered + QString::number(seen) + QStringLiteral("^^1"))
                outOfOrder = QStringLiteral("screen %1 came as %2").arg(seen).arg(unit);
            ++seen;
        }
        mostUnread = qMax(mostUnread, window.mChannel->Unread());
        mostWaiting = qMax(mostWaiting, window.Receiver->ReadBuffer.size());
        process(unit);
    };

    LogOnAsDemo();
    ASSERT_TRUE(Connected);
    // The flood gets 110 s; a mismatch ends the wait early.
    EXPECT_TRUE(WaitUntil([&] { return seen == screens || !outOfOrder.isEmpty(); }, 110000)) << seen;
    EXPECT_TRUE(outOfOrder.isEmpty()) << outOfOrder.toStdString();
    EXPECT_EQ(seen, screens);
    // Reading may run past MaxUnread, but by less than 512 KiB, and the receiver never holds more
    // than MaxUnfinished.
    EXPECT_LT(mostUnread, HostChannel::MaxUnread + 512 * 1024);
    EXPECT_LE(mostWaiting, ReceivePipeline::MaxUnfinished);
    EXPECT_TRUE(HasCaption(("Screen " + std::to_string(screens - 1)).c_str()));
}

TEST_F(ConnectionTest, TheDemoHostsReportIsShownInTheViewer)
{
    test::DemoHostPeer host;
    Target(host.port());
    LogOnAsDemo();
    ASSERT_TRUE(Connected);
    ASSERT_TRUE(WaitUntil([] { return HasCaption("Report"); }));
    fReport& viewer = fReport::instance();
    // The viewer is closed first, so the wait below sees it opened by the REPORT reply.
    viewer.close();

    SendReply(QStringLiteral("REPORT"));
    ASSERT_TRUE(WaitUntil([&] { return viewer.isVisible(); }));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Stock report"));
    EXPECT_EQ(Report().Rows.mid(0, 4),
              (QStringList{"Code  Description           In stock", "W100  Blue widget, boxed       1,250",
                           "W200  Red widget, loose          310", "G300  Green gadget                42"}));
    viewer.close();
}

TEST_F(ConnectionTest, TheHostsMessageBoxAndListAreAnsweredByTheUser)
{
    test::DemoHostPeer host;
    Target(host.port());
    LogOnAsDemo();
    ASSERT_TRUE(Connected);
    ASSERT_TRUE(WaitUntil([] { return HasCaption("Search"); }));
    // Checked on the first demo screen, before any reply changes it.
    EXPECT_TRUE(BoxCaptionsShow());

    SendReply(QStringLiteral("DETAILS"));
    ASSERT_TRUE(WaitUntil([this] { return window.MsgPic->isVisible(); }));
    EXPECT_EQ(window.MBCommand[1]->text(), QStringLiteral("O&rder more"));
    // The second button sends ORDER and hides the message panel.
    QTest::mouseClick(window.MBCommand[1], Qt::LeftButton);
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT ORDER")));
    EXPECT_TRUE(window.MsgPic->isHidden());

    SendReply(QStringLiteral("SEARCH"));
    ASSERT_TRUE(WaitUntil([this] { return window.ListPic->isVisible(); }));
    EXPECT_EQ(window.LSList->count(), 3);
    // The header is wide enough for the buttons: the panel is as wide as it.
    EXPECT_EQ(window.ListPic->width(), window.LSHeader->width() + 30);
    // Row 1 is the second of three entries; Return sends it as shown in the list, padding
    // included.
    window.LSList->setCurrentRow(1);
    QTest::keyClick(window.LSList, Qt::Key_Return);
    const QString chosen = QStringLiteral("W200  Red widget, loose                  310");
    EXPECT_TRUE(host.WaitForLine("GOT " + chosen));
    EXPECT_TRUE(window.ListPic->isHidden());
    EXPECT_TRUE(WaitUntil([&] { return HasCaption(("Last reply: " + chosen).toLatin1().constData()); }));
}

namespace {

// What the client replies to "vn".
QString VersionReply()
{
    return QStringLiteral("ZOR GUI User Interface version ") + VersionNumber();
}

// Waits until the host has received the version reply among its lines.
bool RepliedVersion(const test::InProcessHost& host)
{
    return WaitUntil([&] { return host.lines().contains(VersionReply()); });
}

// The session window's unit handler with a step before each unit, for as
// long as the scope lives.
class BeforeEachUnit {
public:
    // Wraps the receiver's Process hook: step runs before the saved handler for every unit. The
    // destructor restores the saved handler, so nested instances must end in reverse order of
    // creation.
    BeforeEachUnit(fConnection& window, std::function<void(const QString&)> step)
        : hooks_(window.Receiver->hooks), process_(hooks_.Process)
    {
        hooks_.Process = [this, step = std::move(step)](const QString& unit) {
            step(unit);
            process_(unit);
        };
    }
    ~BeforeEachUnit() { hooks_.Process = process_; }

private:
    ReceivePipeline::Hooks& hooks_;
    std::function<void(const QString&)> process_;
};

} // namespace

TEST_F(ConnectionTest, HostTextArrivingWhileAUnitLetsEventsRunIsHandledWhenTheUnitEnds)
{
    struct Case {
        const char* name;
        QByteArray unit;
        // The box the unit asks, and what it sends.
        int boxes;
        QString answer;
    };
    // Each unit lets the window's events run in its own way.
    const Case cases[] = {
        {"an input dialog",
         "\x1b"
         "ib^Check^Your initials^AB\x1b\r\n",
         1, QStringLiteral("AB")},
        {"a sub-window", "\x1bsw^Big^1^1^40^10\x1b\r\n", 0, {}},
        {"a message box", "\x1bStopped] in program POS\x1b\r\n", 1, {}},
    };
    test::InProcessHost* host = nullptr;
    int boxes = 0;
    // The box stays up until the client has read the host's next text.
    Dialogs::SetAnswerer([&](const Dialogs::Request& request) -> QVariant {
        ++boxes;
        WaitUntil([&] { return host->ClientTookAll(); });
        // An input box returns its initial value, AB in the first case; every other box returns
        // OK.
        return request.kind == Dialogs::Request::InputBox ? QVariant(request.initial) : QVariant(int(Dialogs::OK));
    });
    for (const Case& c : cases) {
        test::InProcessHost peer;
        host = &peer;
        boxes = 0;
        Target(peer.port());
        LogOnAsDemo();
        ASSERT_TRUE(Connected) << c.name;
        ASSERT_TRUE(peer.WaitForClient()) << c.name;
        // The host's next text reaches the client just as the unit starts.
        const QString unit = QString::fromLatin1(c.unit.mid(1, c.unit.size() - 4));
        BeforeEachUnit sendNext(window, [&](const QString& started) {
            // When that unit starts, the host sends a version request, so the request arrives
            // while the unit lets events run.
            if (started == unit)
                peer.Send("\x1bvn\x1b\r\n");
        });
        peer.Send(c.unit);
        EXPECT_TRUE(RepliedVersion(peer)) << c.name;
        EXPECT_EQ(boxes, c.boxes) << c.name;
        if (!c.answer.isEmpty()) {
            // In the input-box case, the host's first line must be the answer, ahead of the
            // version reply.
            EXPECT_EQ(peer.lines().value(0), c.answer) << c.name;
        }
        window.Process(QStringLiteral("lv^-1"));
        window.CloseConnection();
    }
}

TEST_F(ConnectionTest, ASecureHostsTextArrivingWhileAnInputDialogIsUpIsHandledWhenItCloses)
{
    QTemporaryDir drop;
    QFile::setPermissions(drop.path(), QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray go = drop.filePath(QStringLiteral("go")).toLocal8Bit();
    const QString replies = drop.filePath(QStringLiteral("replies"));
    // The script asks for input, waits until the go file exists, then asks for the version and
    // writes both answers to the replies file.
    test::Sshd sshd("printf '\\033ib^Check^Your initials^AB\\033\\n'\n"
                    "while [ ! -f " +
                    go +
                    " ]; do sleep 0.05; done\n"
                    "printf '\\033vn\\033\\n'\n"
                    "read answer\nread version\n"
                    "echo \"$answer|$version\" > " +
                    replies.toLocal8Bit() + "\nsleep 5\n");
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    home.write(QStringLiteral("known_hosts"), sshd.KnownHostsLine());
    Properties::instance().cbSecureConnection->setChecked(true);
    Target(sshd.port());
    bool arrivedMeanwhile = false;
    Dialogs::SetAnswerer([&](const Dialogs::Request& request) -> QVariant {
        // Creating the go file lets the host send its next text while the box is still up; the
        // answerer then waits for unread bytes before it returns.
        test::WriteFileBytes(QString::fromLocal8Bit(go), {});
        arrivedMeanwhile = WaitUntil([&] { return window.mChannel->Unread() > 0; });
        return request.initial;
    });
    logOn.queue.push_back({sshd.user(), sshd.password()});
    window.puConnect_Click();
    ASSERT_TRUE(Connected);
    EXPECT_TRUE(WaitUntil([&] {
        QFile file(replies);
        // Both lines must arrive in order: the answer AB first, then the version reply.
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "AB|" + VersionReply().toLatin1();
    }));
    EXPECT_TRUE(arrivedMeanwhile);
}

namespace {

// A host script whose first session runs first, and every later one next.
QByteArray FirstThenNext(const QTemporaryDir& dir, const QByteArray& first, const QByteArray& next)
{
    // A seen file in dir marks that a session has run: the first session creates it and runs
    // first, and every later one finds it and runs next. stty turns off output processing and
    // echo.
    const QByteArray seen = dir.filePath(QStringLiteral("seen")).toLocal8Bit();
    return "stty -opost -echo\nif [ -f " + seen + " ]; then\n" + next + "else\ntouch " + seen + "\n" + first + "fi\n";
}

bool FileHolds(const QString& path, const QString& text)
{
    // Polls until the file opens and its trimmed Latin-1 content equals text.
    return WaitUntil([&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && QString::fromLatin1(file.readAll().trimmed()) == text;
    });
}

} // namespace

TEST_F(ConnectionTest, UnfinishedTextOfTheLastSessionIsNeverPartOfTheNext)
{
    // Runs once with the host dropping the line and once with the user logging off.
    for (const bool hostDrops : {true, false}) {
        // The first session ends on a prompt without its line end.
        {
            test::InProcessHost first;
            Target(first.port());
            LogOnAsDemo();
            ASSERT_TRUE(Connected) << hostDrops;
            ASSERT_TRUE(first.WaitForClient());
            first.Send("$ ");
            // The prompt has no line end, so it sits in the read buffer as an unfinished unit when
            // the session ends.
            ASSERT_TRUE(WaitUntil([this] { return window.Receiver->ReadBuffer == QLatin1String("$ "); }));
            EndSession(first, hostDrops);
            ASSERT_FALSE(Connected) << hostDrops;
            fDisconnect::instance().hide();
        }
        // The next one's first line is a unit of its own.
        test::InProcessHost next;
        Target(next.port());
        LogOnAsDemo();
        ASSERT_TRUE(Connected) << hostDrops;
        ASSERT_TRUE(next.WaitForClient());
        // If "$ " were still buffered, this line would not be read as the unit vn, and no version
        // reply would come.
        next.Send("vn\r\n");
        EXPECT_TRUE(RepliedVersion(next)) << hostDrops;
        window.CloseConnection();
    }
}

TEST_F(ConnectionTest, AfterARefusedLogOnTheNewHostIsNotAnsweredTheFailedSessionsPrompt)
{
    // The trigger keeps its trailing space so that it matches the first session's "login: "
    // prompt.
    Properties::instance().List2->addItem(QStringLiteral("login: =@userid"));
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    // The next host asks nothing but the version: the first line it gets
    // must be that reply.
    test::BusyboxTelnetd telnetd(FirstThenNext(dir, "printf 'Login incorrect\\r\\n\\r\\nlogin: '\nsleep 30\n",
                                               "printf '\\033vn\\033\\r\\n'\nread first\necho \"$first\" > " +
                                                   first.toLocal8Bit() + "\nsleep 5\n"));
    ASSERT_TRUE(telnetd.ready());
    Target(telnetd.port());
    // Two log-ons: the host's "Login incorrect" refuses the first through @error, and the second
    // reaches the next session.
    logOn.queue = {{QStringLiteral("clerk"), QStringLiteral("pw")}, {QStringLiteral("clerk"), QStringLiteral("pw")}};
    window.puConnect_Click();
    ASSERT_TRUE(WaitUntil([this] { return logOn.shown == 2 && Connected; }));
    EXPECT_EQ(logOn.captions.value(1), QStringLiteral("Incorrect Log On - Try Again!"));
    // The first line the next host reads must be the version reply, not a user id answering the
    // failed session's login: prompt.
    EXPECT_TRUE(FileHolds(first, VersionReply()));
}

TEST_F(ConnectionTest, ASessionReplyToAPromptLeavesTheRestOfItsTextDrawn)
{
    // The entry is cleared again right after the log-on, so only the reply taken when the
    // connection opened can answer the prompt.
    QListWidget& sessionReplies = *Properties::instance().List5;
    sessionReplies.clear();
    sessionReplies.addItem(QStringLiteral("Company code:=01"));
    test::InProcessHost host;
    Target(host.port());
    LogOnAsDemo();
    sessionReplies.clear();
    ASSERT_TRUE(Connected);
    ASSERT_TRUE(host.WaitForClient());
    // The prompt and the first screen in one write.
    host.Send("\r\nCompany code:\x1b"
              "cs\x1bto^1^1^20^l^Main menu^^1\x1bin^18^5^8^^^^8\x1b\r\n");
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("01")));
    EXPECT_TRUE(WaitUntil([] { return HasCaption("Main menu"); }));
    EXPECT_TRUE(InputPending);
    // 01 is the only line the host gets.
    EXPECT_EQ(host.lines(), QStringList{"01"});
}

TEST_F(ConnectionTest, AnAnswerTypedButNotSentNeverReachesTheNextSession)
{
    test::TypedAnswerScope typed;
    const QByteArray input = "\x1bin^18^5^8^^^^8\x1b\r\n";
    // Types into the box the host has just opened, as the user does.
    const auto typeIntoTheBox = [this](const char* keys) {
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, test::WaitLimitMs));
        EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == window.INText; }));
        QTest::keyClicks(QApplication::focusWidget(), keys);
    };
    for (const bool hostDrops : {true, false}) {
        {
            test::InProcessHost first;
            Target(first.port());
            LogOnAsDemo();
            ASSERT_TRUE(Connected) << hostDrops;
            ASSERT_TRUE(first.WaitForClient());
            first.Send(input);
            ASSERT_TRUE(WaitUntil([this] { return window.INTextPic->isVisible(); })) << hostDrops;
            typeIntoTheBox("12345");
            // TypeAhead holds the text typed but not yet sent when the session ends.
            ASSERT_EQ(TypeAhead, QStringLiteral("12345"));
            EndSession(first, hostDrops);
            ASSERT_FALSE(Connected) << hostDrops;
        }
        test::InProcessHost next;
        Target(next.port());
        logOn.queue.push_back(DemoLogOn);
        if (hostDrops)
            fDisconnect::instance().reconnect->click();
        else
            window.puConnect_Click();
        ASSERT_TRUE(Connected) << hostDrops;
        ASSERT_TRUE(next.WaitForClient());
        next.Send(input);
        ASSERT_TRUE(WaitUntil([this] { return window.INTextPic->isVisible(); })) << hostDrops;
        // The next session's box starts empty, and the host's only line is the one answer 9.
        EXPECT_TRUE(window.INText->text().isEmpty()) << hostDrops;
        typeIntoTheBox("9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next.WaitForLine(QStringLiteral("9"))) << hostDrops;
        EXPECT_EQ(next.lines(), QStringList{"9"}) << hostDrops;
        window.CloseConnection();
    }
}

namespace {

// A host's one write, more than the network holds on its way, of units that
// each ask for the version; the host reads nothing before its write is done,
// then reads the answers up to the line the client sends last, and ends the
// session. The answers come to some mebibytes, below the bound on unsent
// answers. The folder is open to the host's own user.
struct AnswerBurst {
    // Builds one file of 300,000 units, each an escape, "vn^" and 76 x's, which makes 80 bytes a
    // unit and about 24 MB written by a single cat. The host touches done when the write ends,
    // reads up to a line starting with END, then touches drained.
    AnswerBurst()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray unit = "\x1bvn^" + QByteArray(76, 'x');
        const QString burst = dir.filePath(QStringLiteral("burst"));
        test::WriteFileBytes(burst, unit.repeated(Units) + "\x1b\r\n");
        script = "stty -opost -echo\ncat " + burst.toLocal8Bit() + "\ntouch " + done.toLocal8Bit() +
                 "\nsed '/^END/q' > /dev/null\ntouch " + drained.toLocal8Bit() + "\n";
    }

    static constexpr qsizetype Units = 300'000;
    QTemporaryDir dir;
    QString done = dir.filePath(QStringLiteral("done"));
    QString drained = dir.filePath(QStringLiteral("drained"));
    QByteArray script;
};

} // namespace

TEST_F(ConnectionTest, AHostThatAsksManyAnswersBeforeItReadsFinishesItsWrite)
{
    // Example: with a 40-character reply, 300,000 × 42 = 12,600,000 bytes of answers, CR LF
    // included, must stay below MaxUnsent.
    ASSERT_LT(AnswerBurst::Units * (VersionReply().size() + 2), HostTransport::MaxUnsent);
    AnswerBurst host;
    test::BusyboxTelnetd telnetd(host.script);
    ASSERT_TRUE(telnetd.ready());
    Target(telnetd.port());
    LogOnAsDemo();
    ASSERT_TRUE(Connected);
    // The whole write gets 60 s; done appears only if the client kept reading while its own
    // answers piled up.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(host.done); }, 60000));
    // END stops the host's reading; its script then ends and the session drops.
    SendLine(QStringLiteral("END"));
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(host.drained) && !Connected; }));
    // The drop leaves the disconnect dialog up; it is hidden for the next test.
    fDisconnect::instance().hide();
}

TEST_F(ConnectionTest, ASecureHostThatAsksManyAnswersBeforeItReadsFinishesItsWrite)
{
    // The same burst, this time sent over the secure transport.
    AnswerBurst host;
    test::Sshd sshd(host.script);
    if (!sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    home.write(QStringLiteral("known_hosts"), sshd.KnownHostsLine());
    Properties::instance().cbSecureConnection->setChecked(true);
    Target(sshd.port());
    logOn.queue.push_back({sshd.user(), sshd.password()});
    window.puConnect_Click();
    ASSERT_TRUE(Connected);
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(host.done); }, 60000));
    SendLine(QStringLiteral("END"));
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(host.drained) && !Connected; }));
    fDisconnect::instance().hide();
}
