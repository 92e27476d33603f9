/*
 * Checks how the interpreter's "mv" units open the value editor and how its "tk" units lay out the
 * numeric pad. Each test drives `window.Process` or `Run` with host units and checks widget state,
 * history and what was sent to the host. The `EditorAndPad` fixture resets both widgets before
 * every test, so each test starts from a hidden pad at the top-left in its default design.
 * `Replies` and `PadGeometry` reduce the editor buttons and the pad layout to values that
 * `EXPECT_EQ` can compare.
 */
#include "core/Colors.h"
#include "tests/interpreter/ProcessFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zor;

namespace {

// Fixture over the connected process test that adds editor and pad resets plus two snapshot
// helpers.
class EditorAndPad : public test::ConnectedProcessTest {
protected:
    // The pad is moved to 0,0 and given its default design here, so the pixel positions asserted
    // later do not depend on an earlier test.
    void SetUp() override
    {
        ConnectedProcessTest::SetUp();
        window.MVPic->hide();
        window.lvMVPic->hide();
        window.frTenKey->hide();
        window.frTenKey->move(0, 0);
        window.RestoreTenKeyDesign();
        window.tbTenKey->clear();
        // Mode 0 must hold at the start, because the bad-number cases below expect any refused
        // unit to leave `TenKeyPinned` at 0.
        TenKeyPinned = 0;
    }

    // Reads each editor button slot in order: the button's "Tag" property when enabled, "-" when
    // disabled, and "none" for a slot that holds no button, so slots without buttons stay visible
    // in the list.
    QStringList Replies(const std::array<QPushButton*, MultiValueButtonSlots>& buttons) const
    {
        QStringList replies;
        for (const QPushButton* button : buttons)
            replies << (button ? (button->isEnabled() ? button->property("Tag").toString() : QStringLiteral("-"))
                               : QStringLiteral("none"));
        return replies;
    }

    // Snapshot of the frame, entry line, both headings and every key rectangle, in a fixed order,
    // so two snapshots compare element by element.
    std::vector<QRect> PadGeometry() const
    {
        std::vector<QRect> rects = {window.frTenKey->geometry(), window.tbTenKey->geometry(), window.lblTK1->geometry(),
                                    window.lblTK2->geometry()};
        for (const QPushButton* key : window.cbTenKey)
            rects.push_back(key->geometry());
        return rects;
    }
};

} // namespace

TEST_F(EditorAndPad, EditorOpensWhereTheHostSaysWithItsReplies)
{
    // The editor's background colour comes from this global, so it must be set before the unit is
    // processed.
    InputBackColor = RGBLong(255, 255, 200);
    window.Process("mv^10^5^^T^B^Smith^N^E^A^M^I");
    EXPECT_FALSE(window.MVPic->isHidden());
    // Column 10 and row 5 at 10 by 20 pixels a cell give 100,100, the same scale the input-box
    // test below uses to aim at a pixel.
    EXPECT_EQ(window.MVPic->pos(), QPoint(100, 100));
    EXPECT_EQ(window.MVPic->property("Tag").toString(), QStringLiteral("10^5"));
    // The third slot has no button, so it reads "none" even while the other eight fields all carry
    // replies.
    EXPECT_EQ(Replies(window.MVCmd), QStringList({"T", "B", "none", "N", "E", "A", "M", "I"}));
    EXPECT_EQ(window.MVText->text(), QStringLiteral("Smith"));
    EXPECT_TRUE(window.MVText->isEnabled());
    EXPECT_EQ(window.MVText->selectedText(), QStringLiteral("Smith"));
    EXPECT_EQ(window.MVText->palette().color(QPalette::Base), QColor(255, 255, 200));
    EXPECT_EQ(History(), QStringList{"mv^10^5^^T^B^Smith^N^E^A^M^I"});

    // A read-only value; missing fields disable their buttons.
    window.Process("mv^1^1^^^^ *Smith ");
    // The leading asterisk marks the value as read-only: it is shown without the asterisk or the
    // spaces and the text box is disabled.
    EXPECT_EQ(window.MVText->text(), QStringLiteral("Smith"));
    EXPECT_FALSE(window.MVText->isEnabled());
    EXPECT_EQ(Replies(window.MVCmd), QStringList({"-", "-", "none", "-", "-", "-", "-", "-"}));
    // A value without the asterisk enables the text box again, so the read-only state does not
    // stick.
    window.Process("mv^1^1^^^^Jones");
    EXPECT_TRUE(window.MVText->isEnabled());

    // Host values far out of range saturate instead of overflowing.
    window.Process("mv^1e300^-1e300");
    // The editor stays shown rather than the unit being refused.
    EXPECT_FALSE(window.MVPic->isHidden());
}

