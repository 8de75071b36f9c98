#pragma once

class frmRondel;

class Sliders {
public:
    explicit Sliders(frmRondel& player);

private:
    frmRondel& m_player;
};
