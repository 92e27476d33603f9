/*
 * Lays plain text out for printing. A line too wide for the page is split into pieces, the pieces
 * are grouped into pages by line spacing, and PrintLines draws each page with a QPainter on a PDF
 * writer. Measurements are taken in the writer's own units, so they match the painter's viewport.
 */
#include "tools/LinePrinting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

namespace zor {

namespace {

// The pieces of a line that each fit the width; at least one character each.
QStringList FittingPieces(const QString& line, const QFontMetrics& metrics, int width)
{
    if (line.isEmpty())
        return {line};
    QStringList pieces;
    qsizetype start = 0;
    int used = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const int advance = metrics.horizontalAdvance(line.at(i));
        // i > start keeps at least one character per piece, even when that character is wider than
        // the page. Example: width 20 and 8 px characters turn "abcde" into "ab", "cd", "e".
        if (i > start && used + advance > width) {
            pieces << line.mid(start, i - start);
            start = i;
            used = 0;
        }
        used += advance;
    }
    pieces << line.mid(start);
    return pieces;
}

} // namespace

QList<QStringList> PaginateLines(const QStringList& lines, const QFontMetrics& metrics, QSize page)
{
    // Example: a page 1000 high with a line spacing of 20 holds 50 lines. A page shorter than one
    // line still holds one.
    const int linesPerPage = std::max(1, page.height() / std::max(1, metrics.lineSpacing()));
    QList<QStringList> pages;
    for (const QString& line : lines) {
        for (const QString& piece : FittingPieces(line, metrics, page.width())) {
            if (pages.isEmpty() || pages.back().size() >= linesPerPage)
                pages.append(QStringList());
            pages.back() << piece;
        }
    }
    return pages;
}

bool PrintLines(QPdfWriter& printer, const QStringList& lines, const QString& fontFamily)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font = painter.font();
    font.setFamily(fontFamily);
    painter.setFont(font);
    // Measured on the writer itself, so widths and spacing are in the same units as the viewport.
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect area = painter.viewport();
    const QList<QStringList> pages = PaginateLines(lines, metrics, area.size());
    bool printed = true;
    // A failed new page stops the drawing and makes the result false.
    for (qsizetype p = 0; p < pages.size() && printed; ++p) {
        if (p > 0 && !printer.newPage()) {
            printed = false;
            break;
        }
        // drawText places text by its baseline, so the first line starts one ascent down.
        int y = metrics.ascent();
        for (const QString& piece : pages[p]) {
            painter.drawText(0, y, piece);
            y += metrics.lineSpacing();
        }
    }
    // end() is called first, so the painter is closed even when a page failed.
    return painter.end() && printed;
}

} // namespace zor
