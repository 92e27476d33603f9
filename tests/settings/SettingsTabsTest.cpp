/*
 * Checks the layout of the settings window. The tests cover the caption and order of its seven
 * tabs, which page holds each control, the order in which real Tab keys walk each page and that
 * each text field shows a typical value whole. ControlName turns a focused widget into a
 * comparable name. TabChain drives focus from a tab's strip until it comes back to that strip.
 * TextRoom works out the width a line edit has for its text. Every test starts from the Properties
 * singleton in a scratch program folder, and the layout checks show the window so that focus and
 * geometry are real.
 */
#include "settings/Properties.h"
#include "tests/support/TestSupport.h"

#include "core/SharedState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// A control by its own name, or a part of one (a tab strip, a spin box's
// text) by the name of the control it belongs to.
QString ControlName(const QWidget* widget)
{
    // Unnamed widgets and Qt's internal "qt_" children are climbed past, so focus on a spin box's
    // inner editor is reported as the spin box.
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))))
        widget = widget->parentWidget();
    // If no named ancestor exists, the result is an empty string rather than a crash.
    return widget ? widget->objectName() : QString();
}

// The controls real Tab keys reach from the tab strip of the tab shown, in
// order, until the focus comes back to the strip.
QStringList TabChain(Properties& p, int tab)
{
    p.SSTab1->setCurrentIndex(tab);
    // The focused strip is recorded as the point where the walk starts and where it must end.
    p.SSTab1->tabBar()->setFocus();
    const QWidget* strip = QApplication::focusWidget();
    QStringList chain;
    // The cap of 60 ends the walk if focus cycles without ever returning to the strip, so a broken
    // chain fails the test instead of hanging it.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The strip itself is never added, so the chain holds only the controls passed on the way
        // round.
        if (QApplication::focusWidget() == strip)
            break;
        chain << ControlName(QApplication::focusWidget());
    }
    return chain;
}

// The width a line edit gives its text: its contents less Qt's margin of
// two pixels each side and the cursor.
int TextRoom(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    // The frame width is filled in the same way QLineEdit fills it, so the style reports the same
    // contents rectangle the field really uses.
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    // For example, a contents rectangle 200 pixels wide leaves 200 - 4 - 1 = 195 pixels for text.
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() - 2 * 2 - 1;
}

} // namespace

TEST(SettingsTabs, SevenTabsInOrderEachHoldingItsControls)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    Properties& p = Properties::instance();

    const QStringList captions = {"Connection", "Entities", "Backdrop", "Admin", "Scripting", "Other", "Misc"};
    // ASSERT rather than EXPECT, so the loop below never indexes a tab that does not exist.
    ASSERT_EQ(p.SSTab1->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(p.SSTab1->tabText(i), captions[i]);

    const struct {
        SettingsTab tab;
        const char* control;
    } placed[] = {
        {ConnectionTab, "PropText_0"}, {ConnectionTab, "PropText_1"},
        {ConnectionTab, "PropText_4"}, {ConnectionTab, "cbSuppressLF"},
        {ConnectionTab, "List4"},      {BackdropTab, "PropClr_1"},
        {BackdropTab, "PropCheck_2"},  {BackdropTab, "PropOption_3"},
        {BackdropTab, "bImage_0"},     {BackdropTab, "PropButt_3"},
        {AdminTab, "PropCheck_12"},    {AdminTab, "PropText_3"},
        {ScriptingTab, "SSTab2"},      {OtherTab, "cbPrinterSelect"},
        {OtherTab, "udPrinterType"},   {OtherTab, "CmndBtnOptions"},
        {OtherTab, "PropText_5"},      {OtherTab, "Label2"},
        {OtherTab, "Check1"},          {OtherTab, "Command4"},
        {MiscTab, "PropEncrypt"},      {MiscTab, "breakChar"},
        {MiscTab, "cbExitMode"},       {MiscTab, "sendFunKeys"},
    };
    // findChild searches the whole tree under the page, so controls nested inside frames still
    // count as being on that tab.
    for (const auto& c : placed)
        EXPECT_NE(p.TabPage[c.tab]->findChild<QWidget*>(QLatin1String(c.control)), nullptr)
            << c.control << " on tab " << c.tab;

    // The host name and the description are stored in fixed widths.
    EXPECT_EQ(p.PropText[0]->maxLength(), 30);
    EXPECT_EQ(p.PropText[4]->maxLength(), 50);
    // The ampersand marks each button's Alt mnemonic letter.
    EXPECT_EQ(p.OptionsButt[0]->text(), QStringLiteral("&Apply"));
    EXPECT_EQ(p.OptionsButt[1]->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(p.OptionsButt[2]->text(), QStringLiteral("C&lose"));
}

TEST(SettingsTabs, TabReachesEveryControlOfEachTabInReadingOrderThenTheButtons)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    // A host description and one line in each file give the Scripting and Connection lists a row
    // to choose, and the unload makes the window read them.
    HostDescription = QStringLiteral("Shop");
    home.write(QStringLiteral("response.dat"), "Login:=@userid\r\n");
    home.write(QStringLiteral("server.lst"), "shop,23,Shop:Shop\r\n");
    Properties::instance().Unload();
    Properties& p = Properties::instance();
    p.show();
    QApplication::setActiveWindow(&p);
    // Key events only move focus inside the active window, so the test stops here if the window
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    // Every control enabled: a row of each list chosen, something to apply,
    // the gradient boxes in use.
    p.SSTab1->setCurrentIndex(ConnectionTab);
    // A real click on a row, so the window's own handler runs. Tab skips disabled widgets, so this
    // is what lets the SrvList buttons appear in the chain.
    QTest::mouseClick(p.List4->viewport(), Qt::LeftButton, {}, p.List4->visualItemRect(p.List4->item(0)).center());
    p.SSTab1->setCurrentIndex(ScriptingTab);
    p.SSTab2->setCurrentIndex(0);
    // The same for the reply list, which puts Command1 to Command3 in the Scripting chain.
    QTest::mouseClick(p.List2->viewport(), Qt::LeftButton, {}, p.List2->visualItemRect(p.List2->item(0)).center());
    p.SSTab1->setCurrentIndex(BackdropTab);
    // Clicked rather than set, so the window reacts as it would to the user; the guard keeps a box
    // that is already ticked from being unticked.
    if (!p.PropCheck[1]->isChecked())
        p.PropCheck[1]->click();
    // Apply is enabled only when there is something to apply, and it must be enabled to take its
    // place in every chain.
    ASSERT_TRUE(p.OptionsButt[0]->isEnabled());

    const QStringList buttons = {"OptionsButt_0", "OptionsButt_1", "OptionsButt_2"};
    const struct {
        SettingsTab tab;
        QStringList controls;
    } tabs[] = {
        {ConnectionTab,
         {"PropText_0", "PropText_1", "PropText_4", "cbSuppressLF", "cbSecureConnection", "List4", "SrvList_0",
          "SrvList_1", "SrvList_2", "SrvList_3"}},
        {EntitiesTab,
         {"List1", "PropButt_0", "PropButt_7", "PropButt_1", "PropButt_4", "PropOption_4", "PropCheck_7", "PropCheck_8",
          "PropCheck_9", "PropCheck_10", "PropCheck_11", "Slider1", "PropButt_5", "PropButt_6"}},
        {BackdropTab,
         {"PropButt_2", "PropCheck_2", "PropCheck_3", "PropCheck_4", "PropCheck_5", "PropCheck_6", "PropOption_0",
          "PropCheck_1", "PropButt_3"}},
        {AdminTab, {"PropCheck_12", "PropText_2", "PropText_3"}},
        {ScriptingTab, {"SSTab2", "List2", "Command1", "Command2", "Command3"}},
        {OtherTab,
         {"udPrinterType", "cbPrinterSelect", "CmndBtnOptions", "PropText_5", "PropButt_8", "PropButt_9", "Check1",
          "Command4"}},
        {MiscTab, {"PropEncrypt", "breakChar", "cbTablet", "cbExitMode", "setKiosk", "sendFunKeys"}},
    };
    for (const auto& t : tabs)
        EXPECT_EQ(TabChain(p, t.tab), t.controls + buttons) << "tab " << t.tab;
    p.Unload();
    // The global is cleared so that later tests load with no host description.
    HostDescription.clear();
}

