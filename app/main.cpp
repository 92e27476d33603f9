#include "app/StartUp.h"
#include "core/TerminationSignals.h"
#include "devices/CupsRawPrinter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zor"));
    zor::EndOnTerminationSignals();
    if (!zor::Main(zor::CommandLineConfig(app.arguments())))
        return 0;
    const int code = app.exec();
    // The session window's exit has waited for its print jobs; what was
    // asked of the print server after it is answered while the application
    // still exists.
    zor::FinishPrintServerCalls(zor::PrintServerWait);
    return code;
}
