/*
 * Test helpers that swap process-wide state for one scope and put it back on destruction: the
 * ZOR_HOME variable, the link's Send, and the Dialogs answerer. Each object must outlive the code
 * that relies on its state, and its destructor restores what it replaced. Besides these, the file
 * holds helpers that run this same test program in a child process, save images for a person to
 * look at, and act on the next modal window.
 */
#include "tests/support/TestSupport.h"

#include "core/SessionLink.h"
#include "core/SharedState.h"
#include "tests/support/Loopback.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>

namespace zor::test {

// The old value and whether it was set are read in the initializer list, before qputenv runs. This
// lets the destructor restore exactly what was there before.
ProgramFolderScope::ProgramFolderScope()
    : previous_(qgetenv("ZOR_HOME")), hadPrevious_(qEnvironmentVariableIsSet("ZOR_HOME"))
{
    qputenv("ZOR_HOME", dir_.path().toLocal8Bit());
}

ProgramFolderScope::~ProgramFolderScope()
{
    // hadPrevious_ tells "unset" apart from "set to empty". Putting back an empty value is not the
    // same as unsetting the variable.
    if (hadPrevious_)
        qputenv("ZOR_HOME", previous_);
    else
        qunsetenv("ZOR_HOME");
}

void ProgramFolderScope::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    // If the file cannot be opened, the write is silently skipped. In the same way, read returns
    // an empty array, so a test sees empty content rather than an error.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ProgramFolderScope::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The current Send is copied before it is replaced, and Connected is raised for the recorder's
// lifetime. The destructor undoes both.
SentRecorder::SentRecorder() : previous_(Link().Send)
{
    Connected = true;
    Link().Send = [this](const QString& text) { sent << text; };
}

SentRecorder::~SentRecorder()
{
    Link().Send = previous_;
    Connected = false;
}

DialogScript::DialogScript()
{
    Dialogs::SetAnswerer([this](const Dialogs::Request& request) -> QVariant {
        asked << request;
        // Queued answers are used front first, in the order the boxes are asked. Once the queue is
        // empty, message boxes get OK and every other kind gets an empty string.
        if (!answers_.empty()) {
            QVariant value = answers_.front();
            answers_.pop_front();
            return value;
        }
        if (request.kind == Dialogs::Request::MessageBox)
            return int(Dialogs::OK);
        return QString();
    });
}

DialogScript::~DialogScript()
{
    Dialogs::ClearAnswerer();
}

QString SaveTestOutput(const QString& name, const QImage& image)
{
    const QString folder = QStringLiteral(ZOR_TEST_OUTPUT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

OtherProcessRun RunInOtherProcess(const QString& folder, const char* marker, const QString& filter)
{
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZOR_HOME"), folder);
    environment.insert(QLatin1String(marker), QStringLiteral("1"));
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    OtherProcessRun run;
    // A run passes only if it ends within WaitLimitMs, exits normally with code 0, and its merged
    // output reports one passed test. The output is read even when the wait times out.
    const bool finished = other.waitForFinished(WaitLimitMs);
    run.Output = other.readAll();
    run.Passed = finished && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0 &&
                 run.Output.contains("[  PASSED  ] 1 test");
    return run;
}

void WhenModal(std::function<void(QWidget&)> act)
{
    // The modal's exec() blocks the caller, so this 10 ms timer fires inside the modal's own event
    // loop. The timer is stopped and scheduled for deletion before act runs, so act runs only
    // once.
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(*modal);
        }
    });
    timer->start();
}

} // namespace zor::test
