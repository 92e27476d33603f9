/*
 * Tests Process_Script, which scans host text for triggers from a global and a session list of
 * "trigger=reply" entries and either sends replies or runs actions. The fixture points the reply
 * link's lists, user data and window actions at its own members. Each case sets the lists and
 * calls Offer, then checks what the SentRecorder captured, what is left in the session list, and
 * the event log of closes, failed log-ons and message boxes. TearDown puts back the saved link and
 * clears the dialog answerer, so no lambda capturing the fixture outlives it.
 */
#include "session/AutoReplies.h"
#include "core/SharedState.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zor;

namespace {

// The lists and the windows' actions, recorded in one log so that the order
// of sends, messages and actions shows.
class AutoReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link is shared state, so a copy is taken before any member is replaced and restored
        // in TearDown.
        saved = ReplyLink();
        TermId = QStringLiteral("T01");
        ComMode = false;
        AutoReplyLink& link = ReplyLink();
        link.GlobalReplies = [this] { return global; };
        link.SessionReplies = [this] { return session; };
        // Using a session reply removes that exact entry; the cases rely on this to see that a
        // plain session reply is used only once.
        link.UseSessionReply = [this](const QString& entry) { session.removeOne(entry); };
        link.UserId = [] { return QStringLiteral("POS"); };
        link.Password = [this] { return password; };
        link.Account = [] { return QStringLiteral("SALES"); };
        link.ShowBusy = [this] { ++busy; };
        link.CloseConnection = [this] { events << QStringLiteral("close"); };
        link.LogonFailed = [this] { events << QStringLiteral("logon failed"); };
        // Each message box is logged as its style, title and prompt and answered OK, so tests can
        // check when a box appears relative to the close.
        Dialogs::SetAnswerer([this](const Dialogs::Request& request) -> QVariant {
            events << QStringLiteral("box %1 %2:").arg(request.style).arg(request.title) + request.prompt;
            return int(Dialogs::OK);
        });
    }
    void TearDown() override
    {
        ReplyLink() = saved;
        Dialogs::ClearAnswerer();
        TermId.clear();
        ComMode = false;
    }
    // Gives Process_Script a copy of the text and checks the copy is unchanged, so every test also
    // confirms the scan never edits its data; returns whether the text counted as answered.
    bool Offer(const QString& text)
    {
        QString data = text;
        const bool answered = Process_Script(data);
        EXPECT_EQ(data, text) << "the text is left to the caller";
        return answered;
    }

    AutoReplyLink saved;
    test::SentRecorder host;
    QStringList global;
    QStringList session;
    // The tilde reaches the host unchanged in the sent password ("pw~1\r"), while in a plain reply
    // such as "hello~there" it splits the reply into two sends.
    QString password = QStringLiteral("pw~1");
    QStringList events;
    int busy = 0;
};

} // namespace

TEST_F(AutoReplies, AnswersFromTheLists)
{
    struct Case {
        const char* name;
        QStringList global;
        QStringList session;
        const char* data;
        bool answered;
        QStringList sent;
        QStringList sessionAfter;
    };
    // Worked example from the first case: "Term:=@termid" sends "T01\r\r", "Login:=@userid" sends
    // "POS\r", "Shop=hello~there" sends "hello\r" and "there\r", and "Other=never" finds no
    // trigger; the sends follow list order, not the order the triggers appear in the text.
    const Case cases[] = {
        {"every global match fires, in list order",
         {"Term:=@termid", "Login:=@userid", "Shop=hello~there", "Other=never"},
         {},
         "Shop Login: Term:",
         true,
         {"T01\r\r", "POS\r", "hello\r", "there\r"},
         {}},
        {"triggers match case-sensitively",
         {"login:=POS"},
         {"password:=x"},
         "Login: Password:",
         false,
         {},
         {"password:=x"}},
        {"action names ignore case",
         {"Password:=@PASSWORD", "Account:=@Account"},
         {},
         "Account: Password:",
         true,
         {"pw~1\r", "SALES\r"},
         {}},
        {"a plain session reply is used once, ends the lists and leaves the text to be handled",
         {},
         {"", "Menu:=1", "Menu:=2", "Menu:=@userid"},
         "Main Menu:",
         false,
         {"1\r"},
         {"", "Menu:=2", "Menu:=@userid"}},
        {"session actions stay and go on to the next entry",
         {"Menu:=g"},
         {"Menu:=@account", "Menu:=@process", "Menu:=@unknown", "Menu:=s"},
         "Menu:",
         true,
         {"g\r", "SALES\r", "s\r"},
         {"Menu:=@account", "Menu:=@process", "Menu:=@unknown"}},
        {"process and unknown words answer without sending", {"Go=@process", "Go=@nothing"}, {}, "Go", true, {}, {}},
        {"lines without a trigger are no replies", {"Login:", "=@close", ""}, {"=1"}, "Login:", false, {}, {"=1"}},
    };
    // Each pass resets the lists, the recorder and the log, so one failing case cannot skew the
    // next.
    for (const Case& c : cases) {
        global = c.global;
        session = c.session;
        host.sent.clear();
        events.clear();
        EXPECT_EQ(Offer(QString::fromLatin1(c.data)), c.answered) << c.name;
        EXPECT_EQ(host.sent, c.sent) << c.name;
        EXPECT_EQ(session, c.sessionAfter) << c.name;
        EXPECT_TRUE(events.isEmpty()) << c.name;
    }
    // ShowBusy is expected once for each case, answered or not.
    EXPECT_EQ(busy, int(std::size(cases)));
}

