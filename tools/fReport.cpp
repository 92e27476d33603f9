/*
 * A report viewer: one window over the session window, with a toolbar of nine commands, the
 * bar-colour buttons and a find box. The paper is a PictureBox drawn by DrawPaper from
 * Report().Rows, starting at TopLine and running for ReportPageLines lines. The vertical bar
 * drives TopLine, and the horizontal bar slides the paper left. Form_Resize works out the paper
 * width and the lines per page again whenever the viewport, font or colour changes, then calls
 * DrawPage. Open, Save and Print go through report files and PrintReportRows. Closing resets the
 * look, search and printer, and empties the report unless a capture is running.
 */
#include "tools/fReport.h"

#include "core/Colors.h"
#include "core/Dialogs.h"
#include "core/FileSave.h"
#include "core/ProgramFolder.h"
#include "core/ScreenPointer.h"
#include "core/SharedState.h"
#include "devices/DocumentJob.h"
#include "session/PictureBox.h"
#include "session/fConnection.h"
#include "tools/ReportFile.h"
#include "tools/ReportPrinting.h"
#include "tools/ReportStore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace zor {

namespace {

// The find box starts with this text and is reset to it on unload.
const QString InitialFindText = QStringLiteral("Page");
const QString OpenFilter = QStringLiteral("QM Report File|*.qmr|Text Files|*.txt");
const QString SaveFilter = QStringLiteral("QM Report File|*.qmr|Text Files|*.txt|XML File|*.xml");
// Save writes a header only when this filter is chosen, so it has to match the first name in
// SaveFilter.
const QString HeaderFilter = QStringLiteral("QM Report File");
// Handed to the session's Process before each print.
const QString PleaseWaitUnit = QStringLiteral("mb^Print Report^Printing Report.  Please wait...^1^timer=12^end");

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& tip, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(icon);
    button->setAutoRaise(true);
    return button;
}

QIcon Swatch(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    // Outlines the 16-pixel square in the painter's default pen around the fill.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The paper's look as a report file's header keeps it.
ReportHeader HeaderOf(const PaperLook& look)
{
    return {look.BarColor, look.Font.family(), look.Font.bold(), look.Font.italic(), look.Font.pointSizeF()};
}

// The paper's font with a chosen face: the paper keeps its own rendering.
QFont PaperFont(const QString& family, bool bold, bool italic, double size)
{
    QFont font = PaperLook::DefaultPaperFont();
    font.setFamily(family);
    font.setBold(bold);
    font.setItalic(italic);
    // Example: a header asking for a size above MaxReportFontSize gets MaxReportFontSize, so a
    // file cannot set an extreme size.
    font.setPointSizeF(std::clamp(size, MinReportFontSize, MaxReportFontSize));
    return font;
}

class Hourglass {
public:
    // The pointer is set for the life of the object and restored when its scope ends, including on
    // early returns.
    Hourglass() { SetScreenPointer(ScreenPointer::Hourglass); }
    ~Hourglass() { SetScreenPointer(ScreenPointer::Default); }
};

} // namespace

fReport& fReport::instance()
{
    // Made on first use; nothing here deletes it, and its parent is the session window.
    static fReport* window = new fReport();
    return *window;
}

