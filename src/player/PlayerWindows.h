#pragma once

class WindowRegistry;

/// Registers the player windows that other subsystems open by name.
void registerPlayerWindows(WindowRegistry& registry);
