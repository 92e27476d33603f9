/*
 * Turns the screen into a PDF page, either as the captions of its non-button entities placed on a
 * twip grid or as one scaled picture. ScreenTextLayout builds the positions, and PrintScreenText
 * converts them to printer pixels.
 */
#include "session/ScreenPrint.h"

#include "core/SharedState.h"
#include "core/Text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <algorithm>

namespace zor {

namespace {

constexpr int ColumnTwips = 135;
constexpr int RowTwips = 300;
constexpr double TwipsPerInch = 1440.0;
constexpr double ScreenDpi = 96.0;

bool IsButton(const Entity& entity)
{
    return entity.EntityType == KindActionButton || entity.EntityType == KindSmallButton;
}

} // namespace

std::vector<PrintedText> ScreenTextLayout()
{
    std::vector<PrintedText> items;
    // Reads only as many entries as both the count and the slot array allow.
    for (int i = 0; i < std::min<int>(EntityCount, EntitySlots); ++i) {
        const Entity& entity = Entities[static_cast<size_t>(i)];
        if (IsButton(entity))
            continue;
        // For example, column 10 and row 2 give x 1350 and y 600 twips.
        items.push_back({entity.X * ColumnTwips, entity.Y * RowTwips, Trim(entity.Caption)});
    }
    return items;
}

bool PrintScreenText(QPdfWriter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At 1200 DPI the scale is 1200/1440, about 0.833 pixels per twip.
    const double scale = printer.resolution() / TwipsPerInch;
    const int ascent = QFontMetrics(painter.font(), &printer).ascent();
    for (const PrintedText& item : ScreenTextLayout())
        painter.drawText(QPointF(item.x * scale, item.y * scale + ascent), item.text);
    return painter.end();
}

bool PrintScreenShot(QPdfWriter& printer, const QPixmap& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double atSize = printer.resolution() / ScreenDpi;
    // At 300 DPI, atSize is 3.125. An 800-pixel-wide picture on a 2400-pixel-wide page then gets
    // fit 3.0.
    const double fit = std::min({atSize, page.width() / picture.width(), page.height() / picture.height()});
    painter.drawPixmap(QRectF(0, 0, picture.width() * fit, picture.height() * fit), picture, picture.rect());
    return painter.end();
}

} // namespace zor
