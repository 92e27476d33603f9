#pragma once

#include <QString>
#include <vector>

class QPixmap;
class QPdfWriter;

namespace zor {

// One caption of the text print, placed in twips from the printable area's
// top left corner.
struct PrintedText {
    int x = 0;
    int y = 0;
    QString text;
    bool operator==(const PrintedText&) const = default;
};

// The captions of the entities in use, buttons left out, each at its column
// x 135 and row x 300 twips, trimmed; a captionless entity prints "".
std::vector<PrintedText> ScreenTextLayout();

// Prints the screen's text as one document; false when it could not be made.
bool PrintScreenText(QPdfWriter& printer);
// Prints the picture at its own size (96-DPI pixels), made smaller to fit
// the page where it is larger; false when the document could not be made.
bool PrintScreenShot(QPdfWriter& printer, const QPixmap& picture);

} // namespace zor
