#pragma once

class WindowRegistry;

/// Registers the windows of the application shell: "frmMain" (its creation
/// runs the start-up and yields nothing when the catalogue cannot be made),
/// "frmTip", "frmAbout", "Textout" and "frmOptions".
void registerShellWindows(WindowRegistry& registry);
