#pragma once

/// What a loaded skin leaves behind for the player.
struct SkinRecords {
};
