#include "player/PlaybackEngine.h"

#include "player/frmRondel.h"

PlaybackEngine::PlaybackEngine(frmRondel& player) : m_player(player) {}