TEST_F(EditorAndPad, EditorOfTheSubWindowClosesAloneAndCannedAnswersComeFirst)
{
    window.Process("mv^10^5^^T");
    window.lvMainPic->show();
    // With a sub-window on the current page, "mv" opens the sub-window's editor instead of only
    // the main one.
    SubWindowRect = {5, 3, 30, 10};
    CurPage = 1;
    window.Process("mv^10^5^^T^B^Smith");
    // 50,60 matches column 5 and row 3 of `SubWindowRect` at 10 by 20 pixels a cell.
    EXPECT_EQ(window.lvMVPic->pos(), QPoint(50, 60));
    // A negative first field closes only the sub-window's editor; the main one stays open.
    window.Process("mv^-1abc");
    EXPECT_TRUE(window.lvMVPic->isHidden());
    EXPECT_FALSE(window.MVPic->isHidden());

    window.Process("mv^10^5^^T^B^Smith");
    window.stack.clear();
    // A "dl" answer queued before the editor is sent at once as its reply plus a carriage return,
    // so no editor opens and neither unit is recorded in history.
    Run({"dl^ANSWER", "mv^10^5^^T^B^Smith"});
    EXPECT_EQ(host.sent, QStringList{"ANSWER\r"});
    EXPECT_TRUE(window.MVPic->isHidden());
    EXPECT_TRUE(window.lvMVPic->isHidden());
    EXPECT_TRUE(History().isEmpty());
    // The canned answer is used once: the next "mv" opens the editor again.
    window.Process("mv^10^5^^T^B^Smith");
    EXPECT_FALSE(window.lvMVPic->isHidden());
}

TEST_F(EditorAndPad, PadTakesModeHeadingsPlaceDecimalsAndExtraKeys)
{
    // Fields in order: mode 1, heading, column 30, row 5, an empty entry text and 3 implied
    // decimals.
    window.Process("tk^1^Amount^30^5^^3");
    EXPECT_FALSE(window.frTenKey->isHidden());
    EXPECT_EQ(window.frTenKey->pos(), QPoint(300, 100));
    // 355 is the base width with no extra keys; the cases below add 88 for each column of extra
    // keys.
    EXPECT_EQ(window.frTenKey->width(), 355);
    EXPECT_FALSE(window.lblTK1->isHidden());
    EXPECT_EQ(window.lblTK1->text(), QStringLiteral("Amount"));
    // The heading pushes the pad's contents down by its own height, so the frame, keys and entry
    // line are checked against the base height plus this height.
    const int h = window.lblTK1->height();
    EXPECT_EQ(window.frTenKey->height(), 290 + h);
    EXPECT_EQ(window.cbTenKey[7]->y(), 60 + h);
    EXPECT_EQ(window.tbTenKey->y(), 20 + h);
    // With implied decimals the key at index 10 is hidden.
    EXPECT_TRUE(window.cbTenKey[10]->isHidden());
    EXPECT_TRUE(window.ImpliedDecimals);
    EXPECT_EQ(TenKeyPinned, 1);
    // The Enter key stacks its caption one letter per line.
    EXPECT_EQ(window.cbTenKey[12]->text(), QStringLiteral("E\nn\nt\ne\nr"));
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(host.sent.isEmpty());

    struct Case {
        QString unit;
        int width;
        std::vector<std::pair<int, QString>> keys; // key, reply
    };
    // Extra keys start at index 14. A field "label\reply" splits at the backslash, a field without
    // one uses the label as its reply, and key 18 opens a second extra column (355+2*88=531).
    const Case cases[] = {
        {"tk^^^^^^^Cash\\C^Card", 443, {{14, "C"}, {15, "Card"}}},
        {"tk^^^^^^^^^^^X\\", 531, {{18, "X"}}},
        {"tk^^^^^^^\\Y", 443, {{14, "Y"}}},
    };
    for (const Case& c : cases) {
        window.Process(c.unit);
        SCOPED_TRACE(c.unit.toStdString());
        EXPECT_EQ(window.frTenKey->width(), c.width);
        int shown = 0;
        // Counts only the extra keys from index 14 up, to show that a new unit hides the extra
        // keys of the one before.
        for (int k = 14; k < TenKeyButtonSlots; ++k)
            shown += window.cbTenKey[static_cast<size_t>(k)]->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, static_cast<int>(c.keys.size()));
        for (const auto& [key, reply] : c.keys) {
            EXPECT_FALSE(window.cbTenKey[static_cast<size_t>(key)]->isHidden()) << key;
            // `TenKeyExtraValues` is indexed from key 13, so key 14 maps to entry 1.
            EXPECT_EQ(window.TenKeyExtraValues[static_cast<size_t>(key - 13)], reply) << key;
        }
        EXPECT_FALSE(window.ImpliedDecimals);
        EXPECT_FALSE(window.cbTenKey[10]->isHidden());
        EXPECT_EQ(TenKeyPinned, 1); // an empty mode keeps the old one
    }
    // After the last case, key 14 was given "\Y", so its label is empty.
    EXPECT_EQ(window.cbTenKey[14]->text(), QString());

    // The fifth field fills the entry line and also becomes the type-ahead text.
    window.Process("tk^^^^^12.50");
    EXPECT_EQ(window.tbTenKey->text(), QStringLiteral("12.50"));
    EXPECT_EQ(TypeAhead, QStringLiteral("12.50"));
    // A decimals-only unit keeps the entry text and hides the key at index 10 again.
    window.Process("tk^^^^^^2");
    EXPECT_EQ(window.tbTenKey->text(), QStringLiteral("12.50"));
    EXPECT_TRUE(window.cbTenKey[10]->isHidden());
}

