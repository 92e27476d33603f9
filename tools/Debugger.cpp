/*
 * A trace window: a list view shows the trace lines through a TraceLines model, with a button that
 * prints them. The single window is made on first use as a child window of the session window.
 * Showing it switches tracing on. A hide the program asks for, or a close, switches tracing off,
 * and a close also clears the failing file and the listed lines. On each resize, the list and
 * button are laid out in twips and the rows are made as wide as the widest trace line, so the
 * horizontal scroll reaches every line. OpenTraceWindows puts all of this behind the admin
 * password.
 */
#include "tools/Debugger.h"

#include "core/Dialogs.h"
#include "core/Trace.h"
#include "core/Twips.h"
#include "core/WindowUtils.h"
#include "devices/DocumentJob.h"
#include "session/fConnection.h"
#include "settings/AdminPassword.h"
#include "tools/FolderList.h"
#include "tools/LinePrinting.h"
#include "tools/TraceLines.h"
#include "tools/TraceLocation.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

namespace zor {

Debugger& Debugger::instance()
{
    // Made on the first call; nothing here deletes it, and its parent, the session window, owns it
    // under Qt's parent rules.
    static Debugger* window = new Debugger(&fConnection::instance());
    return *window;
}

Debugger::Debugger(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Debugger"));
    setWindowTitle(QStringLiteral("Velmora Trace"));
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("Courier New"), 8));
    // Lets the view size every row from one, which keeps a long trace quick to lay out and scroll.
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lines = new TraceLines(this);
    List1->setModel(Lines);
    Command1 = new QPushButton(QStringLiteral("Print"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &Debugger::Command1_Click);
    // Each time the model reports new rows, the newest line becomes current, which the view by
    // default scrolls into sight.
    connect(Lines, &TraceLines::RowsUpdated, this, &Debugger::SelectNewest);
    resize(640, 400);
}

void Debugger::SelectNewest()
{
    const int rows = Lines->rowCount();
    // An empty model leaves no current row.
    if (rows > 0)
        List1->setCurrentIndex(Lines->index(rows - 1));
}

void Debugger::Form_Resize()
{
    if (isMinimized())
        return;
    // The layout rule counts the window with its frame, in twips.
    const QRect outer = frameGeometry();
    // The width drops by the pixels of 260 twips, and the height by 700 twips plus the button. max
    // keeps a very small window from giving a negative size.
    const int listWidth = std::max(0, outer.width() - TwipsToPixels(260));
    const int listHeight = std::max(0, outer.height() - TwipsToPixels(700) - Command1->sizeHint().height());
    List1->setGeometry(0, 0, listWidth, listHeight);
    // Below the list, not over its last line: this list does not shrink to
    // whole lines the way the rule expects.
    Command1->setGeometry(0, List1->height() + TwipsToPixels(40), Command1->sizeHint().width(),
                          Command1->sizeHint().height());
    // Row width is measured again on each resize.
    SetListExtent();
}

void Debugger::SetListExtent()
{
    // Measured in the list's own font, the one the lines are shown in.
    const QFontMetrics metrics(List1->font());
    int widest = 0;
    for (const QString& line : Trace().Lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Example: the widest line is 300 px and the average character is 7 px, so each row is 314 px
    // wide and one text line high.
    Lines->SetRowSize(QSize(widest + 2 * metrics.averageCharWidth(), metrics.height()));
    SelectNewest();
}

void Debugger::Command1_Click()
{
    const QStringList lines(Trace().Lines.begin(), Trace().Lines.end());
    // An empty trace returns before any printer is asked for.
    if (lines.isEmpty())
        return;
    const QString printer = AskPrinter(DefaultPrintTarget());
    // An empty name is a cancelled choice or no printer at all.
    if (printer.isEmpty())
        return;
    DocumentJob job(windowTitle());
    // Printed in the list's font family, so the paper matches the screen.
    if (!PrintLines(job.Writer(), lines, List1->font().family())) {
        Dialogs::MsgBox(QStringLiteral("The trace could not be printed on ") + printer + QStringLiteral("."),
                        Dialogs::Critical, QStringLiteral("Printer Error"));
        return;
    }
    job.Send(printer, QStringLiteral("The trace"));
}

void Debugger::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every showing switches tracing on, including a restore from minimised.
    Trace().On = true;
}

void Debugger::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimised it is still open: only a real hide ends the trace.
    if (!event->spontaneous())
        Trace().On = false;
}

void Debugger::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    Trace().On = false;
    // A trace switched on again tells of a file that still fails.
    Trace().FailingFile.clear();
    // Clearing the lines makes a reopened window show only the new trace.
    Lines->Clear();
}

void Debugger::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Debugger::keyPressEvent(QKeyEvent* event)
{
    // Escape closes through closeEvent, so tracing stops as with any other close.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OpenTraceWindows()
{
    if (!AskAdminPassword())
        return;
    TraceLocation& location = TraceLocation::instance();
    // Each opening resets the location window to the home folder, and the trace folder follows it.
    location.TraceDir->setPath(QDir::homePath());
    Trace().Folder = location.TraceDir->path();
    Debugger& debugger = Debugger::instance();
    // Only a window not yet shown is centred, so an open one stays where the user moved it.
    if (!debugger.isVisible())
        CenterOverWindow(debugger, fConnection::instance());
    debugger.show();
    // The location window is shown and raised after the trace window, so it lies on top.
    location.show();
    location.raise();
}

} // namespace zor
