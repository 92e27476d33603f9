/*
 * Tests ReceivePipeline, which reads text from a channel and holds back what follows the last CR
 * until a CR arrives, the release time has passed or a size bound is reached. On the way, text is
 * offered to the script replies, and chunks are cut into units at ESC or CR LF. Bells become beeps
 * and blanks, units go to the console when it is shown, and in pass-through the text goes to the
 * port until the COM^OFF marker. The fixture replaces every hook with a recorder and gives the
 * pipeline a clock that only the test moves. Pause moves that clock and calls DataReady in the
 * timer's place. The last two tests drive the real window and the real replies, the second over a
 * local TCP connection.
 */
#include "session/ReceivePipeline.h"

#include "core/SharedState.h"
#include "core/Trace.h"
#include "devices/ReceiptOutput.h"
#include "session/AutoReplies.h"
#include "session/fConnection.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// The pipeline with every hook recording what reaches it, a clock the test
// moves and a channel whose reads the test fills.
class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reads are skipped while not connected (see NothingIsReadWhileNotConnected), and
        // pass-through starts off.
        Connected = true;
        ComMode = false;
        auto& h = pipeline.hooks;
        // Each read hands over everything that has arrived and empties it, so a later read sees
        // only newer text.
        h.Read = [this] { return std::exchange(arrived, QString()); };
        // Every offer is recorded. A match with matchOn makes the pipeline drop the text, as
        // AMatchedPromptIsDroppedNeverDrawn shows.
        h.ProcessScript = [this](QString& text) {
            offered << text;
            return !matchOn.isEmpty() && text.contains(matchOn);
        };
        // What reaches the port of each piece, as the receipt output makes it.
        h.ComPortOut = [this](const QString& text) { printed << CleanReceiptText(text); };
        h.CloseComPort = [this] { ++portClosed; };
        h.Beep = [this] { ++beeps; };
        h.ConsoleVisible = [this] { return consoleShown; };
        h.Console = [this](const QString& unit) { console << unit; };
        h.Process = [this](const QString& unit) {
            units << unit;
            if (onUnit)
                onUnit(unit);
        };
        h.AfterUnits = [this] { ++chunks; };
        // The pipeline's release times are measured on this clock, which only Pause moves.
        h.Now = [this] { return now; };
    }
    void TearDown() override
    {
        // Connected and ComMode are shared globals, so they are reset for the tests that follow.
        Connected = false;
        ComMode = false;
    }

    void Arrive(const char* text)
    {
        arrived += QString::fromLatin1(text);
        // Plays the part of the channel's ready signal after new text has come.
        pipeline.DataReady();
    }
    void Receive(const char* text)
    {
        QString data = QString::fromLatin1(text);
        // Skips the read buffer and the release wait, so only the cutting of a chunk into units is
        // tested.
        pipeline.Socket_Receive(data);
    }
    void Pause(qint64 ms)
    {
        now += ms;
        // The real timer is never waited on; its firing is done by hand, and only while it is
        // armed.
        if (pipeline.ReleaseTimer.isActive())
            pipeline.DataReady(); // what the timer does when it fires
    }

    ReceivePipeline pipeline;
    qint64 now = 1'000'000;
    QString arrived;
    QString matchOn;
    bool consoleShown = false;
    QStringList units, offered, printed, console;
    int beeps = 0, portClosed = 0, chunks = 0;
    // Lets a test act from inside a unit, for example to switch pass-through on or to feed in more
    // text.
    std::function<void(const QString&)> onUnit;
};

} // namespace

TEST_F(PipelineTest, TextUpToTheLastCrGoesOnTheRestWaits)
{
    // Everything up to the last CR goes on as a unit. "de" waits in ReadBuffer, with the timer
    // armed for no more than ReleaseAfterMs + 1.
    Arrive("abc\r\nde");
    EXPECT_EQ(units, QStringList{"abc"});
    EXPECT_EQ(pipeline.ReadBuffer, "de");
    EXPECT_TRUE(pipeline.ReleaseTimer.isActive());
    EXPECT_LE(pipeline.ReleaseTimer.interval(), ReceivePipeline::ReleaseAfterMs + 1);

    // After 1000 ms, "de" is offered to the replies again but still held. After 2001 ms in all it
    // is released as a unit and the buffer and timer are cleared.
    Pause(1000);
    EXPECT_EQ(offered.last(), "de");
    EXPECT_EQ(units, QStringList{"abc"});
    Pause(1001);
    EXPECT_EQ(units, (QStringList{"abc", "de"}));
    EXPECT_TRUE(pipeline.ReadBuffer.isEmpty());
    EXPECT_FALSE(pipeline.ReleaseTimer.isActive());

    // The next event starts afresh.
    Arrive("f\r");
    EXPECT_EQ(units.last(), "f");
}

