/*
 * Drives HostChannel over telnet and SSH against local test hosts. It checks the order of reported
 * states, logon and replies, refused calls, byte-exact delivery including 0xff, host-key prompts
 * and known_hosts, and flow control in both directions. It also checks the bounded end of SSH
 * workers, keepalive on the line, and drops when the line vanishes. Recorded wraps a channel and
 * collects its states, its text and the count of failures it showed. SlowReader drains a flooded
 * channel late and checks every byte against the script's screens. TraceScope turns the trace on
 * so that tests can count held-back reports.
 */
#include "session/HostChannel.h"

#include "core/Dialogs.h"
#include "core/Text.h"
#include "core/Trace.h"
#include "session/SecureTransport.h"
#include "tests/session/LinePeers.h"
#include "tests/session/Peers.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace zor;
using test::WaitUntil;

namespace {

// A channel with everything it reports recorded.
class Recorded {
public:
    Recorded()
    {
        // Every reported state is appended, so tests can compare the whole sequence.
        QObject::connect(&channel, &HostChannel::CommState, [this](int state) { states << state; });
        // While reading is true, each DataReady moves the channel's text into received. Tests that
        // read for themselves set it false, so the text stays in the channel for their own
        // handler.
        QObject::connect(&channel, &HostChannel::DataReady, [this] {
            if (reading)
                received += channel.Read(5000, 5);
        });
        QObject::connect(&channel, &HostChannel::FailureShown, [this] { ++failuresShown; });
    }
    void Open(int protocol, quint16 port)
    {
        channel.SetProtocol(protocol, QString());
        channel.Host = QStringLiteral("127.0.0.1");
        channel.Port = port;
        channel.TerminalType = QStringLiteral("vt220");
        // Host and Port are set first because Open is called with the channel's own Host.
        channel.Open(channel.Host, 0);
    }
    bool WaitFor(const QString& text, int timeoutMs = test::WaitLimitMs)
    {
        // Returns true as soon as the text has arrived, or false when the time limit passes first.
        return WaitUntil([&] { return received.contains(text); }, timeoutMs);
    }
    bool WaitForState(int state, int timeoutMs = test::WaitLimitMs)
    {
        return WaitUntil([&] { return states.contains(state); }, timeoutMs);
    }
    // Latin-1 turns each character into one byte, so "\xff" goes out as the single byte 0xff.
    void Send(const char* text) { channel.Write(QString::fromLatin1(text), 0); }

    HostChannel channel;
    bool reading = true;
    QList<int> states;
    QString received;
    int failuresShown = 0;
};

const QString Esc(QChar(0x1b));

} // namespace

TEST(HostChannelTelnet, LogsOnToTheDemoHostGetsAScreenAndItsReplyArrives)
{
    test::DemoHostPeer host;
    ASSERT_NE(host.port(), 0);
    Recorded r;
    r.Open(HostChannel::Telnet, host.port());
    ASSERT_TRUE(r.WaitFor(QStringLiteral("Login: ")));
    r.Send("demo\r");
    ASSERT_TRUE(r.WaitFor(QStringLiteral("Password: ")));
    r.Send("demo\r");
    ASSERT_TRUE(r.WaitFor(QStringLiteral("in^20^5^10")));
    // The screen's escape sequence must have arrived around "cs".
    EXPECT_TRUE(r.received.contains(Esc + QStringLiteral("cs") + Esc));
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("TERMINAL vt220")));
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("LOGON demo")));

    r.Send("SEARCH\r");
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("GOT SEARCH")));
    EXPECT_TRUE(r.WaitFor(QStringLiteral("Last reply: SEARCH")));

    r.Send("bye\r");
    ASSERT_TRUE(r.WaitForState(static_cast<int>(ChannelState::Disconnected)));
    EXPECT_EQ(r.channel.CurrentState(), ChannelState::Disconnected);
    r.channel.Close(0);
    // After the host ends the session, the states run 1 to 4, then 6 and 7, and Close adds 0.
    EXPECT_EQ(r.states, (QList<int>{1, 2, 3, 4, 6, 7, 0}));
}

