#pragma once

class frmRondel;

class SkinLoader {
public:
    explicit SkinLoader(frmRondel& player);

private:
    frmRondel& m_player;
};