TEST_F(AutoReplies, SessionReplyAnswersOnlyTheFirstPromptOfALogOn)
{
    // The first prompt uses up the entry, so the identical second prompt sends nothing.
    session = {QStringLiteral("Password:=secret")};
    Offer(QStringLiteral("Password:"));
    Offer(QStringLiteral("Password:"));
    EXPECT_EQ(host.sent, QStringList{"secret\r"});
}

TEST_F(AutoReplies, NothingIsSentWhileNotConnected)
{
    // With Connected off, the trigger still counts as answered, but neither list sends anything.
    Connected = false;
    global = {QStringLiteral("Login:=@userid")};
    session = {QStringLiteral("Login:=x")};
    EXPECT_TRUE(Offer(QStringLiteral("Login:")));
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST_F(AutoReplies, CloseShowsItsMessageAfterClosingForGlobalAndBeforeForSession)
{
    const QStringList message = {"box 16 Closing:Bye\r\nTerminating connection."};
    // A global @close closes first and then shows its box; a session @close shows the box first,
    // and unlike a plain session reply the entry stays in the list.
    global = {QStringLiteral("Bye=@CLOSE")};
    EXPECT_TRUE(Offer(QStringLiteral("Bye")));
    EXPECT_EQ(events, QStringList{"close"} + message);

    global.clear();
    events.clear();
    session = {QStringLiteral("Bye=@close")};
    EXPECT_TRUE(Offer(QStringLiteral("Bye")));
    EXPECT_EQ(events, message + QStringList{"close"});
    EXPECT_EQ(session, QStringList{"Bye=@close"});
}

TEST_F(AutoReplies, ErrorStartsTheLogOnAgainAndAnswersNothingMore)
{
    // Runs once with the entries global and once with them in the session list: in both, @error
    // reports a failed log-on and the later Login: entry sends nothing.
    for (int list = 0; list < 2; ++list) {
        const QStringList entries = {"Invalid=@error", "Login:=@userid"};
        global = list == 0 ? entries : QStringList();
        session = list == 1 ? entries : QStringList();
        events.clear();
        EXPECT_TRUE(Offer(QStringLiteral("Invalid password\r\nLogin:"))) << list;
        EXPECT_EQ(events, QStringList{"logon failed"}) << list;
        EXPECT_TRUE(host.sent.isEmpty()) << list;
    }
}

TEST_F(AutoReplies, PassThroughTextIsNeverAnswered)
{
    global = {QStringLiteral("Login:=@userid"), QStringLiteral("total=x")};
    session = {QStringLiteral("Login:=y")};
    // In ComMode the text passes through: nothing matches, ComMode stays set even for text
    // containing COM^OFF, and ShowBusy is never called.
    ComMode = true;
    for (const char* text : {"Login: total 9.99\f", "receipt\x1b"
                                                    "COM^OFFLogin:"}) {
        EXPECT_FALSE(Offer(QString::fromLatin1(text))) << text;
        EXPECT_TRUE(ComMode) << text;
    }
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(busy, 0);
}
