#pragma once

struct Services;

/// Creates every real implementation that needs no window: those of
/// installCoreServices() and the desktop's shell, the media units on libmpv
/// and the system volume. Dialogs and printer come from the GUI layer.
void installDesktopServices(Services& target);