TEST_F(PipelineTest, MoreTextDuringTheWaitKeepsTheFirstStamp)
{
    // The wait is timed from the first text: 1500 + 501 is 2001 ms after "de", though only 501
    // after "fg", and both go out as one unit.
    Arrive("de");
    Pause(1500);
    Arrive("fg");
    Pause(501);
    EXPECT_EQ(units, QStringList{"defg"});
}

TEST_F(PipelineTest, ACrBeforeThePauseEndsTheWait)
{
    Arrive("de");
    Pause(1000);
    // A CR during the wait releases the text at once and stops the timer, so a later pause
    // releases nothing more.
    Arrive("f\r\n");
    EXPECT_EQ(units, QStringList{"def"});
    EXPECT_FALSE(pipeline.ReleaseTimer.isActive());
    Pause(5000);
    EXPECT_EQ(units, QStringList{"def"});
}

TEST_F(PipelineTest, AMatchedPromptIsDroppedNeverDrawn)
{
    matchOn = "Login:";
    // A matched prompt leaves no unit, no buffered text and no running timer.
    Arrive("Login:");
    EXPECT_TRUE(units.isEmpty());
    EXPECT_TRUE(pipeline.ReadBuffer.isEmpty());
    EXPECT_FALSE(pipeline.ReleaseTimer.isActive());
}

TEST_F(PipelineTest, APromptAfterTheLastCrIsAnsweredAtOnce)
{
    matchOn = "Login:";
    // The text after the last CR is offered at once, and a match drops it without waiting for the
    // release.
    Arrive("Welcome\r\nLogin:");
    EXPECT_EQ(units, QStringList{"Welcome"});
    EXPECT_TRUE(pipeline.ReadBuffer.isEmpty());
    EXPECT_FALSE(pipeline.ReleaseTimer.isActive());
}

TEST_F(PipelineTest, NothingIsReadWhileNotConnected)
{
    Connected = false;
    Arrive("abc\r");
    EXPECT_TRUE(units.isEmpty());
    EXPECT_TRUE(pipeline.ReadBuffer.isEmpty());
}

TEST_F(PipelineTest, ReadFailureKeepsTheBuffer)
{
    Arrive("half");
    QString shown;
    // The read throws, and the handler gets the error. The message shows the code as the digits
    // 2745 followed by the error's text.
    pipeline.hooks.Read = []() -> QString { throw ChannelError(0x2745, QStringLiteral("Connection reset")); };
    pipeline.hooks.ReadFailed = [&](const ChannelError& error) {
        shown = ChannelErrorText(QStringLiteral("Data Read Error: "), error);
    };
    pipeline.DataReady();
    EXPECT_EQ(shown, "Data Read Error: 2745 Connection reset");
    // Text held from before the failed read is not lost.
    EXPECT_EQ(pipeline.ReadBuffer, "half");
}

TEST_F(PipelineTest, ChunksAreCutIntoUnits)
{
    struct Case {
        const char* chunk;
        QStringList units;
    };
    // ESC ends a unit, and a trailing ESC gives one more, empty unit. After CR LF, the LF starts
    // the next unit, and an empty chunk still gives one empty unit.
    const Case cases[] = {
        {"x\x1by", {"x", "y"}},
        {"x\x1by\x1b", {"x", "y", ""}},
        {"a\r\nb", {"a", "\nb"}},
        // Only CR LF ends a unit; a CR of its own, or after LF, is text.
        {"a\rb", {"a\rb"}},
        {"a\r\r\nb", {"a\r", "\nb"}},
        {"a\n\rb\r", {"a\n\rb\r"}},
        {"\r\n\r\nz\r\n", {"", "\n", "\nz", "\n"}},
        {"", {""}},
        {"cs\x1b"
         "ca^1^2^Name\x1b",
         {"cs", "ca^1^2^Name", ""}},
    };
    for (const Case& c : cases) {
        units.clear();
        Receive(c.chunk);
        EXPECT_EQ(units, c.units) << c.chunk;
        // Nothing may stay in the receive buffer once a chunk has been cut.
        EXPECT_TRUE(pipeline.RecvBuffer().isEmpty()) << c.chunk;
    }
    // AfterUnits runs once for each chunk, the empty one included.
    EXPECT_EQ(chunks, static_cast<int>(std::size(cases)));
}

