#pragma once

class frmRondel;

class Commands {
public:
    explicit Commands(frmRondel& player);

private:
    frmRondel& m_player;
};
