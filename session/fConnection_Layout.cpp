// Placing the session window's surfaces and open panels on the cell grid
// whenever the window changes size.
#include "session/fConnection.h"

#include "core/Colors.h"
#include "core/Fields.h"
#include "core/NumberConversion.h"
#include "core/Rounding.h"
#include "core/Surface.h"
#include "core/Text.h"
#include "core/Twips.h"
#include "core/WindowUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace zor {

namespace {

// A floor on the frame's outer height, title bar and borders included, converted from twips.
constexpr int MinimumOuterHeight = TwipsToPixels(5100);

// Field n of a panel's cell tag, read as the command that opened the panel
// read it, so a resize keeps the panel where and as large as it was.
double TagCell(const QWidget& panel, int n)
{
    // The tag field is trimmed before Val reads it as a number, so padding around a cell value
    // does not change it.
    const QString field = Trim(GetCaretField(panel.property("Tag").toString(), n));
    return Val(field);
}

// Moves only; the widget keeps its current size.
void Place(QWidget& widget, double left, double top)
{
    widget.move(ToPixel(left), ToPixel(top));
}

// Width and height are clamped at 0, so a negative cell span cannot produce a negative geometry.
void Place(QWidget& widget, double left, double top, double width, double height)
{
    widget.setGeometry(ToPixel(left), ToPixel(top), qMax(0, ToPixel(width)), qMax(0, ToPixel(height)));
}

// A picture sized from the host's cells, never larger than the surfaces.
void PlaceSurface(QWidget& widget, QSize most, double left, double top, double width, double height)
{
    widget.setGeometry(WithinSize(QRect(ToPixel(left), ToPixel(top), ToPixel(width), ToPixel(height)), most));
}

} // namespace

