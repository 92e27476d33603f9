/*
 * Edits the display records in EntityAttrs, one for each style kind listed in List1. Choosing a
 * row loads that record into colour swatches, frame-style options, switch boxes and a scale
 * slider. Each user edit then writes straight back into the record, redraws the sample and emits
 * Changed. Two tables tie controls to record fields through member pointers, so the constructor,
 * the loader and the click handlers all walk the same entries. mUpdating is raised while
 * List1_Click fills the controls, so signals fired by those programmatic changes do not write
 * back. The Font button edits the session's font rather than the record, and Defaults calls
 * SetDefaultAppearance and then reloads the controls.
 */
#include "settings/StyleEditor.h"

#include "core/Appearance.h"
#include "core/Colors.h"
#include "core/Dialogs.h"
#include "core/EntityDrawing.h"
#include "core/SharedState.h"
#include "session/PictureBox.h"
#include "session/fConnection.h"
#include "settings/ConfigFile.h"
#include "settings/ControlColours.h"
#include "settings/SessionFont.h"
#include "settings/SettingsFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace zor {

namespace {

// The colour buttons, their swatches and the record field each one sets.
struct ColourButton {
    // Index into PropButt of the button that opens the colour dialog; also the key ColourButtonOf
    // searches by and the index PropButt_Click receives.
    int button;
    // Index into PropClr of the label whose background shows the colour.
    int swatch;
    const char* caption;
    // Member pointer, so one loop reads and writes the same field in whichever record is selected,
    // as attr->*field.
    qint32 EntityAttr::*field;
};
// Entry order is the row order of the colour grid. Button slots 0, 1, 4 and 7 are taken here;
// slots 5 and 6 are made separately for Font and Defaults.
constexpr std::array<ColourButton, 4> ColourButtons = {{
    {0, 2, "Text Color:", &EntityAttr::TextColor},
    {7, 5, "Disabled Text Color:", &EntityAttr::DisabledColor},
    {1, 3, "Background Color:", &EntityAttr::BackColor},
    {4, 0, "Border Color:", &EntityAttr::BorderColor},
}};

// Linear search by button index. It returns nullptr for any button not in the table, such as 5 and
// 6, which is how PropButt_Click tells colour buttons apart.
const ColourButton* ColourButtonOf(int button)
{
    for (const ColourButton& colour : ColourButtons)
        if (colour.button == button)
            return &colour;
    return nullptr;
}

// The switch boxes and the record flag each one sets.
struct SwitchBox {
    // Index into PropCheck, and also the index passed to PropCheck_Click.
    int index;
    const char* caption;
    // Written as VbTrue or VbFalse; any non-zero value loads as checked.
    qint16 EntityAttr::*field;
};
constexpr std::array<SwitchBox, 5> SwitchBoxes = {{
    {7, "Use Border", &EntityAttr::UseBorder},
    {8, "Use Background", &EntityAttr::FillBackground},
    {9, "Use Text Shadow", &EntityAttr::TextShadow},
    {10, "Use Entity Shadow", &EntityAttr::ShadowLines},
    {11, "Use Image Shadow", &EntityAttr::ImageShadow},
}};

// The frame options sit in PropOption[4] to PropOption[8] and carry those ids in mFrameStyles.
// FrameStyle is the id minus 4, so Flat is 0 and Embossed is 4.
constexpr int FirstFrameOption = 4;
constexpr std::array<const char*, 5> FrameStyleNames = {"Flat", "Raised", "Indented", "Engraved", "Embossed"};

// The sample is drawn on a box of pixels a little larger than its own.
constexpr QSize SampleSize(250, 56);

// Builds object names such as "PropButt_5" or "PropClr_3".
QString Indexed(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

QPushButton* MakeButton(QWidget* parent, int index, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(Indexed("PropButt", index));
    return button;
}

// A record's scale as the slider shows it, in tenths; a scale beyond the
// slider's reach shows at its end and stays in the record as it is.
int SliderPosition(Currency scale)
{
    // For example, a scale of 1.5 gives 15; a negative scale shows as 0.
    const double tenths = std::nearbyint(scale.toDouble() * 10);
    return static_cast<int>(std::clamp(tenths, 0.0, static_cast<double>(FontScaleSliderMaximum)));
}

} // namespace

StyleEditor::StyleEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StyleEditor"));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Row r holds kind r + 1, the mapping SelectedStyle reverses; kind 0 has no row.
    for (int kind = 1; kind <= StyleKindCount; ++kind)
        List1->addItem(KindName(kind));

    PropSample = new PictureBox(QStringLiteral("PropSample"), this);
    PropSample->setFixedSize(SampleSize);
    PropSample->SetBackColor(ToQColor(COLOR_BTNFACE));
    PropSample->Clear();