TEST(HostChannelTelnet, DisconnectByTheUserEndsWithoutTheDroppedState)
{
    test::DemoHostPeer host;
    Recorded r;
    r.Open(HostChannel::Telnet, host.port());
    ASSERT_TRUE(r.WaitForState(4));
    r.channel.Disconnect(0);
    // A disconnect by the user reports 5 where a host drop reports 6.
    EXPECT_EQ(r.states, (QList<int>{1, 2, 3, 4, 5, 7, 0}));
    EXPECT_TRUE(host.WaitForLine(QStringLiteral("CLOSED")));
    r.channel.Close(0);
    // Close after Disconnect adds no further state.
    EXPECT_EQ(r.states.size(), 7);
    // The channel can be opened again.
    r.Open(HostChannel::Telnet, host.port());
    EXPECT_TRUE(r.WaitFor(QStringLiteral("Login: ")));
    r.channel.Close(0);
}

TEST(HostChannelTelnet, ATransportLetGoOfWhileItsTextIsHandledGoesOnlyOnceThatIsOver)
{
    test::InProcessHost host;
    Recorded r;
    // Reading is left to the handler below, so Recorded's own reader must stay out.
    r.reading = false;
    r.Open(HostChannel::Telnet, host.port());
    ASSERT_TRUE(host.WaitForClient());
    ASSERT_TRUE(r.WaitForState(static_cast<int>(ChannelState::Connected)));
    int handled = 0;
    QPointer<HostTransport> released;
    bool goneWhileHandled = false;
    // The reader lets events run, as a box does: the host ends the session
    // meanwhile, and the channel is closed in an event of its own, after the
    // socket has closed too.
    QObject::connect(&r.channel, &HostChannel::DataReady, [&] {
        // Only the first DataReady is handled; any that arrive during or after it return at once.
        if (handled++ > 0)
            return;
        r.received += r.channel.Read(5000, 5);
        // WaitUntil lets events run, so the socket close and the Disconnected state arrive while
        // this handler is still on the stack.
        host.Close();
        WaitUntil([&] { return r.states.contains(static_cast<int>(ChannelState::Disconnected)); });
        // Close is run from its own queued event, as the comment above describes; released then
        // points at the transport the channel still holds.
        QTimer::singleShot(0, &r.channel, [&] {
            r.channel.Close(0);
            released = r.channel.findChild<HostTransport*>();
        });
        WaitUntil([&] { return r.states.last() == static_cast<int>(ChannelState::Closed); });
        // QPointer clears itself when the transport is deleted. The 300 ms wait inside the handler
        // must end with the transport still alive.
        goneWhileHandled = WaitUntil([&] { return !released; }, 300);
    });
    host.Send("text\r\n");
    ASSERT_TRUE(WaitUntil([&] { return handled > 0; }));
    EXPECT_EQ(r.received, QStringLiteral("text\r\n"));
    // The transport must not be deleted while the handler that reads its text is running.
    EXPECT_FALSE(goneWhileHandled);
    EXPECT_EQ(r.states.last(), static_cast<int>(ChannelState::Closed));
    // Once the handler has returned, the channel must let go of every transport it held.
    EXPECT_TRUE(WaitUntil([&] { return r.channel.findChildren<HostTransport*>().isEmpty(); }));
}

