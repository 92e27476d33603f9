/*
 * Places and centres windows and dialogs, appends to the console and procedure panes under a
 * shared size cap, hands out access keys, and paces event processing while the host streams units.
 * Two pieces of state live in statics: the four access-key slots and the event-turn record.
 * LetEventsRunOnceAFrame marks a turn as owed when the frame is taken, and LetOwedEventsRun or
 * LetOwedEventsRunNow must later settle it. The panes are trimmed with KeepLast before
 * AppendCapped, so a pane never holds much more than PaneMaxChars.
 */
#include "core/WindowUtils.h"

#include "core/Colors.h"
#include "core/LogPane.h"
#include "core/Raster.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace zor {

namespace {

std::array<QChar, 4>& AccessKeySlots()
{
    // A blank marks a free slot; AssignAccessKey fills the first free one and an empty caption
    // blanks all four.
    static std::array<QChar, 4> keys = {QLatin1Char(' '), QLatin1Char(' '), QLatin1Char(' '), QLatin1Char(' ')};
    return keys;
}

} // namespace

namespace {

struct EventTurns {
    QElapsedTimer sinceEvents;
    // A unit wanted to be seen within the frame that had already had its
    // turn: what it showed is not painted yet.
    bool owed = false;

    // Before the first Run the timer is invalid, so the first call always counts as a frame
    // passed.
    bool FramePassed() const { return !sinceEvents.isValid() || sinceEvents.elapsed() >= FrameMs; }
    void Run()
    {
        owed = false;
        QCoreApplication::processEvents();
        // The timer starts after processEvents returns, so a frame is counted from the end of an
        // event run, not its start.
        sinceEvents.start();
    }
};

EventTurns& Turns()
{
    static EventTurns turns;
    return turns;
}

} // namespace

bool LetEventsRunOnceAFrame()
{
    EventTurns& turns = Turns();
    if (!turns.FramePassed()) {
        // The unit's wish is kept, so a later LetOwedEventsRun or LetOwedEventsRunNow still gives
        // it a turn.
        turns.owed = true;
        return false;
    }
    turns.Run();
    return true;
}

bool LetOwedEventsRun()
{
    EventTurns& turns = Turns();
    // With nothing owed there is nothing to paint, even when a frame has passed.
    if (!turns.owed || !turns.FramePassed())
        return false;
    turns.Run();
    return true;
}

void LetOwedEventsRunNow()
{
    EventTurns& turns = Turns();
    if (turns.owed)
        turns.Run();
}

void AppendConsole(LogPane& console, const QString& text)
{
    // At 50001 counted characters or more the pane is cut to its last 45000 before the new text
    // goes in; the added "\n" counts as two like any line end.
    if (console.Length() >= PaneMaxChars + 1)
        console.KeepLast(PaneKeptChars);
    console.AppendCapped(text + QStringLiteral("\n"), PaneMaxChars, PaneKeptChars);
    if (console.isVisible())
        console.setFocus();
}

void AppendProcText(LogPane& procText, const QString& text)
{
    if (text.isEmpty()) {
        procText.ClearText();
        return;
    }
    // The same trigger as the console's, written as greater than PaneMaxChars.
    if (procText.Length() > PaneMaxChars)
        procText.KeepLast(PaneKeptChars);
    procText.AppendCapped(text, PaneMaxChars, PaneKeptChars);
}

const std::array<QChar, 4>& UsedAccessKeys()
{
    return AccessKeySlots();
}

QString AssignAccessKey(const QString& caption)
{
    auto& keys = AccessKeySlots();
    if (caption.isEmpty()) {
        keys.fill(QLatin1Char(' '));
        return {};
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar lower = caption.at(i).toLower();
        // Free slots hold a blank, so while any slot is free a blank in the caption is skipped.
        // With slots 'o', 'k', free, free, "Ok Go" skips O, k and the blank and gives "Ok &Go",
        // storing 'g' in the third slot.
        if (std::find(keys.begin(), keys.end(), lower) != keys.end())
            continue;
        for (QChar& key : keys) {
            if (key == QLatin1Char(' ')) {
                key = lower;
                break;
            }
        }
        return caption.left(i) + QLatin1Char('&') + caption.mid(i);
    }
    return caption;
}

QString ShownText(QStringView text)
{
    return FirstChars(text, MaxShownChars).toString();
}

QString ShownCaption(QStringView caption)
{
    QString text = ShownText(caption);
    // CR LF is replaced first so that it becomes one LF; done the other way round it would break
    // the line twice.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void SetFontPoints(QWidget& widget, double points)
{
    // Written this way it also skips NaN, which a test of points <= 0 would let through.
    if (!(points > 0))
        return;
    QFont font = widget.font();
    font.setPointSizeF(points);
    widget.setFont(font);
}

bool IsVisible(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent ? widget.isVisibleTo(parent) : widget.isVisible();
}

void CenterForm(QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    // With no screen known, a 1024 by 768 area is assumed.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    form.move(area.x() + area.width() / 2 - form.width() / 2, area.y() + area.height() / 2 - form.height() / 2);
}

QSize LargestScreenSize()
{
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->size());
    // With no screen known, the size a window opens at where none is known.
    return largest.isEmpty() ? QSize(1024, 768) : largest;
}

