#pragma once

#include <QStringList>

class WindowRegistry;

/// Registers the player windows that other subsystems open by name.
void registerPlayerWindows(WindowRegistry& registry);

/// Opens the player with media named on a command line: a closed player
/// starts with them as with a start argument, a running one adds them to its
/// playlist and comes to the front.
void openPlayerWith(WindowRegistry& registry, const QStringList& names);