TEST(HostChannelTelnet, AClosedPortNeverConnects)
{
    Recorded r;
    r.Open(HostChannel::Telnet, test::FreePort());
    ASSERT_TRUE(r.WaitForState(0));
    // A refused connection reports 1, 2 and 3 and then 0, never 4, and shows no failure box.
    EXPECT_EQ(r.states, (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(r.failuresShown, 0);
}

TEST(HostChannel, RefusesWhatCannotWork)
{
    struct Case {
        const char* name;
        std::function<void(HostChannel&)> act;
        quint32 number;
    };
    const Case cases[] = {
        {"unknown protocol", [](HostChannel& c) { c.SetProtocol(9, QString()); }, ErrNoProtocol},
        {"no host", [](HostChannel& c) { c.Port = 23, c.Open(QStringLiteral("  "), 0); }, ErrNoHost},
        {"port 0", [](HostChannel& c) { c.Open(QStringLiteral("127.0.0.1"), 0); }, ErrBadPort},
        {"port too big", [](HostChannel& c) { c.Port = 70000, c.Open(QStringLiteral("127.0.0.1"), 0); }, ErrBadPort},
        {"write while closed", [](HostChannel& c) { c.Write(QStringLiteral("x"), 0); }, ErrNotConnected},
        {"open twice",
         [](HostChannel& c) {
             // A free port means the first Open is still under way when the second comes.
             c.Port = test::FreePort();
             c.Open(QStringLiteral("127.0.0.1"), 0);
             c.Open(QStringLiteral("127.0.0.1"), 0);
         },
         ErrAlreadyOpen},
    };
    for (const Case& c : cases) {
        HostChannel channel;
        try {
            c.act(channel);
            // This is reached only when the action returned without throwing.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ChannelError& error) {
            EXPECT_EQ(error.number, c.number) << c.name;
            EXPECT_FALSE(error.description.isEmpty()) << c.name;
        }
        // Each channel is closed whether or not the action threw.
        channel.Close(0);
    }
}

TEST(HostChannelTelnet, BusyboxStreamArrivesByteForByte)
{
    // With -opost the host's output is not rewritten, so the test can demand exact bytes. The
    // printf sends the byte 0xff, which is the telnet IAC byte, so it must arrive as one
    // character.
    test::BusyboxTelnetd telnetd("stty -opost -echo\n"
                                 "printf 'Login: '\n"
                                 "read user\n"
                                 "printf '\\033cs\\033to^1^1^5^l^Hi %s^^1\\033\\r\\n\\377end\\r\\n' \"$user\"\n"
                                 "read reply\n"
                                 "printf 'GOT:%s\\r\\n' \"$reply\"\n"
                                 "sleep 1\n");
    ASSERT_TRUE(telnetd.ready());
    Recorded r;
    r.Open(HostChannel::Telnet, telnetd.port());
    ASSERT_TRUE(r.WaitFor(QStringLiteral("Login: ")));
    r.Send("ann\r");
    ASSERT_TRUE(r.WaitFor(QStringLiteral("end\r\n")));
    // The screen must arrive whole and in order, with 0xff kept as a single character.
    EXPECT_TRUE(r.received.endsWith(Esc + QStringLiteral("cs") + Esc + QStringLiteral("to^1^1^5^l^Hi ann^^1") + Esc +
                                    QStringLiteral("\r\n") + QChar(0xff) + QStringLiteral("end\r\n")))
        << r.received.toStdString();
    // The reply sends 0xff towards the host as well, and the host's echo must show it once.
    r.Send("reply \xff"
           "x\r");
    EXPECT_TRUE(r.WaitFor(QStringLiteral("GOT:reply ") + QChar(0xff) + QStringLiteral("x\r\n")));
    // The script ends after its sleep, which the channel reports as state 6.
    EXPECT_TRUE(r.WaitForState(6));
    r.channel.Close(0);
}

namespace {

// Bundles a program folder that holds known_hosts, a test sshd that runs the script, and scripted
// answers to dialogs.
struct SecureFixture {
    explicit SecureFixture(const QByteArray& script) : sshd(script) {}
    void Open(Recorded& r, const QString& password)
    {
        r.channel.UserName = sshd.user();
        r.channel.Password = password;
        r.Open(HostChannel::Secure, sshd.port());
    }
    test::ProgramFolderScope home;
    test::Sshd sshd;
    test::DialogScript dialogs;
};

const QByteArray SecureScript = "printf '\\033cs\\033to^1^1^5^l^Secure^^1\\033\\r\\n'\n"
                                "read reply\n"
                                "printf 'GOT:%s\\r\\n' \"$reply\"\n";

} // namespace

TEST(HostChannelSecure, UnknownKeyAskedRememberedOnYesThenTrusted)
{
    SecureFixture f(SecureScript);
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    {
        Recorded r;
        // The first dialog asked, the unknown-host question, is answered Yes.
        f.dialogs.answer(int(Dialogs::Yes));
        f.Open(r, f.sshd.password());
        ASSERT_TRUE(r.WaitFor(QStringLiteral("to^1^1^5^l^Secure^^1")));
        ASSERT_EQ(f.dialogs.asked.size(), 1);
        EXPECT_EQ(f.dialogs.asked[0].title, "Unknown Host");
        EXPECT_EQ(f.dialogs.asked[0].style, Dialogs::YesNo + Dialogs::Question);
        EXPECT_TRUE(f.dialogs.asked[0].prompt.contains(f.sshd.Fingerprint()))
            << f.dialogs.asked[0].prompt.toStdString();
        EXPECT_TRUE(r.states.contains(4));
        r.Send("hello\r");
        EXPECT_TRUE(r.WaitFor(QStringLiteral("GOT:hello")));
        EXPECT_TRUE(r.WaitForState(6));
        r.channel.Close(0);
    }
    // After the Yes, known_hosts must hold the server's key, which is the third space-separated
    // field of its known_hosts line.
    EXPECT_TRUE(
        f.home.read(QStringLiteral("known_hosts")).contains(f.sshd.KnownHostsLine().split(' ').value(2).trimmed()));
    {
        Recorded r;
        f.Open(r, f.sshd.password());
        ASSERT_TRUE(r.WaitFor(QStringLiteral("Secure")));
        // The key is now known, so the second connection asks nothing new and the count stays at
        // 1.
        EXPECT_EQ(f.dialogs.asked.size(), 1);
        r.channel.Close(0);
    }
}

TEST(HostChannelSecure, UnknownKeyRefusedByTheUserIsNotRemembered)
{
    SecureFixture f(SecureScript);
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    Recorded r;
    f.dialogs.answer(int(Dialogs::No));
    f.Open(r, f.sshd.password());
    ASSERT_TRUE(r.WaitForState(0));
    EXPECT_FALSE(r.states.contains(4));
    EXPECT_EQ(r.failuresShown, 1);
    // Refusing the key must leave known_hosts empty.
    EXPECT_TRUE(f.home.read(QStringLiteral("known_hosts")).isEmpty());
}

TEST(HostChannelSecure, AChangedOrOtherKeyIsRefusedNamingFingerprintAndFile)
{
    SecureFixture f(SecureScript);
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    // A foreign key of the server's own type and one of another type must both be refused.
    for (const QString& type : {QStringLiteral("ed25519"), QStringLiteral("rsa")}) {
        const QByteArray known = f.sshd.ForeignKnownHostsLine(type);
        ASSERT_FALSE(known.isEmpty());
        f.home.write(QStringLiteral("known_hosts"), known);
        f.dialogs.asked.clear();
        Recorded r;
        f.Open(r, f.sshd.password());
        ASSERT_TRUE(r.WaitForState(0)) << type.toStdString();
        EXPECT_FALSE(r.states.contains(4));
        EXPECT_EQ(r.failuresShown, 1);
        ASSERT_EQ(f.dialogs.asked.size(), 1) << type.toStdString();
        const Dialogs::Request& box = f.dialogs.asked[0];
        EXPECT_EQ(box.title, "Host Key Changed");
        EXPECT_EQ(box.style, Dialogs::OKOnly + Dialogs::Critical);
        EXPECT_TRUE(box.prompt.contains(f.sshd.Fingerprint())) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains(KnownHostsFile())) << box.prompt.toStdString();
        // A refused key must leave the file exactly as it was.
        EXPECT_EQ(f.home.read(QStringLiteral("known_hosts")), known);
    }
}

TEST(HostChannelSecure, AWrongPasswordIsReported)
{
    SecureFixture f(SecureScript);
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    // The key is known beforehand, so the only dialog left is the one about the password.
    f.home.write(QStringLiteral("known_hosts"), f.sshd.KnownHostsLine());
    Recorded r;
    f.Open(r, QStringLiteral("wrong"));
    ASSERT_TRUE(r.WaitForState(0));
    EXPECT_FALSE(r.states.contains(4));
    ASSERT_EQ(f.dialogs.asked.size(), 1);
    EXPECT_TRUE(f.dialogs.asked[0].prompt.contains(QStringLiteral("did not accept")))
        << f.dialogs.asked[0].prompt.toStdString();
}

namespace {

// Reads the channel slowly, as a busy window would, and compares what
// arrives with what the host sent, byte for byte.
class SlowReader {
public:
    SlowReader(HostChannel& channel, int screens) : channel_(channel)
    {
        // The expected stream is every flood screen in order, as text.
        for (int n = 0; n < screens; ++n)
            expected_ += FromBytes(test::FloodScreen(n));
        // most keeps the largest unread amount seen at any DataReady, so the test can check the
        // mark held.
        QObject::connect(&channel, &HostChannel::DataReady, [this] { most = qMax(most, channel_.Unread()); });
        timer_.setInterval(1);
        // Every millisecond the timer takes whatever the channel has and checks it.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Take(channel_.Read(5000, 5)); });
    }
    // Reading starts once the host has filled what the channel keeps.
    bool Start()
    {
        // Nothing reads before this point, so the unread amount grows until it reaches the mark,
        // or 20 s pass.
        if (!WaitUntil([this] { return channel_.Unread() >= HostChannel::MaxUnread; }, 20000))
            return false;
        // The host is held: it keeps trying to send, and the channel holds no more.
        WaitUntil([] { return false; }, 300);
        timer_.start();
        return true;
    }
    bool WaitForAll()
    {
        // This ends when every expected character has matched or the first mismatch is found, with
        // up to 60 s allowed.
        return WaitUntil([this] { return at == expected_.size() || !mismatch.isEmpty(); }, 60000);
    }

    qsizetype most = 0;
    qsizetype at = 0;
    QString mismatch;

private:
    void Take(QString piece)
    {
        // telnetd's own line before the script's first screen.
        if (at == 0 && !started_) {
            const qsizetype first = piece.indexOf(Esc);
            piece.remove(0, first < 0 ? piece.size() : first);
            started_ = piece.startsWith(Esc);
        }
        if (piece.isEmpty() || !mismatch.isEmpty())
            return;
        // A mismatch records its offset and the first 40 bytes in hex; later pieces are ignored
        // because of the check above.
        if (QStringView(expected_).mid(at, piece.size()) != piece)
            mismatch =
                QStringLiteral("at byte %1: %2").arg(at).arg(QString::fromLatin1(ToBytes(piece.left(40)).toHex()));
        // The offset advances by every piece compared, so the next piece is checked where this one
        // ended.
        at += piece.size();
    }

    HostChannel& channel_;
    QString expected_;
    bool started_ = false;
    QTimer timer_;
};

// Screens of about 1.3 KB, 16 MB of them.
constexpr int FloodScreens = 12'000;

void CheckFloodHeld(Recorded& r, SlowReader& reader)
{
    ASSERT_TRUE(reader.Start()) << "the channel never filled";
    ASSERT_TRUE(reader.WaitForAll()) << reader.at << " bytes arrived";
    EXPECT_TRUE(reader.mismatch.isEmpty()) << reader.mismatch.toStdString();
    // One delivery of the transport may land on top of the mark.
    EXPECT_LT(reader.most, HostChannel::MaxUnread + 512 * 1024);
    r.Send("done\r");
    r.channel.Close(0);
}

} // namespace

TEST(HostChannelTelnet, AFloodIsHeldAtTheMarkAndArrivesWhole)
{
    test::BusyboxTelnetd telnetd(test::FloodScript(FloodScreens));
    ASSERT_TRUE(telnetd.ready());
    Recorded r;
    r.reading = false;
    SlowReader reader(r.channel, FloodScreens);
    r.Open(HostChannel::Telnet, telnetd.port());
    CheckFloodHeld(r, reader);
}

TEST(HostChannelSecure, AFloodIsHeldAtTheMarkAndArrivesWhole)
{
    SecureFixture f(test::FloodScript(FloodScreens));
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    f.home.write(QStringLiteral("known_hosts"), f.sshd.KnownHostsLine());
    Recorded r;
    r.reading = false;
    SlowReader reader(r.channel, FloodScreens);
    f.Open(r, f.sshd.password());
    CheckFloodHeld(r, reader);
}

namespace {

// Answers every read at twice its length, as a flood of units that each ask
// for a reply would be, and counts the host's "v" it read.
void AnswerEveryRead(Recorded& r, qint64& read)
{
    // The handler below drains the channel itself. For each piece it counts the host's 'v' bytes
    // and writes back twice as many 'a' bytes.
    r.reading = false;
    QObject::connect(&r.channel, &HostChannel::DataReady, [&r, &read] {
        // Reading goes on until Read returns nothing, so one DataReady can answer many pieces.
        for (QString text; !(text = r.channel.Read(5000, 5)).isEmpty();) {
            read += text.count(QLatin1Char('v'));
            r.channel.Write(QString(2 * text.size(), QLatin1Char('a')), 0);
        }
    });
}

// The trace, on while the scope lives.
struct TraceScope {
    TraceScope()
    {
        // The lines are cleared so that Count sees only what this test traced; the destructor
        // turns the trace off again.
        Trace().Folder = folder.path();
        Trace().Lines.clear();
        Trace().On = true;
    }
    ~TraceScope() { Trace().On = false; }
    qsizetype Count(const QString& tag) const
    {
        // Counts the trace lines that begin with the tag.
        return std::count_if(Trace().Lines.begin(), Trace().Lines.end(),
                             [&](const QString& line) { return line.startsWith(tag); });
    }
    QTemporaryDir folder;
};

const QString HeldBack = QStringLiteral("[HELD BACK]");

} // namespace

TEST(HostChannelTelnet, AHostThatNeverReadsIsNotReadWhileTheAnswersPileUp)
{
    test::RawHost host;
    ASSERT_NE(host.port(), 0);
    TraceScope trace;
    Recorded r;
    qint64 read = 0;
    AnswerEveryRead(r, read);
    r.Open(HostChannel::Telnet, host.port());
    // The raw host must have taken the connection and the channel must report state 4 before
    // flooding starts.
    ASSERT_TRUE(WaitUntil([&] { return host.Accept() && r.states.contains(4); }));

    // The host writes whatever the kernel takes and reads nothing, until it
    // is held or has sent far more than any buffer on the way holds.
    constexpr qint64 Plan = 64 << 20;
    const QByteArray block(64 * 1024, 'v');
    qint64 sent = 0;
    qint64 readBefore = -1;
    QElapsedTimer quiet;
    // Each poll pushes a 64 KiB block, of which Send reports how much the kernel took. The quiet
    // timer restarts whenever the client has read more. The loop stops at 64 MiB sent or after 500
    // ms in which the client read nothing.
    WaitUntil([&] {
        sent += host.Send(block);
        if (read != readBefore) {
            readBefore = read;
            quiet.start();
        }
        return sent >= Plan || quiet.elapsed() > 500;
    });
    // The client stopped taking the host's text once its own answers
    // waiting unsent passed the bound, and the trace says so once.
    EXPECT_LT(read, HostTransport::MaxUnsent) << sent << " bytes sent";
    EXPECT_EQ(trace.Count(HeldBack), 1);

    // What the user types still goes out; once the host reads, the client
    // reads the rest, and nothing was lost either way.
    r.Send("TYPED\r");
    qint64 answers = 0;
    qint64 others = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QByteArray got = host.Receive();
            const qint64 a = got.count('a');
            answers += a;
            others += got.size() - a;
            // Success needs everything sent read, two 'a' bytes back for each byte, and exactly
            // the six bytes of "TYPED\r" besides.
            return read == sent && answers == 2 * sent && others == 6;
        },
        60000))
        << read << " of " << sent << " read, " << answers << " answered, " << others << " others";
    r.channel.Close(0);
}

