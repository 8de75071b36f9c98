#include "player/skin/Sliders.h"

#include "player/frmRondel.h"

Sliders::Sliders(frmRondel& player) : m_player(player) {}
