#include "player/skin/Displays.h"

#include "player/frmRondel.h"

Displays::Displays(frmRondel& player) : m_player(player) {}
