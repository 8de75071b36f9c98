#pragma once

class frmRondel;

class Placement {
public:
    explicit Placement(frmRondel& player);

private:
    frmRondel& m_player;
};
