#include "player/CoverArt.h"

#include "player/frmRondel.h"

CoverArt::CoverArt(frmRondel& player) : m_player(player) {}
