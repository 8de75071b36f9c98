#pragma once

class WindowRegistry;

/// Registers the scan windows under their names: "frmSearch" (opened from
/// the main window's Scan menu and button), "frmResult" and "frmEditCell".
void registerScanWindows(WindowRegistry& registry);