TEST_F(EditorAndPad, RepeatedPadUnitsGiveTheSameGeometryAndBadNumbersChangeNothing)
{
    // The pad starts at row 10, so the checks below show where the host's column 30 and row 5 move
    // it.
    window.frTenKey->move(300, 200);
    for (const QString& unit : {QStringLiteral("tk^0^Amount^^^^^^^^^^^^^^Due"), QStringLiteral("tk^0^Amount^30^5")}) {
        window.Process(unit);
        const std::vector<QRect> first = PadGeometry();
        window.Process(unit);
        EXPECT_EQ(PadGeometry(), first) << unit.toStdString();
        // Headings must never push the frame above the top of the screen.
        EXPECT_GE(window.frTenKey->y(), 0) << unit.toStdString();
    }
    // Two headings: the second below the first.
    window.Process("tk^0^Amount^^^^^^^^^^^^^^Due");
    EXPECT_FALSE(window.lblTK2->isHidden());
    EXPECT_GT(window.lblTK2->y(), window.lblTK1->y());
    EXPECT_EQ(window.frTenKey->height(), 290 + window.lblTK1->height() + window.lblTK2->height());
    // Without headings the pad is back where the host last put it.
    window.Process("tk^0");
    EXPECT_EQ(window.frTenKey->geometry(), QRect(300, 100, 355, 290));

    const std::vector<QRect> before = PadGeometry();
    window.tbTenKey->setText(QStringLiteral("7"));
    // A non-numeric column or mode, a decimals field of 1e9 and a row of 99999 are each rejected
    // as a whole unit.
    for (const char* unit : {"tk^0^^3a^5^99", "tk^x", "tk^0^^^^^1e9", "tk^0^Head^1^99999"}) {
        Trace().Lines.clear();
        window.Process(unit);
        EXPECT_EQ(PadGeometry(), before) << unit;
        EXPECT_EQ(window.tbTenKey->text(), QStringLiteral("7")) << unit;
        // The unit is dropped before its mode applies, so the mode set by "tk^0" stays.
        EXPECT_EQ(TenKeyPinned, 0) << unit;
        // Each rejected unit must still leave a trace line.
        EXPECT_FALSE(TraceLines().isEmpty()) << unit;
    }
}