    auto* colours = new QGridLayout;
    for (const ColourButton& colour : ColourButtons) {
        // Each table entry appends one row: caption, swatch, button.
        const int row = colours->rowCount();
        auto* swatch = new QLabel(this);
        swatch->setObjectName(Indexed("PropClr", colour.swatch));
        swatch->setFixedSize(40, 18);
        swatch->setFrameShape(QFrame::Box);
        // Stored at the table's own indices, so later lookups through colour.swatch reach this
        // label.
        PropClr[colour.swatch] = swatch;
        PropButt[colour.button] = MakeButton(this, colour.button, QStringLiteral("..."));
        colours->addWidget(new QLabel(QLatin1String(colour.caption), this), row, 0);
        colours->addWidget(swatch, row, 1);
        colours->addWidget(PropButt[colour.button], row, 2);
    }

    auto* frames = new QGroupBox(QStringLiteral("Frame Styles:"), this);
    auto* frameLayout = new QVBoxLayout(frames);
    mFrameStyles = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(FrameStyleNames.size()); ++i) {
        const int index = FirstFrameOption + i;
        auto* option = new QRadioButton(QLatin1String(FrameStyleNames[static_cast<size_t>(i)]), frames);
        option->setObjectName(Indexed("PropOption", index));
        PropOption[index] = option;
        // The button id is the option's PropOption index, which idClicked passes to
        // PropOption_Click.
        mFrameStyles->addButton(option, index);
        frameLayout->addWidget(option);
    }

    auto* switches = new QVBoxLayout;
    for (const SwitchBox& box : SwitchBoxes) {
        auto* check = new QCheckBox(QLatin1String(box.caption), this);
        check->setObjectName(Indexed("PropCheck", box.index));
        PropCheck[box.index] = check;
        switches->addWidget(check);
    }

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // The position counts tenths of the font scale: 15 stands for 1.5.
    Slider1->setRange(0, FontScaleSliderMaximum);
    PropButt[5] = MakeButton(this, 5, QStringLiteral("Font"));
    PropButt[6] = MakeButton(this, 6, QStringLiteral("Defaults"));

    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("Font Scale:"), this));
    scale->addWidget(Slider1);
    auto* styles = new QHBoxLayout;
    styles->addWidget(frames);
    styles->addLayout(switches);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PropButt[5]);
    buttons->addWidget(PropButt[6]);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(PropSample);
    right->addLayout(colours);
    right->addLayout(styles);
    right->addLayout(scale);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(List1);
    layout->addLayout(right);

    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    // Only slots that hold a button are connected; indices the tables and the Font and Defaults
    // buttons do not fill are skipped.
    for (int index = 0; index < StyleButtonSlots; ++index) {
        if (PropButt[index])
            connect(PropButt[index], &QPushButton::clicked, this, [this, index] { PropButt_Click(index); });
    }
    // clicked, unlike toggled, fires only on user clicks, so the setChecked calls in List1_Click
    // do not land here.
    for (const SwitchBox& box : SwitchBoxes)
        connect(PropCheck[box.index], &QCheckBox::clicked, this, [this, index = box.index] { PropCheck_Click(index); });
    connect(mFrameStyles, &QButtonGroup::idClicked, this, &StyleEditor::PropOption_Click);
    // valueChanged also fires on setValue, which List1_Click calls. The mUpdating guard keeps that
    // rounded, clamped position from overwriting the record's own scale.
    connect(Slider1, &QSlider::valueChanged, this, &StyleEditor::Slider1_Change);
}

int StyleEditor::SelectedStyle() const
{
    // With no current row (-1) this yields 0, meaning nothing is selected.
    const int row = List1->currentRow();
    return row >= 0 && row < StyleKindCount ? row + 1 : 0;
}

EntityAttr* StyleEditor::Selected()
{
    const int kind = SelectedStyle();
    // EntityAttrs is indexed by kind, so entry 0 is never handed out here; every caller returns
    // early on nullptr.
    return kind == 0 ? nullptr : &EntityAttrs[static_cast<size_t>(kind)];
}

void StyleEditor::List1_Click()
{
    const EntityAttr* attr = Selected();
    if (!attr)
        return;
    // Raised while the controls are filled, so the handlers reached through their signals leave
    // the record alone.
    mUpdating = true;
    for (const ColourButton& colour : ColourButtons)
        SetBackColor(*PropClr[colour.swatch], attr->*colour.field);
    for (const SwitchBox& box : SwitchBoxes)
        PropCheck[box.index]->setChecked(attr->*box.field != 0);
    // A style the file gave outside the five selects none of them.
    mFrameStyles->setExclusive(false);
    // An exclusive group will not uncheck its last checked button, so the five are set one by one
    // while exclusivity is lifted, then it is restored.
    for (int i = 0; i < static_cast<int>(FrameStyleNames.size()); ++i)
        PropOption[FirstFrameOption + i]->setChecked(attr->FrameStyle == i);
    mFrameStyles->setExclusive(true);
    // This fires Slider1_Change, which returns at once because mUpdating is still set.
    Slider1->setValue(SliderPosition(attr->FontScale));
    mUpdating = false;
    DrawSample();
}