// The same over SSH: the host's shell writes without reading its input
// until the test lets it, then reads the answers to all it wrote and ends
// the session.
TEST(HostChannelSecure, AHostThatNeverReadsIsNotReadWhileTheAnswersPileUp)
{
    constexpr qint64 Total = 32 << 20;
    QTemporaryDir shared;
    // The folder is opened to all users, so the shell that sshd runs can see the flag file created
    // in it.
    QFile::setPermissions(shared.path(), QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString reads = shared.filePath(QStringLiteral("reads"));
    // The script makes fd 3 a copy of the shell's input. A background job waits for the flag file
    // and then reads 2 × Total answer bytes from fd 3. Meanwhile the foreground writes Total 'v'
    // bytes, and wait ends the shell once both are done.
    SecureFixture f("stty raw -echo\nexec 3<&0\n(while [ ! -e " + reads.toLocal8Bit() +
                    " ]; do sleep 0.1; done; head -c " + QByteArray::number(2 * Total) +
                    " <&3 > /dev/null) &\n"
                    "head -c " +
                    QByteArray::number(Total) + " /dev/zero | tr '\\000' v\nwait\n");
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    f.home.write(QStringLiteral("known_hosts"), f.sshd.KnownHostsLine());
    TraceScope trace;
    Recorded r;
    qint64 read = 0;
    AnswerEveryRead(r, read);
    f.Open(r, f.sshd.password());

    qint64 readBefore = -1;
    QElapsedTimer quiet;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (read != readBefore) {
                readBefore = read;
                quiet.start();
            }
            // This waits until the client has read something and then read nothing more for 500
            // ms, meaning it is holding back.
            return read > 0 && quiet.elapsed() > 500;
        },
        60000));
    EXPECT_LT(read, HostTransport::MaxUnsent);
    EXPECT_EQ(trace.Count(HeldBack), 1);

    // Once the host reads, the client reads the rest, and every answer
    // reaches the host.
    test::WriteFileBytes(reads, QByteArray());
    EXPECT_TRUE(WaitUntil([&] { return read == Total; }, 60000)) << read << " of " << Total << " read";
    // Once the script has read everything it ends, so the session must end on the host's side.
    EXPECT_TRUE(r.WaitForState(static_cast<int>(ChannelState::Disconnected), 60000));
    // Catching up must not add a second held-back report.
    EXPECT_EQ(trace.Count(HeldBack), 1);
    r.channel.Close(0);
}

