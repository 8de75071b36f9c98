#include "player/Playlist.h"

#include "player/frmRondel.h"

Playlist::Playlist(frmRondel& player) : m_player(player) {}
