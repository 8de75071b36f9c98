#include "player/Schedule.h"

#include "player/frmRondel.h"

Schedule::Schedule(frmRondel& player) : m_player(player) {}
