#include "player/skin/ButtonInput.h"

#include "player/frmRondel.h"

ButtonInput::ButtonInput(frmRondel& player) : m_player(player) {}
