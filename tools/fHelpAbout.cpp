/*
 * An about dialog: the program picture, scaled to 200 px wide, beside a column that holds the
 * version line and an OK button. It is centred over the parent's top-level window when it is
 * activated, and only when a parent is given.
 */
#include "tools/fHelpAbout.h"

#include "core/SharedState.h"
#include "core/WindowUtils.h"
#include "tools/Splash.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zor {

namespace {

constexpr int PictureWidth = 200;

} // namespace

fHelpAbout::fHelpAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fHelpAbout"));
    setWindowTitle(QStringLiteral("About ZOR Graphical User Interface"));
    auto* layout = new QHBoxLayout(this);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Smooth scaling to a fixed width keeps the picture's proportions.
    Picture1->setPixmap(SplashPicture().scaledToWidth(PictureWidth, Qt::SmoothTransformation));
    layout->addWidget(Picture1);
    auto* column = new QVBoxLayout();
    Label4 = new QLabel(VersionLine(), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Plain text, so the version line is never read as markup.
    Label4->setTextFormat(Qt::PlainText);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // The default button, so Enter accepts the dialog.
    Command1->setDefault(true);
    // The stretch pushes the version line and the button to the bottom of the column.
    column->addStretch();
    column->addWidget(Label4);
    column->addWidget(Command1);
    layout->addLayout(column);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    FitCaption(*this);
    adjustSize();
    // Without a parent, the dialog keeps the position Qt gives it.
    if (parent)
        CenterOverWindowOnActivation(*this, *parent->window());
}

} // namespace zor