TEST_F(PipelineTest, BellsBeepOncePerChunkAndBecomeBlanks)
{
    // Three bells in one chunk give one beep, and each bell becomes a blank: "a b  ".
    Receive("a\x07"
            "b\x07\x07");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(units, QStringList{"a b  "});
    Receive("quiet");
    EXPECT_EQ(beeps, 1);
}

TEST_F(PipelineTest, TheConsoleSwallowsUnits)
{
    consoleShown = true;
    // While the console is shown, units go to it and not to Process, and the 0x01 character is
    // expected to be gone from "ab".
    Receive("a\x01"
            "b\x1b"
            "c");
    EXPECT_TRUE(units.isEmpty());
    EXPECT_EQ(console, (QStringList{"ab", "c"}));
}

TEST_F(PipelineTest, PassThroughEndsAtTheMarker)
{
    ComMode = true;
    // In pass-through, text before ESC COM^OFF goes to the port and pass-through ends. The text
    // right after the marker is cut into units as usual.
    Receive("receipt\x1b"
            "COM^OFFcs\x1bxy");
    EXPECT_EQ(printed, QStringList{"receipt"});
    EXPECT_FALSE(ComMode);
    EXPECT_EQ(units, (QStringList{"cs", "xy"}));

    ComMode = true;
    units.clear();
    printed.clear();
    // Without the marker, the whole chunk goes to the port, including its CR LF, and pass-through
    // stays on.
    Receive("all\r\nof it");
    EXPECT_EQ(printed, QStringList{"all\r\nof it"});
    EXPECT_TRUE(units.isEmpty());
    EXPECT_TRUE(ComMode);
}

TEST_F(PipelineTest, PassThroughSwitchedOnInsideAChunk)
{
    // The unit cp switches pass-through on in the middle of the chunk, so the rest of that chunk
    // goes to the port.
    onUnit = [](const QString& unit) {
        if (unit == "cp")
            ComMode = true;
    };
    Receive("cp\x1bline1\r\nline2COM^OFF\x1b"
            "after");
    EXPECT_EQ(printed, QStringList{"line1\r\nline2"});
    EXPECT_EQ(portClosed, 1);
    EXPECT_FALSE(ComMode);
    // The port is closed once, at the marker. The ESC after the marker ends an empty unit, and
    // after that comes "after".
    EXPECT_EQ(units, (QStringList{"cp", "", "after"}));

    units.clear();
    printed.clear();
    // With no marker, the rest of the chunk goes to the port and the receive buffer is left empty.
    Receive("cp\x1bno marker\r\n");
    EXPECT_EQ(printed, QStringList{"no marker\r\n"});
    EXPECT_EQ(units, QStringList{"cp"});
    EXPECT_TRUE(pipeline.RecvBuffer().isEmpty());
}

