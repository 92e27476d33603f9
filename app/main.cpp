#include "app/StartUp.h"
#include "core/TerminationSignals.h"
#include "devices/CupsRawPrinter.h"
#include "session/SecureTransport.h"

#include <QApplication>
#include <vector>

int main(int argc, char** argv)
{
    // The toolkit reads only the arguments before "--": a configuration
    // named "-style=x.ntt" after it is never taken as an option of its own.
    const int before = zor::ArgumentsBeforeEndOfOptions(argc, argv);
    std::vector<char*> toolkitArguments(argv, argv + before);
    toolkitArguments.push_back(nullptr);
    int toolkitCount = before;
    QApplication app(toolkitCount, toolkitArguments.data());
    app.setApplicationName(QStringLiteral("zor"));
    zor::EndOnTerminationSignals();
    QStringList arguments = app.arguments();
    for (int i = before; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!zor::Main(zor::CommandLineConfig(arguments)))
        return 0;
    const int code = app.exec();
    // The session window's exit has waited for its print jobs; what was
    // asked of the print server after it is answered while the application
    // still exists.
    zor::FinishPrintServerCalls(zor::PrintServerWait);
    zor::SecureTransport::AwaitWorkersEnded(zor::SecureTransport::WorkerEndLimitMs);
    return code;
}
