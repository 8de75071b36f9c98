#pragma once

class frmRondel;

class Schedule {
public:
    explicit Schedule(frmRondel& player);

private:
    frmRondel& m_player;
};