TEST_F(PipelineTest, AChunkArrivingBetweenTwoUnitsIsCutInOrder)
{
    // A second chunk arrives from inside the unit a. Its text must come after b, which is still
    // waiting in the first chunk.
    onUnit = [this](const QString& unit) {
        if (unit == "a")
            Receive("c");
    };
    Receive("a\x1b"
            "b");
    EXPECT_EQ(units, (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(pipeline.RecvBuffer().isEmpty());
}

TEST_F(PipelineTest, TextArrivingWhileAUnitLetsEventsRunIsReadAfterItsChunk)
{
    // Text arriving while a unit runs is not read at once: it is read by a posted event after the
    // current chunk has been handled.
    onUnit = [this](const QString& unit) {
        if (unit == "a")
            Arrive("c\r");
    };
    Arrive("a\x1b"
           "b\r");
    EXPECT_EQ(units, (QStringList{"a", "b"}));
    QCoreApplication::sendPostedEvents(&pipeline);
    EXPECT_EQ(units, (QStringList{"a", "b", "c"}));
}

TEST_F(PipelineTest, AFloodIsReadInSlicesWithTheWindowsEventsBetween)
{
    for (int n = 0; n < 20; ++n)
        arrived += QStringLiteral("u%1\r").arg(n);
    QStringList expected;
    for (int n = 0; n < 20; ++n)
        expected << QStringLiteral("u%1").arg(n);
    // A line a read.
    pipeline.hooks.Read = [this] {
        const QString slice = arrived.left(arrived.indexOf(QLatin1Char('\r')) + 1);
        arrived.remove(0, slice.size());
        return slice;
    };
    pipeline.hooks.MoreToRead = [this] { return !arrived.isEmpty(); };
    // Each unit moves the clock 10 ms. After 3 units the slice has run past its time, so DataReady
    // stops and posts itself for the rest.
    onUnit = [this](const QString&) { now += 10; };
    pipeline.DataReady();
    EXPECT_EQ(units.size(), 3) << "one slice is about 25 ms";
    // Each posted round reads another slice. Ten rounds at most are allowed to reach all 20 units,
    // in order.
    for (int events = 0; events < 10 && units.size() < 20; ++events)
        QCoreApplication::sendPostedEvents(&pipeline);
    EXPECT_EQ(units, expected);
}

TEST_F(PipelineTest, UnfinishedTextAtTheBoundIsReleasedAtOnce)
{
    // One character short of MaxUnfinished still waits.
    arrived = QString(ReceivePipeline::MaxUnfinished - 1, QLatin1Char('x'));
    pipeline.DataReady();
    EXPECT_TRUE(units.isEmpty());
    // The next character reaches the bound, and the whole text, MaxUnfinished characters, goes on
    // at once as one unit.
    Arrive("y");
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units[0].size(), ReceivePipeline::MaxUnfinished);
    EXPECT_TRUE(pipeline.ReadBuffer.isEmpty());
}

TEST_F(PipelineTest, TracesEveryStep)
{
    // The trace writes into a folder that exists only for this test.
    test::ProgramFolderScope traceFolder;
    Trace().On = true;
    Trace().Folder = traceFolder.path();
    Trace().Lines.clear();
    // An empty arrival still logs the clearing of the buffer. The 2001 ms pause releases "cd" with
    // TIMEOUT, and the matched "pw" logs only SCRIPT PROCESSED.
    Arrive("");
    Arrive("ab\r\ncd");
    Pause(2001);
    matchOn = "pw";
    Arrive("pw");
    Trace().On = false;
    const std::deque<QString> expected = {
        // "cd" is offered to the replies as soon as it is left over, and again
        // when the release time has passed.
        "[SCRAP2]Buffer cleared", "[REC]ab",     "[SCRAP]cd",          "[SCRAP2]cdLEN: 4",
        "[SCRAP2]cdLEN: 4",       "[TIMEOUT]cd", "[SCRIPT PROCESSED]",
    };
    EXPECT_EQ(Trace().Lines, expected);
}

TEST_F(PipelineTest, AReceiptReachesThePortWholeAndOnceHoweverTheReadsCutIt)
{
    // The real replies and the real interpreter, which switches pass-through
    // on (the window starts disconnected, and sends through its channel).
    fConnection& window = fConnection::instance();
    Connected = true;
    test::SentRecorder host;
    test::DialogScript dialogs;
    // The reply settings are shared, so they are saved here and restored at the end.
    const AutoReplyLink saved = ReplyLink();
    // A reply whose trigger occurs in the receipt.
    ReplyLink().GlobalReplies = [] { return QStringList{QStringLiteral("Total=answered")}; };
    pipeline.hooks.ProcessScript = Process_Script;
    onUnit = [&window](const QString& unit) { window.Process(unit); };
    const QString screen = QStringLiteral("to^1^1^10^l^After^^1");
    const QString receipt = QStringLiteral("Book 10.00\r\nTotal 20.00\r\n");
    // Printer commands of ESC and one character (the cut), before a line
    // end and before the marker.
    const QString withCommands = QStringLiteral("Book 10.00\x1b"
                                                "E\r\nTotal 20.00\r\n\x1bi");
    struct Stream {
        QString text, receipt;
    };
    // The unit that switches pass-through on ends at a CR LF or at an ESC;
    // the marker is followed by the next screen.
    const Stream streams[] = {
        {QStringLiteral("\x1b"
                        "com^on\r\n") +
             receipt +
             QStringLiteral("\x1b"
                            "COM^OFF\x1b"
                            "cs\x1b") +
             screen + QStringLiteral("\x1b\r\n"),
         receipt},
        {QStringLiteral("\x1b"
                        "com^on\x1b") +
             receipt +
             QStringLiteral("\x1b"
                            "COM^OFF\x1b") +
             screen + QStringLiteral("\x1b\r\n"),
         receipt},
        {QStringLiteral("\x1b"
                        "com^on\x1b") +
             withCommands +
             QStringLiteral("\x1b"
                            "COM^OFF\x1b") +
             screen + QStringLiteral("\x1b\r\n"),
         withCommands},
    };
    // The port must get the receipt exactly once, pass-through must end and the next screen must
    // be drawn once, wherever the reads cut the stream.
    for (const auto& [stream, expected] : streams) {
        // Three reads, cut at every pair of places.
        for (qsizetype first = 0; first <= stream.size(); ++first) {
            for (qsizetype second = first; second <= stream.size(); ++second) {
                // Each cut starts from an emptied pipeline with pass-through off.
                pipeline.Reset();
                ComMode = false;
                printed.clear();
                units.clear();
                for (const QString& read :
                     {stream.left(first), stream.mid(first, second - first), stream.mid(second)}) {
                    arrived = read;
                    pipeline.DataReady();
                }
                const QString port = printed.join(QString());
                const std::string where = std::to_string(first) + " and " + std::to_string(second);
                ASSERT_EQ(port, expected) << "cut at " << where;
                ASSERT_FALSE(ComMode) << "cut at " << where;
                ASSERT_EQ(units.count(screen), 1) << "cut at " << where;
            }
        }
    }
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    ReplyLink() = saved;
}

TEST_F(PipelineTest, AReceiptBeganInTextReleasedByThePauseReachesThePortExactly)
{
    fConnection& window = fConnection::instance();
    Connected = true;
    test::SentRecorder answers;
    test::DialogScript dialogs;
    // A reply whose trigger occurs in the receipt, which waits unfinished
    // with its "com^on" until the pause releases it.
    struct RepliesScope {
        // Restores the reply settings when the test leaves, including through a failed ASSERT.
        ~RepliesScope() { ReplyLink() = saved; }
        AutoReplyLink saved = ReplyLink();
    } replies;
    ReplyLink().GlobalReplies = [] { return QStringList{QStringLiteral("Total=answered")}; };
    pipeline.hooks.ProcessScript = Process_Script;
    // The test clock is dropped, since the pauses here are real ones passed by WaitUntil.
    pipeline.hooks.Now = nullptr;
    onUnit = [&window](const QString& unit) { window.Process(unit); };
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket client;
    // Reads come from the client socket, and its readyRead starts DataReady.
    pipeline.hooks.Read = [&client] { return QString::fromLatin1(client.readAll()); };
    pipeline.hooks.MoreToRead = [&client] { return client.bytesAvailable() > 0; };
    QObject::connect(&client, &QTcpSocket::readyRead, &pipeline, &ReceivePipeline::DataReady);
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(server.waitForNewConnection(test::WaitLimitMs));
    // The server's side of the connection plays the host and writes the text the pipeline reads.
    QTcpSocket* host = server.nextPendingConnection();
    ASSERT_TRUE(client.waitForConnected(test::WaitLimitMs));

    struct Case {
        const char* name;
        // The first write has no line end: "com^on" is read once the pause
        // releases it; the second write comes after that.
        QByteArray before, after;
    };
    const Case cases[] = {
        {"the marker cut after its second letter",
         "\x1b"
         "com^on\x1b"
         "Book 10.00\nTotal 20.00\n\x1b"
         "CO",
         "M^OFF\x1bvn^\r\n"},
        {"the marker cut after its ESC",
         "\x1b"
         "com^on\x1b"
         "Book 10.00\nTotal 20.00\n\x1b",
         "COM^OFF\x1bvn^\r\n"},
        {"the receipt's own LFs after a line end in the same read",
         "cs\x1b\r\n\x1b"
         "com^on\x1b"
         "Book 10.00\nTotal 20.00\n\x1b"
         "CO",
         "M^OFF\x1bvn^\r\n"},
        {"the unit's own line end after the pause",
         "cs\x1b"
         "com^on",
         "\r\nBook 10.00\nTotal 20.00\n\x1b"
         "COM^OFF\x1bvn^\r\n"},
    };
    for (const Case& c : cases) {
        pipeline.Reset();
        ComMode = false;
        printed.clear();
        answers.sent.clear();
        host->write(c.before);
        // The first write has no line end, so pass-through starts only once the pause releases
        // "com^on".
        ASSERT_TRUE(test::WaitUntil([] { return ComMode; })) << c.name;
        host->write(c.after);
        // The vn unit after the marker is drawn by the window and produces its first answer.
        ASSERT_TRUE(test::WaitUntil([&] { return !answers.sent.isEmpty(); })) << c.name;
        // The next screen is the window's again.
        host->write("\x1bvn\x1b\r\n");
        ASSERT_TRUE(test::WaitUntil([&] { return answers.sent.size() == 2; })) << c.name;
        // The port gets the receipt exactly, with its own LFs. The reply triggered by Total is
        // never sent, and the port is closed once in each case.
        EXPECT_EQ(printed.join(QString()), "Book 10.00\nTotal 20.00\n") << c.name;
        EXPECT_FALSE(answers.joined().contains(QStringLiteral("answered"))) << c.name;
        EXPECT_FALSE(ComMode) << c.name;
        EXPECT_EQ(portClosed, 1) << c.name;
        // The close count is reset so each case is checked on its own.
        portClosed = 0;
    }
}
