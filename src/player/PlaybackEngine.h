#pragma once

class frmRondel;

class PlaybackEngine {
public:
    explicit PlaybackEngine(frmRondel& player);

private:
    frmRondel& m_player;
};
