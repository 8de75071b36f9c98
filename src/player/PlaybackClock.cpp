#include "player/PlaybackClock.h"

#include "player/frmRondel.h"

PlaybackClock::PlaybackClock(frmRondel& player) : m_player(player) {}
