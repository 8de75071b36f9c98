#pragma once

class frmRondel;

class ButtonInput {
public:
    explicit ButtonInput(frmRondel& player);

private:
    frmRondel& m_player;
};