fReport::fReport() : QWidget(&fConnection::instance(), Qt::Window)
{
    setObjectName(QStringLiteral("fReport"));
    setWindowTitle(Report().Caption);
    const QStyle* look = style();
    // RptCmnd_Click handles the button at each index under that number, so this order has to match
    // the command numbers there. RptCmnd must hold no more than these nine.
    const std::pair<const char*, QStyle::StandardPixmap> commands[] = {
        {"Next Page", QStyle::SP_ArrowDown},
        {"Previous Page", QStyle::SP_ArrowUp},
        {"Open Report", QStyle::SP_DialogOpenButton},
        {"Bottom of Report", QStyle::SP_MediaSkipForward},
        {"Top of Report", QStyle::SP_MediaSkipBackward},
        {"Print Report", QStyle::SP_FileIcon},
        {"Save Report", QStyle::SP_DialogSaveButton},
        {"Font", QStyle::SP_FileDialogDetailedView},
        {"Printer Setup", QStyle::SP_FileDialogInfoView},
    };
    auto* bar = new QHBoxLayout;
    for (size_t i = 0; i < RptCmnd.size(); ++i) {
        RptCmnd[i] = MakeButton(this, QStringLiteral("RptCmnd_%1").arg(i), QLatin1String(commands[i].first),
                                look->standardIcon(commands[i].second));
        // The index is captured by value, so each button reports its own.
        connect(RptCmnd[i], &QToolButton::clicked, this, [this, i] { RptCmnd_Click(static_cast<int>(i)); });
        bar->addWidget(RptCmnd[i]);
    }
    bar->addSpacing(12);
    Command1 =
        MakeButton(this, QStringLiteral("Command1"), QStringLiteral("Green Bar Paper"), Swatch(ToQColor(GreenBar)));
    Command2 =
        MakeButton(this, QStringLiteral("Command2"), QStringLiteral("Blue Bar Paper"), Swatch(ToQColor(BlueBar)));
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("No Bar Paper"), Swatch(Qt::white));
    connect(Command1, &QToolButton::clicked, this, &fReport::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &fReport::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &fReport::Command3_Click);
    bar->addWidget(Command1);
    bar->addWidget(Command2);
    bar->addWidget(Command3);
    bar->addSpacing(12);
    Label2 = new QLabel(QStringLiteral("Find:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    FindText = new QLineEdit(InitialFindText, this);
    FindText->setObjectName(QStringLiteral("FindText"));
    ReportFind = MakeButton(this, QStringLiteral("ReportFind"), QStringLiteral("Find Next"),
                            look->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(ReportFind, &QToolButton::clicked, this, &fReport::ReportFind_Click);
    // A changed text is searched from the first report line.
    connect(FindText, &QLineEdit::textChanged, this, [this] { FindRow = 0; });
    bar->addWidget(Label2);
    bar->addWidget(FindText, 1);
    bar->addWidget(ReportFind);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setMinimumSize(1, 1);
    // The paper is a child of Picture1 and may be wider than it; the horizontal bar moves it.
    PaperFace = new PictureBox(QStringLiteral("PaperFace"), Picture1);
    PaperFace->SetBackColor(Qt::white);
    // A 1-pixel black rule across the top of the paper; Form_Resize sets its width.
    Line1 = new QWidget(PaperFace);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setAutoFillBackground(true);
    QPalette rule = Line1->palette();
    rule.setColor(QPalette::Window, Qt::black);
    Line1->setPalette(rule);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // Strong focus lets the bar take the keyboard after a show or an Open, so the arrow and page
    // keys scroll.
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // User scrolling sets TopLine and redraws. SetBarValue blocks this path, so code that sets
    // both does not draw twice.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        TopLine = value;
        DrawPage();
    });
    // Example: a value of 50 puts the paper at x -50, showing its columns from 50 on.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) { PaperFace->move(-value, 0); });

    auto* paper = new QHBoxLayout;
    paper->setSpacing(0);
    paper->addWidget(Picture1, 1);
    paper->addWidget(VScroll1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(paper, 1);
    layout->addWidget(HScroll1);

    // The window sees keys before its controls do.
    installEventFilter(this);
    // Only the children that exist now get the filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    resize(800, 600);
}

fReport::~fReport() = default;

void fReport::ShowReport()
{
    setWindowTitle(Report().Caption);
    TopLine = 0;
    FindRow = 0;
    // The first showing after an unload is maximised; later showings keep the user's size.
    if (!loaded_) {
        loaded_ = true;
        showMaximized();
    } else {
        show();
    }
    raise();
    // Also recalculates the lines per page and redraws the page.
    Form_Resize();
}

void fReport::ShowFromMenu()
{
    ShowReport();
    activateWindow();
    // Focus goes to the bar so the keys scroll straight away.
    VScroll1->setFocus();
}

void fReport::Form_Resize()
{
    if (isMinimized())
        return;
    const QFont& font = Look.Font;
    const int viewport = Picture1->width();
    const int paperWidth = PaperWidthFor(viewport, font);
    ReportPageLines = static_cast<qint16>(PageLinesOf(Picture1->height(), PaperLineHeight(font)));
    {
        // Blocked so that a change of range or value does not move the paper; the paper is placed
        // at x 0 just below.
        const QSignalBlocker blocker(HScroll1);
        HScroll1->setEnabled(paperWidth > viewport);
        // Example: paper 1200 wide in an 800 viewport gives a range of 0 to 400 and a page step of
        // 200. Narrower paper gives an empty range and a disabled bar.
        HScroll1->setRange(0, paperWidth - viewport);
        HScroll1->setPageStep(std::max(1, (paperWidth - viewport) / 2));
        HScroll1->setValue(0);
    }
    PaperFace->setGeometry(0, 0, paperWidth, Picture1->height());
    Line1->setGeometry(0, 0, paperWidth, 1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(ReportPageLines);
    DrawPage();
}

void fReport::DrawPage()
{
    const QStringList& rows = Report().Rows;
    TopLine = std::max<qsizetype>(TopLine, 0);
    {
        const QSignalBlocker blocker(VScroll1);
        // Example: 100 rows at 40 a page gives a maximum of 60. Blocked so that a value clamped by
        // the new maximum does not move TopLine, which lets a find keep its page past the bar's
        // end.
        VScroll1->setMaximum(static_cast<int>(std::clamp<qsizetype>(rows.size() - ReportPageLines, 0, INT_MAX)));
    }
    // The find text is passed on each time the page is drawn.
    DrawPaper(PaperFace->Image(), rows, TopLine, ReportPageLines, Look, FindText->text());
    PaperFace->Refresh();
}

void fReport::SetBarValue(qsizetype value)
{
    const QSignalBlocker blocker(VScroll1);
    // The value is clamped to the bar's range; signals are blocked so the caller decides when to
    // redraw.
    VScroll1->setValue(static_cast<int>(std::clamp<qsizetype>(value, 0, VScroll1->maximum())));
}

void fReport::ScrollTo(qsizetype top)
{
    // The page commands stay within the bar's range and always redraw, so
    // an empty report or a page that does not move needs no special case. A
    // find may have put the page past the bar's end: the next page is not
    // back up there.
    TopLine = std::clamp<qsizetype>(top, 0, std::max<qsizetype>(VScroll1->maximum(), TopLine));
    SetBarValue(TopLine);
    DrawPage();
}

void fReport::RptCmnd_Click(int index)
{
    switch (index) {
    case NextPage:
        ScrollTo(TopLine + ReportPageLines);
        break;
    case PreviousPage:
        ScrollTo(TopLine - ReportPageLines);
        break;
    case OpenReport:
        Open();
        break;
    case BottomOfReport:
        // For a report shorter than a page this is negative, and ScrollTo turns it into 0.
        ScrollTo(Report().Rows.size() - ReportPageLines);
        break;
    case TopOfReport:
        ScrollTo(0);
        break;
    case PrintReport:
        Print();
        break;
    case SaveReport:
        Save();
        break;
    case ChooseFont:
        PickFont();
        break;
    case PrinterSetup:
        SetUpPrinter();
        break;
    default:
        break;
    }
}

void fReport::ReportFind_Click()
{
    const QString text = FindText->text();
    if (text.isEmpty())
        return;
    qsizetype found = -1;
    {
        const Hourglass busy;
        // A negative result means no row matched from FindRow to the end.
        found = FindRowFrom(Report().Rows, FindRow, text);
        if (found >= 0) {
            // The next find starts at the row after the hit.
            FindRow = found + 1;
            // The hit is the page's first line, even on the last page.
            TopLine = found;
            SetBarValue(found);
            DrawPage();
        }
    }
    // Runs after the hourglass block has ended, so the message shows with the normal pointer.
    if (found < 0) {
        Dialogs::MsgBox(QStringLiteral("Searched to end of report"), Dialogs::Critical, QStringLiteral("Find"));
        // After a search that ran to the end, the next one starts again at the first row.
        FindRow = 0;
    }
}

void fReport::Command1_Click()
{
    Look.BarColor = GreenBar;
    DrawPage();
}

void fReport::Command2_Click()
{
    Look.BarColor = BlueBar;
    DrawPage();
}

void fReport::Command3_Click()
{
    // A cancelled choice leaves the colour as it is.
    if (const auto colour = Dialogs::ChooseColour(ToQColor(Look.BarColor))) {
        Look.BarColor = FromQColor(*colour);
        Form_Resize();
    }
}

void fReport::Open()
{
    const QString path = Dialogs::GetOpenFileName(QStringLiteral("Open Report"), OpenFilter, ProgramFolder());
    if (path.isEmpty())
        return;
    ReportFileRead file;
    {
        const Hourglass busy;
        file = ReadReportFile(path);
    }
    // A failed read leaves the current report and its look unchanged.
    if (!file.Ok()) {
        Dialogs::MsgBox(QStringLiteral("Cannot open ") + path + QStringLiteral(": ") + file.Error +
                            QStringLiteral(". Nothing was loaded."),
                        Dialogs::Critical, QStringLiteral("Open Report"));
        return;
    }
    // Only files that carry a header change the look; a plain text file keeps the current one.
    if (file.Header) {
        const ReportHeader& header = *file.Header;
        Look.BarColor = header.BarColor;
        Look.Font = PaperFont(header.FontName, header.Bold, header.Italic, header.Size);
    }
    // The file replaces the report; printing covers exactly its lines.
    Report().Replace(file.Lines);
    // Print uses this count to decide how many rows it prints.
    ReportRowCount = file.Lines.size();
    TopLine = 0;
    FindRow = 0;
    // The bar is reset before Form_Resize sets its new maximum.
    SetBarValue(0);
    Form_Resize();
    VScroll1->setFocus();
}

void fReport::Save()
{
    QString filter;
    const QString path = Dialogs::GetSaveFileName(QStringLiteral("Save Report"), SaveFilter, ProgramFolder(), &filter);
    if (path.isEmpty())
        return;
    const Hourglass busy;
    const std::optional<ReportHeader> header =
        filter == HeaderFilter ? std::optional<ReportHeader>(HeaderOf(Look)) : std::nullopt;
    SaveFileWhole(path, ReportFileBytes(Report().Rows, header));
}

QString fReport::Printer() const
{
    // The printer the user chose is used only while it is still installed. Otherwise the default
    // is used, which may be empty; Print checks for that.
    return InstalledPrinters().contains(printer_) ? printer_ : DefaultPrintTarget();
}

void fReport::Print()
{
    const QStringList& rows = Report().Rows;
    // Row 0 is the first report line; the spare blank rows are not printed.
    const qsizetype count = std::min<qsizetype>(std::max<qint64>(ReportRowCount, 0), rows.size());
    if (count == 0) {
        Dialogs::MsgBox(QStringLiteral("Nothing to print"), Dialogs::Critical, QStringLiteral("Error"));
        return;
    }
    const QString printer = Printer();
    if (printer.isEmpty()) {
        Dialogs::MsgBox(NoPrinterText, Dialogs::Critical, QStringLiteral("Error"));
        return;
    }
    fConnection::instance().Process(PleaseWaitUnit);
    DocumentJob job(Report().Caption);
    bool made = false;
    {
        const Hourglass busy;
        // Only the counted rows are passed on, in the paper's current font.
        made = PrintReportRows(job.Writer(), rows.mid(0, count), Look.Font);
    }
    if (!made) {
        Dialogs::MsgBox(QStringLiteral("Unable to print to ") + printer, Dialogs::Critical,
                        QStringLiteral("Printer Error"));
        // A failed document is never sent to the printer.
        return;
    }
    job.Send(printer, QStringLiteral("The report \"%1\"").arg(Report().Caption));
}

void fReport::PickFont()
{
    if (const auto chosen = Dialogs::ChooseFont(Look.Font)) {
        // Only the chosen face is taken; the paper's own rendering and the size clamp come from
        // PaperFont.
        Look.Font = PaperFont(chosen->family(), chosen->bold(), chosen->italic(), chosen->pointSizeF());
        Form_Resize();
    }
}

void fReport::SetUpPrinter()
{
    const QString chosen = AskPrinter(Printer());
    // A cancelled choice keeps the printer chosen before.
    if (!chosen.isEmpty())
        printer_ = chosen;
}

bool fReport::eventFilter(QObject* watched, QEvent* event)
{
    // Picture1 has the filter as a child, so its resizes lay the paper out again. The event then
    // goes on as usual.
    if (watched == Picture1 && event->type() == QEvent::Resize)
        Form_Resize();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in any control runs Find Next.
        ReportFind_Click();
        return true;
    case Qt::Key_F:
        // F with no modifier but Shift moves focus to the find box. Typed in the find box itself,
        // it stays text; with Ctrl or Alt, it passes on.
        if (watched == FindText || (key->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
            break;
        FindText->setFocus();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void fReport::closeEvent(QCloseEvent* event)
{
    QLineEdit* input = fConnection::instance().INText;
    // Focus returns to the session's input only when that input can take it.
    if (input->isVisible() && input->isEnabled())
        input->setFocus();
    Unload();
    event->accept();
}

void fReport::Unload()
{
    // The next showing starts afresh; a capture still running keeps its
    // lines, or its report would be cut at "re".
    if (!ReportMode) {
        // Without a running capture, the report becomes an empty store.
        Report() = ReportStore();
        ReportRowCount = 0;
    }
    // The look, search, printer choice and first-showing state all return to their starting
    // values.
    Look = PaperLook();
    TopLine = 0;
    FindRow = 0;
    FindText->setText(InitialFindText);
    printer_.clear();
    loaded_ = false;
}

} // namespace zor