// At its end the program waits for the workers of finished sessions; each
// gives up on a host that never reads within its bound, so no worker is
// inside the SSH library while the process tears it down, and the end
// never hangs.
TEST(HostChannelSecure, AFinishedSessionsWorkerEndsWithinItsBoundWhenTheHostNeverReads)
{
    // The host prints ready and then sleeps, never reading what it is sent.
    SecureFixture f("stty raw -echo\nprintf 'ready\\r\\n'\nexec sleep 120\n");
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    f.home.write(QStringLiteral("known_hosts"), f.sshd.KnownHostsLine());
    Recorded r;
    f.Open(r, f.sshd.password());
    ASSERT_TRUE(r.WaitFor(QStringLiteral("ready")));
    // 8 MiB is written that the host will never read.
    r.channel.Write(QString(8 << 20, QLatin1Char('v')), 0);
    r.channel.Close(0);
    // A second after Close the session's worker is still running, but it must end within
    // WorkerEndLimitMs.
    EXPECT_FALSE(SecureTransport::AwaitWorkersEnded(1000));
    EXPECT_TRUE(SecureTransport::AwaitWorkersEnded(SecureTransport::WorkerEndLimitMs));
}

namespace {

// The session's line is watched as the kernel holds it: asked after a
// minute of silence, given up after about two minutes without an answer.
void ExpectLineWatched(quint16 farPort)
{
    // The socket is the one connected to the far port.
    const int socket = test::SocketConnectedTo(farPort);
    ASSERT_GE(socket, 0);
    EXPECT_EQ(test::KeepAliveOf(socket), (test::KeepAliveSettings{true, 60, 10, 6, 120000}));
    test::ProbeSoon(socket);
}

// A host that stays on the line and says nothing more.
const QByteArray WaitingScript = "printf 'ready\\r\\n'\n"
                                 "exec sleep 120\n";

} // namespace

