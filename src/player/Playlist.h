#pragma once

class frmRondel;

class Playlist {
public:
    explicit Playlist(frmRondel& player);

private:
    frmRondel& m_player;
};
