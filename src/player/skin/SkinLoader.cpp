#include "player/skin/SkinLoader.h"

#include "player/frmRondel.h"

SkinLoader::SkinLoader(frmRondel& player) : m_player(player) {}
