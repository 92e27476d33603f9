#pragma once

#include "core/SharedState.h"
#include "settings/Properties.h"
#include "tests/support/TestSupport.h"
#include "tools/Debugger.h"
#include "tools/TraceLocation.h"
#include "tools/fScriptManager.h"

#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace zor::test {

// An Alt key as the user presses it on the session window: before it, what
// answers the modal window it opens; after it, what closes the windows it
// opens.
struct AltKey {
    Qt::Key key;
    char letter;
    std::function<void()> before;
    std::function<void()> after;
};

// Every hot key of the session window, and one Alt letter that is none.
// The trace they open writes into a home folder of their own.
class AltKeys {
public:
    AltKeys() : home_(qgetenv("HOME")), breakChar_(BreakChar)
    {
        qputenv("HOME", folder_.path().toLocal8Bit());
        Properties::instance().PropCheck[12]->setChecked(false);
        BreakChar = 3;
    }
    ~AltKeys()
    {
        qputenv("HOME", home_);
        BreakChar = breakChar_;
    }
    AltKeys(const AltKeys&) = delete;
    AltKeys& operator=(const AltKeys&) = delete;

    const std::vector<AltKey>& keys() const { return keys_; }

private:
    static void RejectModal()
    {
        WhenModal([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    }
    QByteArray home_;
    double breakChar_;
    QTemporaryDir folder_;
    std::vector<AltKey> keys_ = {
        {Qt::Key_D, 'd', RejectModal, [] {}},
        {Qt::Key_J, 'j', RejectModal, [] {}},
        {Qt::Key_T, 't', [] {},
         [] {
             Debugger::instance().close();
             TraceLocation::instance().hide();
         }},
        {Qt::Key_M, 'm', [] {}, [] { fScriptManager::instance().hide(); }},
        {Qt::Key_G, 'g', [] {}, [] {}},
        {Qt::Key_B, 'b', [] {}, [] {}},
        {Qt::Key_X, 'x', [] {}, [] {}},
    };
};

} // namespace zor::test
