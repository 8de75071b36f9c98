#include "player/skin/Placement.h"

#include "player/frmRondel.h"

Placement::Placement(frmRondel& player) : m_player(player) {}