TEST(SettingsTabs, EveryTextFieldShowsATypicalValueWholeAtTheDefaultSize)
{
    test::ProgramFolderScope home;
    test::DialogScript dialogs;
    Properties& p = Properties::instance();
    p.show();
    const struct {
        SettingsTab tab;
        QLineEdit* field;
        QString value;
    } fields[] = {
        {ConnectionTab, p.PropText[0], "till-server.branch.local"},
        {ConnectionTab, p.PropText[1], "65535"},
        {ConnectionTab, p.PropText[4], "Main Street shop, front till 4"},
        {AdminTab, p.PropText[2], "Counter-2026"},
        {AdminTab, p.PropText[3], "Counter-2026"},
        {OtherTab, p.PropText[5], "TILL-0042-NORTH"},
        {MiscTab, p.breakChar, "127"},
    };
    // The old texts are kept, so the shared singleton is handed back as it was found.
    QStringList before;
    for (const auto& f : fields) {
        before << f.field->text();
        f.field->setText(f.value);
    }
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field->objectName().toStdString());
        p.SSTab1->setCurrentIndex(f.tab);
        // Lets the newly shown page lay itself out before the field is measured.
        QApplication::processEvents();
        // displayText is measured rather than text, so the check uses what the field actually
        // draws.
        EXPECT_LE(f.field->fontMetrics().horizontalAdvance(f.field->displayText()), TextRoom(*f.field));
    }
    // The server list takes the rest of the row, and is still a list.
    p.SSTab1->setCurrentIndex(ConnectionTab);
    QApplication::processEvents();
    // The list must be at least as wide as a typical host name, even though it takes only what is
    // left of the row.
    EXPECT_GE(p.List4->width(), p.List4->fontMetrics().horizontalAdvance(QStringLiteral("till-server.branch.local")));
    for (int tab = 0; tab < p.SSTab1->count(); ++tab) {
        p.SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
        // One picture per tab, named by its caption, kept with the test output for inspection.
        test::SaveTestOutput(QStringLiteral("settings-%1.png").arg(p.SSTab1->tabText(tab)), p.grab().toImage());
    }
    for (qsizetype i = 0; i < before.size(); ++i)
        fields[i].field->setText(before[i]);
    // Leaves the first tab shown, so the next opening of the singleton does not start on the Misc
    // tab.
    p.SSTab1->setCurrentIndex(ConnectionTab);
    p.Unload();
}
