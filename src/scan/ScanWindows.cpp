#include "scan/ScanWindows.h"

#include "platform/gui/WindowRegistry.h"
#include "scan/frmEditCell.h"
#include "scan/frmResult.h"
#include "scan/frmSearch.h"

void registerScanWindows(WindowRegistry& registry) {
    registry.registerWindow(QStringLiteral("frmSearch"), [] { return new frmSearch; });
    registry.registerWindow(QStringLiteral("frmResult"), [] { return new frmResult; });
    registry.registerWindow(QStringLiteral("frmEditCell"), [] { return new frmEditCell; });
}