void KeepOnSomeScreen(QWidget& window)
{
    const QRect placed(window.pos(), window.size());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(placed))
            return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect area = primary->availableGeometry();
    // The max with zero keeps a window larger than the area at the area's top-left corner rather
    // than left of or above it.
    window.move(area.x() + std::max(0, (area.width() - window.width()) / 2),
                area.y() + std::max(0, (area.height() - window.height()) / 2));
}

void CenterInParent(QWidget& child, const QWidget& parent)
{
    child.move(parent.width() / 2 - child.width() / 2, parent.height() / 2 - child.height() / 2);
}

QStringList ListItems(const QListWidget& list)
{
    QStringList items;
    items.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

void MakePasswordBox(QLineEdit& box)
{
    box.setEchoMode(QLineEdit::Password);
    box.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

QPoint CentredOnScreen(const QRect& window, const QSize& dialog, const QRect& screen)
{
    const auto keepOn = [](int at, int size, int areaStart, int areaSize) {
        // The min is taken first and the max last, so when the dialog is larger than the area the
        // start wins. With an area of 0 to 1000 and a dialog of 400 at 800, min(800, 600) gives
        // 600.
        return std::max(areaStart, std::min(at, areaStart + areaSize - size));
    };
    return {keepOn(window.x() + (window.width() - dialog.width()) / 2, dialog.width(), screen.x(), screen.width()),
            keepOn(window.y() + (window.height() - dialog.height()) / 2, dialog.height(), screen.y(), screen.height())};
}

void CenterOverWindow(QWidget& dialog, const QWidget& window)
{
    // Outer frames, caption included: a caption above the screen's top could
    // not be grabbed to move the dialog back.
    const QRect over = window.frameGeometry();
    const QScreen* screen = window.screen();
    // Without a screen, the window's own frame stands in as the area to stay within.
    dialog.move(CentredOnScreen(over, dialog.frameGeometry().size(), screen ? screen->availableGeometry() : over));
}

namespace {

class ActivationCentring : public QObject {
public:
    // The dialog owns the filter, so it is deleted with the dialog; the QPointer lets a destroyed
    // window simply be skipped.
    ActivationCentring(QWidget& dialog, const QWidget& window) : QObject(&dialog), mWindow(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && mWindow)
            CenterOverWindow(*static_cast<QWidget*>(watched), *mWindow);
        // Returning false lets the activation still reach the dialog itself.
        return false;
    }

private:
    QPointer<const QWidget> mWindow;
};

} // namespace

void CenterOverWindowOnActivation(QWidget& dialog, const QWidget& window)
{
    dialog.installEventFilter(new ActivationCentring(dialog, window));
}

void FitCaption(QWidget& dialog)
{
    // Title bars draw their caption bold; the room beside it holds the icon
    // and three buttons of about the bar's height, and a little padding.
    QFont font = QApplication::font();
    font.setBold(true);
    const int bar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    const int needed = QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + 5 * bar;
    // The dialog's own size hint stays the floor when its caption is short.
    dialog.setMinimumWidth(std::max(dialog.minimumSizeHint().width(), needed));
    if (dialog.width() < dialog.minimumWidth())
        dialog.resize(dialog.minimumWidth(), dialog.height());
}

void PlaceUnderToolbar(QWidget& form, const QWidget& sessionWindow, int toolbarHeight)
{
    // The offsets are given in twips and converted to pixels for the session window's coordinates.
    form.move(sessionWindow.x() + TwipsToPixels(90), sessionWindow.y() + toolbarHeight + TwipsToPixels(660));
}

void UpdateMainCaption(QWidget& sessionWindow)
{
    sessionWindow.setWindowTitle(SessionTitle + QLatin1Char(' ') + CommStatusText);
}

void DrawRaisedEdges(Raster raster, int thickness)
{
    const int w = raster.Width();
    const int h = raster.Bottom();
    const int t = thickness;
    const QRgb highlight = ToRgb(COLOR_3DHIGHLIGHT);
    const QRgb shadow = ToRgb(COLOR_BTNSHADOW);
    raster.Fill(0, 0, w, t - 1, highlight);
    raster.Fill(0, t - 1, t - 1, h, highlight);
    raster.Fill(w - t, t - 1, w - 1, h - 1, shadow);
    raster.Fill(1, h - t, w - 1, h - 1, shadow);
}

void DrawRaisedBorder(QImage& surface, const QColor& background)
{
    // The fill comes first so the edges are drawn over the back colour, not under it.
    surface.fill(background);
    DrawRaisedEdges(Raster(surface), 2);
}

} // namespace zor
