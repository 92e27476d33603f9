#include "core/Appearance.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "settings/ConfigFile.h"
#include "tests/support/CupsPeer.h"
#include "tests/support/Loopback.h"
#include "tests/x11/Desktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace zor;
using namespace zor::test;

namespace {

// A session configuration "shop.ntt" for a Telnet host on the loopback port,
// whose log-on dialog offers the user "clerk", and the report printer type 1
// mapped to the queue.
void WriteShop(const QString& folder, quint16 port, const QString& queue)
{
    SetDefaultAppearance();
    Settings.HostName = FixedWidth(QStringLiteral("127.0.0.1"), SessionSettings::HostNameWidth);
    Settings.Port = static_cast<qint16>(port);
    SecureConnection = 0;
    LastUser = QStringLiteral("clerk");
    ConfigWindowItems window;
    window.FontName = FixedWidth(QStringLiteral("Courier New"), ConfigFontNameWidth);
    WriteFileBytes(QDir(folder).filePath(QStringLiteral("shop.ntt")), WriteConfig(window));
    WriteFileBytes(QDir(folder).filePath(QStringLiteral("shop_printers.dat")),
                   "\"\"\r\n\"" + queue.toLatin1() + "\"\r\n");
}

// The program's shown window whose title matches, once it shows.
QString WindowNamed(const QProcess& program, const QString& title)
{
    QString id;
    WaitUntil([&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"),
                      QLatin1Char('^') + title + QLatin1Char('$')});
        search.waitForFinished(5000);
        id = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
        return !id.isEmpty();
    });
    return id;
}

// A click in the window's corner makes it the active one, then the keys go
// to it.
bool KeysTo(const QString& window, const QStringList& keys)
{
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("5"),
                    QStringLiteral("5"), QStringLiteral("click"), QStringLiteral("1")}) &&
           Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} + keys);
}

} // namespace

// A raw report waits for a print server that has stopped answering when the
// program is told to end: before its windows close, the report is kept in a
// report file and the user is told where.
TEST(ProgramExit, AReportTheServerHasNotPrintedIsKeptAndToldOfBeforeTheWindowsClose)
{
    if (!OnXServer())
        GTEST_SKIP() << XServer::Failure().toStdString();
    CupsPeer cups;
    ASSERT_TRUE(cups.ready());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("alpha")));
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost));
    QTemporaryDir folder;
    QTemporaryDir home;
    WriteShop(folder.path(), host.serverPort(), QStringLiteral("alpha"));

    QProcess zor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("ZOR_HOME"), folder.path());
    environment.insert(QStringLiteral("CUPS_SERVER"), cups.server());
    zor.setProcessEnvironment(environment);
    zor.setProcessChannelMode(QProcess::ForwardedChannels);
    zor.start(QStringLiteral(ZOR_PROGRAM), {QStringLiteral("shop.ntt")});
    ASSERT_TRUE(zor.waitForStarted(10000));
    struct Ender {
        ~Ender()
        {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
        QProcess& process;
    } ender{zor};

    // Log on through the menu; the dialog offers the configuration's user.
    const QString session = WindowNamed(zor, QStringLiteral("ZOR.*"));
    ASSERT_FALSE(session.isEmpty());
    ASSERT_TRUE(KeysTo(session, {QStringLiteral("alt+c"), QStringLiteral("l")}));
    const QString logOn = WindowNamed(zor, QStringLiteral("Log On"));
    ASSERT_FALSE(logOn.isEmpty());
    ASSERT_TRUE(KeysTo(logOn, {QStringLiteral("Return")}));
    ASSERT_TRUE(WaitUntil([&] { return host.hasPendingConnections(); }));
    QTcpSocket* line = host.nextPendingConnection();

    // The report goes to the printer of type 1 at "re"; the answer to "vn"
    // after it says the window has handed it over.
    cups.Stall();
    line->write("\x1brh^Daily^^^1\x1bLine one\r\nLine two\r\n\x1bre\x1b\r\n\x1bvn\x1b\r\n");
    QByteArray answers;
    ASSERT_TRUE(WaitUntil([&] {
        answers += line->readAll();
        return answers.contains("version");
    }));

    ::kill(static_cast<pid_t>(zor.processId()), SIGTERM);
    const QString close = WindowNamed(zor, QStringLiteral("Close"));
    ASSERT_FALSE(close.isEmpty());
    ASSERT_TRUE(KeysTo(close, {QStringLiteral("Return")}));
    const QString told = WindowNamed(zor, QStringLiteral("Printer Error"));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(WindowNamed(zor, QStringLiteral("ZOR.*")), session);
    const QStringList kept = QDir(folder.path()).entryList({QStringLiteral("unprinted-*.qmr")});
    ASSERT_EQ(kept.size(), 1);
    QFile report(QDir(folder.path()).filePath(kept[0]));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray rows = report.readAll();
    EXPECT_TRUE(rows.startsWith("Line one\r\nLine two\r\n")) << rows.left(60).toStdString();
    ASSERT_TRUE(KeysTo(told, {QStringLiteral("Return")}));
    ASSERT_TRUE(zor.waitForFinished(WaitLimitMs));
    EXPECT_EQ(zor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zor.exitCode(), 0);
}