TEST(HostChannelTelnet, ALineThatGoesSilentEndsAsAHostDrop)
{
    test::BusyboxTelnetd telnetd(WaitingScript);
    ASSERT_TRUE(telnetd.ready());
    test::VanishingRelay relay(telnetd.port());
    Recorded r;
    r.Open(HostChannel::Telnet, relay.port());
    ASSERT_TRUE(r.WaitFor(QStringLiteral("ready")));
    ExpectLineWatched(relay.port());
    // Once the relay goes silent, only the keepalive can notice that the line is gone, and the
    // channel must report it as a disconnect.
    relay.Vanish();
    EXPECT_TRUE(r.WaitForState(static_cast<int>(ChannelState::Disconnected)));
    r.channel.Close(0);
}

TEST(HostChannelSecure, ALineThatGoesSilentEndsAsAHostDrop)
{
    SecureFixture f(WaitingScript);
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    test::VanishingRelay relay(f.sshd.port());
    // Nothing was written to known_hosts, so the unknown key is answered Yes.
    f.dialogs.answer(int(Dialogs::Yes));
    Recorded r;
    r.channel.UserName = f.sshd.user();
    r.channel.Password = f.sshd.password();
    r.Open(HostChannel::Secure, relay.port());
    ASSERT_TRUE(r.WaitFor(QStringLiteral("ready")));
    ExpectLineWatched(relay.port());
    relay.Vanish();
    EXPECT_TRUE(r.WaitForState(static_cast<int>(ChannelState::Disconnected)));
    r.channel.Close(0);
}

TEST(HostChannelSecure, AWriteThatFailsEndsTheSessionAsAHostDrop)
{
    SecureFixture f(WaitingScript);
    if (!f.sshd.ready())
        GTEST_SKIP() << "needs root and sshd";
    test::VanishingRelay relay(f.sshd.port());
    f.dialogs.answer(int(Dialogs::Yes));
    SecureTransport transport;
    QByteArray received;
    bool dropped = false;
    QObject::connect(&transport, &HostTransport::Received, [&](const QByteArray& bytes) { received += bytes; });
    QObject::connect(&transport, &HostTransport::Dropped, [&] { dropped = true; });
    transport.Open({QStringLiteral("127.0.0.1"), relay.port(), "vt220", f.sshd.user(), f.sshd.password()});
    ASSERT_TRUE(WaitUntil([&] { return received.contains("ready"); }));
    // Held, the transport reads nothing: only its writes can meet the line's end.
    transport.Hold(true);
    relay.Vanish();
    // Each poll writes again, until a write meets the dead line and Dropped is emitted.
    EXPECT_TRUE(WaitUntil([&] {
        transport.Write("typed\r");
        return dropped;
    }));
}