void StyleEditor::PropButt_Click(int index)
{
    // Colour buttons are found through the table; the Font and Defaults buttons are fixed slots.
    if (ColourButtonOf(index))
        ChooseRecordColour(index);
    else if (index == 5)
        ChooseFont();
    else if (index == 6) {
        SetDefaultAppearance();
        // Reloads the controls from the selected record after the reset, then DefaultsRestored
        // goes out before Changed.
        List1_Click();
        emit DefaultsRestored();
        emit Changed();
    }
}

void StyleEditor::ChooseRecordColour(int button)
{
    EntityAttr* attr = Selected();
    if (!attr)
        return;
    // Cannot be null here: this is only reached from PropButt_Click after ColourButtonOf matched.
    const ColourButton& colour = *ColourButtonOf(button);
    // The dialog opens on the record's current colour.
    const std::optional<QColor> chosen = Dialogs::ChooseColour(ToQColor(attr->*colour.field));
    // A dialog the user cancelled changes nothing.
    if (!chosen || !chosen->isValid())
        return;
    // The swatch is then refreshed from the stored value, after FromQColor's conversion, not from
    // the dialog's colour.
    attr->*colour.field = FromQColor(*chosen);
    SetBackColor(*PropClr[colour.swatch], attr->*colour.field);
    DrawSample();
    emit Changed();
}

void StyleEditor::ChooseFont()
{
    fConnection& session = fConnection::instance();
    // The dialog lists the families installed, not the names the font system
    // maps onto them ("Courier New" drawn as another monospaced family): it
    // opens on the family the session's font is drawn with.
    QFont shown = session.WorkFont;
    shown.setFamily(QFontInfo(session.WorkFont).family());
    const std::optional<QFont> chosen = Dialogs::ChooseFont(shown);
    if (!chosen)
        return;
    // That family chosen again is the configured name kept as it stands. The
    // configuration keeps the name in a field of its own: one that does not
    // fit would come back as another font.
    const QString name = chosen->family() == shown.family() ? session.WorkFont.family() : chosen->family();
    // A non-Latin-1 name is reported for that reason even if it is also too long; only a Latin-1
    // name can get the length message.
    if (!IsLatin1(name) || name.size() > ConfigFontNameWidth) {
        const QString refusal =
            !IsLatin1(name) ? Latin1Refusal(QStringLiteral("Font:"), name)
                            : QStringLiteral("Font: the name \"%1\" is longer than %2 characters and cannot be stored.")
                                  .arg(name)
                                  .arg(ConfigFontNameWidth);
        Dialogs::MsgBox(refusal, Dialogs::OKOnly + Dialogs::Exclamation, QStringLiteral("Font"));
        return;
    }
    // These change the session's font, not the selected record. Only family, bold and italic are
    // taken from the dialog; its size is not used.
    SetFontName(session, name);
    SetFontBold(session, chosen->bold());
    SetFontItalic(session, chosen->italic());
    DrawSample();
    emit Changed();
}

void StyleEditor::PropCheck_Click(int index)
{
    EntityAttr* attr = Selected();
    // No selection, or a load in progress, leaves the record untouched.
    if (mUpdating || !attr)
        return;
    for (const SwitchBox& box : SwitchBoxes) {
        if (box.index == index)
            attr->*box.field = PropCheck[index]->isChecked() ? VbTrue : VbFalse;
    }
    DrawSample();
    emit Changed();
}

void StyleEditor::PropOption_Click(int index)
{
    EntityAttr* attr = Selected();
    // Ids outside the frame options are ignored. For example, Engraved has id 7 and stores 3.
    if (mUpdating || !attr || index < FirstFrameOption || index >= StyleOptionSlots)
        return;
    attr->FrameStyle = static_cast<qint16>(index - FirstFrameOption);
    DrawSample();
    emit Changed();
}

void StyleEditor::Slider1_Change(int value)
{
    EntityAttr* attr = Selected();
    if (mUpdating || !attr)
        return;
    // Inverse of SliderPosition: position 15 gives a raw value of 15 × Currency::Scale / 10, that
    // is 1.5.
    attr->FontScale = Currency::fromRaw(static_cast<qint64>(value) * Currency::Scale / 10);
    DrawSample();
    emit Changed();
}

void StyleEditor::DrawSample()
{
    const EntityAttr* attr = Selected();
    if (!attr)
        return;
    // Cleared first so the previous style's drawing does not remain under the new one.
    PropSample->Clear();
    // StyleSample() supplies the entity drawn; the record supplies its look.
    DrawEntity(PropSample->Surface(), StyleSample(), *attr, {});
    PropSample->Refresh();
}

} // namespace zor