void fConnection::Form_Resize()
{
    // A minimized window has no useful size; laying out now would shrink the surfaces and the cell
    // grid to nothing.
    if (isMinimized())
        return;
    // frameExtra is the title bar and borders, and resize() takes the inner size. For example, a
    // floor of 340 px with a 30 px frame resizes the inner height to 310.
    const int frameExtra = frameGeometry().height() - height();
    if (frameGeometry().height() < MinimumOuterHeight)
        resize(width(), MinimumOuterHeight - frameExtra);

    const int toolbarHeight = Toolbar->sizeHint().height();
    Toolbar->setGeometry(0, 0, ClientArea->width(), toolbarHeight);
    // The client area ends at the status bar, which the window's inner height
    // would otherwise take off again.
    const int mainHeight = qMax(0, ClientArea->height() - 2 - HelpBar->height() - toolbarHeight);
    MainPic->setGeometry(0, toolbarHeight, ClientArea->width(), mainHeight);

    const QColor backColour = ToQColor(Settings.BackColor);
    const QSize surfaces = SurfaceSize();
    // The work image, the backdrop and every buffer share one size and the back colour, so drawing
    // can copy between them.
    ResizeSurface(Work, surfaces, backColour);
    ResizeSurface(BackDrop, surfaces, backColour);
    for (QImage& buffer : Buffer)
        ResizeSurface(buffer, surfaces, backColour);

    // The grid is 81 columns by 25 rows. For example, an 810×500 MainPic gives cells 10 px wide
    // and 20 px high.
    CellWidth = Currency::fromDouble(static_cast<float>(MainPic->width()) / 81.0f);
    CellHeight = Currency::fromDouble(static_cast<float>(MainPic->height()) / 25.0f);
    const double cw = CellWidth.toDouble();
    const double ch = CellHeight.toDouble();

    Console->setGeometry(MainPic->geometry());
    ConsoleText->setGeometry(0, 0, Console->width(), Console->height());
    // The console font scales with its width: a 750 px console gets 10 points.
    SetFontPoints(*ConsoleText, Console->width() / 75.0);
    // The help bar sits directly under MainPic, as wide as it is.
    HelpBar->setGeometry(0, MainPic->y() + MainPic->height(), MainPic->width(), HelpBar->height());

    const double subLeft = SubWindowRect[0];
    const double subTop = SubWindowRect[1];
    // SubWindowRect holds left, top, width and height in cells. With {10, 5, 20, 8}, cw 10 and ch
    // 20, the sub-window is at (100, 100), 22×10 + 20 = 240 px wide and 8×20 = 160 px high.
    PlaceSurface(*lvMainPic, surfaces, subLeft * cw, subTop * ch, (SubWindowRect[2] + 2) * cw + ch,
                 SubWindowRect[3] * ch);
    // The caption is one cell high and as wide as the sub-window.
    GuiWindowCap->resize(lvMainPic->width(), ToPixel(ch));
    // The shadow has the sub-window's size, shifted one cell right and one cell down.
    if (ShadowOn)
        Shadow->setGeometry(lvMainPic->x() + ToPixel(cw), lvMainPic->y() + ToPixel(ch), lvMainPic->width(),
                            lvMainPic->height());
    lvMainPic->Clear();

    // Both are drawn after the cell size is recomputed, because they are placed on the new grid.
    PaintBackdrop();
    DrawEntities();

    if (IsVisible(*INTextPic)) {
        // Tag fields 1, 2 and 3 are column, row and length. Column 10, row 3 and length 20 with
        // 10×20 cells give a box at (100, 60), 210 px wide and one 20 px cell high.
        const double width = (TagCell(*INText, 3) + 1) * cw;
        PlaceSurface(*INTextPic, surfaces, TagCell(*INText, 1) * cw, TagCell(*INText, 2) * ch, width, ch);
        INText->setGeometry(INTextPic->rect());
        SetFontPoints(*INText, cw);
    }
    if (IsVisible(*lvINTextPic)) {
        const double width = (TagCell(*lvINText, 3) + 1) * cw;
        // Placed relative to the sub-window: its column minus subLeft, and its row minus subTop
        // plus one to clear the caption row.
        PlaceSurface(*lvINTextPic, surfaces, (TagCell(*lvINText, 1) - subLeft) * cw,
                     (TagCell(*lvINText, 2) - subTop + 1) * ch, width, ch);
        lvINText->setGeometry(lvINTextPic->rect());
        SetFontPoints(*lvINText, cw);
    }
    for (QListWidget* list : ILList) {
        // ILList may hold empty slots; these and hidden lists are skipped.
        if (!list || !IsVisible(*list))
            continue;
        Place(*list, TagCell(*list, 1) * cw, TagCell(*list, 2) * ch, (TagCell(*list, 3) + 1) * cw,
              (TagCell(*list, 4) + 1) * ch);
        SetFontPoints(*list, cw);
    }
    // The editors are moved whether shown or not, so they already sit at their cells when they
    // appear.
    Place(*MVPic, TagCell(*MVPic, 1) * cw, TagCell(*MVPic, 2) * ch);
    Place(*lvMVPic, (TagCell(*lvMVPic, 1) - subLeft) * cw, (TagCell(*lvMVPic, 2) - subTop + 1) * ch);

    // Keeps the working indicator 5 px in from MainPic's bottom-right corner.
    lWorking->move(MainPic->width() - lWorking->width() - 5, MainPic->height() - lWorking->height() - 5);

    for (QWidget* panel : {static_cast<QWidget*>(ListPic), static_cast<QWidget*>(MsgPic),
                           static_cast<QWidget*>(ProgBarPic), static_cast<QWidget*>(ParmFrame)}) {
        if (IsVisible(*panel))
            CenterInParent(*panel, *MainPic);
    }
    ResizeProc();
    if (IsVisible(*HelpPicContainer))
        CenterInParent(*HelpPicContainer, *MainPic);
}

QSize fConnection::SurfaceSize() const
{
    // Bounded by the largest screen, so the surfaces never grow past it even when MainPic is
    // larger.
    return MainPic->size().boundedTo(LargestScreenSize());
}

void fConnection::ResizeProc()
{
    // The procedure panel is inset 30 px from each edge of MainPic.
    ProcPic->setGeometry(30, 30, qMax(0, MainPic->width() - 60), qMax(0, MainPic->height() - 60));
    const int inner = ProcPic->width();
    ProcText->move(5, 5);
    bool anyButton = false;
    for (QPushButton* button : ProcButt) {
        // Each button is right-aligned 10 px from the panel's right edge and keeps its own
        // vertical position.
        button->move(inner - button->width() - 10, button->y());
        anyButton = anyButton || IsVisible(*button);
    }
    // With any button visible, the text leaves a 100 px column for the buttons. A 600×400 panel
    // gives text 500×335, the label at y 345 and the input line at y 365.
    ProcText->resize(qMax(0, anyButton ? inner - 100 : inner - 10), qMax(0, ProcPic->height() - 65));
    fProcInput->setGeometry(fProcInput->x(), ProcPic->height() - 35, qMax(0, inner - 10), fProcInput->height());
    lblProcLabel->move(lblProcLabel->x(), ProcPic->height() - 55);
}

} // namespace zor
