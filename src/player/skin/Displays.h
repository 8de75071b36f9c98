#pragma once

class frmRondel;

class Displays {
public:
    explicit Displays(frmRondel& player);

private:
    frmRondel& m_player;
};
