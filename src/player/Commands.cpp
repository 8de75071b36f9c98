#include "player/Commands.h"

#include "player/frmRondel.h"

Commands::Commands(frmRondel& player) : m_player(player) {}
