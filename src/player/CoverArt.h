#pragma once

class frmRondel;

class CoverArt {
public:
    explicit CoverArt(frmRondel& player);

private:
    frmRondel& m_player;
};
