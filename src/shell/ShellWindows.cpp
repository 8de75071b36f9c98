#include "shell/ShellWindows.h"

#include "platform/gui/WindowRegistry.h"
#include "shell/Textout.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "shell/frmTip.h"

void registerShellWindows(WindowRegistry& registry) {
    registry.registerWindow(QStringLiteral("frmMain"), []() -> QWidget* {
        auto* main = new frmMain;
        if (!main->Form_Load()) {
            delete main;
            return nullptr;
        }
        return main;
    });
    registry.registerWindow(QStringLiteral("frmTip"), []() -> QWidget* {
        auto* tip = new frmTip;
        if (tip->unloadedAtLoad()) {
            tip->Form_Unload();
            delete tip;
            return nullptr;
        }
        return tip;
    });
    registry.registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    registry.registerWindow(QStringLiteral("Textout"), [] { return new Textout; });
    registry.registerWindow(QStringLiteral("frmOptions"), [] { return new frmOptions; });
}