TEST_F(EditorAndPad, ThePadNeverLeavesTheTopOfTheScreen)
{
    struct Case {
        int top;
        const char* unit;
        int restoredTop; // after a unit without headings
    };
    // A pad at the top stays at y 0 when headings are added. A pad at 5 goes to 0 and back to 5
    // once the headings go. A negative row clamps to 0 and stays there.
    const Case cases[] = {
        {0, "tk^0^Amount", 0},
        {0, "tk^0^Amount^^^^^^^^^^^^^^Due", 0},
        {5, "tk^0^Amount^^^^^^^^^^^^^^Due", 5},
        {200, "tk^0^^^-3", 0},
        {200, "tk^0^Amount^^-3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        window.RestoreTenKeyDesign();
        window.frTenKey->move(40, c.top);
        window.Process(c.unit);
        // Every case ends with the frame top at 0, whatever its starting top and heading count.
        EXPECT_EQ(window.frTenKey->y(), 0);
        // The entry line sits below the headings, inside the pad.
        if (!window.lblTK1->isHidden()) {
            EXPECT_GT(window.tbTenKey->y(), window.lblTK1->geometry().bottom());
        }
        window.Process("tk^0");
        EXPECT_EQ(window.frTenKey->y(), c.restoredTop);
    }
}

TEST_F(EditorAndPad, ThePadAndTheHelpStayOverTheNextInputBox)
{
    // Mode 1 keeps the pad open after Enter, which the `ASSERT_FALSE` on the frame below relies
    // on.
    window.Process("tk^1");
    for (const int key : {1, 2, 3, 12})
        QTest::mouseClick(window.cbTenKey[static_cast<size_t>(key)], Qt::LeftButton);
    ASSERT_FALSE(window.frTenKey->isHidden());
    // The first three digits reach the host in the order they were clicked.
    ASSERT_TRUE(host.joined().startsWith(QStringLiteral("123")));
    host.sent.clear();

    // The next screen's box opens across the pad's Enter key.
    QPushButton* enter = window.cbTenKey[12];
    const QPoint onEnter = enter->mapTo(window.MainPic, enter->rect().center());
    // The box is 10 cells wide and starts 5 cells left of the Enter key's centre, so it spans that
    // point.
    window.Process(QStringLiteral("in^%1^%2^10").arg(onEnter.x() / 10 - 5).arg(onEnter.y() / 20));
    ASSERT_TRUE(window.INTextPic->geometry().contains(onEnter));
    // The hit test at the covered point must find the Enter key, proving the pad is stacked above
    // the new box.
    QWidget* hit = window.MainPic->childAt(onEnter);
    EXPECT_EQ(hit, enter);
    test::SaveTestOutput(QStringLiteral("pad-over-input-box.png"), window.MainPic->grab().toImage());
    QTest::mouseClick(window.cbTenKey[4], Qt::LeftButton);
    // The click is mapped into the key's own coordinates so it lands on the point that overlaps
    // the box.
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(window.MainPic, onEnter));
    EXPECT_TRUE(host.joined().startsWith(QStringLiteral("4")));
    window.frTenKey->hide();

    // The same for the inline help: the box opens across its first letters.
    window.Process("help^Type the number of the item");
    const QRect help = window.HelpPicContainer->geometry();
    // One cell left of the help and two rows below its top, 3 cells wide, so the box overlaps the
    // help's first letters.
    window.Process(QStringLiteral("in^%1^%2^3^^^^3").arg(help.x() / 10 - 1).arg(help.y() / 20 + 2));
    const QRect covered = window.INTextPic->geometry() & help;
    ASSERT_FALSE(covered.isEmpty());
    // Any widget hit at the overlap's centre must lie inside the help container, not the input
    // box.
    EXPECT_TRUE(window.HelpPicContainer->isAncestorOf(window.MainPic->childAt(covered.center())));
    test::SaveTestOutput(QStringLiteral("help-over-input-box.png"), window.MainPic->grab().toImage());
    // The help, its flag and the box are reset by hand because the fixture's `SetUp` does not
    // touch them.
    window.HelpPicContainer->hide();
    HelpShown = false;
    window.INTextPic->hide();
}
