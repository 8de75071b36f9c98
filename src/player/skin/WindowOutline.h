#pragma once

#include "player/skin/core/SkinReader.h"

#include <QRegion>
#include <optional>

/// The window region of a skin's outline, odd-even filled across all its
/// polygons; std::nullopt leaves the window rectangular (no outline, counts
/// that do not match, a polygon of fewer than three vertices).
std::optional<QRegion> outlineRegion(const SkinOutline& outline);
